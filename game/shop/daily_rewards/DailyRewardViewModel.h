#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

// The state names the cells' state binders compare.
const engine::EnumInfo& DailyRewardStateNames();

// Listens to the daily reward on its own entity while a cell lives.
class DailyRewardListening {
 public:
  void Start(IAnyDailyRewardListener* listener);
  void Stop(IAnyDailyRewardListener* listener);

 private:
  entities::EntityHandle<MetaEntity> reward_;
};

// One login day of the screen's week: its weekday, whether it is claimed,
// claimable or still ahead, and what it pays.
class DailyRewardViewModel final : public ViewModelBase, public IAnyDailyRewardListener {
  ENGINE_REFLECT(DailyRewardViewModel)
  using State = DailyRewardExtensions::State;
  ~DailyRewardViewModel() override;

  // With the day index as an int; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  int32_t DayInWeek() const { return dayInWeek_; }
  State CurrentState() const { return state_; }
  std::vector<RewardValue*> Rewards() const { return rewards_.Values(); }

  void OnAnyDailyReward(MetaEntity* entity, int32_t dayIndex, int32_t lastClaimedDayIndex, DateTime lastClaimedDate,
                        int32_t lastClaimedChestIndex) override;

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  int32_t day_ = 0;
  int32_t dayInWeek_ = 0;
  State state_ = State::NonClaimable;
  RewardValues rewards_;
  DailyRewardListening listening_;
};
