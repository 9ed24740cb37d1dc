/*
 * Recognises taps and double taps on world entities from the down, update and up of a touch.
 * OnDown remembers what was hit, OnUpdate gives up once the touch has moved too far, and OnUp sets
 * the flags. OnExecute ages the memory of the last tapped id, which pairs two taps.
 */
#include "core/input/TapInputSystem.h"

#include "core/input/InputPick.h"
#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "platform/engine/Engine.h"

namespace {

constexpr double kMaxTapSeconds = 0.5;     // unscaled
constexpr float kDoubleTapSeconds = 0.3f;  // game time

}  // namespace

TapInputSystem::TapInputSystem(Contexts& contexts, Threshold dragThresholdSqr)
    : AbstractInputSystem(contexts), game_(contexts.game()), dragThresholdSqr_(dragThresholdSqr) {}

void TapInputSystem::OnDown(InputEntity& input) {
  const engine::Vec2 screen = input.inputData().screenPosition;
  GameEntity* hit = InputPick::PickAt(game_, screen, false);
  if (hit == nullptr) return;
  startScreenPosition_ = screen;
  // The id is kept, not the pointer, and looked up again on lift, since the entity may be gone by
  // then.
  currentUid_ = hit->uniqueId().id;
  trackDragging_ = true;
  downTime_ = engine::GetTime().unscaledTime;
}

void TapInputSystem::OnUpdate(InputEntity& input) {
  if (!trackDragging_) return;
  // Dropping the flag is final for this touch: moving back to the start does not make it a tap
  // again.
  if (InputPick::DistanceSqr(input.inputData().screenPosition, startScreenPosition_) >= dragThresholdSqr_())
    trackDragging_ = false;
}

void TapInputSystem::OnUp(InputEntity& input) {
  if (trackDragging_ && engine::GetTime().unscaledTime - downTime_ <= kMaxTapSeconds &&
      InputPick::DistanceSqr(input.inputData().screenPosition, startScreenPosition_) < dragThresholdSqr_()) {
    if (GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(game_, currentUid_)) {
      entity->isTapped(true);
      doubleTapTimer_ = 0;
      if (!previousUid_.empty() && previousUid_ == currentUid_) {
        entity->isDoubleTapped(true);
        currentUid_.clear();  // a third tap starts a new pair
      }
      // After a double tap currentUid_ is empty here, so no pair is pending. After a single tap
      // this arms the timer in OnExecute.
      previousUid_ = currentUid_;
    }
  }
  EndTouch();
}

void TapInputSystem::OnExecute() {
  if (previousUid_.empty()) return;
  doubleTapTimer_ += engine::GetTime().deltaTime;
  if (doubleTapTimer_ > kDoubleTapSeconds) {
    doubleTapTimer_ = 0;
    previousUid_.clear();
  }
}

void TapInputSystem::EndTouch() {
  trackDragging_ = false;
  currentUid_.clear();
}
