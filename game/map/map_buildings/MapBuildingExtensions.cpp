/*
 * Holds the rules for map buildings: what skipping a construction costs, how it is paid for, and
 * which buildings the player could start. Prices come from the building's config and its
 * in-progress component, and the purchase functions check everything before they spend.
 * UpdateBuildingsMetaData copies the state of the map's entities into the player's stats. The
 * HasBuilding queries read those stats instead of the entities, so their answers are as fresh as
 * the last copy.
 */
#include "game/map/map_buildings/MapBuildingExtensions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Counts an entry whose end time has already passed as well; the callers compare times themselves
// where it matters.
bool IsInProgress(const StatsData& stats, const std::string& id) {
  return std::any_of(stats.buildingsInProgress.begin(), stats.buildingsInProgress.end(),
                     [&id](const auto& entry) { return entry.first == id; });
}

// A building the player's level allows that is neither built nor running.
bool AnyBuildingCouldStart(Contexts& contexts, const StatsData& stats) {
  // An unknown level counts as 0, which leaves just the buildings with an unlock level of 0 or
  // below.
  const int32_t level = PlayerLevelExtensions::CurrentLevel(contexts.meta()).value_or(0);
  for (ConfigEntity* config :
       contexts.config().GetGroup(ConfigMatcher::MapBuildingConfig()).GetEntities<ConfigEntity>()) {
    if (!config->hasUniqueId() || config->mapBuildingConfig().unlockLevel > level) continue;
    const std::string& id = config->uniqueId().id;
    if (!Contains(stats.builtBuildings, id) && !IsInProgress(stats, id)) return true;
  }
  return false;
}

}  // namespace

namespace MapBuildingExtensions {

// The pointer is borrowed from the config entity and is not the caller's to free. It is null when
// the building has no config id, the id finds no config, or that config is not a map building's.
const MapBuildingConfigComponent* GetConfig(const GameEntity& building) {
  if (!building.hasConfigId()) return nullptr;
  ConfigEntity* config = ConfigManager::GetConfig(building.configId().id);
  return config != nullptr && config->hasMapBuildingConfig() ? &config->mapBuildingConfig() : nullptr;
}

// The price falls in step with the remaining time. An empty currency with -1 means no skip is
// possible, which a negative configured cost also asks for, while an amount of 0 means free. With
// a cost of 20 over 80 seconds, 10 seconds left give 2.5, rounded to 2, and 30 seconds left give
// 7.5, rounded to 8.
std::pair<std::string, double> GetBuildSkipCost(const GameEntity& building) {
  const MapBuildingConfigComponent* config = GetConfig(building);
  if (config == nullptr || config->buildSkipCost < 0) return {std::string(), -1};
  // A building not under construction is priced at its whole duration, so its share is 1 and the
  // cost is the full one. CanBuildInstantly relies on this.
  const double remaining =
      building.hasMapBuildingInProgress() ? building.mapBuildingInProgress().remainingTime : config->buildDuration;
  // A building without a duration has nothing left to skip.
  const double share = config->buildDuration > 0 ? remaining / config->buildDuration : 0;
  // The default rounding mode takes halves to the even neighbour.
  return {config->buildSkipCostCurrency, std::nearbyint(std::max(0.0, share) * config->buildSkipCost)};
}

PurchaseResult SpeedUp(Contexts& contexts, GameEntity& building) {
  // A construction that finished meanwhile has nothing left to skip: the
  // cost would fall back to the whole duration's.
  if (!building.hasMapBuildingInProgress() || !building.hasConfigId()) return PurchaseResult::Refused;
  const auto [currency, amount] = GetBuildSkipCost(building);
  if (currency.empty() || amount < 0) return PurchaseResult::Refused;
  MetaContext& meta = contexts.meta();
  // Checked here even if the caller has done so, because price and balance can both change while a
  // confirmation is open.
  if (!CurrencyExtensions::CanAfford(meta, currency, amount)) return PurchaseResult::NotAffordable;
  if (amount > 0)
    CurrencyExtensions::SpendCurrency(meta, currency, amount,
                                      CurrencyEventData{"map_build_speed_up", building.configId().id});
  // The component stays on the building with no time left; this function marks it neither ready
  // nor built.
  building.mapBuildingInProgress().remainingTime = 0;
  return PurchaseResult::Done;
}

// Spends and changes nothing: Done means that BuildInstantly would go through now.
PurchaseResult CanBuildInstantly(Contexts& contexts, const GameEntity& building) {
  const MapBuildingConfigComponent* config = GetConfig(building);
  if (config == nullptr || !building.isReadyToBuildMapBuilding() || building.hasMapBuildingInProgress() ||
      building.isMapBuildingReady() || building.isMapBuildingBuilt())
    return PurchaseResult::Refused;
  MetaContext& meta = contexts.meta();
  if (PlayerLevelExtensions::CurrentLevel(meta).value_or(0) < config->unlockLevel) return PurchaseResult::Refused;
  const auto [skipCurrency, skipAmount] = GetBuildSkipCost(building);
  if (skipCurrency.empty() || skipAmount < 0) return PurchaseResult::Refused;
  // A negative build cost counts as no cost, so it cannot reduce the sum checked below.
  const double build = std::max(0.0, config->buildCost);
  // One currency must cover both prices together.
  const bool shared = build > 0 && skipCurrency == config->buildCostCurrency;
  // With a build cost of 30, a skip cost of 20 and a balance of 40 in the same currency, each
  // price would pass alone, but the 50 together does not.
  const bool affordable = shared
                              ? CurrencyExtensions::CanAfford(meta, skipCurrency, build + skipAmount)
                              : (build <= 0 || CurrencyExtensions::CanAfford(meta, config->buildCostCurrency, build)) &&
                                    CurrencyExtensions::CanAfford(meta, skipCurrency, skipAmount);
  return affordable ? PurchaseResult::Done : PurchaseResult::NotAffordable;
}

PurchaseResult BuildInstantly(Contexts& contexts, GameEntity& building) {
  // Both prices are checked before either is spent, so a shortage cannot leave the player charged
  // for the building but not for the skip. Done also guarantees that the config dereferenced next
  // is not null.
  const PurchaseResult check = CanBuildInstantly(contexts, building);
  if (check != PurchaseResult::Done) return check;
  const MapBuildingConfigComponent& config = *GetConfig(building);
  // Must be read before the in-progress component is added: with 0 seconds remaining the same call
  // would price the skip at 0.
  const auto [skipCurrency, skipAmount] = GetBuildSkipCost(building);
  MetaContext& meta = contexts.meta();
  const std::string id = building.configId().id;
  if (config.buildCost > 0)
    CurrencyExtensions::SpendCurrency(meta, config.buildCostCurrency, config.buildCost,
                                      CurrencyEventData{"build_building", id});
  if (skipAmount > 0)
    CurrencyExtensions::SpendCurrency(meta, skipCurrency, skipAmount, CurrencyEventData{"map_build_speed_up", id});
  // Starts the construction with no time left, the same state SpeedUp leaves behind.
  building.AddMapBuildingInProgress(0);
  ReportConstructionStarted(id);
  return PurchaseResult::Done;
}

// The tutorial event goes out in any case; analytics is skipped while the game services are not
// initialized.
void ReportConstructionStarted(const std::string& configId) {
  TutorialEvents::BuildingConstructionStarted.SendEvent(BuildingTutorialEventData{configId});
  if (GameServices::IsInitialized()) GameServices::AnalyticsHandler()->SendMetaBuilding(configId, "start");
}

bool IsUnlockedByProgression(Contexts& contexts, const std::string& configId) {
  MetaContext& meta = contexts.meta();
  ConfigContext& configs = contexts.config();
  if (!meta.hasMapProgression() || !configs.hasMapProgressionConfig()) return false;
  const int32_t current = meta.mapProgression().currentIndex;
  // Needed before the cast below: an index of -2 would become a huge unsigned number, and every
  // level would count as reached.
  if (current < 0) return false;
  const auto& levels = configs.mapProgressionConfig().levels;
  // The current level is included: index 2 of 5 levels searches levels 0, 1 and 2. An index past
  // the end, such as 9, searches all 5.
  const size_t last = std::min(levels.size(), static_cast<size_t>(current) + 1);
  for (size_t i = 0; i < last; ++i)
    if (Contains(levels[i].buildingList, configId)) return true;
  return false;
}

void UpdateBuildingsMetaData(Contexts& contexts) {
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  // Without map buildings among the entities, the rebuild below would empty both lists and lose
  // the recorded progress, so the stats are left alone.
  if (!meta.hasStats() || game.GetGroup(GameMatcher::MapBuilding()).count() == 0) return;
  StatsData& stats = meta.stats().data;
  stats.builtBuildings.clear();
  for (GameEntity* built : game.GetGroup(GameMatcher::MapBuildingBuilt()).GetEntities<GameEntity>())
    if (built->hasConfigId()) stats.builtBuildings.push_back(built->configId().id);
  stats.buildingsInProgress.clear();
  // Taken once, so all end times are measured from the same moment. They are stored as points in
  // time, not as seconds left: 90 seconds remaining at 12:00:00 is kept as 12:01:30.
  const DateTime now = ShopExtensions::UtcNow();
  for (GameEntity* running : game.GetGroup(GameMatcher::MapBuildingInProgress()).GetEntities<GameEntity>()) {
    if (!running->hasConfigId()) continue;
    stats.buildingsInProgress.emplace_back(running->configId().id,
                                           now.AddSeconds(running->mapBuildingInProgress().remainingTime));
  }
}

void UpdateBuildingsMetaData() { UpdateBuildingsMetaData(Contexts::sharedInstance()); }

// True when a recorded construction has reached its end time, or when nothing is recorded as
// running and some building could start. A construction still under way thus keeps a startable
// building from counting.
bool HasBuildingReadyOrUnlocked(Contexts& contexts) {
  MetaContext& meta = contexts.meta();
  if (!meta.hasStats()) return false;
  const StatsData& stats = meta.stats().data;
  const DateTime now = ShopExtensions::UtcNow();
  for (const auto& [id, end] : stats.buildingsInProgress)
    if (end <= now) return true;
  return stats.buildingsInProgress.empty() && AnyBuildingCouldStart(contexts, stats);
}

bool HasBuildingReadyOrUnlocked() { return HasBuildingReadyOrUnlocked(Contexts::sharedInstance()); }

// The counterpart for a busy builder: another building could start, but the in-progress list is
// not empty. An entry past its end time still fills that list, so this and
// HasBuildingReadyOrUnlocked can both be true.
bool HasBuildingReadyToBuildButCant(Contexts& contexts) {
  MetaContext& meta = contexts.meta();
  if (!meta.hasStats()) return false;
  const StatsData& stats = meta.stats().data;
  return !stats.buildingsInProgress.empty() && AnyBuildingCouldStart(contexts, stats);
}

bool HasBuildingReadyToBuildButCant() { return HasBuildingReadyToBuildButCant(Contexts::sharedInstance()); }

}  // namespace MapBuildingExtensions
