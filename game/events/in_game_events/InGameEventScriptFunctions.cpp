/*
 * Lets scripts read the building-unlock step and request a level world. Both work on the shared
 * contexts, and the world request only marks a new game-state entity with what to load; no world
 * is loaded here.
 */
#include "game/events/in_game_events/InGameEventScriptFunctions.h"

#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/events/triggers/triggers.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"

ScriptValue GetBuildingUnlockLevelVSF::Execute(FunctionData*) const {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return ScriptValue(meta.hasBuildingUnlockProgression() ? meta.buildingUnlockProgression().currentIndex : 1);
}

void GetBuildingUnlockLevelVSF::AddListener(MetaEntity& listener) const {
  listener.AddOnBuildingUnlockProgressionTrigger(-1);
}

ScriptValue EnterWorldVSF::Execute(FunctionData* functionData) const {
  GameContext& game = Contexts::sharedInstance().game();
  // The empty value tells the caller that nothing was requested; the pending change is left
  // untouched.
  if (GameStateContextExtensions::IsChangingGameState(game)) return ScriptValue();
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game, "");
  // The level flag and world id go on the new state's entity, not on the current one.
  next->isLevelGameState(true);
  next->AddLoadWorld(worldId.GetValue(functionData));
  return ScriptValue(static_cast<entities::Entity*>(next));
}

void EnterWorldVSF::DescribeFields(ScriptFields& fields) { fields.Add("worldId", worldId); }
