/*
 * Computes what the camp panel shows from the meta and config contexts, caches it in fields and
 * announces changes by property name. Initialize registers for entity events and flying objects,
 * and Unregister undoes both. Progression and wood events recompute everything through
 * UpdateProgression, which ends by refreshing the two badges; other events refresh just the badges
 * they affect, and Update repeats the badges on a timer. UpgradeNext creates a request entity that
 * UnlockMapAreaSystem checks again before it spends any points.
 */
#include "game/map/map_progression/MapProgressionViewModel.h"

#include <algorithm>

#include "core/rewards/RewardHelper.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/system/UIManager.h"

namespace {

constexpr const char* kDungeonTicket = "dungeon_ticket";
constexpr const char* kMapTransition = "map";

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

// An empty path means no picture, not a broken one.
engine::SpritePtr SpriteOf(const std::string& path) { return path.empty() ? nullptr : SpriteLoader::GetSprite(path); }

bool Unlocked(const MetaContext& meta, const MetaFeature& feature) {
  return MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(meta, feature.ID());
}

}  // namespace

const engine::FieldTable<MapProgressionViewModel>& MapProgressionViewModel::Fields() {
  using T = MapProgressionViewModel;
  // These names are the strings passed to OnPropertyChanged below, so a renamed property must be
  // changed in both places. The table is built once, on the first call.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
          .Property<const engine::SpritePtr&>("NextSprite", &T::NextSprite)
          .Property<int32_t>("CurrentLevel", &T::CurrentLevel)
          .Property<int32_t>("NextLevel", &T::NextLevel)
          .Property<int32_t>("MaxLevel", &T::MaxLevel)
          .Property("RewardData", &T::RewardDataValue)
          .Property<double>("CurrentAmount", &T::CurrentAmount)
          .Property<double>("RequiredAmount", &T::RequiredAmount)
          .Property<bool>("CanComplete", &T::CanComplete)
          .Property<bool>("AllUnlocksCompleted", &T::AllUnlocksCompleted)
          .Property<int32_t>("PreviousMaterialMaxLevel", &T::PreviousMaterialMaxLevel)
          .Property<int32_t>("CurrentMaterialMaxLevel", &T::CurrentMaterialMaxLevel)
          .Property<bool>("HasReadyOrUnlockedBuilding", &T::HasReadyOrUnlockedBuilding)
          .Property<bool>("HasSecondaryNotification", &T::HasSecondaryNotification)
          .Method("SwitchToMap", &T::SwitchToMap)
          .Method("UpgradeNext", &T::UpgradeNext);
  return table;
}

void MapProgressionViewModel::Initialize(const BindingValue&) {
  // Clears earlier registrations, so that initializing again does not register the same listeners
  // twice.
  Unregister();
  MetaContext& meta = Meta();
  if (meta.hasMapProgression()) {
    // The "Any" listeners sit on the progression entity too, though they report changes to other
    // components. Without a progression none of them is registered, and those badges wait for the
    // timer.
    MetaEntity* progression = meta.mapProgressionEntity();
    progression->AddMapProgressionListener(this);
    progression->AddAnyPlayerLevelListener(this);
    progression->AddAnyFortuneWheelListener(this);
    progression->AddAnySeasonPassListener(this);
    progression->AddAnyFundListener(this);
    progression->AddAnyGrowthSpeedBoosterListener(this);
    progression_ = entities::EntityHandle<MetaEntity>(progression);
  }
  if (meta.hasDungeonProgression()) {
    meta.dungeonProgressionEntity()->AddDungeonProgressionListener(this);
    dungeon_ = entities::EntityHandle<MetaEntity>(meta.dungeonProgressionEntity());
  }
  // The currency listener goes on this one entity, so changes to other currencies do not arrive
  // here.
  if (MetaEntity* ticket = ContextsExtensions::GetEntityWithUniqueId(meta, kDungeonTicket)) {
    ticket->AddCurrencyListener(this);
    ticket_ = entities::EntityHandle<MetaEntity>(ticket);
  }
  timer_ = 0;
  // Must be set before UpdateProgression, whose wood count reads it; with null the count is 0 and
  // wood in the air would show as already landed.
  flying_ = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  UpdateProgression();
  if (flying_ != nullptr) {
    flying_->OnFlyingObjectCreated += {this, &MapProgressionViewModel::FlyingObjectCreated};
    flying_->OnFlyingObjectReached += {this, &MapProgressionViewModel::FlyingObjectReached};
  }
}

void MapProgressionViewModel::Destroy() { Unregister(); }

// Undoes Initialize and can be called at any time, even twice: each listener is checked before
// removal, the handles are reset and flying_ ends as null. A listener added in Initialize needs
// its removal here, or the entity would keep a pointer to a destroyed view model.
void MapProgressionViewModel::Unregister() {
  // The progression goes with the meta context; only a live one is touched.
  if (MetaEntity* progression = progression_.Get(); progression != nullptr && Meta().hasMapProgression()) {
    if (progression->hasMapProgressionListener()) progression->RemoveMapProgressionListener(this);
    if (progression->hasAnyPlayerLevelListener()) progression->RemoveAnyPlayerLevelListener(this);
    if (progression->hasAnyFortuneWheelListener()) progression->RemoveAnyFortuneWheelListener(this);
    if (progression->hasAnySeasonPassListener()) progression->RemoveAnySeasonPassListener(this);
    if (progression->hasAnyFundListener()) progression->RemoveAnyFundListener(this);
    if (progression->hasAnyGrowthSpeedBoosterListener()) progression->RemoveAnyGrowthSpeedBoosterListener(this);
  }
  if (MetaEntity* dungeon = dungeon_.Get(); dungeon != nullptr && dungeon->hasDungeonProgressionListener())
    dungeon->RemoveDungeonProgressionListener(this);
  if (MetaEntity* ticket = ticket_.Get(); ticket != nullptr && ticket->hasCurrencyListener())
    ticket->RemoveCurrencyListener(this);
  progression_.Reset();
  dungeon_.Reset();
  ticket_.Reset();
  if (flying_ != nullptr) {
    flying_->OnFlyingObjectCreated -= {this, &MapProgressionViewModel::FlyingObjectCreated};
    flying_->OnFlyingObjectReached -= {this, &MapProgressionViewModel::FlyingObjectReached};
    flying_ = nullptr;
  }
}

// Some badge conditions depend on the clock, such as a booster running out or the bazaar's reset
// time, and raise no event here. The timer restarts from 0 and drops the excess, so refreshes come
// slightly more than kBadgeRefreshSeconds apart.
void MapProgressionViewModel::Update() {
  timer_ += engine::GetTime().deltaTime;
  if (timer_ < kBadgeRefreshSeconds) return;
  timer_ = 0;
  UpdateMainBadge();
  UpdateSecondaryBadge();
}

// Each flight that has not landed counts as one, whatever amount it stands for. A missing module
// or an unknown asset gives 0.
int MapProgressionViewModel::CountWoodInFlight() const {
  if (flying_ == nullptr) return 0;
  const auto* flights = flying_->GetFlyingObjectsWithId(kWoodAsset);
  if (flights == nullptr) return 0;
  return static_cast<int>(
      std::count_if(flights->begin(), flights->end(), [](const auto& flight) { return flight && !flight->isReached; }));
}

// Rebuilds all the level data from the contexts, then tells the bindings. With no progression, no
// config or an empty level table it returns early and the fields keep their last values.
void MapProgressionViewModel::UpdateProgression() {
  const int wood = CountWoodInFlight();
  MetaContext& meta = Meta();
  ConfigContext& config = Contexts::sharedInstance().config();
  // The empty table has to be ruled out before the clamp below, whose upper bound would otherwise
  // be -1, under its lower bound of 0.
  if (!config.hasMapProgressionConfig() || config.mapProgressionConfig().levels.empty() || !meta.hasMapProgression())
    return;
  const auto& levels = config.mapProgressionConfig().levels;
  const auto count = static_cast<int32_t>(levels.size());
  // A saved index past a shortened table reads the last level.
  const int32_t i = std::clamp(meta.mapProgression().currentIndex, 0, count - 1);
  const double points = meta.mapProgression().progression;

  // Levels are stored from 0 and shown from 1. With 5 levels, index 1 shows level 2, next 3, of 5;
  // index 4 is the last, so all unlocks are completed.
  allUnlocksCompleted_ = i + 1 >= count;
  currentMaterialMaxLevel_ = levels[static_cast<size_t>(i)].maxPlantLevel;
  // The first level has none before it and reports its own value, so the two plant levels are
  // equal there.
  previousMaterialMaxLevel_ = i > 0 ? levels[static_cast<size_t>(i - 1)].maxPlantLevel : currentMaterialMaxLevel_;
  // Points are already credited while their wood is still flying. With 57 points and 5 pieces in
  // the air this shows 52; at a requirement of 55, CanComplete turns true when 2 pieces are left.
  currentAmount_ = std::max(0.0, points - wood);
  // Cleared first, so a level without rewards, or the last level, does not keep the previous
  // preview.
  rewardData_.Set({});
  if (allUnlocksCompleted_) {
    // With no next level there is nothing to reach: the requirement stays a non-zero 1 and
    // completion is off, however many points are left over.
    requiredAmount_ = 1;
    canComplete_ = false;
  } else {
    const auto& next = levels[static_cast<size_t>(i + 1)];
    requiredAmount_ = next.requirement;
    canComplete_ = currentAmount_ >= requiredAmount_;
    if (!next.rewardFunctions.empty()) rewardData_.Set(RewardHelper::PreviewFirstReward(next.rewardFunctions));
    nextSprite_ = SpriteOf(next.sprite);
  }
  maxLevel_ = count;
  currentLevel_ = i + 1;
  nextLevel_ = i + 2;
  sprite_ = SpriteOf(levels[static_cast<size_t>(i)].sprite);

  // Announced after all the fields are set, so a binding that reads several of them sees values of
  // the same level.
  for (const char* name :
       {"Sprite", "NextSprite", "CurrentLevel", "NextLevel", "MaxLevel", "RewardData", "CurrentMaterialMaxLevel",
        "PreviousMaterialMaxLevel", "AllUnlocksCompleted", "CurrentAmount", "RequiredAmount", "CanComplete"})
    OnPropertyChanged(name);
  // The main badge reads canComplete_, so it has to come after the calculation above.
  UpdateMainBadge();
  UpdateSecondaryBadge();
}

// Lit when something on the map can be collected or done now. Any single condition is enough, and
// the bazaar, wheel and season pass count only once their feature is unlocked.
void MapProgressionViewModel::UpdateMainBadge() {
  const MetaContext& meta = Meta();
  const auto hasUnclaimedSeasonPass = [&meta] {
    // HasUnclaimedReward needs these two arguments; the badge uses just its yes or no.
    int32_t stage = 0;
    int32_t level = 0;
    return meta.hasSeasonPass() && FundExtensions::HasUnclaimedReward(*meta.seasonPassEntity(), stage, level);
  };
  hasReadyOrUnlockedBuilding_ =
      (Unlocked(meta, MetaFeatures::BAZAAR) && meta.hasStats() && meta.stats().data.isMysteryRewardUnlocked) ||
      canComplete_ || MapBuildingExtensions::HasBuildingReadyOrUnlocked() ||
      (Unlocked(meta, MetaFeatures::WHEEL_OF_FORTUNE) && meta.hasFortuneWheel() &&
       meta.fortuneWheel().freeCounter > 0) ||
      (Unlocked(meta, MetaFeatures::SEASON_PASS) && hasUnclaimedSeasonPass());
  OnPropertyChanged("HasReadyOrUnlockedBuilding");
}

// Lit for softer hints: a booster that is not running, a bazaar past its reset date, or a building
// that is ready but cannot be built yet.
void MapProgressionViewModel::UpdateSecondaryBadge() {
  const MetaContext& meta = Meta();
  const DateTime now = ShopExtensions::UtcNow();
  // Filled by the booster checks and not used afterwards.
  double remaining = 0;
  double total = 0;
  const bool goldenBushIdle =
      meta.hasGoldenBushes() && !GoldenBushExtensions::IsGoldenBushBoosterActive(meta, now, remaining, total);
  const bool seaCrateIdle = meta.hasSeaCrateBuilding() && !meta.seaCrateBuildingEntity()->hasSeaCrateBuildingBoost();
  // Stops counting once the boosted spawn index reaches kMaxBoostedSpawnIndex: 2 still lights the
  // badge, 3 does not. A missing boosted spawn time counts as below the limit.
  const bool growthIdle = meta.hasGrowthSpeedBooster() &&
                          (!meta.hasBoostedSpawnTime() || meta.boostedSpawnTime().index < kMaxBoostedSpawnIndex) &&
                          !GrowthSpeedBoosterExtensions::IsGrowthSpeedBoosterActive(meta, now, remaining);
  const bool newBazaar =
      Unlocked(meta, MetaFeatures::BAZAAR) && meta.hasStats() && now >= meta.stats().data.lastBazaarResetDate;
  hasSecondaryNotification_ = goldenBushIdle || seaCrateIdle || growthIdle || newBazaar ||
                              MapBuildingExtensions::HasBuildingReadyToBuildButCant();
  OnPropertyChanged("HasSecondaryNotification");
}

void MapProgressionViewModel::SwitchToMap() {
  MapGameStateExtensions::RequestMap(Contexts::sharedInstance().game(), kMapTransition);
}

// Relies on canComplete_, which leaves out wood still in flight, so the command can wait although
// the stored points already suffice. It is false at the last level, so the index plus one lies
// inside the table the last update read. For index 1 the request carries 2, shown to the player as
// level 3.
void MapProgressionViewModel::UpgradeNext() {
  if (!canComplete_ || !Meta().hasMapProgression()) return;
  Contexts::sharedInstance().game().CreateEntity()->AddUnlockMapArea(Meta().mapProgression().currentIndex + 1);
}

// The event's values are ignored; UpdateProgression reads the context again and so also takes in
// the wood in flight.
void MapProgressionViewModel::OnMapProgression(MetaEntity*, int32_t, double) { UpdateProgression(); }
void MapProgressionViewModel::OnAnyPlayerLevel(MetaEntity*, int32_t) {
  UpdateMainBadge();
  UpdateSecondaryBadge();
}
void MapProgressionViewModel::OnAnyFortuneWheel(MetaEntity*, int32_t, int32_t, const std::optional<DateTime>&) {
  UpdateMainBadge();
}
void MapProgressionViewModel::OnAnySeasonPass(MetaEntity*, DateTime, int32_t, int32_t) { UpdateMainBadge(); }
void MapProgressionViewModel::OnAnyFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&,
                                        const std::vector<int32_t>&) {
  UpdateMainBadge();
}
void MapProgressionViewModel::OnDungeonProgression(MetaEntity*, int32_t) { UpdateMainBadge(); }
void MapProgressionViewModel::OnCurrency(MetaEntity*, double) { UpdateMainBadge(); }
void MapProgressionViewModel::OnAnyGrowthSpeedBooster(MetaEntity*, const std::vector<std::pair<DateTime, DateTime>>&) {
  UpdateSecondaryBadge();
}

// Both ends of a wood flight come here. The amount is recomputed in full and not counted up or
// down, so a missed event cannot leave it wrong after the next one.
void MapProgressionViewModel::OnWood(const FlyingObjectEventArgs& e) {
  if (e.data && e.data->targetId == kWoodTarget) UpdateProgression();
}
void MapProgressionViewModel::FlyingObjectCreated(FlyingObjectModule*, const FlyingObjectEventArgs& e) { OnWood(e); }
void MapProgressionViewModel::FlyingObjectReached(FlyingObjectModule*, const FlyingObjectEventArgs& e) { OnWood(e); }
