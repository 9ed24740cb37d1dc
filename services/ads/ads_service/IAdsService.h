#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "framework/services/IService.h"

class AdsSettings;
class IMediationAdapter;

// Adverts: banner, interstitials and rewarded videos over a mediation
// adapter. A show always calls back once, whether or not an advert ran.
class IAdsService : public virtual IService {
 public:
  virtual IMediationAdapter* GetMediation() = 0;
  // Never assigned: null.
  virtual AdsSettings* GetSettings() = 0;
  virtual void RemoveAds(bool val) = 0;
  virtual bool IsAdsRemoved() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial(std::function<void()> onCompleted, const std::string& tag) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  // The callback receives true when the reward was earned.
  virtual void ShowRewardedVideo(std::function<void(bool)> onCompleted, const std::string& tag) = 0;
  // The revenue records: advert number (from 1) to revenue for the first
  // adverts, and the latest revenues, oldest first.
  virtual const std::map<std::string, double>& GetFirstInterstitialAdRevenuePaidInfo() = 0;
  virtual const std::deque<double>& GetLastInterstitialAdRevenuePaidInfo() = 0;
  virtual const std::map<std::string, double>& GetFirstRewardedAdRevenuePaidInfo() = 0;
  virtual const std::deque<double>& GetLastRewardedAdRevenuePaidInfo() = 0;
};
