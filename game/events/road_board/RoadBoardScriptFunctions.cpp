/*
 * Two script functions tie the road board to its event: one asks for the board's game state, the
 * other closes the event out. Both return a default ScriptValue on each path, so a caller cannot
 * tell a skipped call from a completed one. They share no state; the first looks up the event's
 * meta entity by id, the second is handed it as an argument.
 */
#include "game/events/road_board/RoadBoardScriptFunctions.h"

#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "save/SaveService.h"
#include "save/database/IPersistenceService.h"

ScriptValue EnterRoadBoardVSF::Execute(FunctionData* functionData) const {
  if (functionData != nullptr && functionData->isSandbox) return ScriptValue();
  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), RoadBoardExtensions::kEventId);
  if (event == nullptr || !event->hasInGameEventStatus() ||
      event->inGameEventStatus().value != InGameEventStatusComponent_Status::Started)
    return ScriptValue();
  GameContext& game = contexts.game();
  // A request made during a running transition is dropped, not queued.
  if (GameStateContextExtensions::IsChangingGameState(game)) return ScriptValue();
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game, "dice");
  // EnteringRoadBoardGameStateSystem matches on this flag; without it the new state would build no
  // board.
  next->isRoadBoardGameState(true);
  return ScriptValue();
}

ScriptValue EndRoadBoardEventVSF::Execute(FunctionData* functionData) const {
  if (functionData == nullptr) return ScriptValue();
  entities::Entity* entity = nullptr;
  if (!functionData->GetArg("entity", entity) || entity == nullptr) return ScriptValue();
  // The argument is a plain entity, so the cast turns away one that is not from the meta context.
  auto* event = dynamic_cast<MetaEntity*>(entity);
  if (event == nullptr) return ScriptValue();
  event->isCollectInGameEventRewards(true);
  if (IPersistenceService* persistence = LevelRecord::TryService(&AppServices::Persistence))
    persistence->Remove(SaveService::kRoadBoardKey);
  return ScriptValue();
}
