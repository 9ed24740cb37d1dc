/*
 * Mirrors the running season pass into bindable values. Initialize takes the entity, registers
 * four listeners on it and fills each value once; after that, each listener recomputes the values
 * its component affects, and Update refreshes the remaining time once per second. The entity is
 * held through a handle and may be destroyed when the season ends, so each update asks the handle
 * again. Destroy takes the listeners off and may be called repeatedly.
 */
#include "game/shop/season_pass/SeasonPassViewModel.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/season_pass/SeasonPassExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "ui/utils/TimeHelper.h"

const engine::FieldTable<SeasonPassViewModel>& SeasonPassViewModel::Fields() {
  using T = SeasonPassViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("CurrentProgression", &T::CurrentProgression)
                                                 .Property("MaxProgression", &T::MaxProgression)
                                                 .Property("BonusActive", &T::BonusActive)
                                                 .Property("BonusCount", &T::BonusCount)
                                                 .Property("BonusMaxCount", &T::BonusMaxCount)
                                                 .Property("CompletedBonus", &T::CompletedBonus)
                                                 .Property("CanClaimBonus", &T::CanClaimBonus)
                                                 .Property("HasReward", &T::HasReward)
                                                 .Method("ClaimBonus", &T::ClaimBonus);
  return table;
}

// The pass holds plain pointers to this object, so they must be gone before it is.
SeasonPassViewModel::~SeasonPassViewModel() { Destroy(); }

void SeasonPassViewModel::Initialize(const BindingValue&) {
  // Lets Initialize run again without registering the listeners twice, and drops a pass from an
  // earlier season.
  Destroy();
  MetaEntity* pass = Contexts::sharedInstance().meta().seasonPassEntity();
  if (pass == nullptr) return;
  seasonPass_ = entities::EntityHandle<MetaEntity>(pass);
  pass->AddOrderFundListener(static_cast<IOrderFundListener*>(this));
  pass->AddLevelListener(static_cast<ILevelListener*>(this));
  pass->AddAnySeasonPassListener(static_cast<IAnySeasonPassListener*>(this));
  pass->AddFundListener(static_cast<IFundListener*>(this));
  UpdateProgression();
  // Has to come before UpdateBonus, which compares the earned bonuses with the maximum set here.
  // With the maximum still 0, any count would look complete.
  UpdateMaximum();
  UpdateBonus();
  UpdateStatus();
  lastDate_ = ShopExtensions::UtcNow();
  UpdateTime();
}

void SeasonPassViewModel::Destroy() {
  // Null once the pass has been destroyed, and its listeners went with it. Each component is
  // checked before removal, since it may be missing on a pass that still lives.
  if (MetaEntity* pass = seasonPass_.Get()) {
    if (pass->hasOrderFundListener()) pass->RemoveOrderFundListener(static_cast<IOrderFundListener*>(this));
    if (pass->hasLevelListener()) pass->RemoveLevelListener(static_cast<ILevelListener*>(this));
    if (pass->hasAnySeasonPassListener()) pass->RemoveAnySeasonPassListener(static_cast<IAnySeasonPassListener*>(this));
    if (pass->hasFundListener()) pass->RemoveFundListener(static_cast<IFundListener*>(this));
  }
  seasonPass_.Reset();
}

void SeasonPassViewModel::Update() {
  const MetaEntity* pass = seasonPass_.Get();
  if (pass == nullptr || !pass->hasSeasonPass() || !GameServices::IsInitialized()) return;
  const DateTime now = ShopExtensions::UtcNow();
  // Integer division compares whole seconds: 10.2 and 10.9 are the same second and change nothing,
  // while 11.0 formats the text anew.
  if (now.ticks / DateTime::kTicksPerSecond == lastDate_.ticks / DateTime::kTicksPerSecond) return;
  lastDate_ = now;
  UpdateTime();
}

// Nothing is refreshed here; storing the claimed count replaces the component, and OnAnySeasonPass
// brings the new values back.
void SeasonPassViewModel::ClaimBonus() { SeasonPassExtensions::ClaimBonus(Contexts::sharedInstance().meta()); }

void SeasonPassViewModel::OnAnySeasonPass(MetaEntity* entity, DateTime, int32_t, int32_t) {
  // This listener hears of a season pass on any entity, so others are filtered out.
  if (entity != seasonPass_.Get()) return;
  UpdateBonus();
  UpdateStatus();
}

// A newly unlocked stage can switch the bonuses on, and a claimed or unlocked cell can change
// whether a reward waits.
void SeasonPassViewModel::OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&,
                                 const std::vector<int32_t>&) {
  UpdateMaximum();
  UpdateStatus();
}

void SeasonPassViewModel::UpdateProgression() {
  const MetaEntity* pass = seasonPass_.Get();
  currentProgression_ = pass != nullptr && pass->hasOrderFund() ? pass->orderFund().currentOrderCount : 0;
  OnPropertyChanged("CurrentProgression");
}

// Chooses what the bar is measured against. At level 4 with 30 orders required for level 5, the
// maximum is 30 and bonuses are off. If level 5 has no entry, the maximum becomes the bonus
// requirement. A pass without a level counts as level 0, so level 1 is looked up. Without a season
// config the values stay as they were.
void SeasonPassViewModel::UpdateMaximum() {
  const MetaEntity* pass = seasonPass_.Get();
  const ConfigEntity* config = pass != nullptr ? FundExtensions::FundConfig(*pass) : nullptr;
  if (config == nullptr || !config->hasSeasonPassConfig()) return;
  const int32_t level = pass->hasLevel() ? pass->level().value : 0;
  const int32_t* next = nullptr;
  if (config->hasOrderFundConfig()) {
    const auto& requirements = config->orderFundConfig().requirements;
    if (auto it = requirements.find(level + 1); it != requirements.end()) next = &it->second;
  }
  if (next != nullptr) {
    maxProgression_ = *next;
    bonusActive_ = false;
  } else {
    // Past the last level the orders count toward bonuses, once stage 1 is bought.
    maxProgression_ = config->seasonPassConfig().bonusRequirement;
    const auto& stages = pass->fund().unlockedStages;
    bonusActive_ = std::find(stages.begin(), stages.end(), 1) != stages.end();
  }
  bonusMaxCount_ = config->seasonPassConfig().maxBonus;
  OnPropertyChanged("MaxProgression");
  OnPropertyChanged("BonusActive");
  OnPropertyChanged("BonusMaxCount");
}

void SeasonPassViewModel::UpdateBonus() {
  const MetaEntity* pass = seasonPass_.Get();
  if (pass == nullptr || !pass->hasSeasonPass()) return;
  bonusCount_ = pass->seasonPass().bonusCount;
  // With 3 earned and 1 claimed there is something to claim; with a maximum of 3 the bonuses are
  // also complete, so both flags can be true together.
  canClaimBonus_ = pass->seasonPass().claimedBonusCount < bonusCount_;
  completedBonus_ = bonusCount_ >= bonusMaxCount_;
  OnPropertyChanged("BonusCount");
  OnPropertyChanged("CanClaimBonus");
  OnPropertyChanged("CompletedBonus");
}

void SeasonPassViewModel::UpdateStatus() {
  // The call takes a stage and a level, but just its yes or no is kept.
  int32_t stage = 0;
  int32_t level = 0;
  const MetaEntity* pass = seasonPass_.Get();
  hasReward_ = pass != nullptr && pass->hasFund() && FundExtensions::HasUnclaimedReward(*pass, stage, level);
  OnPropertyChanged("HasReward");
}

void SeasonPassViewModel::UpdateTime() {
  const MetaEntity* pass = seasonPass_.Get();
  if (pass == nullptr || !pass->hasSeasonPass()) return;
  // The pass outlives its end until the status system's next check, so the time is held at zero
  // instead of turning negative.
  const double seconds = std::max(0.0, pass->seasonPass().endDate.SecondsSince(ShopExtensions::UtcNow()));
  remainingTime_ = TimeHelper::FormatTimeChars(seconds, true, 2);
  OnPropertyChanged("RemainingTime");
}
