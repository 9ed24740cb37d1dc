/*
 * Turns gameplay moments into named analytics events with JSON fields and passes them to the
 * analytics service. The Send methods build the fields of one event, reading from the entity
 * contexts what the caller does not pass, and go through TrackEvent, which logs the event and
 * forwards it when a service is present. SetPayloads registers providers for the fields shared
 * between events; they read the game state when they are evaluated, not when they are registered.
 * Popup openings arrive by a subscription that lasts from construction until OnDestroy or
 * destruction. Some of the providers hold this object, so it has to outlive their registration.
 */
#include "services/ads/analytics/AnalyticsHandlerService.h"

#include <algorithm>
#include <array>
#include <locale>
#include <sstream>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/treasure_mine/treasure_mine.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/popups/UIPopupLayer.h"

namespace {

// The world whose level is the player level. GetWorldLevel and SendLevelUp both compare against
// it, so a changed id has to suit both, or the reported level and the kind of level-up event drift
// apart.
constexpr const char* kAnalyticsMainWorld = "dv_world_main";

// What a box, task or event gave, reward id to amount, as the JSON text the
// events carry.
template <class Totals>
std::string TotalsText(const Totals& totals) {
  // Starting from an object rather than a default value makes empty totals come out as "{}"
  // instead of "null".
  Json rewards = Json::object();
  for (const auto& [id, amount] : totals) rewards[id] = amount;
  return rewards.dump();
}

// Rewards text, or `missing` when there were none.
Json TotalsOr(const std::optional<OrderedMap<std::string, double>>& totals, Json missing) {
  // The choice of `missing` decides what the SDKs see: empty text keeps the field with no content,
  // while null makes the flattening drop it. Totals that are present but empty count as rewards
  // and give "{}".
  return totals ? Json(TotalsText(*totals)) : std::move(missing);
}

// The universal time of the time service, or of the engine's clock before
// the game services exist.
DateTime UtcNow() {
  // Falls through to the engine clock in two cases: the services are not initialized, or they are
  // but hold no time service.
  if (GameServices::IsInitialized())
    if (ITimeService* time = GameServices::Time(); time != nullptr) return time->UtcNow();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

// A number as the console shows it, whatever the locale.
template <class T>
std::string Number(T value) {
  std::ostringstream out;
  // The global locale could add digit grouping or a decimal comma. Stream precision stays at its
  // default of six significant digits, so a double of 1234567 prints as 1.23457e+06, while an
  // integer keeps all its digits.
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}
// The player levels whose completion is a milestone for attribution.
constexpr std::array<int32_t, 17> kLevelCompletedEventList = {2,   5,   10,  20,  30,  50,  100, 150, 200,
                                                              300, 400, 500, 600, 700, 800, 900, 1000};

// Payloads read whatever exists; a missing currency reads 0 rather than
// logging on every event.
double CurrencyAmount(const std::string& id) {
  MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), id);
  // An entity that exists under the id but carries no currency component also reads 0.
  return entity != nullptr && entity->hasCurrency() ? entity->currency().amount : 0.0;
}

// Gives 0 until the player level component exists. SendLevelUp relies on that being harmless: 0 -
// 1 is no milestone.
int32_t PlayerLevel() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0;
}

// A statistics value, or empty text for a player without statistics.
template <class Read>
Json StatsValue(Read read) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The fallback is text even where the statistic is a number, so a player without statistics
  // sends the field empty rather than as a misleading 0.
  return meta.hasStats() ? read(meta.stats().data) : Json(std::string());
}

// Current points of a task set, or 0 when the set does not exist or has no progression yet.
int32_t TaskPoints(const std::string& taskSetId) {
  MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), taskSetId);
  return set != nullptr && set->hasTaskProgression() ? set->taskProgression().currentPoint : 0;
}

// The equipped items, workers or all the others, by slot id and index.
Json EquippedItemsJson(bool workers) {
  Json items = Json::object();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The group requires both the item and the equipped component, which is why the loop reads them
  // without a check while it tests the type and config id first.
  for (MetaEntity* item :
       meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem())).GetEntities<MetaEntity>()) {
    // Skips an item whose kind differs from the one asked for. With workers = false, a "Worker"
    // gives true != false and is skipped; an item without a type counts as a non-worker and is
    // kept.
    if ((item->hasItemType() && item->itemType().type == "Worker") != workers) continue;
    const EquippedItemComponent& slot = item->equippedItem();
    // The key joins slot and index, so index 1 of slot "ring" becomes "ring_1". Two items with the
    // same slot and index would share a key, and the later one would replace the earlier.
    items[slot.slotId + "_" + std::to_string(slot.slotIndex)] = {
        {"item_id", item->hasConfigId() ? item->configId().id : std::string()},
        {"item_level", std::to_string(item->item().level)},
        {"item_rarity", ToString(item->item().rarity)}};
  }
  return items;
}

}  // namespace

// Keeps the pointer without ever deleting it. It may be null: the methods here test it before use,
// and events are then only logged.
AnalyticsHandlerService::AnalyticsHandlerService(IAnalyticsService* analytics) : analyticsService(analytics) {
  // The subscription is identified by this object and the method, so StopListening has to pass the
  // same pair to remove it.
  UIPopupLayer::OnPopupOpened.Subscribe({this, &AnalyticsHandlerService::OnPopupOpen});
  listening = true;
}

// A service destroyed without OnDestroy must not stay subscribed.
AnalyticsHandlerService::~AnalyticsHandlerService() { StopListening(); }

// Only marks the service as ready. The popup subscription already exists from the constructor, and
// the payloads need their own call to SetPayloads.
void AnalyticsHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

// Ends the popup subscription for good: a later OnInit sets the status back but does not subscribe
// again.
void AnalyticsHandlerService::OnDestroy() {
  StopListening();
  Status = ServiceStatus::DESTROYED;
}

void AnalyticsHandlerService::StopListening() {
  // The flag makes a second call do nothing, which happens whenever OnDestroy is followed by the
  // destructor.
  if (!listening) return;
  UIPopupLayer::OnPopupOpened.Unsubscribe({this, &AnalyticsHandlerService::OnPopupOpen});
  listening = false;
}

void AnalyticsHandlerService::OnPopupOpen(UIPopupLayer* /*layer*/, const PopupEventArgs& args) {
  // A popup with id "shop" is reported as the screen "shop_open". This feeds the first-session
  // funnel only; the "popup" event is sent separately by SendPopupEvent.
  SendFTUEEvent(args.popupId + "_open");
}

void AnalyticsHandlerService::SendFTUEEvent(const std::string& screenName) {
  // Only the session with index 1 counts. Returning here also skips the log line, so without a
  // service this event leaves no trace in the console, unlike those that reach TrackEvent.
  if (analyticsService == nullptr || analyticsService->GetSessionIndex() != 1) return;
  TrackEvent("ftue", Json{{"type", screenName}}, AnalyticsEventType::Basic);
}

void AnalyticsHandlerService::SendPopupEvent(const std::string& popupId, bool forced) {
  // `forced` stays a truth value in the JSON and becomes "True" or "False" when the event is
  // flattened.
  TrackEvent("popup", Json{{"pop_up_id", popupId}, {"forced", forced}}, AnalyticsEventType::Basic);
}

void AnalyticsHandlerService::SendOrderCompleteEvent(const std::string& type) {
  TrackEvent("order_complete", Json{{"type", type}}, AnalyticsEventType::Basic);
}

void AnalyticsHandlerService::SendSocialEvent(const std::string& category, const std::string& type,
                                              const std::string& typeVal) {
  TrackEvent("social", Json{{"category", category}, {"type", type}, {"type_val", typeVal}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendCrateCollectEvent() {
  // The event has no fields of its own; what describes the player comes from the registered
  // payloads.
  TrackEvent("crate_collect", Json::object(), AnalyticsEventType::Basic);
}

void AnalyticsHandlerService::SendPlinkoEvent(const std::string& type, double totalScore,
                                              const std::optional<OrderedMap<std::string, double>>& rewards,
                                              double duration) {
  // Without rewards the field is still sent, as empty text. SendDungeonCompleteEvent passes null
  // instead, which leaves the field out.
  TrackEvent(
      "plinko_event",
      Json{{"type", type}, {"total_score", totalScore}, {"rewards", TotalsOr(rewards, "")}, {"duration", duration}},
      AnalyticsEventType::Standard);
}

std::string AnalyticsHandlerService::GetWorldId() const {
  GameContext& game = Contexts::sharedInstance().game();
  // "meta" stands for having no world loaded, the same state in which GetWorldLevel returns 0.
  return game.hasWorld() ? game.world().id : "meta";
}

// The main island counts player levels; other worlds their building unlocks.
int32_t AnalyticsHandlerService::GetWorldLevel() const {
  GameContext& game = Contexts::sharedInstance().game();
  // Has to come before the id is read, since there is no world component to read it from. The
  // result is 0 here even if the player level is higher.
  if (!game.hasWorld()) return 0;
  if (game.world().id == kAnalyticsMainWorld) return PlayerLevel();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // An unlock progression that does not exist yet counts as index 0.
  return meta.hasBuildingUnlockProgression() ? meta.buildingUnlockProgression().currentIndex : 0;
}

// Counts by item type alone, whether or not the items are equipped, unlike the item and worker
// payloads.
int32_t AnalyticsHandlerService::GetItemCountByType(const std::string& type) const {
  return static_cast<int32_t>(
      ContextsExtensions::GetEntitiesWithItemType(Contexts::sharedInstance().meta(), type).size());
}

int32_t AnalyticsHandlerService::GetTreasureMineEventIndex() const {
  MetaEntity* event =
      ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), "dv_treasure_mine_event");
  // -1 marks a missing event, so that it can be told apart from a running event with index 0.
  return event != nullptr && event->hasRotatingInGameEvent() ? event->rotatingInGameEvent().index : -1;
}

Json AnalyticsHandlerService::GetItemPayload() const { return EquippedItemsJson(false); }

// Returned as an object, not as dumped text like the rewards. The flattening writes objects as
// JSON, so the SDKs still receive text.
Json AnalyticsHandlerService::GetWorkerPayload() const { return EquippedItemsJson(true); }

double AnalyticsHandlerService::GetRemainingTimerForNewLife() const {
  MetaEntity* energy = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), "energy");
  // Without a running recharge or its config the answer is 0, the same as for a recharge that has
  // just finished, so callers cannot tell these apart.
  if (energy == nullptr || !energy->hasCurrencyRecharge()) return 0;
  const ConfigEntity* config = ConfigManager::GetConfig("energy");
  if (config == nullptr || !config->hasCurrencyRechargeConfig()) return 0;
  // Duration minus elapsed time, never below zero: 600 with 450 elapsed gives 150, and 650 elapsed
  // gives 0. The casts make the subtraction run in double whatever the types of the two fields.
  return std::max(0.0, static_cast<double>(config->currencyRechargeConfig().duration) -
                           static_cast<double>(energy->currencyRecharge().current));
}

std::string AnalyticsHandlerService::PrintSessionInfo() const {
  // Works on a copy of the metrics. Without a level session a default Metrics is printed, so the
  // text has the same lines in either case.
  const Metrics metrics = [] {
    GameContext& game = Contexts::sharedInstance().game();
    return game.hasLevelSession() ? game.levelSession().metrics : Metrics{};
  }();
  std::string text;
  // Appends to `text` by reference, so the order of the calls below is the order of the printed
  // lines.
  auto line = [&text](const char* name, const std::string& value) { text += std::string(name) + ": " + value + " \n"; };
  line("SessionIndex", Number(analyticsService != nullptr ? analyticsService->GetSessionIndex() : 0));
  line("SessionDuration", Number(analyticsService != nullptr ? analyticsService->GetSessionDuration() : 0.0f));
  line("CompletedOrders", Number(metrics.completedOrder));
  line("PlantsSpawned", Number(metrics.plantSpawned));
  line("GoldGained", Number(metrics.goldGained));
  line("GoldSpent", Number(metrics.goldSpent));
  line("ButterflyChallenges", Number(metrics.completedButterflyChallenges));
  return text + std::string(48, '-') + "\n";
}

std::string AnalyticsHandlerService::PrintLifetimeStats() const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A player without statistics gets a default StatsData, which keeps the layout the same. The
  // level, experience and total duration come from other sources and can be filled in regardless.
  const StatsData stats = meta.hasStats() ? meta.stats().data : StatsData{};
  std::string text;
  auto line = [&text](const char* name, const std::string& value) { text += std::string(name) + ": " + value + " \n"; };
  line("TotalDuration", Number(analyticsService != nullptr ? analyticsService->GetTotalDuration() : 0.0f));
  line("PlayerLevel", Number(PlayerLevel()));
  line("XP", Number(CurrencyAmount("xp")));
  line("CompletedOrders", Number(stats.completedOrderAmount));
  line("GoldCollected", Number(stats.totalGoldCollected));
  line("GoldSpent", Number(stats.totalGoldSpent));
  line("ButterflyChallenges", Number(stats.completedButterflyChanges));
  return text + std::string(48, '-') + "\n";
}

// Registers the shared fields as functions rather than values, so one call is enough and later
// events still see current numbers. Without a service nothing is registered. An event field with
// the same key shadows the one given here, so new event fields need names that differ from these
// keys unless that is wanted.
void AnalyticsHandlerService::SetPayloads() {
  if (analyticsService == nullptr) return;
  // Captures this object, as do several providers below; the registered functions must not be
  // evaluated after it is gone.
  auto add = [this](const char* key, PayloadProvider provider) {
    analyticsService->AddToGamePayload(key, std::move(provider));
  };
  add("order_count", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    // The 0.0 makes the whole expression a double, so a count of 7 is sent as "7.00". The
    // order_index field reads the same statistic but keeps its own type and is empty text without
    // statistics.
    return Json(meta.hasStats() ? meta.stats().data.completedOrderAmount : 0.0);
  });
  add("p_level", [] { return Json(PlayerLevel()); });
  // Currency amounts are doubles and go out with two decimals: 1500 gold becomes "1500.00".
  add("gold_amt", [] { return Json(CurrencyAmount("gold")); });
  add("diamond_amt", [] { return Json(CurrencyAmount("diamond")); });
  add("energy_amt", [] { return Json(CurrencyAmount("energy")); });
  add("fishing_currency_amt", [] { return Json(CurrencyAmount("fishing_ticket")); });
  add("fruitninja_currency_amt", [] { return Json(CurrencyAmount("fruit_ninja_ticket")); });
  add("camp_index", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    return Json(meta.hasMapProgression() ? meta.mapProgression().currentIndex : 0);
  });
  add("order_index", [] { return StatsValue([](const StatsData& s) { return Json(s.completedOrderAmount); }); });
  add("plant_order_index",
      [] { return StatsValue([](const StatsData& s) { return Json(s.completedPlantOrderAmount); }); });
  add("production_order_index",
      [] { return StatsValue([](const StatsData& s) { return Json(s.completedProductOrderAmount); }); });
  // Holds equipped items other than workers. The equipped workers are sent only with the
  // "worker_house" event.
  add("gear_stack", [this] { return GetItemPayload(); });
  add("h_upgrade_index", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    // -1 means no hero upgrades component, since 0 could be a real skill index. The boosted spawn,
    // mine event and segment offer indices use -1 in the same way.
    return Json(meta.hasHeroUpgrades() ? meta.heroUpgrades().lastUnlockedSkillIndex : -1);
  });
  add("daily_trophy_amount", [] { return Json(TaskPoints("dv_daily_tasks")); });
  add("weekly_trophy_amount", [] { return Json(TaskPoints("dv_weekly_tasks")); });
  add("boosted_spawn_time", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    return Json(meta.hasBoostedSpawnTime() ? meta.boostedSpawnTime().index : -1);
  });
  add("world_id", [this] { return Json(GetWorldId()); });
  add("w_level", [this] { return Json(GetWorldLevel()); });
  add("total_workers", [this] { return Json(GetItemCountByType("Worker")); });
  add("total_pets", [this] { return Json(GetItemCountByType("Pet")); });
  add("current_dungeon", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    return Json(meta.hasDungeonProgression() ? meta.dungeonProgression().currentLevel : 0);
  });
  // Comes from the rotating event entity, while treasure_mine_index is a player statistic and
  // treasure_mine_floor the mine's current floor; each has its own fallback when its source is
  // missing.
  add("treasure_mine_event_index", [this] { return Json(GetTreasureMineEventIndex()); });
  add("treasure_mine_index", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    return Json(meta.hasStats() ? meta.stats().data.treasureMineIndex : 0);
  });
  add("treasure_mine_floor", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    return Json(meta.hasTreasureMine() ? meta.treasureMine().currentFloor : 0);
  });
  add("segment", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    // The fallback is spelled as std::string so both branches have one type; a player outside any
    // segment sends empty text.
    return Json(meta.hasSegmentedUser() ? meta.segmentedUser().segmentId : std::string());
  });
  add("segment_offer_index", [] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    return Json(meta.hasSegmentedUser() ? meta.segmentedUser().lastOfferIndex : -1);
  });
}

void AnalyticsHandlerService::SendEconEarnEvent(const std::string& currency, const std::string& type, int32_t amount,
                                                const std::string& itemId) {
  SendEconEvent("econ_earn", currency, type, amount, itemId);
}

void AnalyticsHandlerService::SendEconSpendEvent(const std::string& currency, const std::string& type, int32_t amount,
                                                 const std::string& itemId) {
  SendEconEvent("econ_spend", currency, type, amount, itemId);
}

// Earning and spending share these fields. The amount is passed on as given, with no sign added,
// so only the event name tells the direction.
void AnalyticsHandlerService::SendEconEvent(const char* key, const std::string& currency, const std::string& type,
                                            int32_t amount, const std::string& itemId) {
  Json data = Json::object();
  data["currency"] = currency;
  data["type"] = type;
  data["item_id"] = itemId;
  data["amount"] = amount;
  // A redeem code is a secret of its own: the event names it, the log line does not.
  if (type == "RedeemCode") {
    // Masks a copy, so `data` still reaches the service with the real item id. Any further logging
    // of this event has to use `logged`.
    Json logged = data;
    logged["item_id"] = "<redeem code>";
    // The call with four arguments is needed here: the shorter overload would log the same JSON it
    // sends.
    TrackEvent(key, data, AnalyticsEventType::Standard, logged);
    return;
  }
  TrackEvent(key, data, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendUIClickEvent(const std::string& type) {
  TrackEvent("ui_click", Json{{"type", type}}, AnalyticsEventType::Basic);
}

void AnalyticsHandlerService::SendComicStripEvent(const std::string& dialogueId, int32_t step,
                                                  const std::string& type) {
  TrackEvent("comic_strip", Json{{"id", dialogueId}, {"step", step}, {"type", type}}, AnalyticsEventType::Basic);
}

void AnalyticsHandlerService::SendGearSystemEvent(const std::string& type, const std::vector<ItemData>& items) {
  Json list = Json::array();
  for (const ItemData& item : items)
    list.push_back(Json{{"item_id", item.itemId}, {"item_level", item.itemLevel}, {"item_rarity", item.itemRarity}});
  // The list is dumped to text, and an empty one gives "[]". Levels and rarities keep the types of
  // ItemData, while the equipped-item payload writes them as text.
  TrackEvent("gear_system", Json{{"type", type}, {"items", list.dump()}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendUpgradePlantEvent(const std::string& plantId, int32_t level) {
  TrackEvent("upgrade_plant", Json{{"plant_id", plantId}, {"plant_level", level}}, AnalyticsEventType::Basic);
}

// Must be called after the player level has been raised, because the completed level is taken as
// the current one minus one.
void AnalyticsHandlerService::SendLevelUp() {
  GameContext& game = Contexts::sharedInstance().game();
  // Other worlds send their own event and never reach the milestones. Having no world loaded is
  // treated like the main island.
  if (game.hasWorld() && game.world().id != kAnalyticsMainWorld) {
    TrackEvent("w_level_up", Json::object(), AnalyticsEventType::Standard);
    return;
  }
  TrackEvent("level_up", Json::object(), AnalyticsEventType::Standard);
  // On reaching level 11 the completed level is 10, which is in the list, so "level_completed_10"
  // follows the "level_up" event.
  const int32_t completed = PlayerLevel() - 1;
  // Needs an exact match. Reaching level 13 gives 12, which is not listed, and the method ends
  // with "level_up" alone. Levels passed over in a single jump are not looked at.
  if (std::find(kLevelCompletedEventList.begin(), kLevelCompletedEventList.end(), completed) ==
      kLevelCompletedEventList.end())
    return;
  const std::string milestone = "level_completed_" + std::to_string(completed);
  Dbg::Log("Send MMP => [Name : " + milestone + "]");
  // Milestones bypass TrackEvent and go to attribution through a separate call, which is why they
  // have their own log line and null check.
  if (analyticsService != nullptr) analyticsService->TrackMMPEvent(milestone);
}

void AnalyticsHandlerService::SendCampUpgradeEvent() {
  // Sends no index of its own: the registered camp_index provider supplies it, so the map
  // progression should be up to date before this call.
  TrackEvent("camp_upgrade", Json::object(), AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendHeroUpgradeEvent(int32_t index) {
  // The key differs from the payload's h_upgrade_index, so the upgrade passed in and the last
  // unlocked skill can both be sent.
  TrackEvent("hero_upgrade", Json{{"upgrade_index", index}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendWorkerHouseEvent() {
  TrackEvent("worker_house", Json{{"workers_stack", GetWorkerPayload()}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendBoxOpenEvent(const std::string& boxId, const std::string& type,
                                               const OrderedMap<std::string, double>& totals) {
  TrackEvent("box_open", Json{{"box_id", boxId}, {"type", type}, {"rewards", TotalsText(totals)}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendTaskCompleteEvent(const std::string& taskId, const std::string& taskSetId,
                                                    const OrderedMap<std::string, double>& totals) {
  // The task set id travels under "type", so "dv_daily_tasks" would appear there as the kind of
  // task.
  TrackEvent("task_complete", Json{{"task_id", taskId}, {"type", taskSetId}, {"rewards", TotalsText(totals)}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendDailyRewardEvent(int32_t dayIndex) {
  TrackEvent("daily_reward", Json{{"reward_id", dayIndex}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendAidropEvent(const std::string& step, const std::string& sku, int32_t chances) {
  int64_t duration = 0;
  MetaContext& meta = Contexts::sharedInstance().meta();
  ITimeService* time = GameServices::IsInitialized() ? GameServices::Time() : nullptr;
  // Every condition has to hold, or the duration stays 0. The cast drops the fraction, so 90.7
  // seconds left become 90, and an end time already past gives a negative number. There is no
  // fallback to the engine clock here.
  if (time != nullptr && meta.hasAirdropTimer() && meta.airdropTimer().endTime)
    duration = static_cast<int64_t>(meta.airdropTimer().endTime->SecondsSince(time->UtcNow()));
  TrackEvent("airdrop", Json{{"step", step}, {"sku", sku}, {"chances", chances}, {"duration", duration}},
             AnalyticsEventType::Standard);
}

// Apart from the step, everything is read from the player statistics, so the shop fields there
// must be updated before this call. Without statistics those fields are empty text and the step is
// still sent.
void AnalyticsHandlerService::SendIAPFunnelEvent(const std::string& step) {
  Json data = Json::object();
  data["shop_index"] = StatsValue([](const StatsData& stats) { return Json(stats.shopOpenIndex); });
  data["source"] = StatsValue([](const StatsData& stats) { return Json(stats.shopSource); });
  data["step"] = step;
  data["item_id"] = StatsValue([](const StatsData& stats) { return Json(stats.shopLastSelectedItem); });
  data["items_pl"] = StatsValue([](const StatsData& stats) { return Json(stats.shopPurchasedPayloads); });
  data["duration"] = StatsValue([](const StatsData& stats) { return Json(stats.shopDuration); });
  TrackEvent("iap_shop_funnel", data, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::TrackEvent(const std::string& key, const Json& eventData, AnalyticsEventType type) {
  // The common case, where the logged JSON is the one that is sent.
  TrackEvent(key, eventData, type, eventData);
}

void AnalyticsHandlerService::TrackEvent(const std::string& key, const Json& eventData, AnalyticsEventType type,
                                         const Json& logged) {
  // Logged before the service is tested, so events can be followed in the console even without a
  // service. `logged` may differ from `eventData` and is the only one of the two written out.
  Dbg::Log("Send Event => " + key + " " + logged.dump());
  if (analyticsService != nullptr) analyticsService->TrackCustomEvent(key, eventData, type);
}

void AnalyticsHandlerService::SendWorldChange(const std::string& worldId, double duration) {
  // The prefixed key keeps the argument apart from the payload's world_id. A plain "world_id" here
  // would shadow the value that GetWorldId reports.
  TrackEvent("world_change", Json{{"e_world_id", worldId}, {"duration", duration}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendLevelStartEvent(const std::string& levelId, int32_t levelIndex) {
  TrackEvent("level_start", Json{{"level_id", levelId}, {"level_index", levelIndex}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendLevelEndEvent(const std::string& levelId, const std::string& endType) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  // Stays 0 when there are no statistics or the level id has no entry in them.
  int32_t index = 0;
  if (meta.hasStats()) {
    const auto& indices = meta.stats().data.levelIndices;
    if (auto found = indices.find(levelId); found != indices.end()) index = found->second;
  }
  // The share of the collect goal's materials in the warehouse; 0 without such a goal.
  double completion = 0;
  // Only the first goal in the group is used: each path through the body ends in a break.
  for (GameEntity* goal : contexts.game().GetGroup(GameMatcher::CollectMaterialWorldGoal()).GetEntities<GameEntity>()) {
    const CollectMaterialWorldGoalComponent& wanted = goal->collectMaterialWorldGoal();
    // Avoids dividing by zero below; a goal that asks for nothing leaves the completion at 0.
    if (wanted.materialAmount <= 0) break;
    double held = 0;
    if (meta.hasWarehouse()) {
      const auto& plants = meta.warehouse().plants;
      // Adds up the stock of all wanted materials; one that is not in the warehouse adds nothing.
      // The goal has a single total amount, not one per material.
      for (const std::string& id : wanted.materialIds)
        if (auto found = plants.find(id); found != plants.end()) held += found->second;
    }
    // With 30 and 15 held of 60 wanted this is 45 / 60 = 0.75. The value is not capped, so 90 held
    // of 60 gives 1.5.
    completion = held / wanted.materialAmount;
    break;
  }
  TrackEvent("level_end",
             Json{{"level_id", levelId},
                  {"level_index", index},
                  {"type", endType},
                  {"completion_rate", static_cast<float>(completion)}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendMetaBuilding(const std::string& buildingId, const std::string& type) {
  TrackEvent("meta_building", Json{{"building_id", buildingId}, {"type", type}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendTaskCompletedEvent(const std::string& chapterId, const std::string& taskId) {
  // A chapter's task, under an event name that differs by one letter from the "task_complete" of
  // task sets; the two carry different fields.
  TrackEvent("task_completed", Json{{"chapter_id", chapterId}, {"task_id", taskId}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendInGameEventEvent(const std::string& eventId, const std::string& step, double duration,
                                                   const std::optional<std::map<std::string, double>>& rewards) {
  // These rewards come in a std::map, which TotalsOr does not take, so the choice is made here.
  // Both branches are wrapped in Json to give the expression one type; null leaves the field out
  // of the sent event.
  const Json rewardData = rewards ? Json(TotalsText(*rewards)) : Json(nullptr);
  TrackEvent("ingame_event",
             Json{{"event_id", eventId}, {"step", step}, {"duration", duration}, {"rewards", rewardData}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendEventFunnelEvent(const std::string& eventId, const std::string& step,
                                                   double secondsLeft) {
  // An event that ended five seconds ago comes in as -5 and is sent as 0.
  TrackEvent("event_funnel", Json{{"event_id", eventId}, {"step", step}, {"duration", std::max(secondsLeft, 0.0)}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendButterflyEvent(const std::string& type, MetaEntity* event, int32_t goal) {
  // Has to precede everything else, since the fields below are read through the pointer.
  if (event == nullptr) return;
  eventMetaEntity = event;
  double remaining = 0;
  // Without a reset date the remaining time stays 0. UtcNow gives a time even before the game
  // services exist, and a reset date already past gives a negative number.
  if (event->hasButterflyEvent() && event->butterflyEvent().resetDate)
    remaining = event->butterflyEvent().resetDate->SecondsSince(UtcNow());
  // The tier falls back to 1 when the event has no level, while the index and the butterfly amount
  // fall back to 0.
  TrackEvent("bfly_funnel",
             Json{{"type", type},
                  {"bfly_index", event->hasButterflyEventStats() ? event->butterflyEventStats().data.eventIndex : 0},
                  {"tier_id", event->hasLevel() ? event->level().value : 1},
                  {"bfly_amt", event->hasPiece() ? event->piece().value : 0},
                  {"bfly_goal", goal},
                  {"bfly_rmng", remaining}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendEventRewardEvent(const std::string& eventId, int32_t lastLevel,
                                                   bool nextRewardPurchase,
                                                   const OrderedMap<std::string, double>& rewards) {
  // Rewards are not optional here, so an event that gave nothing sends "{}".
  TrackEvent("event_reward",
             Json{{"event_id", eventId},
                  {"last_level", lastLevel},
                  {"next_reward_purchase", nextRewardPurchase},
                  {"rewards", TotalsText(rewards)}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendBoosterEvent(const std::string& boosterType, const std::string& boosterState) {
  TrackEvent("booster", Json{{"type", boosterType}, {"state", boosterState}}, AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendProductionEvent(const std::string& producerId, int32_t producerLevel,
                                                  const std::string& type, const std::string& productId) {
  // The producer's level is sent under "product_lvl"; it is not a level of the product.
  TrackEvent(
      "production",
      Json{{"producer_id", producerId}, {"product_lvl", producerLevel}, {"type", type}, {"product_id", productId}},
      AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendMiniGameCompleteEvent(const std::string& type, double score, double duration) {
  TrackEvent("mini_game_complete", Json{{"type", type}, {"score", score}, {"duration", duration}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendDungeonCompleteEvent(const std::string& type,
                                                       const std::optional<OrderedMap<std::string, double>>& rewards,
                                                       double duration,
                                                       const OrderedMap<std::string, int32_t>& skills) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  GameContext& game = Contexts::sharedInstance().game();
  // A won run has already moved the progression on to the next level.
  int32_t level = meta.hasDungeonProgression() ? meta.dungeonProgression().currentLevel : 0;
  // After winning dungeon 5 the progression reads 6, and this brings it back to 5; a run that was
  // not completed keeps the number as read. The payload's current_dungeon is not adjusted, so the
  // two can differ by one on a win.
  if (type == "complete") level -= 1;
  const Json rewardData = TotalsOr(rewards, nullptr);
  Json skillData = Json::object();
  for (const auto& [id, skillLevel] : skills) skillData[id] = skillLevel;
  // Revives and wave are read from the live session and spawner, so send this before they are
  // removed, or both are reported as 0.
  TrackEvent("dungeon_complete",
             Json{{"dungeon_level", level},
                  {"type", type},
                  {"rewards", rewardData},
                  {"skills", skillData.dump()},
                  {"duration", duration},
                  {"num_revive", game.hasLevelSession() ? game.levelSession().metrics.revive : 0},
                  {"wave", game.hasEnemySpawner() ? game.enemySpawner().currentWave : 0}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendTreasureMineEvent(const std::string& type,
                                                    const std::optional<OrderedMap<std::string, double>>& rewards,
                                                    double duration) {
  TrackEvent("treasure_mine_event", Json{{"type", type}, {"rewards", TotalsOr(rewards, "")}, {"duration", duration}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendDungeonSkillSelectEvent(const std::pair<std::string, int32_t>& selected,
                                                          const OrderedMap<std::string, int32_t>& notSelected) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  GameContext& game = Contexts::sharedInstance().game();
  Json passed = Json::object();
  for (const auto& [id, skillLevel] : notSelected) passed[id] = skillLevel;
  Json current = Json::object();
  // Lists the hero's skills as they are at this moment. Whether the selected skill is among them
  // depends on whether the caller applies it before or after this call. No hero, or one without
  // skills, gives "{}".
  if (const GameEntity* hero = game.heroEntity(); hero != nullptr && hero->hasDungeonUnitSkills())
    for (const auto& [id, skillLevel] : hero->dungeonUnitSkills().skillMap) current[id] = skillLevel;
  TrackEvent("dungeon_skill_select",
             Json{{"dungeon_level", meta.hasDungeonProgression() ? meta.dungeonProgression().currentLevel : 0},
                  {"selected_skill", selected.first},
                  {"selected_skill_level", selected.second},
                  {"not_selected_skills", passed.dump()},
                  {"current_skills", current.dump()},
                  {"wave", game.hasEnemySpawner() ? game.enemySpawner().currentWave : 0}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendOfflineGainEvent(const std::string& type, double duration,
                                                   const OrderedMap<std::string, int32_t>& rewards) {
  // The amounts are whole numbers here, and TotalsText, being a template, keeps them as integers
  // in the JSON text.
  TrackEvent("offline_gain", Json{{"type", type}, {"duration", duration}, {"rewards", TotalsText(rewards)}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendDiceEventEvent(const std::string& type,
                                                 const std::optional<OrderedMap<std::string, double>>& rewards,
                                                 double duration) {
  TrackEvent("dice_event", Json{{"type", type}, {"rewards", TotalsOr(rewards, "")}, {"duration", duration}},
             AnalyticsEventType::Standard);
}

void AnalyticsHandlerService::SendDarkestDungeonEvent(const std::string& type,
                                                      const std::optional<OrderedMap<std::string, double>>& rewards,
                                                      int32_t roomNumber) {
  // Progress is told by the room number in place of the duration that the dice and treasure mine
  // events carry.
  TrackEvent("darkest_dungeon_event", Json{{"type", type}, {"rewards", TotalsOr(rewards, "")}, {"room_no", roomNumber}},
             AnalyticsEventType::Standard);
}
