#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "services/engagement/redeem_codes/RedeemCodeDeepLinkData.h"

class AppsflyerAnalyticsAdapter;
class AppsflyerMono;
class IAnalyticsService;
class ICorePersistenceService;

// Redeem codes that reach the game as "redeem_code" deep links, one record
// per code, kept under "redeem_code_deep_link_data_map". A code is taken at
// most once per install.
class RedeemCodeService final : public AbstractService {
 public:
  using LinkParameters = std::map<std::string, std::string>;

  static constexpr const char* DeepLinkKey = "redeem_code";
  static constexpr const char* RedeemCodeReceivedEvent = "redeem_code_received";
  static constexpr const char* RedeemCodeValidatedEvent = "redeem_code_validated";
  static constexpr const char* RedeemCodeClaimedEvent = "redeem_code_claimed";
  static constexpr const char* RedeemCodeDeepLinkDataMapKey = "redeem_code_deep_link_data_map";
  static constexpr const char* RedeemCodeDeepLinkDataMapCorruptKey = "redeem_code_deep_link_data_map.corrupt";
  static constexpr const char* LogColor = "6495ED";

  RedeemCodeService(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService);

  // Once for each newly stored, complete record of this application.
  Event<const RedeemCodeDeepLinkData&> OnRedeemCodeReceived;

  void OnInit() override;
  void OnDestroy() override;

  bool IsRedeemCodeDeepLinkCalledBefore(const std::string& code) const;
  // The complete records that are neither claimed nor rejected and whose
  // direct flag equals `isDirect`, in the map's order.
  std::vector<RedeemCodeDeepLinkData> GetNotClaimedNotInvalidRedeemCodeDeepLinkData(bool isDirect) const;
  // A record validated false is never returned as pending again.
  void SetValidationResult(const std::string& code, bool result);
  // Marks the record validated and claimed.
  void ClaimRedeemCode(const std::string& code);
  void RemoveRedeemCodeDeepLinkData(const std::string& code);

  // The attribution host's link handler.
  void OnDeepLinkReceived(bool isDirect, const std::string& key, const LinkParameters& parameters);

 private:
  RedeemCodeDeepLinkData* Find(const std::string& code);
  void Store(const RedeemCodeDeepLinkData& record);
  void LoadMap();
  void WriteMap();
  void Send(const char* event, const RedeemCodeDeepLinkData& record);

  ICorePersistenceService* corePersistence;
  IAnalyticsService* analyticsService;
  AppsflyerAnalyticsAdapter* appsflyerAnalyticsAdapter = nullptr;
  AppsflyerMono* appsflyerMono = nullptr;
  Event<bool, const std::string&, const LinkParameters&>::Handler deepLinkHandler;
  // Code to record, in arrival order.
  std::vector<std::pair<std::string, RedeemCodeDeepLinkData>> redeemCodeDeepLinkDataMap;
};
