#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/Signal.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace http {
class HttpClient;
}

namespace ads {

class AdOverlay;
class SdkHost;

// What a load or a show can fail with, besides the network's own codes
// (204: no fill; 401: a key the network does not know).
namespace ErrorCode {
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;        // shown before a load completed
constexpr int kNetworkError = -1000;  // the network did not answer
constexpr int kBadReply = -1001;      // an answer that does not read
constexpr int kNotInitialized = -1002;
}  // namespace ErrorCode

// Where a banner sits, in the order of the game's own banner places.
enum class BannerPosition : int32_t {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

struct SdkConfiguration {
  std::string countryCode;  // empty: not known
};

struct Reward {
  std::string label;
  int amount = 0;
};

// What an impression paid.
struct ImpressionInfo {
  double revenue = 0;
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;  // "BANNER", "MREC", "INTER" or "REWARDED"
  std::string networkPlacement;
};

struct MediationSettings {
  // The ad network's address (http://127.0.0.1:port); empty: none, so the
  // SDK starts but every load fails with kNetworkError.
  std::string url;
  double timeoutSeconds = 10;
};

// The mediation SDK: it starts, loads adverts from the ad network and shows
// them full screen above every canvas. Call it on the main thread only;
// every callback comes on a later main-thread turn, from the frame loop of
// the engine it was made in. The SDK key and the unit ids are never logged.
class MediationClient {
 public:
  // How the SDK names itself in revenue records, and its id among the
  // mediation networks an attribution SDK knows.
  static constexpr const char* kPlatformName = "Isles Mediation";
  static constexpr const char* kMediationNetworkId = "isles_mediation";

  explicit MediationClient(MediationSettings settings);
  ~MediationClient();
  MediationClient(const MediationClient&) = delete;
  MediationClient& operator=(const MediationClient&) = delete;

  void SetSdkKey(std::string key);
  void SetUserId(std::string userId);
  // Starts the SDK: SdkInitialized comes on the next frame, without asking
  // the network (a load that cannot reach it fails).
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  // Sent with every load and impression.
  void SetHasUserConsent(bool consent);
  void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
  bool HasUserConsent() const { return consent_; }
  bool IsUserConsentSet() const { return consentSet_; }

  // Banners load when created; a shown banner pays an impression.
  void CreateBanner(const std::string& unit, BannerPosition position);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void DestroyBanner(const std::string& unit);
  // Medium rectangles: the same, in their own format.
  void CreateMrec(const std::string& unit, BannerPosition position);
  void ShowMrec(const std::string& unit);
  void HideMrec(const std::string& unit);
  void DestroyMrec(const std::string& unit);

  void LoadInterstitial(const std::string& unit);
  void ShowInterstitial(const std::string& unit, const std::string& placement = {}, const std::string& customData = {});
  void LoadRewarded(const std::string& unit);
  void ShowRewarded(const std::string& unit, const std::string& placement = {}, const std::string& customData = {});
  bool IsRewardedReady(const std::string& unit) const;
  bool IsInterstitialReady(const std::string& unit) const;

  // The advert on screen, null when none: its close and skip controls and
  // the creative itself can be tapped, or pressed here.
  AdOverlay* showing() const;
  // Whether a banner or medium rectangle of the unit is drawn.
  bool IsViewShown(const std::string& unit) const;

  Signal<const SdkConfiguration&> SdkInitialized;
  Signal<const std::string&> BannerLoaded;
  Signal<const std::string&, int> BannerLoadFailed;
  Signal<const std::string&> BannerClicked;
  Signal<const std::string&> InterstitialLoaded;
  Signal<const std::string&, int> InterstitialLoadFailed;
  Signal<const std::string&> InterstitialHidden;
  Signal<const std::string&> InterstitialDisplayed;
  Signal<const std::string&> InterstitialClicked;
  Signal<const std::string&, int> InterstitialFailedToDisplay;
  Signal<const std::string&> RewardedLoaded;
  Signal<const std::string&, int> RewardedLoadFailed;
  Signal<const std::string&> RewardedDisplayed;
  Signal<const std::string&> RewardedClicked;
  Signal<const std::string&, int> RewardedFailedToDisplay;
  Signal<const std::string&, const Reward&> RewardedReceivedReward;
  Signal<const std::string&> RewardedHidden;
  Signal<const std::string&, const ImpressionInfo&> InterstitialRevenuePaid;
  Signal<const std::string&, const ImpressionInfo&> RewardedRevenuePaid;
  Signal<const std::string&, const ImpressionInfo&> BannerRevenuePaid;
  Signal<const std::string&, const ImpressionInfo&> MrecRevenuePaid;

  // Run by the SDK's own scene object once a frame; public for it only.
  void Pump(float unscaledDelta);

 private:
  struct Creative {
    std::string id;
    std::string network;
    std::string label;
    std::string placement;
    double duration = 0;
    Reward reward;
  };
  struct Unit {
    std::string format;
    bool loading = false;
    std::optional<Creative> loaded;
    BannerPosition position = BannerPosition::BottomCenter;
    bool shown = false;
    engine::Ref<engine::GameObject> view;
  };
  struct Shared;
  using Done = std::function<void(int code, const std::string& body)>;
  // One piece of work for the main thread: `run`, or else `done` with the
  // network's answer.
  struct Action {
    std::function<void()> run;
    Done done;
    int status = 0;
    std::string text;
  };

  void EnsureHost();
  void Post(std::function<void()> action);
  void Call(const std::string& path, std::string_view body, Done done);
  // The unit's name in room that lives as long as the client, so a callback
  // holds it by pointer and fits its callable's own room.
  const std::string& Named(const std::string& unit);
  void Load(const std::string& unit, const std::string& format);
  void OnLoaded(const std::string& unit, int code, const std::string& body);
  void ShowFullScreen(const std::string& unit, const std::string& format);
  void Impression(const std::string& unit, const std::string& format, const Creative& creative,
                  std::function<void(bool shown, int code, const ImpressionInfo& info)> done);
  void CreateView(const std::string& unit, const std::string& format, BannerPosition position);
  void ShowView(const std::string& unit);
  void DrawView(const std::string& unit);
  void HideView(const std::string& unit);
  void DestroyView(const std::string& unit);
  void OverlayClosed(const std::string& unit, const std::string& format, bool watched);
  void RaiseLoadFailed(const std::string& unit, const std::string& format, int code);

  MediationSettings settings_;
  std::string key_;
  std::string userId_;
  bool initialized_ = false;
  bool starting_ = false;
  bool consent_ = false;
  bool consentSet_ = false;
  bool ageRestricted_ = false;
  std::map<std::string, Unit> units_;
  std::set<std::string> names_;  // every unit ever named; never erased
  std::string requestBody_;      // the last load's body, its room kept
  std::vector<Action> pumping_;  // the actions of the running Pump, room kept
  std::unique_ptr<http::HttpClient> http_;
  std::shared_ptr<Shared> shared_;
  engine::Ref<engine::GameObject> hostObject_;
  engine::Ref<AdOverlay> overlay_;
};

}  // namespace ads
