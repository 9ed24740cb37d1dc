/*
 * Lets scripts open, enter and close the dungeon event and ask about the current run. The
 * checkpoint is a component on the event's meta entity: the start function adds it, and the enter
 * function finds the event through it and hands a saved room to the new game state, so starting
 * has to come before entering. The query functions change nothing; they read hero and room from
 * the game context and have a fallback answer for when either is absent.
 */
#include "game/events/darkest_dungeon/DarkestDungeonScriptFunctions.h"

#include <algorithm>

#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Dbg.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"

namespace {

// Gives null for a null call, a missing or null "entity" argument and an entity that is no
// MetaEntity, so callers need a single test.
MetaEntity* EventEntity(FunctionData* functionData) {
  if (functionData == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  if (!functionData->GetArg("entity", entity) || entity == nullptr) return nullptr;
  return dynamic_cast<MetaEntity*>(entity);
}

}  // namespace

ScriptValue StartDarkestDungeonEventVSF::Execute(FunctionData* functionData) const {
  if (functionData == nullptr || functionData->isSandbox) return ScriptValue();
  MetaEntity* event = EventEntity(functionData);
  // An event that already carries the component keeps it, so running the start script again does
  // not wipe a saved checkpoint.
  if (event == nullptr || event->hasDarkestDungeonEvent()) return ScriptValue();
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasDarkestDungeonEvent()) {
    // The checkpoint is one per player: a second event must not take it over.
    Dbg::LogWarning("A darkest dungeon event already runs; the second one gets no checkpoint");
    return ScriptValue();
  }
  event->AddDarkestDungeonEvent(-1, std::nullopt);
  return ScriptValue();
}

ScriptValue EnterDarkestDungeonEventVSF::Execute(FunctionData* functionData) const {
  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* event = contexts.meta().darkestDungeonEventEntity();
  if (event == nullptr || !event->hasInGameEventStatus() ||
      event->inGameEventStatus().value != InGameEventStatusComponent_Status::Started)
    return ScriptValue();
  GameContext& game = contexts.game();
  if (GameStateContextExtensions::IsChangingGameState(game)) return ScriptValue();
  bool useCheckpoint = false;
  if (functionData != nullptr) functionData->GetArg("use_checkpoint", useCheckpoint);
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game, "darkest_dungeon");
  // EnteringDarkestDungeonGameStateSystem collects states by this flag and reads the checkpoint
  // off the same entity, so both belong on next.
  next->isDarkestDungeonGameState(true);
  const DarkestDungeonEventComponent& checkpoint = event->darkestDungeonEvent();
  // Room -1, as set at the start of the event, means nothing is saved yet and gives a fresh run.
  if (useCheckpoint && checkpoint.lastCheckpointRoom >= 0)
    next->AddLoadDarkestDungeonCheckpoint(checkpoint.lastCheckpointRoom,
                                          checkpoint.checkpointDoors.value_or(std::vector<int32_t>{}));
  return ScriptValue();
}

ScriptValue EndDarkestDungeonEventVSF::Execute(FunctionData* functionData) const {
  if (MetaEntity* event = EventEntity(functionData)) event->isCollectInGameEventRewards(true);
  return ScriptValue();
}

ScriptValue DarkestDungeonRoomIsNotVSF::Execute(FunctionData* functionData) const {
  GameContext& game = Contexts::sharedInstance().game();
  const std::string id = roomId.GetValue(functionData);
  // Without a room, or with a type index that has no entry, no name can match and the answer is
  // true.
  if (!game.hasDarkestDungeonRoom()) return true;
  const auto* room = DarkestDungeonExtensions::Room(game.darkestDungeonRoom().roomTypeIndex);
  return room == nullptr || room->name != id;
}

void DarkestDungeonRoomIsNotVSF::DescribeFields(ScriptFields& fields) { fields.Add("roomId", roomId); }

ScriptValue DarkestDungeonRoomPassedVSF::Execute(FunctionData* functionData) const {
  GameContext& game = Contexts::sharedInstance().game();
  // Outside a run the count is 0, so only a room of 0 or less answers true.
  const int32_t passed = game.hasDarkestDungeonHero() ? game.darkestDungeonHero().roomIndex : 0;
  return passed >= room.GetValue(functionData);
}

void DarkestDungeonRoomPassedVSF::DescribeFields(ScriptFields& fields) { fields.Add("room", room); }

ScriptValue DarkestDungeonTorchLevelVSF::Execute(FunctionData* functionData) const {
  GameContext& game = Contexts::sharedInstance().game();
  const float torch = game.hasDarkestDungeonHero() ? game.darkestDungeonHero().remainingTorch : 1;
  // With maxPct 1, torch 0.6 and minusPct 0.1 this is 0.3, which a limit of 0.25 cuts to 0.25. At
  // torch 0.95 it is -0.05 and the result is 0. Without a hero the torch counts as 1.
  const float v = maxPct.GetValue(functionData) - torch - minusPct.GetValue(functionData);
  if (v < 0) return 0.0f;
  return std::min(v, limit.GetValue(functionData));
}

void DarkestDungeonTorchLevelVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("maxPct", maxPct).Add("minusPct", minusPct).Add("limit", limit);
}
