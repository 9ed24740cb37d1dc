#include "services/ads/mediation/MaxMediationAdapter.h"

#include "framework/utils/Dbg.h"
#include "services/ads/ads_service/AdsSettings.h"

MaxMediationAdapter::MaxMediationAdapter(ICorePersistenceService* persistence, IAnalyticsService* analytics,
                                         MonoService* mono)
    : monoService(mono), analyticsService(analytics), corePersistence(persistence), settings(AdsSettings::Load()) {
  // Loaded afresh, not shared: the adapter keeps its own copy of the unit keys.
  if (!settings) Dbg::LogError("Could not find Velk Ads Settings at Resources/VelkAdsSettings");
}

MaxMediationAdapter::~MaxMediationAdapter() = default;

void MaxMediationAdapter::ShowInterstitial(std::function<void()> onCompleted) {
  if (onCompleted) onCompleted();
}

void MaxMediationAdapter::ShowRewardedVideo(std::function<void(bool)> onCompleted) {
  if (onCompleted) onCompleted(false);
}
