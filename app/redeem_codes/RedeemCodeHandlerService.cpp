#include "app/redeem_codes/RedeemCodeHandlerService.h"

#include "app/Init.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"

namespace {

constexpr const char* kColor = "6495ED";
using ReceivedHandler = Event<const RedeemCodeDeepLinkData&>::Handler;

// The record for the log, without its code: a code is worth its rewards to
// whoever reads it.
Json ToLogJson(const RedeemCodeDeepLinkData& d) {
  Json j = Json::object();
  j["BundleId"] = d.BundleId;
  j["IsDirect"] = d.IsDirect;
  j["IsDeepLinkDataValid"] = d.IsDeepLinkDataValid;
  j["IsValidated"] = d.IsValidated ? Json(*d.IsValidated) : Json(nullptr);
  j["IsClaimed"] = d.IsClaimed;
  return j;
}

}  // namespace

RedeemCodeHandlerService::RedeemCodeHandlerService(RedeemCodeService* redeemCodes) : redeemCodeService(redeemCodes) {}

void RedeemCodeHandlerService::OnInit() {
  redeemCodeService->OnRedeemCodeReceived.Subscribe(
      ReceivedHandler(this, &RedeemCodeHandlerService::OnRedeemCodeReceived));
  Status = ServiceStatus::INITIALIZED;
}

void RedeemCodeHandlerService::OnDestroy() {
  redeemCodeService->OnRedeemCodeReceived.Unsubscribe(
      ReceivedHandler(this, &RedeemCodeHandlerService::OnRedeemCodeReceived));
  Status = ServiceStatus::DESTROYED;
}

bool RedeemCodeHandlerService::CanValidateRedeemCode() const { return Init::IsInitialized(); }

void RedeemCodeHandlerService::OnRedeemCodeReceived(const RedeemCodeDeepLinkData& data) {
  Dbg::Log("Redeem Code Received: " + ToLogJson(data).dump(), kColor);
  if (data.IsDirect) return;
  if (!CanValidateRedeemCode()) {
    Dbg::Log("Cannot validate redeem code yet.", kColor);
    return;
  }
  Dbg::Log("Validating redeem code...", kColor);
}
