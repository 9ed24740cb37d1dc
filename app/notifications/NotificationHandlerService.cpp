/*
 * Rebuilds the local notification schedule from game state whenever the application pauses or
 * quits. Both handlers open a write batch, clear the old schedule and run SetTimedNotifications,
 * which reads the clock once and passes that moment to the senders that need it. A sender takes
 * its data from the game, meta and config contexts, works out a universal date and ends in Send,
 * which converts it to local time. Steps that can throw for missing configuration run inside
 * Entry, so one failure costs one entry; other senders log or return quietly. Resuming only
 * clears.
 */
#include "app/notifications/NotificationHandlerService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/RndUtil.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/entities/Group.h"
#include "save/database/DatabaseDate.h"
#include "services/engagement/notifications/GameNotificationsManager.h"
#include "services/engagement/notifications/INotification.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/localization/ILocalizationService.h"

namespace {

// The one reminder whose title depends on a count; the others pick a title at random.
constexpr const char* kPetReminder = "dv_notification_pet_collect";
constexpr double kMinimumLead = 10;           // seconds; nearer than this is not worth a notification
// The test is strict, so a reminder configured for exactly 60 seconds is dropped as well.
constexpr double kReminderFloor = 60;         // seconds
// A fixed delay counted from the moment of scheduling, not a computed time of readiness: the entry
// comes 15 minutes after the pause or quit.
constexpr double kPremiumLandLead = 900;      // seconds
constexpr double kPirateOfferWarning = 1800;  // seconds before the offer expires
constexpr double kEventEndWarning = 3600;     // seconds before an event ends

// Fills a vector of its own, so callers loop over a snapshot of the pointers and not over the
// group itself.
template <class TContext, class TEntity>
std::vector<TEntity*> Members(TContext& context, const entities::Matcher& matcher) {
  std::vector<TEntity*> members;
  context.GetGroup(matcher).GetEntities(members);
  return members;
}

// An entity without an id yields an empty string, which never equals the pet reminder's id, so
// such a reminder is handled as an ordinary one.
std::string IdOf(const ConfigEntity& config) { return config.hasUniqueId() ? config.uniqueId().id : std::string(); }

// The seconds one worker item takes per plant and the plants it sets, read
// from the worker configuration its passive effect names; none when the
// effect names none. Missing configuration throws, naming it.
struct WorkerRate {
  float plantDuration = 0;
  float bushAmount = 0;
};

// Follows a chain of lookups: item id, item configuration, passive effect, the effect's script,
// the worker id the script returns, and that worker's configuration. The two ways to fail differ
// in reach: an empty result makes BoardFullSeconds pass over this one item, while a throw leaves
// BoardFullSeconds and costs the whole board-full entry.
std::optional<WorkerRate> WorkerOf(const MetaEntity& item) {
  const std::string itemId = item.hasConfigId() ? item.configId().id : std::string();
  ConfigEntity* itemConfig = nullptr;
  if (!ConfigManager::TryGetConfig(itemId, itemConfig) || !itemConfig->hasItemConfig())
    throw std::runtime_error("the worker item \"" + itemId + "\" has no item configuration");
  const std::string effectId = itemConfig->itemConfig().passiveEffect;
  ConfigEntity* effect = nullptr;
  if (!ConfigManager::TryGetConfig(effectId, effect) || !effect->hasItemEffectConfig() ||
      !effect->itemEffectConfig().effectFunction)
    throw std::runtime_error("the worker item \"" + itemId + "\" names no item effect (\"" + effectId + "\")");
  FunctionData data;
  data.isSandbox = true;
  if (item.hasUniqueId()) data.item = item.uniqueId().id;
  const ScriptValue result = effect->itemEffectConfig().effectFunction->Execute(&data);
  // Only a string result can name a worker; an effect that returns any other kind is taken as
  // having nothing to do with planting.
  if (result.kind() != ScriptValue::Kind::String) return std::nullopt;
  const std::string workerId = result.As<std::string>();
  ConfigEntity* worker = nullptr;
  if (!ConfigManager::TryGetConfig(workerId, worker) || !worker->hasWorkerConfig())
    throw std::runtime_error("the worker \"" + workerId + "\" has no worker configuration");
  const WorkerConfigComponent& c = worker->workerConfig();
  // An item without a level component counts as level 1.
  const int32_t level = item.hasItem() ? item.item().level : 1;
  // Levels start at 1 and the vector at 0, so level 3 reads index 2. Level 0 needs its own test:
  // it would pass the size comparison and then wrap round to a huge index.
  if (level < 1 || static_cast<size_t>(level) > c.plantDuration.size())
    throw std::runtime_error("the worker \"" + workerId + "\" has no plant duration for level " +
                             std::to_string(level));
  // The level selects the duration only; the number of plants is the same at each level.
  return WorkerRate{c.plantDuration[static_cast<size_t>(level) - 1], static_cast<float>(c.bushAmount)};
}

// Runs one entry of the schedule; a missing configuration skips it with one
// warning, and the others still run.
template <class F>
void Entry(const char* what, F&& step) {
  // Only exceptions derived from std::exception stop here. Whatever the step sent before it threw
  // stays sent.
  try {
    step();
  } catch (const std::exception& e) {
    Dbg::LogWarning(std::string("The ") + what + " notification is skipped: " + e.what());
  }
}

}  // namespace

// Keeps plain pointers and deletes none of them, so the services must outlive this object. The
// localization and time services may be null and are tested before use; the notification and mono
// services are used without a test and must be present.
NotificationHandlerService::NotificationHandlerService(INotification* notification, IMonoService* mono,
                                                       ILocalizationService* localization, ITimeService* time)
    : notificationService(notification), monoService(mono), localizationService(localization), timeService(time) {}

void NotificationHandlerService::OnInit() {
  monoService->AddPauseListener(IMonoService::BoolAction(this, &NotificationHandlerService::OnPause));
  monoService->AddApplicationQuitListener(IMonoService::Action(this, &NotificationHandlerService::OnAppQuit));
  // Removes what the pause or quit of an earlier session left scheduled.
  ClearAll();
  Status = ServiceStatus::INITIALIZED;
}

// Builds the same object-and-method pairs that OnInit registered, so that the listeners can be
// matched for removal. The schedule itself is left in place.
void NotificationHandlerService::OnDestroy() {
  monoService->RemovePauseListener(IMonoService::BoolAction(this, &NotificationHandlerService::OnPause));
  monoService->RemoveApplicationQuitListener(IMonoService::Action(this, &NotificationHandlerService::OnAppQuit));
  Status = ServiceStatus::DESTROYED;
}

void NotificationHandlerService::ClearAll() {
  notificationService->CancelAllNotifications();
  notificationService->DismissAllNotifications();
}

void NotificationHandlerService::OnPause(bool paused) {
  // The batch must have a name: the variable lives until the function returns and so spans both
  // the clearing and the sending, while an unnamed result would end on this line.
  const auto batch = WriteOnce();
  // Clearing comes before sending because a quit can follow a pause, and each writes the complete
  // schedule; without it every entry would be there twice.
  ClearAll();
  if (paused) SetTimedNotifications();
}

void NotificationHandlerService::OnAppQuit() {
  const auto batch = WriteOnce();
  ClearAll();
  SetTimedNotifications();
}

// Without a manager the batch is built on a null platform, and the callers go on to clear and send
// as usual.
notifications::LocalNotifications::Batch NotificationHandlerService::WriteOnce() {
  GameNotificationsManager* manager = notificationService->GetNotificationManager();
  return notifications::LocalNotifications::Batch(manager != nullptr ? manager->Platform() : nullptr);
}

void NotificationHandlerService::RequestNotifications() { notificationService->RequestNotificationPermission(); }

// Without a localization service the term itself becomes the visible text.
std::string NotificationHandlerService::Translate(const std::string& term) {
  return localizationService != nullptr ? localizationService->GetTranslation(term) : term;
}

// The single place where the time is converted, so callers must pass universal time. At two hours
// ahead of universal time, 10:00 is handed over as 12:00; a caller that converted as well would
// end up at 14:00.
void NotificationHandlerService::Send(const std::string& title, const std::string& body, DateTime at) {
  notificationService->SendNotification(title, body, DatabaseDate::LocalFromUniversal(at).time, 1, false, "", "icon_0",
                                        "icon_1");
}

void NotificationHandlerService::SendTerms(const std::string& titleTerm, const std::string& bodyTerm, DateTime at) {
  Send(Translate(titleTerm), Translate(bodyTerm), at);
}

void NotificationHandlerService::SetTimedNotifications() {
  // The injected service wins. The shared one is asked for only once the game services are
  // initialized, since a pause can also arrive before or after that.
  ITimeService* time = timeService != nullptr          ? timeService
                       : GameServices::IsInitialized() ? GameServices::Time()
                                                       : nullptr;
  // The handlers have already cleared by now, so returning here leaves the player with no
  // notifications until the next pause or quit.
  if (time == nullptr) {
    Dbg::LogWarning("No notification is scheduled: the time service is gone");
    return;
  }
  Contexts& contexts = Contexts::sharedInstance();
  // Read once and shared, so that the relative entries all count from the same moment.
  const DateTime now = time->UtcNow();
  SendReminders(contexts, now);
  if (contexts.game().hasWorld())
    SendWorld(contexts, now);
  else
    Dbg::Log("Outside a world: no board, bush or stored-date notification");
  SendLiveEvents(contexts);
  // The wrapped senders throw when their configuration is missing. The ones called bare contain no
  // such throw or, like SendWorld, wrap their own steps.
  Entry("boosters", [&] { SendBoosters(contexts, now); });
  Entry("premium land", [&] { SendPremiumLand(contexts, now); });
  SendPirateOffer(contexts, now);
  Entry("premium sea", [&] { SendPremiumSea(contexts, now); });
}

void NotificationHandlerService::SendReminders(Contexts& contexts, DateTime now) {
  const size_t pets = ContextsExtensions::GetEntitiesWithEquippedItem(contexts.meta(), "Pet").size();
  for (ConfigEntity* config :
       Members<ConfigContext, ConfigEntity>(contexts.config(), ConfigMatcher::NotificationConfig())) {
    const std::string id = IdOf(*config);
    const NotificationConfigComponent& reminder = config->notificationConfig();
    const bool pet = id == kPetReminder;
    // Without an equipped pet there is nothing to collect, so the pet reminder is passed over
    // without a warning.
    if (pet && pets == 0) continue;
    if (reminder.duration <= kReminderFloor) continue;
    // Guards the indexing below: one pet needs only the first title, any larger number needs a
    // second one.
    if (reminder.titles.empty() || (pet && pets != 1 && reminder.titles.size() < 2)) {
      Dbg::LogWarning("The reminder \"" + id + "\" is skipped: it has too few titles");
      continue;
    }
    // The first title is for one pet and the second for several: with 3 pets equipped, index 1 is
    // used.
    const std::string& term = pet ? reminder.titles[pets == 1 ? 0 : 1] : RndUtil::RandomElement(reminder.titles);
    Send(Translate(term), reminder.body, now.AddSeconds(reminder.duration));
  }
}

void NotificationHandlerService::SendWorld(Contexts& contexts, DateTime now) {
  const std::string worldId = contexts.game().world().id;
  const bool mainWorld = worldId == LevelConstants::kMainWorld;
  // Stays false for a world without configuration, which makes both the board and the golden-bush
  // steps return early. In the main world it is never consulted.
  bool persist = false;
  if (!mainWorld) {
    ConfigEntity* world = ContextsExtensions::GetEntityWithUniqueId(contexts.config(), worldId);
    if (world == nullptr || !world->hasWorldConfig())
      Dbg::LogWarning("The world \"" + worldId + "\" has no configuration: its board and golden bushes send nothing");
    else
      persist = world->worldConfig().persist;
  }
  Entry("board full", [&] { SendBoardFull(contexts, now, mainWorld, persist); });
  if (MetaEntity* butterfly = contexts.meta().butterflyEventEntity();
      butterfly != nullptr && butterfly->butterflyEvent().resetDate)
    SendTerms("Notifications/dv_soda_event_title", "Notifications/dv_soda_event_body",
              *butterfly->butterflyEvent().resetDate);
  Entry("golden bush", [&] { SendGoldenBushes(contexts, now, mainWorld, persist); });
  // The current world has just been measured live, so its id is passed along to be left out; its
  // stored dates would announce it a second time.
  SendEventWorlds(contexts, now, worldId);
  // From any other world the main world can't be measured live, so the dates stored for it are
  // used.
  if (!mainWorld) SendStoredDates(contexts, now, LevelConstants::kMainWorld, true);
}

// Estimates how long the free places last. With a limit of 50, 30 materials on the board and one
// spawn every 5 seconds, 20 places are free and spawning alone needs 100 seconds. Workers shorten
// that by their share of the places. Throws if the hero has no stats.
float NotificationHandlerService::BoardFullSeconds(Contexts& contexts) {
  MetaEntity* hero = contexts.meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) throw std::runtime_error("the hero has no stats");
  const UnitStatsComponent& stats = hero->unitStats();
  const int32_t limit = static_cast<int32_t>(
      static_cast<float>(UnitStatExtensions::GetStatFinalValue(stats, HeroStatTypes::BOARD_LIMIT)));
  const int32_t free = limit - BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(contexts.game());
  const auto spawn = static_cast<float>(UnitStatExtensions::GetStatFinalValue(stats, HeroStatTypes::SPAWN_TIME));
  const auto freeF = static_cast<float>(free);
  const float t0 = spawn * freeF;
  // This return also protects the divisions below from a free count of zero. A full or overfull
  // board gives zero or a negative time for a positive spawn time, which SendBoardFull then drops.
  if (free <= 0 || !contexts.game().hasWorld() || contexts.game().world().id != LevelConstants::kMainWorld) return t0;
  std::vector<float> rates;
  // Rates are in whole fills per second. Spawning that fills 20 places in 100 seconds contributes
  // 0.01.
  float total = 1.0f / (spawn * freeF);
  for (MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(contexts.meta(), "Worker")) {
    const std::optional<WorkerRate> worker = WorkerOf(*item);
    // A worker that plants nothing in finite time adds nothing.
    if (!worker || worker->plantDuration <= 0 || worker->bushAmount <= 0) continue;
    // A worker that sets 2 plants every 10 seconds would fill 20 places alone in 10 * (20 / 2) =
    // 100 seconds, again a rate of 0.01.
    const float rate = 1.0f / (worker->plantDuration * (freeF / worker->bushAmount));
    rates.push_back(rate);
    total += rate;
  }
  // A spawn time of zero makes the total infinite, and the shares would then mean nothing.
  if (rates.empty() || !std::isfinite(total)) return t0;
  float planted = 0;
  // Splits the free places in proportion to the rates: 20 * 0.01 / 0.02 gives the worker 10,
  // leaving 10 to spawning, so the estimate falls from 100 to 50 seconds. Each share is rounded
  // down to whole plants, which can only make the estimate later, not earlier.
  for (float rate : rates) planted += std::floor(freeF * rate / total);
  const float t1 = spawn * (freeF - planted);
  return t1 < t0 ? t1 : t0;
}

void NotificationHandlerService::SendBoardFull(Contexts& contexts, DateTime now, bool mainWorld, bool persist) {
  // A world other than the main one gets a forecast only if its configuration marks it as
  // persistent.
  if (!mainWorld && !persist) return;
  const float seconds = BoardFullSeconds(contexts);
  Dbg::Log("The board is full in " + std::to_string(seconds) + " s");
  // Written as a negated comparison so that a result that is not a number is rejected too; a plain
  // "less or equal" test would let it through.
  if (!(seconds > kMinimumLead)) return;
  if (mainWorld)
    SendTerms("Notifications/dv_land_is_full_title", "Notifications/dv_land_is_full_body", now.AddSeconds(seconds));
  else
    SendTerms("Notifications/dv_event_land_is_full_title", "Notifications/dv_event_land_is_full_body",
              now.AddSeconds(seconds));
}

void NotificationHandlerService::SendGoldenBushes(Contexts& contexts, DateTime now, bool mainWorld, bool persist) {
  GameContext& game = contexts.game();
  if (!game.hasGoldenBushTimer() || (!mainWorld && !persist)) return;
  // Without a player level the data for level 1 applies.
  const int32_t level = contexts.meta().hasPlayerLevel() ? contexts.meta().playerLevel().currentLevel : 1;
  const GoldenBushConfigComponent_Level* row = GoldenBushExtensions::GetGoldenBushLevelData(contexts.config(), level);
  if (row == nullptr) throw std::runtime_error("no golden-bush level data for level " + std::to_string(level));
  // The amount is the divisor below, so zero has to be refused here.
  if (row->amountPerDuration <= 0)
    throw std::runtime_error("the golden-bush level data for level " + std::to_string(level) + " grows nothing");
  int32_t bushes = 0;
  // Destroyed seeds can still be in the group and must not count as grown bushes.
  for (GameEntity* seed : Members<GameContext, GameEntity>(game, GameMatcher::GoldenSeed()))
    if (!seed->isDestroyed()) ++bushes;
  // A partly used period still has to run to its end, hence the rounding up: a maximum of 10 with
  // 3 present and 2 grown per period leaves 7, so 3.5 becomes 4 periods.
  const float periods =
      std::ceil(static_cast<float>(row->maxAmount - bushes) / static_cast<float>(row->amountPerDuration));
  // The timer counts up, so the running period has only its remainder left and the others count in
  // full. With a duration of 600, a timer of 200 and 4 periods that is 400 + 600 * 3 = 2200
  // seconds. With all bushes present the periods are 0 and the result is -200, which the next test
  // drops.
  const double seconds =
      (row->duration - game.goldenBushTimer().timer) + row->duration * (static_cast<double>(periods) - 1);
  if (!(seconds > kMinimumLead)) return;
  if (mainWorld)
    SendTerms("Notifications/dv_golden_bush_title", "Notifications/dv_golden_bush_body", now.AddSeconds(seconds));
  else
    SendTerms("Notifications/dv_event_golden_bush_title", "Notifications/dv_event_golden_bush_body",
              now.AddSeconds(seconds));
}

// Covers the worlds of events that are not inactive, using the dates stored for them. An event
// without configuration is worth a warning, while one whose configuration names no world is passed
// over silently.
void NotificationHandlerService::SendEventWorlds(Contexts& contexts, DateTime now, const std::string& currentWorld) {
  for (MetaEntity* event : Members<MetaContext, MetaEntity>(contexts.meta(), MetaMatcher::InGameEventStatus())) {
    if (event->inGameEventStatus().value == InGameEventStatusComponent_Status::NotActive) continue;
    const std::string eventId = event->hasUniqueId() ? event->uniqueId().id : std::string();
    ConfigEntity* config = nullptr;
    if (!ConfigManager::TryGetConfig(eventId, config) || !config->hasInGameEventConfig()) {
      Dbg::LogWarning("The event \"" + eventId + "\" has no configuration: its world sends nothing");
      continue;
    }
    const std::string& worldId = config->inGameEventConfig().worldId;
    if (worldId.empty() || worldId == currentWorld) continue;
    ConfigEntity* world = ContextsExtensions::GetEntityWithUniqueId(contexts.config(), worldId);
    if (world == nullptr || !world->hasWorldConfig()) continue;
    SendStoredDates(contexts, now, worldId, false);
  }
}

// Works from absolute dates recorded per world and sends them unchanged; `now` serves only to test
// how far ahead they are.
void NotificationHandlerService::SendStoredDates(Contexts& contexts, DateTime now, const std::string& worldId,
                                                 bool mainWorld) {
  if (!contexts.meta().hasStats()) return;
  const StatsData& stats = contexts.meta().stats().data;
  // Generic in the map, so that one lambda serves the three date tables. A world without a record,
  // or with a date already past or within 10 seconds, sends nothing.
  auto send = [&](const auto& dates, const char* title, const char* body) {
    const auto found = dates.find(worldId);
    if (found == dates.end() || !(found->second.SecondsSince(now) > kMinimumLead)) return;
    SendTerms(title, body, found->second);
  };
  // The flag affects only the wording of the board entry; which dates are read depends on the
  // world id.
  if (mainWorld)
    send(stats.dateToFillBoard, "Notifications/dv_land_is_full_title", "Notifications/dv_land_is_full_body");
  else
    send(stats.dateToFillBoard, "Notifications/dv_event_land_is_full_title",
         "Notifications/dv_event_land_is_full_body");
  send(stats.dateToResetSoda, "Notifications/dv_soda_event_title", "Notifications/dv_soda_event_body");
  send(stats.dateToFillGoldenBushes, "Notifications/dv_event_golden_bush_title",
       "Notifications/dv_event_golden_bush_body");
}

// A teaser event gets one notification, at its start; a started one gets two, before and at its
// end. Other statuses, and events without live data, get none.
void NotificationHandlerService::SendLiveEvents(Contexts& contexts) {
  for (MetaEntity* event : Members<MetaContext, MetaEntity>(contexts.meta(), MetaMatcher::InGameEventStatus())) {
    if (!event->hasLiveInGameEvent()) continue;
    const LiveInGameEventComponent& live = event->liveInGameEvent();
    const std::string eventId = event->hasUniqueId() ? event->uniqueId().id : std::string();
    const auto status = event->inGameEventStatus().value;
    if (status != InGameEventStatusComponent_Status::Teaser && status != InGameEventStatusComponent_Status::Started)
      continue;
    const std::string title = Translate("InGameEvents/name/" + eventId);
    if (status == InGameEventStatusComponent_Status::Teaser) {
      Send(title, Translate("Notifications/dv_event_started"), live.startDate);
    } else {
      // Adding negative seconds moves the date back: an event that ends at 18:00 is announced at
      // 17:00.
      Send(title, Translate("Notifications/dv_event_about_to_end"), live.endDate.AddSeconds(-kEventEndWarning));
      Send(title, Translate("Notifications/dv_event_ended"), live.endDate);
    }
  }
}

// Sends one notification for the three boosters together, timed by the one that needs longest.
// With 200 seconds left on one and 450 on another, it comes after 450. A booster in any state but
// recharge adds nothing, and with none recharging the time stays 0 and nothing is sent.
void NotificationHandlerService::SendBoosters(Contexts& contexts, DateTime now) {
  MetaContext& meta = contexts.meta();
  ConfigContext& config = contexts.config();
  double left = 0;
  if (meta.hasSeedRain() && meta.seedRain().state == BoosterState::RECHARGE) {
    if (!config.hasSeedRainConfig()) throw std::runtime_error("the seed rain has no configuration");
    // The timer counts up towards the recharge duration, so the difference is the time still to
    // wait.
    const double r = static_cast<double>(config.seedRainConfig().rechargeDuration) - meta.seedRain().timer;
    if (r > 0) left = r;
  }
  if (meta.hasDoubleSeed() && meta.doubleSeed().state == BoosterState::RECHARGE) {
    if (!config.hasDoubleSeedConfig()) throw std::runtime_error("the double seed has no configuration");
    left = std::max(left, static_cast<double>(config.doubleSeedConfig().rechargeDuration) - meta.doubleSeed().timer);
  }
  if (meta.hasGiantBooster() && meta.giantBooster().state == BoosterState::RECHARGE) {
    if (!config.hasGiantBoosterConfig()) throw std::runtime_error("the giant booster has no configuration");
    left =
        std::max(left, static_cast<double>(config.giantBoosterConfig().rechargeDuration) - meta.giantBooster().timer);
  }
  if (left > kMinimumLead)
    SendTerms("Notifications/dv_boosters_ready_title", "Notifications/dv_boosters_ready_body", now.AddSeconds(left));
}

void NotificationHandlerService::SendPremiumLand(Contexts& contexts, DateTime now) {
  MetaContext& meta = contexts.meta();
  if (!meta.hasPremiumLand()) return;
  if (!contexts.config().hasPremiumLandConfig()) throw std::runtime_error("premium land has no configuration");
  const auto& spawned = meta.premiumLand().spawnData;
  for (const auto& [kind, entry] : contexts.config().premiumLandConfig().spawnData) {
    const auto record = spawned.find(kind);
    // A kind without a record counts as having room. With a daily maximum of 3, a kind that has
    // spawned 3 is passed over and one that has spawned 2 is announced.
    if (record != spawned.end() && !(record->second.spawnedObjectsPerDay < entry.maxObjectPerDay)) continue;
    SendTerms("Notifications/dv_premiumland_title", "Notifications/dv_premiumland_body",
              now.AddSeconds(kPremiumLandLead));
    // One kind with room is enough; without this return each further one would repeat the same
    // notification.
    return;
  }
}

// Tests the warning date, not the expiry: an offer with 20 minutes left would have needed its
// warning 10 minutes ago, so none is sent.
void NotificationHandlerService::SendPirateOffer(Contexts& contexts, DateTime now) {
  if (!contexts.meta().hasPirateOffer()) return;
  const DateTime warning = contexts.meta().pirateOffer().expireDate.AddSeconds(-kPirateOfferWarning);
  if (warning > now) SendTerms("Notifications/dv_pirateoffer_title", "Notifications/dv_pirateoffer_desc", warning);
}

void NotificationHandlerService::SendPremiumSea(Contexts& contexts, DateTime now) {
  MetaContext& meta = contexts.meta();
  if (!meta.hasPremiumSea()) return;
  if (!contexts.config().hasPremiumSeaConfig()) throw std::runtime_error("premium sea has no configuration");
  const PremiumSeaConfigComponent& c = contexts.config().premiumSeaConfig();
  const PremiumSeaComponent& sea = meta.premiumSea();
  // Made signed so that the subtraction below can go negative instead of wrapping round.
  const auto crates = static_cast<int32_t>(contexts.game().GetGroup(GameMatcher::PremiumSeaCrate()).count());
  // The rest of the current interval plus one full interval for each further crate. With an
  // interval of 100, a timer of 40 and 2 of 5 crates present, the third comes after 60 seconds and
  // the fifth after 60 + 100 * 2 = 260.
  const double seconds = (c.crateSpawnTime - sea.crateTimer) + c.crateSpawnTime * (c.maxCrate - crates - 1);
  // The estimate knows nothing of the daily limit, so that is tested separately: once it is
  // reached, nothing is announced whatever the computed time.
  if (seconds > kMinimumLead && crates < c.maxCrate && sea.crateCount < c.maxCratePerDay)
    SendTerms("Notifications/dv_premiumsea_title", "Notifications/dv_premiumsea_body", now.AddSeconds(seconds));
}
