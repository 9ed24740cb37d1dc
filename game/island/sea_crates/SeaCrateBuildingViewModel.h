#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

namespace entities {
class Group;
}

// The lifeguard tower's tooltip: the crates afloat and the production
// towards the next, the advert boosts left and their refill, and the two
// ways to boost.
class SeaCrateBuildingViewModel final : public ViewModelBase,
                                        public ISeaCrateBuildingListener,
                                        public IAnySeaCrateListener,
                                        public IAnySeaCrateRemovedListener {
  ENGINE_REFLECT(SeaCrateBuildingViewModel)
  static constexpr const char* kShopSource = "sea_crate_boost";
  static constexpr const char* kDescriptionTerm = "UI/shop_confirmation/desc/supply_crate_boost";

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsFull() const { return isFull_; }
  int32_t CurrentCrateAmount() const { return currentCrateAmount_; }
  int32_t MaxCrateAmount() const { return maxCrateAmount_; }
  float TimerNormalized() const { return timerNormalized_; }
  bool HasAdChance() const { return hasAdChance_; }
  const std::string& AdChances() const { return adChances_; }
  const std::string& AdBushAmount() const { return adBushAmount_; }
  const std::string& BoostAmount() const { return boostAmount_; }
  const std::string& PaidBushAmount() const { return paidBushAmount_; }
  const std::string& PaidCost() const { return paidCost_; }
  const std::string& TimeToReset() const { return timeToReset_; }

  // With `isAd` the advert has been watched already (the button shows it);
  // otherwise the price is asked for, through the shop when it is short.
  void PurchaseBoost(bool isAd);

  // "+{seconds}", or "Refill?" for a negative duration.
  static std::string BoostSeconds(int32_t duration);

  void OnSeaCrateBuilding(MetaEntity* entity, double timer, const std::optional<DateTime>& resetDate,
                          int32_t adChances) override;
  void OnAnySeaCrate(GameEntity* entity) override;
  void OnAnySeaCrateRemoved(GameEntity* entity) override;

 protected:
  void Update() override;

 private:
  void UpdateAmount();
  void UpdateTimer();
  void UpdateTimeToReset();
  void Unregister();

  entities::Group* seaCrateGroup_ = nullptr;
  entities::EntityHandle<GameEntity> gameListener_;
  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<ConfigEntity> configEntity_;
  std::string adChances_, adBushAmount_, boostAmount_, paidBushAmount_, paidCost_, timeToReset_;
  bool isFull_ = false, hasAdChance_ = false;
  int32_t currentCrateAmount_ = 0, maxCrateAmount_ = 0;
  float timerNormalized_ = 0;
};

// A running boost of the sea-crate building: whether one runs, how long it
// has left and its share of all the seconds granted since it began.
class SeaCrateBuildingBoostViewModel final : public ViewModelBase,
                                             public IAnySeaCrateBuildingBoostListener,
                                             public IAnySeaCrateBuildingBoostRemovedListener {
  ENGINE_REFLECT(SeaCrateBuildingBoostViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool HasBoost() const { return hasBoost_; }
  const std::string& BoostRemainingTime() const { return boostRemainingTime_; }
  float TimeNormalized() const { return timeNormalized_; }

  void OnAnySeaCrateBuildingBoost(MetaEntity* entity, float remainingTime, float maxTime) override;
  void OnAnySeaCrateBuildingBoostRemoved(MetaEntity* entity) override;

 private:
  void UpdateBoost();

  entities::EntityHandle<MetaEntity> listener_;
  bool hasBoost_ = false;
  std::string boostRemainingTime_;
  float timeNormalized_ = 0;
};
