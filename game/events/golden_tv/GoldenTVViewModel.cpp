/*
 * Turns the golden TV's state and configuration into display values for the bound view. Initialize
 * registers a listener entity and fills everything once; afterwards a changed count or timer calls
 * the matching refresh, which updates the fields first and then announces them by property name.
 * Destroy removes the listener entity, which holds raw pointers to this object and so must not
 * outlive it.
 */
#include "game/events/golden_tv/GoldenTVViewModel.h"

#include "ecs/Contexts.h"
#include "game/events/golden_tv/GoldenTVExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"

namespace {

// Null when there is no golden TV configuration. The pointer refers to the component inside the
// context and is fetched again for each use rather than kept.
const GoldenTVConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasGoldenTVConfig() ? &config.goldenTVConfig() : nullptr;
}

double PerVideo() {
  const GoldenTVConfigComponent* config = Config();
  return config != nullptr ? static_cast<double>(config->extraGoldPercentagePerVideo) : 0;
}

}  // namespace

const engine::FieldTable<GoldenTVViewModel>& GoldenTVViewModel::Fields() {
  using T = GoldenTVViewModel;
  // Built once, on the first call, and shared by all instances. The names here must match the
  // strings given to OnPropertyChanged.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsUnlocked", &T::IsUnlocked)
          .Property("IsActive", &T::IsActive)
          .Property<const std::string&>("Duration", &T::Duration)
          .Property<const std::string&>("PercentagePerVideo", &T::PercentagePerVideo)
          .Property<const std::string&>("RemainingTime", &T::RemainingTime)
          .Property("WatchedAmount", &T::WatchedAmount)
          .Property("WatchedAmountNormalized", &T::WatchedAmountNormalized)
          .Property<const std::string&>("CurrentPercentage", &T::CurrentPercentage)
          .Property<const std::string&>("MaxPercentage", &T::MaxPercentage)
          .Property("HasIncreasedMax", &T::HasIncreasedMax)
          .Property<const std::string&>("IncreasedMax", &T::IncreasedMax)
          .Property<const std::vector<int32_t>&>("Stages", &T::Stages)
          .Method("OpenPopup", &T::OpenPopup);
  return table;
}

std::string GoldenTVViewModel::Percent(double fraction) {
  // The fraction is scaled first, so 0.15 becomes 15 and is shown as "15%", with at most two
  // decimals.
  return NumberExtensions::FormatNumber(fraction * 100, "0.##") + "%";
}

void GoldenTVViewModel::Initialize(const BindingValue&) {
  // Initialize may run again on the same object; the guard keeps it from registering a second
  // listener entity, which would double every refresh.
  if (!listener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyGoldenTVListener(static_cast<IAnyGoldenTVListener*>(this));
    listener->AddAnyGoldenTVTimerListener(static_cast<IAnyGoldenTVTimerListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // Both refreshes show the present state at once instead of waiting for the next change. The
  // texts below depend on the configuration alone, so they are set here and not in the refreshes.
  RefreshWatches();
  RefreshTime();
  if (const GoldenTVConfigComponent* config = Config()) {
    increasedMax_ = Percent(PerVideo() * config->maxRewardedAmountWithPurchase);
    duration_ = BoosterOverlay::FormatTimeChars(static_cast<double>(config->duration), false, 4);
    percentagePerVideo_ = Percent(PerVideo());
    for (const char* name : {"IncreasedMax", "Duration", "PercentagePerVideo"}) OnPropertyChanged(name);
  }
}

void GoldenTVViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  // Clearing the handle lets a later Initialize register again.
  listener_.Reset();
}

void GoldenTVViewModel::OpenPopup() { UIViews::Popup::GoldenTv.Show(); }

void GoldenTVViewModel::RefreshWatches() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Before the unlock only these three properties are reset and announced; the others keep their
  // last values.
  if (!meta.hasGoldenTV()) {
    isUnlocked_ = false;
    isActive_ = false;
    currentPercentage_ = "0%";
    for (const char* name : {"IsUnlocked", "IsActive", "CurrentPercentage"}) OnPropertyChanged(name);
    return;
  }
  const GoldenTVComponent& tv = meta.goldenTV();
  const int32_t max = GoldenTVExtensions::GetGoldenTVMaxAmount(meta);
  watchedAmount_ = tv.watchedAmount;
  // The maximum is 0 without a configuration, so the division is guarded. With 3 of 5 videos
  // watched the result is 0.6.
  watchedAmountNormalized_ = max > 0 ? static_cast<float>(watchedAmount_) / static_cast<float>(max) : 0.f;
  isUnlocked_ = true;
  isActive_ = watchedAmount_ > 0;
  currentPercentage_ = Percent(PerVideo() * watchedAmount_);
  maxPercentage_ = Percent(PerVideo() * max);
  stages_.clear();
  // Gives one entry fewer than the maximum: a maximum of 5 yields 0, 1, 2 and 3, and a maximum of
  // 1 or 0 leaves the list empty.
  for (int32_t stage = 0; stage <= max - 2; ++stage) stages_.push_back(stage);
  hasIncreasedMax_ = tv.purchasedMaxAmount;
  for (const char* name : {"WatchedAmount", "WatchedAmountNormalized", "IsUnlocked", "IsActive", "CurrentPercentage",
                           "MaxPercentage", "Stages", "HasIncreasedMax"})
    OnPropertyChanged(name);
}

void GoldenTVViewModel::RefreshTime() {
  MetaEntity* tv = Contexts::sharedInstance().meta().goldenTVEntity();
  if (tv == nullptr || !tv->hasGoldenTVTimer()) return;
  remainingTime_ = BoosterOverlay::FormatTimeChars(tv->goldenTVTimer().remainingTime, false, 2);
  OnPropertyChanged("RemainingTime");
}

void GoldenTVViewModel::OnAnyGoldenTV(MetaEntity*, int32_t, bool) { RefreshWatches(); }

void GoldenTVViewModel::OnAnyGoldenTVTimer(MetaEntity*, double) { RefreshTime(); }
