/*
 * Carries out the queued action that blocks or unblocks input, all within Start, so it needs no
 * Update.
 */
#include "game/world/level/InputBlockerLevelActionSystem.h"

#include "core/action_queue/ActionUI.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/level/level.ecs.h"

InputBlockerLevelActionSystem::InputBlockerLevelActionSystem(Contexts& contexts) : LevelActionSystem(contexts.game()) {}

const entities::Matcher& InputBlockerLevelActionSystem::Matcher() const {
  return GameMatcher::InputBlockerLevelAction();
}

void InputBlockerLevelActionSystem::Start(GameEntity& entity) {
  const bool locked = entity.inputBlockerLevelAction().locked;
  if (ActionUI::setInputBlocked)
    ActionUI::setInputBlocked(locked);
  else
    Dbg::LogWarning(std::string("No input blocker to ") + (locked ? "block" : "unblock") + " input");
  // Destroyed even when no blocker is installed: the removal lets ExecuteLevelActionSystem start
  // the next action, and a leftover entity would hold up the queue.
  entity.Destroy();
}
