/*
 * Counts a delay down by frame time and completes the action once the delay is spent and the group
 * of entities with CollectCollectible is empty.
 */
#include "game/combat/dungeons/WaitForCollectiblesAction.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

WaitForCollectiblesAction::WaitForCollectiblesAction(float seconds)
    : remaining_(seconds),
      collectibles_(Contexts::sharedInstance().game().GetGroup(GameMatcher::CollectCollectible())) {}

void WaitForCollectiblesAction::Update() {
  remaining_ -= engine::GetTime().deltaTime;
  if (remaining_ <= 0 && collectibles_.count() == 0) CompleteAction();
}
