/*
 * Steps that finish by polling in Update, one asking a callback and the other counting down frame
 * time.
 */
#include "core/action_queue/WaitActions.h"

#include "framework/services/GameServices.h"
#include "platform/engine/Engine.h"
#include "services/engagement/time/ITimeService.h"

void CallbackAction::Update() {
  if (updateAction && updateAction()) CompleteAction();
}

void WaitForSecondsAction::Create() {
  if (GameServices::IsInitialized()) time = GameServices::Time();
}

void WaitForSecondsAction::Update() {
  // At 0.02 a frame, 0.05 seconds end on the third update.
  seconds -= time != nullptr ? time->DeltaTime() : engine::GetTime().deltaTime;
  if (seconds <= 0) CompleteAction();
}
