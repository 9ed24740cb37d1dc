/*
 * Drives the daily-reward screen from the daily reward component and turns its buttons into
 * requests. Initialize fills the bound values and registers a listener; each change reported to it
 * refreshes the lists, the current day and the claim hint, while Update only keeps the countdown
 * going. The claim methods just raise a flag on the reward's entity, and the outcome comes back
 * through OnAnyDailyReward. The lists are rebuilt only when the week or the set of five chests
 * changes.
 */
#include "game/shop/daily_rewards/DailyRewardsViewModel.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

const engine::FieldTable<DailyRewardsViewModel>& DailyRewardsViewModel::Fields() {
  using T = DailyRewardsViewModel;
  // The property names have to match the strings given to OnPropertyChanged in this class.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("IsUnlocked", &T::IsUnlocked)
                                                 .Property("CurrentDay", &T::CurrentDay)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property<const std::vector<int32_t>&>("Chests", &T::Chests)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("ChestProgression", &T::ChestProgression)
                                                 .Property("HasReward", &T::HasReward)
                                                 .Method("ClaimDayRewards", &T::ClaimDayRewards)
                                                 .Method("ClaimChestRewards", &T::ClaimChestRewards)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

DailyRewardsViewModel::~DailyRewardsViewModel() { Destroy(); }

void DailyRewardsViewModel::Initialize(const BindingValue&) {
  // Drops the listener entity of an earlier Initialize, so that a second call does not leave two
  // of them reporting to this object.
  Destroy();
  // No real week or chest set has this value, so the next UpdateLists rebuilds and announces both
  // lists even if the numbers are the same as before.
  currentWeek_ = INT32_MIN;
  currentChestSet_ = INT32_MIN;
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasDailyReward()) {
    UpdateLists();
    UpdateRemainingTime();
    currentDay_ = meta.dailyReward().dayIndex + 1;
    OnPropertyChanged("CurrentDay");
  }
  isUnlocked_ = meta.hasDailyReward();
  OnPropertyChanged("IsUnlocked");
  // The listener sits on an entity of its own because the daily reward may not exist yet; its
  // creation is then reported here too and UpdateState turns IsUnlocked on.
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyDailyRewardListener(static_cast<IAnyDailyRewardListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  hasReward_ = DailyRewardExtensions::HasUnclaimedDailyReward(meta);
  OnPropertyChanged("HasReward");
}

void DailyRewardsViewModel::Destroy() {
  // Destroying the entity ends the registration with it. The handle is tested because Destroy also
  // runs from Initialize, OnDestroy and the destructor, possibly with nothing registered.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

std::vector<UIListBinder::ListBindingIndexData*> DailyRewardsViewModel::Rewards() const {
  std::vector<UIListBinder::ListBindingIndexData*> cells;
  cells.reserve(rewards_.size());
  // The cells stay owned by rewards_, so these pointers hold only until UpdateLists rebuilds the
  // week; a bound list has to fetch them again when "Rewards" is announced.
  for (const auto& cell : rewards_) cells.push_back(cell.get());
  return cells;
}

void DailyRewardsViewModel::UpdateLists() {
  Contexts& contexts = Contexts::sharedInstance();
  const MetaContext& meta = contexts.meta();
  if (!meta.hasDailyReward()) return;
  const DailyRewardComponent& reward = meta.dailyReward();
  const int32_t next =
      reward.dayIndex != reward.lastClaimedDayIndex ? reward.lastClaimedDayIndex + 1 : reward.lastClaimedDayIndex;
  // A finished week stays on screen until the day moves on: with days 6 and 6, next is 6 and the
  // week is 0; once dayIndex is 7, next is 7 and week 1 shows days 7 to 13.
  const int32_t week = next / 7;
  if (week != currentWeek_) {
    currentWeek_ = week;
    rewards_.clear();
    for (int32_t day = week * 7; day < week * 7 + 7; ++day)
      rewards_.push_back(std::make_unique<UIListBinder::ListBindingIndexData>(BindingValue(day), day % 7 == 6 ? 1 : 0));
    OnPropertyChanged("Rewards");
  }
  const ConfigContext& config = contexts.config();
  const int32_t interval = config.hasDailyRewardConfig() ? config.dailyRewardConfig().chestDayInterval : 0;
  // The divisions below need a positive interval. Without one the chests and the bar keep their
  // last values, while the week above is already up to date.
  if (interval <= 0) return;
  // A chest claimed on the last day of its own period stays on screen until
  // the day moves on.
  const int32_t shown = reward.lastClaimedChestIndex == (reward.dayIndex + interval) / interval
                            ? reward.lastClaimedChestIndex - 1
                            : reward.lastClaimedChestIndex;
  // With an interval of 7, dayIndex 34 and chest 5 claimed, (34 + 7) / 7 is 5, so shown is 4 and
  // set 0 keeps chests 1 to 5. At dayIndex 35 the quotient is 6, shown is 5 and set 1 brings
  // chests 6 to 10.
  const int32_t set = shown / 5;
  if (set != currentChestSet_) {
    currentChestSet_ = set;
    chests_.clear();
    for (int32_t chest = 5 * set + 1; chest <= 5 * set + 5; ++chest) chests_.push_back(chest);
    OnPropertyChanged("Chests");
  }
  // The bar is measured from the start of the shown set, so set must be settled first. With an
  // interval of 7, dayIndex 37 and set 1, 38 / 7 is about 5.43; less 5 and divided by 5, that is
  // about 0.09.
  chestProgression_ =
      (static_cast<float>(reward.dayIndex + 1) / static_cast<float>(interval) - static_cast<float>(5 * set)) / 5.0f;
  OnPropertyChanged("ChestProgression");
}

void DailyRewardsViewModel::UpdateRemainingTime() {
  const std::string text =
      TimeHelper::FormatTimeChars(DailyRewardExtensions::SecondsToNextUtcDay(ShopExtensions::UtcNow()), true, 2);
  // Announces the text only when it differs, sparing the bindings a refresh when the shown units
  // have not changed.
  if (text == remainingTime_) return;
  remainingTime_ = text;
  OnPropertyChanged("RemainingTime");
}

void DailyRewardsViewModel::UpdateState() {
  const bool unlocked = Contexts::sharedInstance().meta().hasDailyReward();
  isUnlocked_ = unlocked;
  OnPropertyChanged("IsUnlocked");
}

// The lists and the claim hint read the component from the meta context; only the current day
// comes from the arguments, raised by one because the screen counts from 1.
void DailyRewardsViewModel::OnAnyDailyReward(MetaEntity*, int32_t dayIndex, int32_t, DateTime, int32_t) {
  UpdateState();
  UpdateLists();
  currentDay_ = dayIndex + 1;
  OnPropertyChanged("CurrentDay");
  hasReward_ = DailyRewardExtensions::HasUnclaimedDailyReward(Contexts::sharedInstance().meta());
  OnPropertyChanged("HasReward");
}

void DailyRewardsViewModel::Update() {
  if (!GameServices::IsInitialized()) return;
  const DateTime now = ShopExtensions::UtcNow();
  // Compares whole seconds, so repeated updates within the same second stop here and the countdown
  // is formatted at most once per second.
  if (now.ticks / DateTime::kTicksPerSecond == lastDate_.ticks / DateTime::kTicksPerSecond) return;
  lastDate_ = now;
  if (Contexts::sharedInstance().meta().hasDailyReward()) UpdateRemainingTime();
}

void DailyRewardsViewModel::ClaimDayRewards() {
  // Only places the request; ClaimDailyRewardSystem does the granting and clears the flag. Without
  // a daily reward the press does nothing.
  if (MetaEntity* reward = Contexts::sharedInstance().meta().dailyRewardEntity()) reward->isClaimDailyReward(true);
}

void DailyRewardsViewModel::ClaimChestRewards() {
  // ClaimDailyRewardChestSystem answers this one and opens all the chests reached so far, not just
  // the next.
  if (MetaEntity* reward = Contexts::sharedInstance().meta().dailyRewardEntity()) reward->isClaimDailyRewardChest(true);
}

void DailyRewardsViewModel::OpenPopup() { UIViews::Popup::DailyReward.Show(); }
