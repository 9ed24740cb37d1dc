/*
 * Turns the queued boost windows and the booster config into values the popup binds to. Initialize
 * registers the view model on a listener entity of its own, so that a change of the boost record
 * or of the boosted spawn time recalculates the values and announces them. Between such changes
 * Update refreshes the countdown at intervals. Destroy takes the listener entity away again.
 */
#include "game/island/growth_speed_booster/GrowthSpeedBoosterViewModel.h"

#include <cmath>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "services/engagement/time/ITimeService.h"

namespace {

// From an index of 3 on, adverts cannot be watched and no boost can be started.
constexpr int32_t kLastTier = 2;
// At 60 frames a second the countdown is refreshed about once a second.
constexpr int kTimeRefreshFrames = 60;

// Null while the game services are not running, which callers have to check.
ITimeService* Time() { return GameServices::IsInitialized() ? GameServices::Time() : nullptr; }

bool AboveLastTier(const MetaContext& meta) {
  return meta.hasBoostedSpawnTime() && meta.boostedSpawnTime().index > kLastTier;
}

}  // namespace

const engine::FieldTable<GrowthSpeedBoosterViewModel>& GrowthSpeedBoosterViewModel::Fields() {
  using T = GrowthSpeedBoosterViewModel;
  // Built on the first call and shared afterwards. The names here must match the ones passed to
  // OnPropertyChanged.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("AdDuration", &T::AdDuration)
                                                 .Property("WatchedAdsCount", &T::WatchedAdsCount)
                                                 .Property("TotalAdsCount", &T::TotalAdsCount)
                                                 .Property("CanWatchAds", &T::CanWatchAds)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("RemainingTimeNormalized", &T::RemainingTimeNormalized)
                                                 .Property("IsActive", &T::IsActive)
                                                 .Property("CanActivate", &T::CanActivate)
                                                 .Method("AddRewardedTime", &T::AddRewardedTime);
  return table;
}

// An advert partly used up still counts whole. With 4 adverts of 600 seconds and 900 seconds left,
// (2400 - 900) / 600 = 2.5 is floored to 2, and 4 - 2 = 2 adverts are queued.
int32_t GrowthSpeedBoosterViewModel::QueuedAds(int32_t maxAdCount, double adBoosterDuration, double remaining) {
  // Keeps the division below from dividing by zero.
  if (adBoosterDuration <= 0) return 0;
  return maxAdCount -
         CheckedCast<int32_t>(std::floor((adBoosterDuration * maxAdCount - remaining) / adBoosterDuration));
}

void GrowthSpeedBoosterViewModel::Initialize(const BindingValue&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A repeated Initialize keeps the listener entity it has, so a change does not call back twice.
  if (!listener_) {
    MetaEntity* listener = meta.CreateEntity();
    listener->AddAnyGrowthSpeedBoosterListener(static_cast<IAnyGrowthSpeedBoosterListener*>(this));
    listener->AddAnyGrowthSpeedBoosterRemovedListener(static_cast<IAnyGrowthSpeedBoosterRemovedListener*>(this));
    listener->AddAnyBoostedSpawnTimeListener(static_cast<IAnyBoostedSpawnTimeListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  if (meta.hasGrowthSpeedBooster()) {
    UpdateStatus();
    UpdateTime();
  }
  UpdateActivation();
  const ConfigContext& config = Contexts::sharedInstance().config();
  adDuration_ = config.hasGrowthSpeedBoosterConfig()
                    ? BoosterOverlay::FormatTimeChars(config.growthSpeedBoosterConfig().adBoosterDuration, false, 4)
                    : std::string();
  OnPropertyChanged("AdDuration");
}

void GrowthSpeedBoosterViewModel::Destroy() {
  // The entity holds pointers to this object, so it has to go before the view model does.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

// Without a time service the result is 0 and `active` is false.
double GrowthSpeedBoosterViewModel::Remaining(bool& active) const {
  double remaining = 0;
  ITimeService* time = Time();
  active = time != nullptr && GrowthSpeedBoosterExtensions::IsGrowthSpeedBoosterActive(
                                  Contexts::sharedInstance().meta(), time->UtcNow(), remaining);
  return remaining;
}

void GrowthSpeedBoosterViewModel::UpdateStatus() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // Above the last tier the advert counts keep their last values.
  if (AboveLastTier(meta)) {
    canWatchAds_ = false;
    isActive_ = false;
  } else {
    const ConfigContext& config = Contexts::sharedInstance().config();
    if (!config.hasGrowthSpeedBoosterConfig()) return;
    const GrowthSpeedBoosterConfigComponent& c = config.growthSpeedBoosterConfig();
    // Needed only as an argument: the count of adverts rests on the seconds left, not on this
    // flag.
    bool active = false;
    watchedAds_ = QueuedAds(c.maxAdCount, c.adBoosterDuration, Remaining(active));
    totalAds_ = c.maxAdCount;
    canWatchAds_ = watchedAds_ < totalAds_;
  }
  for (const char* name : {"WatchedAdsCount", "TotalAdsCount", "CanWatchAds", "IsActive"}) OnPropertyChanged(name);
}

void GrowthSpeedBoosterViewModel::UpdateTime() {
  if (!Contexts::sharedInstance().meta().hasGrowthSpeedBooster()) return;
  bool active = false;
  const double remaining = Remaining(active);
  // When nothing is left, the text and the fraction keep their last values.
  if (remaining > 0) {
    const ConfigContext& config = Contexts::sharedInstance().config();
    remainingTime_ = BoosterOverlay::FormatTimeChars(remaining, false, 4);
    if (config.hasGrowthSpeedBoosterConfig()) {
      const GrowthSpeedBoosterConfigComponent& c = config.growthSpeedBoosterConfig();
      // The full bar is the time of all allowed adverts: with 4 adverts of 600 seconds, 900
      // seconds left give 900 / 2400 = 0.375.
      const double whole = c.adBoosterDuration * c.maxAdCount;
      remainingNormalized_ = whole > 0 ? static_cast<float>(remaining / whole) : 0;
    }
    OnPropertyChanged("RemainingTime");
    OnPropertyChanged("RemainingTimeNormalized");
  }
  // Announced only when it flips, as this runs again and again during a countdown.
  if (isActive_ != (remaining > 0)) {
    isActive_ = remaining > 0;
    OnPropertyChanged("IsActive");
  }
}

void GrowthSpeedBoosterViewModel::UpdateActivation() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  bool active = false;
  // Called for the flag alone; the seconds are not used.
  Remaining(active);
  canActivate_ = meta.hasGrowthSpeedBooster() && !active && !AboveLastTier(meta);
  OnPropertyChanged("CanActivate");
}

// Changes only the record. The bound values follow through the listener callbacks. Without the
// config or a time service nothing is added.
void GrowthSpeedBoosterViewModel::AddRewardedTime() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  ITimeService* time = Time();
  if (!config.hasGrowthSpeedBoosterConfig() || time == nullptr) return;
  GrowthSpeedBoosterExtensions::AddGrowthSpeedBooster(Contexts::sharedInstance().meta(), time->UtcNow(),
                                                      config.growthSpeedBoosterConfig().adBoosterDuration);
}

void GrowthSpeedBoosterViewModel::OnAnyGrowthSpeedBooster(MetaEntity*,
                                                          const std::vector<std::pair<DateTime, DateTime>>&) {
  UpdateStatus();
  UpdateTime();
  UpdateActivation();
}

void GrowthSpeedBoosterViewModel::OnAnyGrowthSpeedBoosterRemoved(MetaEntity*) {
  UpdateStatus();
  UpdateTime();
  UpdateActivation();
}

void GrowthSpeedBoosterViewModel::OnAnyBoostedSpawnTime(MetaEntity*, int32_t) {
  UpdateStatus();
  UpdateActivation();
}

void GrowthSpeedBoosterViewModel::Update() {
  if (engine::GetTime().frameCount % kTimeRefreshFrames == 0) UpdateTime();
}
