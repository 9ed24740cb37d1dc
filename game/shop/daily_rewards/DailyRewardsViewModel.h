#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/DateTime.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binders/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"

// The daily-reward screen: the week of day cells holding the next day to
// claim, the five chests holding the next chest with the bar toward them,
// the time to the next UTC date and the claim buttons.
class DailyRewardsViewModel final : public ViewModelBase, public IAnyDailyRewardListener {
  ENGINE_REFLECT(DailyRewardsViewModel)
  ~DailyRewardsViewModel() override;

  // The argument is ignored: there is one daily reward.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsUnlocked() const { return isUnlocked_; }
  int32_t CurrentDay() const { return currentDay_; }
  // The week's day indices, the seventh day of the week on template 1.
  std::vector<UIListBinder::ListBindingIndexData*> Rewards() const;
  const std::vector<int32_t>& Chests() const { return chests_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  float ChestProgression() const { return chestProgression_; }
  bool HasReward() const { return hasReward_; }

  void ClaimDayRewards();
  void ClaimChestRewards();
  void OpenPopup();

  void OnAnyDailyReward(MetaEntity* entity, int32_t dayIndex, int32_t lastClaimedDayIndex, DateTime lastClaimedDate,
                        int32_t lastClaimedChestIndex) override;
  void Update() override;

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void UpdateLists();
  void UpdateRemainingTime();
  void UpdateState();

  int32_t currentWeek_ = INT32_MIN;
  int32_t currentChestSet_ = INT32_MIN;
  DateTime lastDate_;
  entities::EntityHandle<MetaEntity> metaListener_;
  bool isUnlocked_ = false;
  int32_t currentDay_ = 0;
  std::vector<std::unique_ptr<UIListBinder::ListBindingIndexData>> rewards_;
  std::vector<int32_t> chests_;
  std::string remainingTime_;
  float chestProgression_ = 0;
  bool hasReward_ = false;
};
