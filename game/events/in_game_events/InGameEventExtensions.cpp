/*
 * Builds event entities from configuration and answers questions about them: fees, levels, reward
 * previews, ids and rotation dates. AddEvent is the common base; CreateEvent wraps it, and the
 * daily start uses CreateEvent and then moves the dates to the present. Reward previews follow the
 * event's configuration to its world's levels and run each reward script in sandbox mode. Rotation
 * dates are pure arithmetic on a first end date and a period, so no rotation state has to be
 * stored.
 */
#include "game/events/in_game_events/InGameEventExtensions.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace InGameEventExtensions {

// Turns the given entity into the event. It must not carry these components yet, as they are added
// and not replaced. An id without configuration still gets its unique id and an entry count of 0,
// but no dates.
void AddEvent(MetaEntity& entity, const std::string& id) {
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  entity.AddUniqueId(id);
  const DateTime now = LevelRecord::UtcNow();
  // Stays empty when there is no schedule for renewing the free entries.
  std::optional<DateTime> refresh;
  if (config != nullptr && config->hasInGameEventConfig()) {
    const auto& schedule = config->inGameEventConfig().freeEntranceRefreshCronExpression;
    if (schedule) refresh = ShopExtensions::NextOccurrence(*schedule, now);
  }
  entity.AddInGameEvent(0, refresh);
  if (config == nullptr) return;
  // Only an event with a refresh schedule becomes a timed one, and only that component makes it
  // expire and start over.
  if (config->hasInGameEventConfig() && config->inGameEventConfig().refreshCronExpression)
    if (const std::optional<DateTime> expire = GetNextExpireDate(*config)) entity.AddTimedInGameEvent(*expire);
  // Status and metrics are added for live events only, so code that reads them must first know
  // that the event has live dates.
  if (!config->hasLiveInGameEventConfig()) return;
  const LiveInGameEventConfigComponent& live = config->liveInGameEventConfig();
  // The teaser ends where the event starts. A start at 12:00 with a teaser of 3600 and a duration
  // of 7200 seconds gives 11:00, 12:00 and 14:00.
  entity.AddLiveInGameEvent(live.startDate.AddSeconds(-live.teaserDuration), live.startDate,
                            live.startDate.AddSeconds(live.duration));
  entity.AddInGameEventStatus(InGameEventStatusComponent_Status::NotActive);
  InGameEventMetricsComponent_Data metrics;
  metrics.level = 1;
  entity.AddInGameEventMetrics(std::move(metrics));
}

MetaEntity* CreateEvent(MetaContext& meta, const std::string& id) {
  MetaEntity* entity = meta.CreateEntity();
  AddEvent(*entity, id);
  return entity;
}

// Counts from the present moment, so an event recreated long after its expiry gets the next date
// to come and not one already missed.
std::optional<DateTime> GetNextExpireDate(const ConfigEntity& config) {
  if (!config.hasInGameEventConfig() || !config.inGameEventConfig().refreshCronExpression) return std::nullopt;
  return ShopExtensions::NextOccurrence(*config.inGameEventConfig().refreshCronExpression, LevelRecord::UtcNow());
}

std::optional<std::pair<std::string, double>> GetEntranceFee(const MetaEntity& event) {
  if (!event.hasUniqueId()) return std::nullopt;
  const ConfigEntity* config = ConfigManager::GetConfig(event.uniqueId().id);
  if (config == nullptr || !config->hasInGameEventConfig()) return std::nullopt;
  const InGameEventConfigComponent& fee = config->inGameEventConfig();
  const int32_t entered = event.hasInGameEvent() ? event.inGameEvent().enterAmount : 0;
  // A negative number of free entries means that entering never costs anything. With 2 free
  // entries, counts 0 and 1 are free and the third entry, at count 2, returns the fee.
  if (fee.freeEntrance < 0 || entered < fee.freeEntrance) return std::nullopt;
  return std::make_pair(fee.entranceFeeCurrency, fee.entranceFeeAmount);
}

// Follows the chain from event to world to building data, and gives null as soon as a link is
// absent. The pointer refers to a component owned by the configuration entity, so the caller must
// not delete it.
const BuildingUnlockConfigComponent* GetEventLevels(const ConfigEntity& eventConfig) {
  if (!eventConfig.hasInGameEventConfig() || eventConfig.inGameEventConfig().worldId.empty()) return nullptr;
  ConfigEntity* world = nullptr;
  if (!ConfigManager::TryGetConfig(eventConfig.inGameEventConfig().worldId, world) || !world->hasWorldConfig())
    return nullptr;
  const std::string& data = world->worldConfig().buildingData;
  if (data.empty()) return nullptr;
  const ConfigEntity* levels = ConfigManager::GetConfig(data);
  return levels != nullptr && levels->hasBuildingUnlockConfig() ? &levels->buildingUnlockConfig() : nullptr;
}

std::shared_ptr<AbstractVelkScriptFunction> GetLastRotationReward(const MetaEntity* event) {
  if (event == nullptr || !event->hasRotatingInGameEvent()) return nullptr;
  ConfigEntity* rotation = nullptr;
  if (!ConfigManager::TryGetConfig(event->rotatingInGameEvent().id, rotation) || !rotation->hasEventRotationConfig())
    return nullptr;
  const auto& list = rotation->eventRotationConfig().lastRewardRotationList;
  if (list.empty()) return nullptr;
  const auto count = static_cast<int64_t>(list.size());
  // The rotation's index keeps growing while the reward list repeats, so it is wrapped into the
  // list. With 3 rewards, index 5 gives 2, and index -1 also gives 2.
  const int64_t index = ((event->rotatingInGameEvent().index % count) + count) % count;
  return list[static_cast<size_t>(index)];
}

std::vector<Reward> GetRewards(const std::string& eventId) {
  std::vector<Reward> preview;
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(eventId, config)) return preview;
  const BuildingUnlockConfigComponent* levels = GetEventLevels(*config);
  if (levels == nullptr) return preview;
  // May be null when the event is not standing; the preview then shows the last level's configured
  // rewards.
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), eventId);
  const std::shared_ptr<AbstractVelkScriptFunction> lastReward = GetLastRotationReward(event);
  const size_t count = levels->unlocks.size();
  // Each script gets a fresh record, so rewards of different scripts do not mix. Only the first
  // reward of a script enters the preview, and a script that yields none is left out.
  auto preview_one = [&](const AbstractVelkScriptFunction& reward) {
    FunctionData record;
    record.isSandbox = true;
    RunScript(reward, &record, eventId);
    const RewardHelper::RewardData data = RewardHelper::GetRewardData(&record);
    if (!data.allRewards.empty()) preview.push_back(data.allRewards.front());
  };
  for (size_t i = 0; i < count; ++i) {
    // A rotation's own reward takes the place of everything configured for the last level, so that
    // level adds at most one entry.
    if (i + 1 == count && lastReward) {
      preview_one(*lastReward);
      continue;
    }
    for (const auto& reward : levels->unlocks[i].rewardFunctions)
      if (reward) preview_one(*reward);
  }
  return preview;
}

void RunScript(const AbstractVelkScriptFunction& script, FunctionData* record, const std::string& eventId) {
  // A script that throws is logged with its event and skipped, so one bad reward does not stop the
  // rest of the preview.
  try {
    script.Execute(record);
  } catch (const std::exception& e) {
    Dbg::LogError("A script of the event " + eventId + " failed: " + e.what());
  }
}

// Prefers the instance id from the metrics, which differs between runs of a rotating event, and
// falls back to the configuration id. An entity with neither gives an empty string.
std::string GetEventId(const MetaEntity& event) {
  if (event.hasInGameEventMetrics()) {
    const auto& uniqueId = event.inGameEventMetrics().data.eventUniqueId;
    if (uniqueId && !uniqueId->empty()) return *uniqueId;
  }
  return event.hasUniqueId() ? event.uniqueId().id : std::string();
}

// Works whether or not a status exists yet, so callers need not know if AddEvent gave the event
// one.
void SetStatus(MetaEntity& event, InGameEventStatusComponent_Status status) {
  if (event.hasInGameEventStatus())
    event.ReplaceInGameEventStatus(status);
  else
    event.AddInGameEventStatus(status);
}

void SendFunnelEvent(const MetaEntity& event, const std::string& step) {
  if (!GameServices::IsInitialized() || GameServices::AnalyticsHandler() == nullptr) return;
  // Seconds until the event ends, negative once the end has passed, and 0 for an event without
  // live dates.
  const double left =
      event.hasLiveInGameEvent() ? event.liveInGameEvent().endDate.SecondsSince(LevelRecord::UtcNow()) : 0;
  GameServices::AnalyticsHandler()->SendEventFunnelEvent(GetEventId(event), step, left);
}

bool StartDailyLiveEvent(MetaContext& meta) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!meta.hasDailyLiveInGameEvent() || !config.hasDailyLiveInGameEventConfig()) return false;
  const DailyLiveInGameEventConfigComponent& daily = config.dailyLiveInGameEventConfig();
  // Refuses while an event of this id stands, because a second one would share its unique id. All
  // refusals come before the first change, so a false result leaves everything as it was.
  if (ContextsExtensions::GetEntityWithUniqueId(meta, daily.eventId) != nullptr) return false;
  const DateTime now = LevelRecord::UtcNow();
  // The cooldown runs from the start of the event and not from its end, so it overlaps the event's
  // own duration.
  meta.dailyLiveInGameEvent().cooldown = now.AddSeconds(daily.cooldown);
  MetaEntity* event = CreateEvent(meta, daily.eventId);
  // A copy: destroying a trigger changes the index's set.
  const auto& pending = ContextsExtensions::GetEntitiesWithInGameEventTrigger(meta, daily.eventId);
  std::vector<MetaEntity*> triggers;
  for (MetaEntity* trigger : pending) triggers.push_back(trigger);
  // Triggers still waiting for this event are removed, since the event they would bring now
  // exists.
  for (MetaEntity* trigger : triggers) trigger->Destroy();
  if (event->hasLiveInGameEvent()) {
    const ConfigEntity* eventConfig = ConfigManager::GetConfig(daily.eventId);
    // The configuration needs no null check here: AddEvent gives live dates only to an event whose
    // configuration has them.
    const LiveInGameEventConfigComponent& live = eventConfig->liveInGameEventConfig();
    LiveInGameEventComponent& dates = event->liveInGameEvent();
    // The configured calendar dates give way to the present: the event starts now, runs for its
    // full duration, and its teaser already lies in the past.
    dates.teaseDate = now.AddSeconds(-live.teaserDuration);
    dates.startDate = now;
    dates.endDate = now.AddSeconds(live.duration);
  }
  event->AddEnterInGameEvent(nullptr);
  return true;
}

}  // namespace InGameEventExtensions

namespace EventRotationExtensions {

// Finds the end of the period that holds the given time and the index of its event. With a first
// end on day 0 and a period of 7 days, day 10 gives 10 / 7, cut to k = 1, a candidate on day 7 and
// index 2; day 10 is past the candidate, so the end is day 14.
DateTime GetNextEventEndDate(ConfigContext& config, const std::string& rotationId, DateTime current,
                             int32_t& eventIndex) {
  const ConfigEntity* rotation = ContextsExtensions::GetEntityWithUniqueId(config, rotationId);
  // An unknown rotation throws instead of returning a made-up date, so callers should pass the id
  // of an existing rotation record.
  if (rotation == nullptr || !rotation->hasEventRotationConfig())
    throw std::invalid_argument("No event rotation " + rotationId);
  const EventRotationConfigComponent& data = rotation->eventRotationConfig();
  const DateTime first = data.rotationFirstEventEndDate;
  const double period = data.nextEventDays;
  // Converts seconds to days, the unit of the period; the fraction is kept, so the time of day
  // counts too.
  const double days = current.SecondsSince(first) / 86400.0;
  const auto k = CheckedCast<int64_t>(std::trunc(days / period));
  const DateTime candidate = first.AddSeconds(static_cast<double>(k) * period * 86400.0);
  eventIndex = static_cast<int32_t>(k + 1);
  return current.ticks > candidate.ticks ? candidate.AddSeconds(period * 86400.0) : candidate;
}

}  // namespace EventRotationExtensions
