#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The golden TV's button and popup: whether it is unlocked and boosting, the
// watched videos against the most that count, the gold bonus now and at
// most, and the boost's time left.
class GoldenTVViewModel final : public ViewModelBase, public IAnyGoldenTVListener, public IAnyGoldenTVTimerListener {
  ENGINE_REFLECT(GoldenTVViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsUnlocked() const { return isUnlocked_; }
  bool IsActive() const { return isActive_; }
  const std::string& Duration() const { return duration_; }
  const std::string& PercentagePerVideo() const { return percentagePerVideo_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  int32_t WatchedAmount() const { return watchedAmount_; }
  float WatchedAmountNormalized() const { return watchedAmountNormalized_; }
  const std::string& CurrentPercentage() const { return currentPercentage_; }
  const std::string& MaxPercentage() const { return maxPercentage_; }
  bool HasIncreasedMax() const { return hasIncreasedMax_; }
  const std::string& IncreasedMax() const { return increasedMax_; }
  const std::vector<int32_t>& Stages() const { return stages_; }

  void OpenPopup();

  // "15%": a fraction of the order gold as a percentage.
  static std::string Percent(double fraction);

  void OnAnyGoldenTV(MetaEntity* entity, int32_t watchedAmount, bool purchasedMaxAmount) override;
  void OnAnyGoldenTVTimer(MetaEntity* entity, double remainingTime) override;

 private:
  void RefreshWatches();
  void RefreshTime();

  entities::EntityHandle<MetaEntity> listener_;
  bool isUnlocked_ = false, isActive_ = false, hasIncreasedMax_ = false;
  std::string duration_, percentagePerVideo_, remainingTime_, currentPercentage_ = "0%", maxPercentage_, increasedMax_;
  int32_t watchedAmount_ = 0;
  float watchedAmountNormalized_ = 0;
  std::vector<int32_t> stages_;
};
