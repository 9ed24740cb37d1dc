/*
 * Connects the plinko event's scripts to the game. The start script flags an event entity, the
 * enter script finds the event again by that flag and requests the plinko state, and the end
 * script marks the entity for reward collection. Start and end depend on the record's entity,
 * while enter ignores its record.
 */
#include "game/events/plinko/PlinkoScriptFunctions.h"

#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"

namespace {

MetaEntity* PlinkoEventOf(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  // The argument is held as a base entity, so an entity of another kind becomes null here and the
  // callers skip it.
  return dynamic_cast<MetaEntity*>(entity);
}

}  // namespace

ScriptValue StartPlinkoEventVSF::Execute(FunctionData* data) const {
  if (data == nullptr || data->isSandbox) return ScriptValue();
  if (MetaEntity* event = PlinkoEventOf(data); event != nullptr && !event->isPlinkoEvent()) event->isPlinkoEvent(true);
  return ScriptValue();
}

ScriptValue EnterPlinkoVSF::Execute(FunctionData*) const {
  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* event = PlinkoExtensions::FindEvent(contexts);
  if (event == nullptr || !event->hasInGameEventStatus() ||
      event->inGameEventStatus().value != InGameEventStatusComponent_Status::Started)
    return ScriptValue();
  GameContext& game = contexts.game();
  // A change already under way wins; a second tap on the entry does not start another one.
  if (GameStateContextExtensions::IsChangingGameState(game)) return ScriptValue();
  GameStateContextExtensions::ChangeGameStateWithTransition(game, PlinkoExtensions::kTransition)
      ->isPlinkoGameState(true);
  return ScriptValue();
}

ScriptValue EndPlinkoEventVSF::Execute(FunctionData* data) const {
  if (MetaEntity* event = PlinkoEventOf(data)) event->isCollectInGameEventRewards(true);
  return ScriptValue();
}
