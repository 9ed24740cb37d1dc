#include "services/engagement/redeem_codes/RedeemCodeService.h"

RedeemCodeService::RedeemCodeService(ICorePersistenceService* persistence, IAnalyticsService* analytics)
    : corePersistence(persistence), analyticsService(analytics) {}

void RedeemCodeService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void RedeemCodeService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::vector<RedeemCodeDeepLinkData> RedeemCodeService::GetNotClaimedNotInvalidRedeemCodeDeepLinkData(
    bool isDirect) const {
  std::vector<RedeemCodeDeepLinkData> pending;
  for (const RedeemCodeDeepLinkData& r : records)
    if (r.IsDeepLinkDataValid && !r.IsClaimed && r.IsValidated != false && r.IsDirect == isDirect) pending.push_back(r);
  return pending;
}

RedeemCodeDeepLinkData* RedeemCodeService::Find(const std::string& code) {
  for (RedeemCodeDeepLinkData& r : records)
    if (r.RedeemCode == code) return &r;
  return nullptr;
}

void RedeemCodeService::SetValidationResult(const std::string& code, bool result) {
  if (RedeemCodeDeepLinkData* r = Find(code)) r->IsValidated = result;
}

void RedeemCodeService::ClaimRedeemCode(const std::string& code) {
  if (RedeemCodeDeepLinkData* r = Find(code)) {
    r->IsValidated = true;
    r->IsClaimed = true;
  }
}
