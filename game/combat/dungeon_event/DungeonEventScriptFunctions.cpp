/*
 * Opens and closes a dungeon event's track from its script calls. The start attaches an empty
 * progression component, and the presence of that component marks the event as started. The end
 * reads the passed levels and claim flags from the same component, pays out what was reached, and
 * then either flags the event for collection or queues a popup for the player.
 */
#include "game/combat/dungeon_event/DungeonEventScriptFunctions.h"

#include <memory>
#include <string>
#include <utility>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"
#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "ui/registry/UIViews.h"

namespace {

// Null when there is no record, no "entity" argument or an entity of another kind, since the cast
// of a null or foreign pointer gives null.
MetaEntity* EventOf(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  return dynamic_cast<MetaEntity*>(entity);
}

ActionQueueService* Queue() {
  return GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::ActionQueue) : nullptr;
}

}  // namespace

ScriptValue StartDungeonEventVSF::Execute(FunctionData* data) const {
  MetaEntity* event = EventOf(data);
  // Existing progression stops the call here, because adding it again would wipe the passed levels
  // and claims.
  if (event == nullptr || data->isSandbox || event->hasDungeonEventProgression()) return ScriptValue();
  event->AddDungeonEventProgression(0, OrderedMap<int32_t, std::pair<bool, bool>>{});
  // In place: the ticket system hands the free ticket out on its next run.
  if (MetaEntity* dungeon = Contexts::sharedInstance().meta().dungeonProgressionEntity();
      dungeon != nullptr && dungeon->hasDungeonTicket())
    dungeon->dungeonTicket().nextDate = LevelRecord::UtcNow();
  return ScriptValue();
}

ScriptValue EndDungeonEventVSF::Execute(FunctionData* data) const {
  MetaEntity* event = EventOf(data);
  if (event == nullptr) return ScriptValue();
  const DungeonEventConfigComponent* config = DungeonEventExtensions::GetConfig(*event);
  // Without a configuration this stays 0, so the check further down collects the event for any
  // count from 0 up.
  const int32_t last = config != nullptr ? DungeonEventExtensions::GetLastRequirement(*config) : 0;
  if (!event->hasDungeonEventProgression()) {
    event->isCollectInGameEventRewards(true);
    return ScriptValue();
  }
  DungeonEventProgressionComponent& progression = event->dungeonEventProgression();
  if (config != nullptr) {
    const std::string id = event->hasUniqueId() ? event->uniqueId().id : std::string();
    for (const auto& [requirement, level] : config->levels) {
      // With 5 passed levels and stages at 3, 5 and 8, the first two go on and 8 is skipped.
      if (requirement > progression.passedLevels) continue;
      // Held by reference, so setting the flag below writes into the event's own record.
      std::pair<bool, bool>& claimed = progression.claimedRewards[requirement];
      if (claimed.first) continue;
      Dbg::Log("Claiming rewards of " + std::to_string(requirement));
      FunctionData record = DungeonEventExtensions::MakeRecord(*event, false, requirement, false);
      DungeonEventExtensions::RunScripts(level.freeRewards, record, id);
      // Set once the scripts have run; a script that failed was only logged, so the stage still
      // counts as claimed.
      claimed.first = true;
    }
  }
  if (progression.passedLevels >= last) {
    event->isCollectInGameEventRewards(true);
    return ScriptValue();
  }
  if (ActionQueueService* queue = Queue()) {
    // The queued action may run later, so it keeps a handle and not a raw pointer to the event.
    entities::EntityHandle<MetaEntity> handle(event);
    queue->DefaultQueue().Push(std::make_unique<ShowPopupAction>(
        UIViews::Popup::DungeonEventEnded,
        std::function<void(DungeonEventEndedPopupProperties&)>([handle](DungeonEventEndedPopupProperties& popup) {
          popup.eventEntity = handle;
          popup.automaticallyOpened = true;
        })));
  }
  return ScriptValue();
}
