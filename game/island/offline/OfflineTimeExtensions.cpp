/*
 * Credits the time between a saved date and now to the timers of the player's records, the loaded
 * world and the map. MetaOfflineTime, WorldOfflineTime and MapOfflineTime each turn their date
 * into seconds through TimeAway, advance the timers of their scope and then store the present as
 * the date last applied. That memory is shared by the whole process and keeps one absence from
 * being counted twice. World time on the main world also hands out the pets' gain, which goes
 * straight to the warehouse.
 */
#include "game/island/offline/OfflineTimeExtensions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RndUtil.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/QuestMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "generated/game/world/land_crates/land_crates.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace {

constexpr const char* kOfflineColor = "FFC0CB";
constexpr const char* kPetGainColor = "008080";
// Ten minutes away is the least that earns a pet gain, and two hours is the most that counts
// toward it.
constexpr double kPetIdleGainMinDuration = 600;
constexpr double kPetIdleGainMaxDuration = 7200;
// Most kinds that one order requirement for all materials is spread over.
constexpr int32_t kMaxAllMaterialKinds = 10;
// Most kinds picked when the orders yield no material.
constexpr size_t kMaxFallbackKinds = 8;
// The most a float timer here gathers while away: a day is past every spawn,
// growth and recharge time it counts toward, and keeps a fine step.
constexpr double kMaxFloatTimer = 86400;
// No record of the game was saved before 2000: an earlier date is one that
// did not read.
constexpr double kEarliestSave = 946684800;  // 2000-01-01T00:00:00Z

// What was applied last, per scope, for the whole process.
struct LastAdded {
  // The world that `date` belongs to. It is unset until a world has been credited, so the first
  // one passes the check whatever its id.
  std::optional<std::string> world;
  DateTime date;
  DateTime metaDate;
  DateTime mapDate;
};
LastAdded& Last() {
  static LastAdded last;
  return last;
}

std::string Text(double value) {
  // Six decimals are written first, then the trailing zeros and a bare point are cut: 12.500000
  // becomes 12.5 and 600.000000 becomes 600.
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Seconds of the windows' overlap with [from, to], each window logged.
double Overlap(const std::vector<std::pair<DateTime, DateTime>>& windows, DateTime from, DateTime to,
               const char* what) {
  double total = 0;
  for (const auto& [start, end] : windows) {
    // Windows wholly outside the range are skipped, as their clipped span would be negative and
    // would take time off the total.
    if (start > to || end < from) continue;
    // The window is clipped to the range: for a range of 100 to 200, a window of 50 to 130 gives
    // 130 - 100 = 30.
    const double span = std::min(end, to).SecondsSince(std::max(start, from));
    Dbg::Log(std::string(what) + " Intersection " + Text(span));
    total += span;
  }
  return total;
}

// The worker configuration that a worker item's passive effect names, if any.
const ConfigEntity* WorkerConfigOf(const MetaEntity& item) {
  // Follows the item's config to its passive effect, runs the effect's function and looks up the
  // config it names. The first link that is absent ends the search with null.
  ConfigEntity* config = nullptr;
  if (!item.hasConfigId() || !ConfigManager::TryGetConfig(item.configId().id, config) || !config->hasItemConfig())
    return nullptr;
  ConfigEntity* effect = ConfigManager::GetConfig(config->itemConfig().passiveEffect);
  if (effect == nullptr || !effect->hasItemEffectConfig() || !effect->itemEffectConfig().effectFunction) return nullptr;
  FunctionData data;
  data.isSandbox = true;
  if (item.hasUniqueId()) data.item = item.uniqueId().id;
  const ScriptValue result = effect->itemEffectConfig().effectFunction->Execute(&data);
  // The function has to return the worker config's id as a string; a result of another kind counts
  // as no worker.
  if (result.kind() != ScriptValue::Kind::String) return nullptr;
  const ConfigEntity* worker = ConfigManager::GetConfig(result.As<std::string>());
  return worker != nullptr && worker->hasWorkerConfig() ? worker : nullptr;
}

// The spawn time the workers plant while away on the main island.
double WorkersPlanting(MetaContext& meta, double t) {
  // Each bush a worker would have planted is expressed as one plant's spawn time, so the sum can
  // simply be added to the spawn timer.
  const double base = PlantExtensions::GetPlantSpawnTime(true);
  double extra = 0;
  for (MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(meta, "Worker")) {
    const ConfigEntity* worker = WorkerConfigOf(*item);
    if (worker == nullptr) continue;
    const WorkerConfigComponent& c = worker->workerConfig();
    // Levels count from 1 while the durations are indexed from 0, so level 3 reads entry 2. An
    // item without a level counts as level 1.
    const int32_t level = item->hasLevel() ? item->level().value : 1;
    // A level outside the table would read past its end, and a duration of 0 would divide by zero;
    // such a worker adds nothing.
    if (level < 1 || static_cast<size_t>(level) > c.plantDuration.size() || c.plantDuration[level - 1] <= 0) continue;
    // Only finished rounds count: 3600 seconds at a duration of 500 make 7 rounds, and with 2
    // bushes a round and a base of 10 seconds the worker adds 10 * 7 * 2 = 140 seconds.
    extra += base * std::floor(t / c.plantDuration[level - 1]) * c.bushAmount;
  }
  return extra;
}

void AdvanceSpawnTimer(const std::string& worldId, double t, DateTime lastDate, DateTime now) {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  if (!game.hasSpawnPlantTimer()) return;
  double extra = t;
  if (worldId == LevelConstants::kMainWorld) extra += WorkersPlanting(meta, t);
  double boost = 0;
  if (meta.hasGrowthSpeedBooster()) {
    // Boosted seconds are added on top of the time away and so count double: 1000 seconds away
    // with 300 of them boosted give 1300, before the workers' share.
    boost = Overlap(meta.growthSpeedBooster().boosts, lastDate, now, "Growth Speed Booster");
    Dbg::Log("Growth Speed Booster Time " + Text(boost));
  }
  // A day of spawn time fills any board and grows every plant it spawns.
  const double timer = game.spawnPlantTimer().timer;
  // The limit is the greater of a day and the value already stored, so the cap never lowers a
  // timer: one at 90000 stays at 90000.
  game.ReplaceSpawnPlantTimer(static_cast<float>(std::min(extra + timer + boost, std::max(kMaxFloatTimer, timer))));
}

void AdvanceGoldenBushTimer(double t, DateTime lastDate, DateTime now) {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  if (!game.hasGoldenBushTimer()) return;
  double g = 0;
  // Without the record no second is boosted and the whole absence counts at the plain rate.
  if (contexts.meta().hasGoldenBushes()) {
    g = Overlap(contexts.meta().goldenBushes().boosts, lastDate, now, "Golden Bush");
    Dbg::Log("Golden Bush Total Time " + Text(g));
  }
  const double multiplier =
      contexts.config().hasGoldenBushConfig() ? contexts.config().goldenBushConfig().boostMultiplier : 1;
  // Only the boosted seconds are multiplied: 1000 seconds away, 300 of them boosted at a
  // multiplier of 2, add 700 + 600 = 1300. SpawnGoldenBushSystem then uses the timer up in cycles.
  game.goldenBushTimer().timer += t - g + g * multiplier;
}

// Premium land counts only its own day: a record of another day is reset
// when the land next refreshes.
void AdvancePremiumLand(double t, DateTime now) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  if (!meta.hasPremiumLand() || !contexts.config().hasPremiumLandConfig()) return;
  PremiumLandComponent& land = meta.premiumLand();
  if (!land.date.IsSameDay(now)) return;
  const auto& configs = contexts.config().premiumLandConfig().spawnData;
  for (auto& [kind, data] : land.spawnData) {
    auto found = configs.find(kind);
    // A kind that the config does not list keeps its timer as it is.
    if (found == configs.end()) continue;
    const auto& c = found->second;
    // The credit comes in steps. With an interval of 300, an offline time of 3600 and 5 objects at
    // most, 200 seconds away add nothing, 1000 seconds add 300, and 4000 seconds add 300 * 5 =
    // 1500.
    if (t > c.spawnInterval) data.timer += t < c.offlineTime ? c.spawnInterval : c.spawnInterval * c.maxObject;
  }
}

void AdvanceSeaCrateBuilding(MetaContext& meta, double t) {
  if (!meta.hasSeaCrateBuilding()) return;
  MetaEntity* building = meta.seaCrateBuildingEntity();
  const SeaCrateBuildingComponent& crate = building->seaCrateBuilding();
  // The value for a building without a boost; the branch below works it out anew when there is
  // one.
  double timer = crate.timer + t;
  if (building->hasSeaCrateBuildingBoost()) {
    const SeaCrateBuildingBoostComponent boost = building->seaCrateBuildingBoost();
    ConfigContext& config = Contexts::sharedInstance().config();
    const double multiplier = config.hasSeaCrateConfig() ? config.seaCrateConfig().boostMultiplier : 1;
    // A boost already run out credits nothing rather than taking time back.
    const double r = std::max<double>(boost.remainingTime, 0);
    // The boost covers only the time it had left: 1000 seconds away with 400 seconds of boost at a
    // multiplier of 3 add 1200 + 600 = 1800.
    timer = crate.timer + std::min(r, t) * multiplier + std::max(t - r, 0.0);
    // This may go below zero, which the next call reads as no boost left.
    building->ReplaceSeaCrateBuildingBoost(static_cast<float>(boost.remainingTime - t), boost.maxTime);
  }
  building->ReplaceSeaCrateBuilding(timer, crate.resetDate, crate.adChances);
}

void AdvanceGoldenTV(MetaContext& meta, double t) {
  if (!meta.hasGoldenTV()) return;
  MetaEntity* tv = meta.goldenTVEntity();
  if (!tv->hasGoldenTVTimer()) return;
  tv->goldenTVTimer().remainingTime -= t;
  // Kept before the clamp below, so that the value tested for having run out is the real
  // difference.
  const double remaining = tv->goldenTVTimer().remainingTime;
  tv->ReplaceGoldenTVTimer(std::max(remaining, 0.0));
  // When the time has run out, the first value returns to 0 while the purchased maximum is carried
  // over.
  if (remaining <= 0) tv->ReplaceGoldenTV(0, tv->goldenTV().purchasedMaxAmount);
}

// Only raises request flags and refreshes nothing itself, so calling it again before the flags are
// answered adds no further work.
void RefreshFlags(Contexts& contexts) {
  MetaContext& meta = contexts.meta();
  if (MetaEntity* daily = meta.dailyRewardEntity()) daily->isRefreshDailyRewardDay(true);
  for (MetaEntity* e : meta.GetGroup(MetaMatcher::TaskSet()).GetEntities<MetaEntity>()) e->isRefreshTaskSet(true);
  for (QuestEntity* e : contexts.quest().GetGroup(QuestMatcher::LoginTask()).GetEntities<QuestEntity>())
    e->isUpdateLoginTaskTracker(true);
  for (MetaEntity* e : meta.GetGroup(MetaMatcher::TimedInGameEvent()).GetEntities<MetaEntity>())
    e->isRefreshInGameEvent(true);
  for (MetaEntity* e : meta.GetGroup(MetaMatcher::IslandPass()).GetEntities<MetaEntity>()) e->isRefreshIslandPass(true);
  if (MetaEntity* wheel = meta.fortuneWheelEntity()) wheel->isRefreshFortuneWheel(true);
  if (MetaEntity* bushes = meta.goldenBushesEntity()) bushes->isRefreshGoldenBush(true);
  if (MetaEntity* building = meta.seaCrateBuildingEntity()) building->isRefreshSeaCrateBuilding(true);
  // One pending request is as good as many: resumes must not pile them up
  // while nothing has answered yet.
  if (meta.GetGroup(MetaMatcher::RefreshRepeatingOffers()).count() == 0)
    meta.CreateEntity()->isRefreshRepeatingOffers(true);
}

void ShowPetGain(const OfflineTimeExtensions::PetGain& pet) {
  TutorialService* tutorial = LevelRecord::TryService(&GameServices::Tutorial);
  ActionQueueService* queue = LevelRecord::TryService(&GameServices::ActionQueue);
  // During a tutorial the popup is left out, but the goods are in the warehouse by then and the
  // event below is still sent. A tutorial service that is not there counts as no tutorial.
  if (queue != nullptr && (tutorial == nullptr || !tutorial->IsTutorialActive())) {
    std::vector<RewardViewModel::Reward> materials;
    for (const std::string& id : pet.materials) materials.emplace_back(id, RewardViewModel::FromAmount(pet.gain));
    // The list is captured by value, because the queued action can run after this function has
    // returned and its local list is gone.
    queue->DefaultQueue().Push(std::make_unique<ShowPopupAction>(
        UIViews::Popup::IdlePetGain, std::function<void(IdleGainPopupProperties&)>(
                                         [materials](IdleGainPopupProperties& p) { p.materials = materials; })));
  }
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler)) {
    OrderedMap<std::string, int32_t> rewards;
    for (const std::string& id : pet.materials) rewards[id] = pet.gain;
    analytics->SendOfflineGainEvent("pet_offline_gain", pet.duration, rewards);
  }
}

}  // namespace

namespace OfflineTimeExtensions {

double TimeAway(const DateTime& lastDate, const DateTime& now) {
  // An unset or unreadable date credits nothing, as it would otherwise look like an absence of
  // decades.
  if (!lastDate.isSet() || lastDate.ToUnixSeconds() < kEarliestSave) return 0;
  const double t = now.SecondsSince(lastDate);
  // A clock set back gives a negative span, which becomes 0, so timers are not turned back. Longer
  // absences are cut to the maximum.
  return t > 0 ? std::min(t, kMaxTimeAway) : 0;
}

void MetaOfflineTime(const DateTime& lastDate) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  const DateTime now = LevelRecord::UtcNow();
  const double t = TimeAway(lastDate, now);
  // The saved date must be later than the last credit: after a credit at 12:00, a save from 11:50
  // is skipped, while one from 12:10 counts.
  if (t > 0 && lastDate > Last().metaDate) {
    for (MetaEntity* e : meta.GetGroup(MetaMatcher::CurrencyRecharge()).GetEntities<MetaEntity>()) {
      e->currencyRecharge().current += static_cast<float>(t);
      if (e->hasEnergyAdChance()) e->isRefreshEnergyAdChances(true);
    }
    // Not held at zero here, so an effect that ran out while away is left with a negative
    // remaining time.
    for (MetaEntity* e : meta.GetGroup(MetaMatcher::InfiniteCurrency()).GetEntities<MetaEntity>())
      e->infiniteCurrency().remainingTime -= t;
    BoosterOfflineTime(static_cast<float>(t), meta);
    ShopExtensions::AddOfflineTime(t);
    ProducersOfflineTime(static_cast<float>(t), meta, contexts.game());
    for (MetaEntity* e : meta.GetGroup(MetaMatcher::CollectEventRecharge()).GetEntities<MetaEntity>())
      e->collectEventRecharge().timeToRecharge += t;
    AdvanceGoldenTV(meta, t);
    // Credited with the rest of the interval, so a resume without a save
    // does not count the same time again.
    AdvanceSeaCrateBuilding(meta, t);
    if (meta.hasBalloonSpawner()) meta.balloonSpawner().cooldown -= t;
    Dbg::Log("Adding meta offline time: " + Text(t), kOfflineColor);
    // The present is stored, not the saved date, because the time up to now has been credited.
    Last().metaDate = now;
  }
  // Outside the check above, so the refresh requests go out even when no time is credited.
  RefreshFlags(contexts);
}

void BoosterOfflineTime(float offlineTime, MetaContext& meta) {
  // A day is past every recharge; a float of more would lose its step.
  const auto advanced = [offlineTime](float timer) {
    // The sum is made in double before it is cut. A timer already beyond a day keeps its value and
    // is not lowered.
    return static_cast<float>(
        std::min<double>(timer + static_cast<double>(offlineTime), std::max<double>(kMaxFloatTimer, timer)));
  };
  // For all three boosters, a timer in the ACTIVE state stands still while the player is away. In
  // the other states it moves on, and the state itself is passed back unchanged.
  if (meta.hasSeedRain() && meta.seedRain().state != BoosterState::ACTIVE)
    meta.ReplaceSeedRain(advanced(meta.seedRain().timer), meta.seedRain().state);
  if (meta.hasDoubleSeed() && meta.doubleSeed().state != BoosterState::ACTIVE)
    meta.ReplaceDoubleSeed(advanced(meta.doubleSeed().timer), meta.doubleSeed().state);
  if (meta.hasGiantBooster() && meta.giantBooster().state != BoosterState::ACTIVE)
    meta.ReplaceGiantBooster(advanced(meta.giantBooster().timer), meta.giantBooster().state);
}

// Gives producers the time away, lengthened by what was left of the production boost, and then
// uses that boost up.
void ProducersOfflineTime(float offlineTime, MetaContext& meta, GameContext& game) {
  double boosted = offlineTime;
  if (game.hasProductionBoosterNPC() && game.productionBoosterNPC().remainingTime > 0) {
    const double r = game.productionBoosterNPC().remainingTime;
    // The boost acts no longer than it lasts and no longer than the absence.
    const double b = std::min<double>(r, offlineTime);
    ConfigContext& config = Contexts::sharedInstance().config();
    const double m = config.hasProductionBoosterNPCConfig() ? config.productionBoosterNPCConfig().boostMultiplier : 1;
    // With 1000 seconds away and 400 seconds of boost at a multiplier of 2, this makes 600 + 800 =
    // 1400. Without the config the multiplier is 1 and the time stays as it was.
    boosted = offlineTime - b + b * m;
    Dbg::Log("Production Offline time: " + Text(offlineTime) + " Boosted Time: " + Text(b * m) +
             " New Offline Time: " + Text(boosted));
    // The boost runs down in real seconds, not in the multiplied ones, and stops at zero.
    game.ReplaceProductionBoosterNPC(std::max(r - offlineTime, 0.0));
  }
  const auto& producers = meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Established(), MetaMatcher::Producer()));
  for (MetaEntity* producer : producers.GetEntities<MetaEntity>()) {
    if (!producer->hasProduce() || producer->produce().products.empty()) continue;
    // The whole time goes to the front product; those queued behind it are not touched here.
    producer->produce().products.front().timer += static_cast<float>(boosted);
  }
}

void WorldOfflineTime(const std::string& worldId, const DateTime& lastDate) {
  LastAdded& last = Last();
  const DateTime now = LevelRecord::UtcNow();
  const double t = TimeAway(lastDate, now);
  // A date that is not later still passes when the world differs, since the stored date says
  // nothing about a world that was not the last one credited.
  if (!(t > 0) || !(lastDate > last.date || last.world != worldId)) return;
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  const bool mainWorld = worldId == LevelConstants::kMainWorld;
  // The boost windows count where they overlap the time counted.
  const DateTime from = now.AddSeconds(-t);
  // `from` is the saved date, or a later moment when TimeAway cut the absence short. Measuring
  // from it keeps the boosted seconds from exceeding the seconds credited.
  AdvanceSpawnTimer(worldId, t, from, now);
  // The result can be dropped, as PetIdleGain fills the warehouse and queues the popup itself.
  if (mainWorld) PetIdleGain(static_cast<float>(t));
  // A plant grown once is grown: its time stops at its growth time, where a
  // float still keeps the frame's step.
  for (GameEntity* e : game.GetGroup(GameMatcher::PlantProducing()).GetEntities<GameEntity>()) {
    const PlantProducingComponent& growing = e->plantProducing();
    // With a growth time of 60 and 50 seconds grown, 100 seconds away give min(150, 60) = 60. A
    // plant already past its growth time keeps the higher value.
    const double top = std::max<double>(growing.time, growing.currentTime);
    e->ReplacePlantProducing(growing.time, static_cast<float>(std::min(growing.currentTime + t, top)));
  }
  if (meta.hasButterflyEvent()) {
    const ButterflyEventState state = meta.butterflyEvent().state;
    if (state == ButterflyEventState::ACTIVE || state == ButterflyEventState::COMPLETED)
      meta.butterflyEventEntity()->isRefreshButterflyEvent(true);
  }
  AdvanceGoldenBushTimer(t, from, now);
  // This timer counts up. The three after it count down and may fall below zero.
  if (game.hasLandCrateTimer()) game.landCrateTimer().timer += t;
  if (game.hasOrderGoldBooster()) game.orderGoldBooster().remainingTime -= t;
  if (game.hasSpeedBooster()) game.speedBooster().remainingTime -= t;
  if (game.hasDroneNPCCooldown()) game.droneNPCCooldown().remainingTime -= t;
  // These timers move on only when the main world is the one being credited.
  if (mainWorld) {
    AdvancePremiumLand(t, now);
    if (meta.hasPremiumSea()) meta.premiumSea().crateTimer += t;
    if (game.hasDolphin()) game.dolphin().timer += t;
  }
  Dbg::Log("Adding world offline time: " + Text(t), kOfflineColor);
  // Date and world are stored as a pair, because the check at the top reads them together.
  last.date = now;
  last.world = worldId;
}

void MapOfflineTime(const DateTime& lastDate) {
  const DateTime now = LevelRecord::UtcNow();
  const double t = TimeAway(lastDate, now);
  // The map has a date of its own, so crediting the meta or world scope first does not block it.
  if (!(t > 0) || !(lastDate > Last().mapDate)) return;
  GameContext& game = Contexts::sharedInstance().game();
  // Remaining times are lowered without a floor, so a building finished during the absence ends up
  // at or below zero.
  for (GameEntity* e : game.GetGroup(GameMatcher::MapBuildingInProgress()).GetEntities<GameEntity>())
    e->mapBuildingInProgress().remainingTime -= t;
  if (game.hasDiamondChestTimer()) game.diamondChestTimer().remainingTime -= t;
  Dbg::Log("Adding map offline time: " + Text(t), kOfflineColor);
  Last().mapDate = now;
}

// Works out an amount from the current level's order sizes, adds materials to the warehouse at
// once and reports the outcome. The result stays empty after a short absence, without an equipped
// pet, or when the world has no order function.
PetGain PetIdleGain(float offlineTime) {
  PetGain pet;
  if (offlineTime < kPetIdleGainMinDuration) return pet;
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  if (ContextsExtensions::GetEntitiesWithEquippedItem(meta, "Pet").size() == 0) return pet;
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr || world->orderFunc == nullptr) return pet;
  const OrderLevelData row = WorldExtensions::GetOrderLevelData(*world, nullptr);
  const double d = std::min<double>(offlineTime, kPetIdleGainMaxDuration);
  // The weighted order size serves as the gain per hour. With a minimum of 20 and a maximum of 60
  // it is 15 + 15 = 30, so two hours give 7200 * 30 / 3600 = 60.
  int32_t gain = CheckedCast<int32_t>(d * (0.75 * row.orderMinReq + 0.25 * row.orderMaxReq) / 3600);
  if (MetaEntity* hero = meta.heroStatsEntity(); hero != nullptr && hero->hasUnitStats()) {
    const double idle = UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::IDLE_GAIN);
    // A stat below 1 is passed over, so it cannot lower the gain; at 1.5 a gain of 60 becomes 90.
    if (idle >= 1) gain = CheckedCast<int32_t>(idle * gain);
  }

  std::vector<std::string>& materials = pet.materials;
  for (GameEntity* order : contexts.game().GetGroup(GameMatcher::CustomerOrder()).GetEntities<GameEntity>()) {
    if (!order->hasOrder()) continue;
    for (const auto& [id, amount] : order->order().requirements) {
      if (id == OrderExtensions::kAllMaterials) {
        std::vector<std::string> kinds = PlantExtensions::GetUnlockedPlants();
        // Limiting the kinds by the gain leaves at least 1 for each. With a gain of 0 the loop
        // does not run, so its division by `n` is never reached with 0.
        const int32_t n = std::min({gain, kMaxAllMaterialKinds, static_cast<int32_t>(kinds.size())});
        for (int32_t i = 0; i < n; ++i) {
          // The kind is taken out of the list, so one requirement does not draw it twice.
          const std::string kind = RndUtil::RandomPop(kinds);
          // The gain is shared out in whole numbers: 25 over 10 kinds gives 2 each, and the
          // remainder of 5 is not handed out.
          WarehouseExtensions::AddToWarehouse(meta, kind, gain / n);
          materials.push_back(kind);
        }
      } else if (const ConfigEntity* config = ConfigManager::GetConfig(id);
                 config != nullptr && config->hasPlantConfig()) {
        // A plant named by an order gets the full gain, whatever amount the order asks for.
        // Requirements that are not plants are passed over.
        materials.push_back(id);
        WarehouseExtensions::AddToWarehouse(meta, id, gain);
      }
    }
  }
  // When the orders yielded nothing, random unlocked kinds step in, and each gets the full gain.
  // The loop also ends when fewer kinds are unlocked than the limit allows.
  if (materials.empty()) {
    std::vector<std::string> kinds = PlantExtensions::GetUnlockedPlants();
    while (materials.size() < kMaxFallbackKinds && !kinds.empty()) {
      materials.push_back(RndUtil::RandomPop(kinds));
      WarehouseExtensions::AddToWarehouse(meta, materials.back(), gain);
    }
  }
  std::string ids;
  for (const std::string& id : materials) ids += (ids.empty() ? "" : ",") + id;
  Dbg::Log("[Pet Offline Collect] Amount: " + std::to_string(gain) + ", Materials: " + ids, kPetGainColor);
  pet.gain = gain;
  pet.duration = std::clamp(d, kPetIdleGainMinDuration, kPetIdleGainMaxDuration);
  // A gain of 0 opens no popup and sends no event.
  if (gain >= 1) ShowPetGain(pet);
  return pet;
}

// Resets the meta, world and map dates together, so a saved date that was already credited in this
// process can count again.
void ClearLastDate() { Last() = LastAdded{}; }

}  // namespace OfflineTimeExtensions
