#pragma once

#include <cstdint>
#include <string>

#include "generated/MetaEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ITimeService;

// The growth booster's controls in the boosted spawn time popup: adverts
// queued and allowed, time left, and whether a boost can start.
class GrowthSpeedBoosterViewModel final : public ViewModelBase,
                                          public IAnyGrowthSpeedBoosterListener,
                                          public IAnyGrowthSpeedBoosterRemovedListener,
                                          public IAnyBoostedSpawnTimeListener {
  ENGINE_REFLECT(GrowthSpeedBoosterViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& AdDuration() const { return adDuration_; }
  int32_t WatchedAdsCount() const { return watchedAds_; }
  int32_t TotalAdsCount() const { return totalAds_; }
  bool CanWatchAds() const { return canWatchAds_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  float RemainingTimeNormalized() const { return remainingNormalized_; }
  bool IsActive() const { return isActive_; }
  bool CanActivate() const { return canActivate_; }

  // One advert's worth of boost; the advert button's watched event calls it.
  void AddRewardedTime();

  // The adverts' worth of boost still queued.
  static int32_t QueuedAds(int32_t maxAdCount, double adBoosterDuration, double remaining);

  void OnAnyGrowthSpeedBooster(MetaEntity*, const std::vector<std::pair<DateTime, DateTime>>&) override;
  void OnAnyGrowthSpeedBoosterRemoved(MetaEntity*) override;
  void OnAnyBoostedSpawnTime(MetaEntity*, int32_t) override;

 protected:
  void Update() override;

 private:
  double Remaining(bool& active) const;
  void UpdateStatus();
  void UpdateTime();
  void UpdateActivation();

  entities::EntityHandle<MetaEntity> listener_;
  std::string adDuration_, remainingTime_;
  int32_t watchedAds_ = 0, totalAds_ = 0;
  bool canWatchAds_ = false, isActive_ = false, canActivate_ = false;
  float remainingNormalized_ = 0;
};
