/*
 * Creates in-game events from four sources and keeps at most one entity per event id. The daily
 * entity waits for the feature unlock, rotations fill their empty places, fired triggers turn into
 * events, and expired timed events are replaced. Timed events take two steps: the timer system
 * only sets a refresh flag, and the refresh system reacts to it, checks the date again and
 * recreates the event. Event building itself is left to InGameEventExtensions.
 */
#include "game/events/in_game_events/InGameEventCreationSystems.h"

#include <string>

#include "core/config/ConfigManager.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

UnlockDailyLiveInGameEventSystem::UnlockDailyLiveInGameEventSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock())), contexts_(contexts) {}

void UnlockDailyLiveInGameEventSystem::Unlock() {
  MetaContext& meta = contexts_.meta();
  // The existing entity is checked first, so repeated unlock changes neither create a second one
  // nor wipe a running cooldown. The new entity starts without a cooldown.
  if (meta.hasDailyLiveInGameEvent() || !MetaFeatures::EVENT.IsUnlocked()) return;
  meta.CreateEntity()->AddDailyLiveInGameEvent(std::nullopt);
}

DailyLiveInGameEventCooldownSystem::DailyLiveInGameEventCooldownSystem(Contexts& contexts) : contexts_(contexts) {
  // The system can rest while no daily event entity exists, as Execute would have nothing to do.
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::DailyLiveInGameEvent()));
}

void DailyLiveInGameEventCooldownSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  if (!meta.hasDailyLiveInGameEvent()) return;
  const std::optional<DateTime>& cooldown = meta.dailyLiveInGameEvent().cooldown;
  // An empty cooldown means none is running. Replacing the component, rather than clearing the
  // field in place, tells its observers that the wait is over.
  if (cooldown && LevelRecord::UtcNow().ticks >= cooldown->ticks) meta.ReplaceDailyLiveInGameEvent(std::nullopt);
}

void DailyLiveInGameEventCooldownSystem::ResetCooldown() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasDailyLiveInGameEvent()) meta.ReplaceDailyLiveInGameEvent(std::nullopt);
}

RotatingInGameEventStatusSystem::RotatingInGameEventStatusSystem(Contexts& contexts) : contexts_(contexts) {
  MetaContext& meta = contexts.meta();
  // Made here for the systems group to watch; they collect from Initialize on.
  removed_ = meta.CreateCollector(MetaMatcher::RotatingInGameEvent(), entities::GroupEvent::Removed);
  removed_->Deactivate();
  features_ = meta.CreateCollector(MetaMatcher::MetaFeatureUnlock());
  features_->Deactivate();
  SetIdleWhenEmpty({removed_.get(), features_.get()});
}

RotatingInGameEventStatusSystem::~RotatingInGameEventStatusSystem() = default;

void RotatingInGameEventStatusSystem::Initialize() {
  // Collecting starts before the first pass, so an event removed from then on is noticed by
  // Execute.
  removed_->Activate();
  features_->Activate();
  CreateNextEvents();
}

void RotatingInGameEventStatusSystem::Execute() {
  if (removed_->count() > 0) {
    // Both branches run the same full pass over the rotations. If both fire in one frame the
    // second pass does no harm, since rotations that already have their event are skipped.
    CreateNextEvents();
    removed_->ClearCollectedEntities();
  }
  if (features_->count() > 0) {
    CreateNextEvents();
    features_->ClearCollectedEntities();
  }
}

void RotatingInGameEventStatusSystem::TearDown() {
  if (removed_) removed_->Deactivate();
  if (features_) features_->Deactivate();
}

void RotatingInGameEventStatusSystem::CreateNextEvents() {
  MetaContext& meta = contexts_.meta();
  for (const ConfigEntity* rotation : ConfigManager::GetConfig(ConfigMatcher::EventRotationConfig())) {
    const EventRotationConfigComponent& data = rotation->eventRotationConfig();
    const std::string& rotationId = rotation->uniqueId().id;
    if (!data.isEnabled || !MetaFeatures::EVENT.IsUnlocked()) continue;
    // A rotation whose event still stands is left alone, even if its period has passed; the next
    // event comes only after that entity is removed.
    if (ContextsExtensions::GetEntityWithRotatingInGameEvent(meta, rotationId) != nullptr) continue;
    int32_t index = 0;
    const DateTime end =
        EventRotationExtensions::GetNextEventEndDate(contexts_.config(), rotationId, LevelRecord::UtcNow(), index);
    const auto count = static_cast<int32_t>(data.eventIds.size());
    if (count == 0) continue;
    // Wraps the index into the list, also when it is negative, where % alone would give a negative
    // result. With 3 events, index 4 gives 1 and index -1 gives (-1 + 3) % 3 = 2.
    const std::string& id = data.eventIds[static_cast<size_t>(((index % count) + count) % count)];
    // The same event may already stand through a trigger, the daily start or another rotation.
    // This rotation then stays empty until a later pass.
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr) continue;
    ConfigEntity* config = nullptr;
    // Its metrics carry the instance id and its dates come from the rotation.
    if (!ConfigManager::TryGetConfig(id, config) || !config->hasLiveInGameEventConfig()) {
      Dbg::LogError("Configuration record " + rotationId + ": the rotation's event " + id +
                    " has no live dates and is not created");
      continue;
    }
    MetaEntity* event = InGameEventExtensions::CreateEvent(meta, id);
    InGameEventMetricsComponent_Data metrics = event->inGameEventMetrics().data;
    // The period index tells repeats of one event apart: index 4 of an event "race" becomes
    // "race_4". The entity's unique id stays "race", which is what configuration lookups need.
    metrics.eventUniqueId = id + "_" + std::to_string(index);
    event->ReplaceInGameEventMetrics(std::move(metrics));
    const LiveInGameEventConfigComponent& live = config->liveInGameEventConfig();
    LiveInGameEventComponent& dates = event->liveInGameEvent();
    // The dates are counted back from the period's end. With a duration of 3 days and a teaser of
    // 1 day, an end on day 10 gives a start on day 7 and a teaser from day 6. They overwrite the
    // fixed dates CreateEvent took from the configuration.
    dates.teaseDate = end.AddSeconds(-live.teaserDuration - live.duration);
    dates.startDate = end.AddSeconds(-live.duration);
    dates.endDate = end;
    // Ties the event to its rotation: the check for a standing event finds it by this id, and
    // removing it prompts the next pass.
    event->AddRotatingInGameEvent(rotationId, index);
  }
}

InGameEventTriggerSystem::InGameEventTriggerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(
          MetaMatcher::AllOf(MetaMatcher::InGameEventTrigger(), MetaMatcher::Triggered()))),
      meta_(contexts.meta()) {}

void InGameEventTriggerSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* trigger : entities) {
    // Handling an earlier entity of the batch may have destroyed this one or taken its trigger
    // component, so both are checked again.
    if (!trigger->isEnabled() || !trigger->hasInGameEventTrigger()) continue;
    const std::string id = trigger->inGameEventTrigger().eventId;
    // A rotation or the daily start made the event meanwhile: a second entity
    // of that id would break the id index, so the trigger has done its part.
    if (ContextsExtensions::GetEntityWithUniqueId(meta_, id) != nullptr) {
      trigger->Destroy();
      continue;
    }
    // The trigger's own entity becomes the event, so its trigger parts are removed afterwards and
    // it cannot fire twice.
    InGameEventExtensions::AddEvent(*trigger, id);
    trigger->isTriggered(false);
    trigger->RemoveInGameEventTrigger();
  }
}

void TimedInGameEventTimerSystem::Initialize() { group_ = &contexts_.meta().GetGroup(MetaMatcher::TimedInGameEvent()); }

void TimedInGameEventTimerSystem::Execute() {
  timer_ += ShopExtensions::DeltaTime();
  if (timer_ < 1) return;
  // Starts again from 0 and drops the surplus, so a long frame of 3 seconds causes one check and
  // not three.
  timer_ = 0;
  const DateTime now = LevelRecord::UtcNow();
  for (MetaEntity* event : group_->GetEntities(buffer_))
    if (event->timedInGameEvent().expireDate.ticks <= now.ticks) event->isRefreshInGameEvent(true);
}

RefreshInGameEventSystem::RefreshInGameEventSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RefreshInGameEvent())), contexts_(contexts) {}

void RefreshInGameEventSystem::Initialize() {
  // A copy of the group is needed, because Check clears the flag and may destroy the entity, both
  // of which change the group during the loop.
  std::vector<MetaEntity*> standing;
  contexts_.meta().GetGroup(MetaMatcher::RefreshInGameEvent()).GetEntities(standing);
  for (MetaEntity* event : standing) Check(*event);
}

void RefreshInGameEventSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* event : entities)
    if (event->isEnabled() && event->isRefreshInGameEvent()) Check(*event);
}

void RefreshInGameEventSystem::Check(MetaEntity& event) {
  // Cleared before the date check, so a request that comes too early is used up and a later one
  // counts as a new change.
  event.isRefreshInGameEvent(false);
  if (!event.hasTimedInGameEvent() || LevelRecord::UtcNow().ticks < event.timedInGameEvent().expireDate.ticks) return;
  // Copied because the component goes with the entity. The old entity is destroyed before the new
  // one is made, so two entities never share the unique id.
  const std::string id = event.uniqueId().id;
  event.Destroy();
  InGameEventExtensions::CreateEvent(contexts_.meta(), id);
}
