/*
 * Binds one day cell to the daily reward and holds the listener handling that the chest cells
 * share. Initialize fills the cell from a day index and then registers it; later changes of the
 * daily reward refresh only its state, read from the meta context rather than from the event's
 * arguments.
 */
#include "game/shop/daily_rewards/DailyRewardViewModel.h"

#include <utility>

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"

const engine::EnumInfo& DailyRewardStateNames() {
  // The numbers have to match the values of DailyRewardExtensions::State, since the pairs are
  // written out by hand.
  static const engine::EnumInfo info{"DailyRewardExtensions.State",
                                     {{"Claimed", 0}, {"Claimable", 1}, {"NonClaimable", 2}}};
  return info;
}

void DailyRewardListening::Start(IAnyDailyRewardListener* listener) {
  MetaEntity* reward = Contexts::sharedInstance().meta().dailyRewardEntity();
  // Calling this again for the same entity adds no second registration, so a cell can be
  // initialized again with another day. Without a daily reward nothing is registered.
  if (reward == nullptr || reward == reward_.Get()) return;
  Stop(listener);
  reward->AddAnyDailyRewardListener(listener);
  reward_ = entities::EntityHandle<MetaEntity>(reward);
}

void DailyRewardListening::Stop(IAnyDailyRewardListener* listener) {
  // The entity may be gone or may have lost its listeners before the cell ends, so both are
  // tested. The reset makes a repeated Stop harmless and lets a later Start register again.
  if (MetaEntity* reward = reward_.Get(); reward != nullptr && reward->hasAnyDailyRewardListener())
    reward->RemoveAnyDailyRewardListener(listener);
  reward_.Reset();
}

const engine::FieldTable<DailyRewardViewModel>& DailyRewardViewModel::Fields() {
  using T = DailyRewardViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("DayInWeek", &T::DayInWeek)
          .Property<State, State>("CurrentState", &T::CurrentState, nullptr, &DailyRewardStateNames())
          .Property("Rewards", &T::Rewards);
  return table;
}

DailyRewardViewModel::~DailyRewardViewModel() { Destroy(); }

void DailyRewardViewModel::Initialize(const BindingValue& arg) {
  const int32_t* day = arg.get<int32_t>();
  if (day == nullptr) return;
  day_ = *day;
  // Day 9 gives 9 % 7 + 1 = 3, the third cell of the second week.
  dayInWeek_ = DailyRewardExtensions::DayInWeek(day_);
  OnPropertyChanged("DayInWeek");
  state_ = DailyRewardExtensions::GetDailyRewardDayState(Contexts::sharedInstance().meta(), day_);
  OnPropertyChanged("CurrentState");
  rewards_.Set(DailyRewardExtensions::PreviewDay(day_));
  OnPropertyChanged("Rewards");
  listening_.Start(this);
}

void DailyRewardViewModel::Destroy() { listening_.Stop(this); }

void DailyRewardViewModel::OnAnyDailyReward(MetaEntity*, int32_t, int32_t, DateTime, int32_t) {
  state_ = DailyRewardExtensions::GetDailyRewardDayState(Contexts::sharedInstance().meta(), day_);
  OnPropertyChanged("CurrentState");
}
