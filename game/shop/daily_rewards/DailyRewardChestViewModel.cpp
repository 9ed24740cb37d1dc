/*
 * Binds one chest cell to the daily reward. Initialize takes the chest number and fills in the
 * day, the state and the preview; later changes of the daily reward recompute the state alone,
 * since the other two depend only on the chest number and the configuration.
 */
#include "game/shop/daily_rewards/DailyRewardChestViewModel.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"

const engine::FieldTable<DailyRewardChestViewModel>& DailyRewardChestViewModel::Fields() {
  using T = DailyRewardChestViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("Day", &T::Day)
          .Property<State, State>("CurrentState", &T::CurrentState, nullptr, &DailyRewardStateNames())
          .Property("Rewards", &T::Rewards);
  return table;
}

// Takes the listener off the entity, which would otherwise keep a pointer to a dead cell.
DailyRewardChestViewModel::~DailyRewardChestViewModel() { Destroy(); }

void DailyRewardChestViewModel::Initialize(const BindingValue& arg) {
  const int32_t* chest = arg.get<int32_t>();
  if (chest == nullptr) return;
  chest_ = *chest;
  const ConfigContext& config = Contexts::sharedInstance().config();
  // Counts days from 1, as the screen does: chest 2 with an interval of 7 shows day 14, which is
  // dayIndex 13, the first at which ChestCount returns 2.
  day_ = chest_ * (config.hasDailyRewardConfig() ? config.dailyRewardConfig().chestDayInterval : 0);
  OnPropertyChanged("Day");
  state_ = DailyRewardExtensions::GetDailyRewardChestState(Contexts::sharedInstance().meta(), chest_);
  OnPropertyChanged("CurrentState");
  listening_.Start(this);
  rewards_.Set(DailyRewardExtensions::PreviewChest(chest_));
  OnPropertyChanged("Rewards");
}

void DailyRewardChestViewModel::Destroy() { listening_.Stop(this); }

void DailyRewardChestViewModel::OnAnyDailyReward(MetaEntity*, int32_t, int32_t, DateTime, int32_t) {
  state_ = DailyRewardExtensions::GetDailyRewardChestState(Contexts::sharedInstance().meta(), chest_);
  OnPropertyChanged("CurrentState");
}
