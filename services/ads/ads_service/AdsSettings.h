#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"
#include "services/ads/ads_service/AdUnits.h"

// Where the banner sits on screen.
enum class BannerType : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

// The advert settings, from "VelkAdsSettings". The unit identifiers and the
// SDK key are read from the asset only and never logged.
class AdsSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "VelkAdsSettings";

  AdUnits maxIOSAdUnits;
  AdUnits maxAndroidAdUnits;
  std::string admobIOSAppId;
  std::string admobAndroidAppId;
  std::string applovinAppId;  // the mediation SDK's key
  bool isAdSimulatorEnabled = false;
  bool canShowBanner = false;
  bool canShowInterstitial = false;
  bool canShowRewarded = false;
  BannerType bannerType = BannerType::BottomCenter;
  float bannerFillDuration = 0;
  float interstitialFillDuration = 0;
  float rewardedVideoFillDuration = 0;

  static std::unique_ptr<AdsSettings> Load() { return LoadSettingsAsset<AdsSettings>(path); }
  static AdsSettings* Instance() { return SettingsInstance<AdsSettings>::Get(); }
  static void ResetInstance() { SettingsInstance<AdsSettings>::Reset(); }

  std::string VisibleName() const override { return "Ads"; }

 protected:
  // Also takes the unit identifiers from the flat keys "max_ios_banner_key",
  // "max_android_rewarded_key" and their siblings (an absent key gives an
  // empty identifier).
  void ReadFields(const Json& object) override;
};
