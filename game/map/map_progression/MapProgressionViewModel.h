/*
 * Declares a view model that serves its bindings from cached fields: the getters return what the
 * last Update* call stored and compute nothing themselves. Initialize has to run before the values
 * mean anything, and Destroy must run before the object goes, since entities and the flying object
 * module hold pointers to it. Data flows from listener callbacks to the Update* methods, into the
 * fields, and out through property change notices.
 */
#pragma once

#include <cstdint>

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class FlyingObjectModule;
class MetaEntity;
struct FlyingObjectEventArgs;

// The camp panel and the HUD's way to the map: the camp level and the next
// one, the points toward it (less the wood still flying to the button), its
// first reward, the plant levels it brings, and two badges for what waits
// on the map. Its commands go to the map and unlock the next area.
class MapProgressionViewModel final : public ViewModelBase,
                                      public IMapProgressionListener,
                                      public IAnyPlayerLevelListener,
                                      public IAnyFortuneWheelListener,
                                      public IAnySeasonPassListener,
                                      public IAnyFundListener,
                                      public IDungeonProgressionListener,
                                      public ICurrencyListener,
                                      public IAnyGrowthSpeedBoosterListener {
  ENGINE_REFLECT(MapProgressionViewModel)
 public:
  // Key under which the module lists wood flights; used to count them.
  static constexpr const char* kWoodAsset = "Prefabs/UI/FlyingObjects/Wood";
  // Compared with a flight's target to tell whether its event matters here; separate from the
  // asset key above, and both have to match the wood flights.
  static constexpr const char* kWoodTarget = "Wood";
  // In seconds of accumulated frame time.
  static constexpr float kBadgeRefreshSeconds = 10;
  // First boosted spawn index at which an idle growth booster no longer lights the secondary
  // badge.
  static constexpr int32_t kMaxBoostedSpawnIndex = 3;

  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void Update() override;

  void SwitchToMap();
  void UpgradeNext();
  // Also refreshes both badges, so a caller need not do that itself.
  void UpdateProgression();
  void UpdateMainBadge();
  void UpdateSecondaryBadge();

  void OnMapProgression(MetaEntity* entity, int32_t currentIndex, double progression) override;
  void OnAnyPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;
  void OnAnyFortuneWheel(MetaEntity* entity, int32_t freeCounter, int32_t rewardedCounter,
                         const std::optional<DateTime>& nextResetDate) override;
  void OnAnySeasonPass(MetaEntity* entity, DateTime endDate, int32_t bonusCount, int32_t claimedBonusCount) override;
  void OnAnyFund(MetaEntity* entity, const OrderedMap<int32_t, std::vector<int32_t>>& claimedRewards,
                 const std::vector<int32_t>& unlockedStages) override;
  void OnDungeonProgression(MetaEntity* entity, int32_t currentLevel) override;
  void OnCurrency(MetaEntity* entity, double amount) override;
  void OnAnyGrowthSpeedBooster(MetaEntity* entity, const std::vector<std::pair<DateTime, DateTime>>& boosts) override;
  void FlyingObjectCreated(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
  void FlyingObjectReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);

  const engine::SpritePtr& Sprite() const { return sprite_; }
  const engine::SpritePtr& NextSprite() const { return nextSprite_; }
  int32_t CurrentLevel() const { return currentLevel_; }
  int32_t NextLevel() const { return nextLevel_; }
  int32_t MaxLevel() const { return maxLevel_; }
  double CurrentAmount() const { return currentAmount_; }
  double RequiredAmount() const { return requiredAmount_; }
  bool CanComplete() const { return canComplete_; }
  bool AllUnlocksCompleted() const { return allUnlocksCompleted_; }
  int32_t PreviousMaterialMaxLevel() const { return previousMaterialMaxLevel_; }
  int32_t CurrentMaterialMaxLevel() const { return currentMaterialMaxLevel_; }
  // The reward itself for code, while RewardDataValue below is the form registered for bindings;
  // both read the same rewardData_.
  const RewardViewModel::Reward& RewardData() const { return rewardData_.Get(); }
  RewardValue* RewardDataValue() const { return rewardData_.Value(); }
  bool HasReadyOrUnlockedBuilding() const { return hasReadyOrUnlockedBuilding_; }
  bool HasSecondaryNotification() const { return hasSecondaryNotification_; }

 private:
  int CountWoodInFlight() const;
  void OnWood(const FlyingObjectEventArgs& e);
  void Unregister();

  // Null before Initialize, after Unregister and when there is no UI manager; non-null means the
  // two flight handlers are subscribed.
  FlyingObjectModule* flying_ = nullptr;
  // The entities that hold this object's listeners. Handles are used because an entity may be
  // destroyed first, and Get then gives null.
  entities::EntityHandle<MetaEntity> progression_;
  entities::EntityHandle<MetaEntity> dungeon_;
  entities::EntityHandle<MetaEntity> ticket_;
  float timer_ = 0;

  engine::SpritePtr sprite_;
  engine::SpritePtr nextSprite_;
  int32_t currentLevel_ = 0;
  int32_t nextLevel_ = 0;
  int32_t maxLevel_ = 0;
  double currentAmount_ = 0;
  // Starts at 1, the same value the last level uses, so it is not zero before the first update.
  double requiredAmount_ = 1;
  bool canComplete_ = false;
  bool allUnlocksCompleted_ = false;
  int32_t previousMaterialMaxLevel_ = 0;
  int32_t currentMaterialMaxLevel_ = 0;
  // Empty when the next level has no rewards or there is no next level.
  BoundReward rewardData_;
  bool hasReadyOrUnlockedBuilding_ = false;
  bool hasSecondaryNotification_ = false;
};
