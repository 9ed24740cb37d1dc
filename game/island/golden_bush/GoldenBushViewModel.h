#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The golden-bush popup: the seeds standing and the cycle, the advert chances
// and their refill, and the two ways to boost.
class GoldenBushViewModel final : public ViewModelBase,
                                  public IAnyGoldenBushesListener,
                                  public IAnySpawningGoldenBushesListener,
                                  public IAnyGoldenSeedRemovedListener {
  ENGINE_REFLECT(GoldenBushViewModel)
  static constexpr const char* kShopSource = "golden_bush_boost";

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& AdChances() const { return adChances_; }
  bool HasAdChance() const { return hasAdChance_; }
  bool HasBoost() const { return hasBoost_; }
  const std::string& BoostRemainingTime() const { return boostRemainingTime_; }
  const std::string& AdBushAmount() const { return adBushAmount_; }
  const std::string& PaidBushAmount() const { return paidBushAmount_; }
  const std::string& PaidCost() const { return paidCost_; }
  const std::string& BoostAmount() const { return boostAmount_; }
  int32_t CurrentAmount() const { return currentAmount_; }
  int32_t MaxAmount() const { return maxAmount_; }
  bool IsFull() const { return isFull_; }
  float NormalizedTime() const { return normalizedTime_; }
  const std::string& TimeToReset() const { return timeToReset_; }

  // With `isAd` the advert has been watched already (the caller shows it);
  // otherwise the price is asked for, through the shop when it is short.
  void PurchaseBushes(bool isAd);
  void OpenGoldenBushPopup() { OpenPopup(); }
  // Developer-console command "goldenbush".
  static void OpenPopup();

  // "+{seconds}", or "Refill?" for a negative duration.
  static std::string BushAmount(int32_t duration);

  void OnAnyGoldenBushes(MetaEntity* entity, const std::optional<DateTime>& resetDate, int32_t adChances,
                         const std::vector<std::pair<DateTime, DateTime>>& boosts) override;
  void OnAnySpawningGoldenBushes(GameEntity* entity) override;
  void OnAnyGoldenSeedRemoved(GameEntity* entity) override;

 protected:
  void Update() override;

 private:
  void UpdateChances();
  void UpdateBoost();
  void UpdateFull();
  void UpdateTime();
  void UpdateReset();

  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<GameEntity> gameListener_;
  std::string adChances_, boostRemainingTime_, adBushAmount_, paidBushAmount_, paidCost_, boostAmount_, timeToReset_;
  bool hasAdChance_ = false, hasBoost_ = false, isFull_ = false;
  int32_t currentAmount_ = 0, maxAmount_ = 0;
  float normalizedTime_ = 0;
  // The cycle's share is announced once on each initialise, then on change.
  bool announced_ = false;
};

// A small boost indicator: whether a boost runs and how much of it is left.
class SimpleGoldenBushViewModel final : public ViewModelBase, public IAnyGoldenBushesListener {
  ENGINE_REFLECT(SimpleGoldenBushViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsActive() const { return isActive_; }
  double RemainingTimeNormalized() const { return remainingNormalized_; }
  const std::string& RemainingTimeFormatted() const { return remainingFormatted_; }

  void OnAnyGoldenBushes(MetaEntity* entity, const std::optional<DateTime>& resetDate, int32_t adChances,
                         const std::vector<std::pair<DateTime, DateTime>>& boosts) override;

 protected:
  void Update() override;

 private:
  entities::EntityHandle<MetaEntity> listener_;
  bool isActive_ = false;
  double remainingNormalized_ = 0;
  std::string remainingFormatted_;
};
