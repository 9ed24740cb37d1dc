#pragma once

#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "services/engagement/redeem_codes/RedeemCodeDeepLinkData.h"

class IAnalyticsService;
class ICorePersistenceService;

// Redeem codes that reach the game as deep links, one record per code.
// Deep links arrive once the attribution stand-in exists; until then no
// record is ever added, and the records live in memory only.
class RedeemCodeService final : public AbstractService {
 public:
  RedeemCodeService(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService);

  // Once for each newly stored, complete record of this application.
  Event<const RedeemCodeDeepLinkData&> OnRedeemCodeReceived;

  void OnInit() override;
  void OnDestroy() override;

  // The complete records that are neither claimed nor rejected and whose
  // direct flag equals `isDirect`.
  std::vector<RedeemCodeDeepLinkData> GetNotClaimedNotInvalidRedeemCodeDeepLinkData(bool isDirect) const;
  // A record validated false is never returned as pending again.
  void SetValidationResult(const std::string& code, bool result);
  // Marks the record validated and claimed.
  void ClaimRedeemCode(const std::string& code);

 private:
  RedeemCodeDeepLinkData* Find(const std::string& code);

  ICorePersistenceService* corePersistence;
  IAnalyticsService* analyticsService;
  std::vector<RedeemCodeDeepLinkData> records;
};
