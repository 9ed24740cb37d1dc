/*
 * Connects the event's scripts to the mine: one marks the event entity, one opens the mine and
 * creates a run if none is going on, and one flags the event for reward collection. The start and
 * end functions take the entity from the call's data, while entering looks the event up in the
 * meta context. All return an empty ScriptValue, whether or not they did anything.
 */
#include "game/events/treasure_mine/TreasureMineScriptFunctions.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "ui/registry/UIViews.h"

namespace {

// Gives null when there is no data, when the argument was not filled in, or when the entity is not
// a MetaEntity; callers test just for null.
MetaEntity* EntityArg(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  return dynamic_cast<MetaEntity*>(entity);
}

}  // namespace

ScriptValue StartTreasureMineEventVSF::Execute(FunctionData* data) const {
  if (data == nullptr || data->isSandbox) return ScriptValue();
  // An event that already carries the flag is not written again, so a repeated start changes
  // nothing.
  if (MetaEntity* event = EntityArg(data); event != nullptr && !event->isTreasureMineEvent())
    event->isTreasureMineEvent(true);
  return ScriptValue();
}

ScriptValue EnterTreasureMineVSF::Execute(FunctionData* data) const {
  // Null data is let through here, unlike in the start function, because no argument is read from
  // it.
  if (data != nullptr && data->isSandbox) return ScriptValue();
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = TreasureMineExtensions::GetEvent(meta);
  // Tested before the run is looked at, so an event that is not in the Started state neither
  // creates a run nor reopens one.
  if (event == nullptr || !event->hasInGameEventStatus() ||
      event->inGameEventStatus().value != InGameEventStatusComponent_Status::Started)
    return ScriptValue();
  if (meta.hasTreasureMine()) {
    // A second unique run would throw; the one going on is shown again.
    Dbg::LogWarning("EnterTreasureMine: a run is already going on; reopening it");
  } else {
    TreasureMineExtensions::CreateRun(meta, TreasureMineExtensions::FinalRewardSeed(*event));
  }
  UIViews::Popup::TreasureMine.Show();
  return ScriptValue();
}

ScriptValue EndTreasureMineEventVSF::Execute(FunctionData* data) const {
  if (MetaEntity* event = EntityArg(data)) event->isCollectInGameEventRewards(true);
  return ScriptValue();
}
