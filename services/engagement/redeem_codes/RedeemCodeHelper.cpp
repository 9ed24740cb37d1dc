/*
 * Runs the redeem-code service from the developer console. Every command first fetches the running
 * service and stops if there is none, then calls the same public methods that real links use or
 * that manage their records.
 */
#include "services/engagement/redeem_codes/RedeemCodeHelper.h"

#include "framework/services/AppServices.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"
#include "ui/utils/ConsoleLog.h"

namespace {

RedeemCodeService* Service() {
  RedeemCodeService* service = AppServices::RedeemCode();
  if (service == nullptr) ConsoleLog::WriteError("The redeem-code service is not running");
  return service;
}

}  // namespace

void RedeemCodeHelper::RedeemCodeDeepLinkCallConsoleTest(bool isDirect, std::string redeemCode) {
  RedeemCodeService* service = Service();
  if (service == nullptr) return;
  // The link carries this application's own identifier, so it passes the service's bundle check. A
  // code that already has a record is still ignored.
  const RedeemCodeService::LinkParameters link{
      {"deep_link_sub1", engine::Engine::Current().application().identifier},
      {"deep_link_sub2", std::move(redeemCode)},
  };
  service->OnDeepLinkReceived(isDirect, RedeemCodeService::DeepLinkKey, link);
}

void RedeemCodeHelper::DeleteRedeemCodeClaimConsoleTest(std::string redeemCode) {
  RedeemCodeService* service = Service();
  if (service == nullptr) return;
  // Without its record the code counts as new, so the same link can be tried again.
  service->RemoveRedeemCodeDeepLinkData(redeemCode);
  const char* done = "Redeem Code Claim Deleted Successfully.";
  ConsoleLog::Write(done);
  Dbg::LogAsync(done);
}

void RedeemCodeHelper::IsRedeemCodeDeepLinkCalledBeforeConsoleTest(std::string redeemCode) {
  RedeemCodeService* service = Service();
  if (service == nullptr) return;
  // True for any record, also a refused or claimed one.
  const bool calledBefore = service->IsRedeemCodeDeepLinkCalledBefore(redeemCode);
  ConsoleLog::Write(calledBefore ? "True" : "False");
  Dbg::Log(calledBefore);
}
