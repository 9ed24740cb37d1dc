/*
 * Fills the advert settings from a JSON object: plain fields by name, the banner position after a
 * range check, and the unit identifiers from flat keys into one group per platform.
 */
#include "services/ads/ads_service/AdsSettings.h"

#include "framework/utils/Json.h"

namespace {

// A value of another type also gives empty text; asking a JSON number for a string would throw.
std::string TextOr(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void AdsSettings::ReadFields(const Json& object) {
  Read(object, "admobIOSAppId", admobIOSAppId);
  Read(object, "admobAndroidAppId", admobAndroidAppId);
  Read(object, "applovinAppId", applovinAppId);
  Read(object, "isAdSimulatorEnabled", isAdSimulatorEnabled);
  Read(object, "canShowBanner", canShowBanner);
  Read(object, "canShowInterstitial", canShowInterstitial);
  Read(object, "canShowRewarded", canShowRewarded);
  // Goes through an integer so that the range can be checked before the cast. With the default of
  // 7, a file value of 9 or -1 is ignored and the banner stays at BottomCenter.
  int32_t banner = static_cast<int32_t>(bannerType);
  Read(object, "bannerType", banner);
  if (banner >= 0 && banner <= static_cast<int32_t>(BannerType::BottomRight))
    bannerType = static_cast<BannerType>(banner);
  Read(object, "bannerFillDuration", bannerFillDuration);
  Read(object, "interstitialFillDuration", interstitialFillDuration);
  Read(object, "rewardedVideoFillDuration", rewardedVideoFillDuration);

  maxIOSAdUnits.BannerAdUnit = TextOr(object, "max_ios_banner_key");
  maxIOSAdUnits.InterstitialAdUnit = TextOr(object, "max_ios_interstitial_key");
  maxIOSAdUnits.RewardedVideoAdUnit = TextOr(object, "max_ios_rewarded_key");
  // Filled by position: the order has to stay banner, interstitial, rewarded.
  maxAndroidAdUnits = AdUnits{TextOr(object, "max_android_banner_key"), TextOr(object, "max_android_interstitial_key"),
                              TextOr(object, "max_android_rewarded_key")};
}
