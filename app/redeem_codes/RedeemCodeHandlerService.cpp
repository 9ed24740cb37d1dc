/*
 * Turns a received redeem code into rewards and a popup that shows them. OnRedeemCodeReceived
 * looks the code up in the configuration, runs its reward functions on one shared record, claims
 * the code and passes the collected rewards to ShowRewards. Completed tutorial orders send the
 * pending codes down the same path again, and closing the popup brings up the next rewards from a
 * first-in, first-out queue.
 */
#include "app/redeem_codes/RedeemCodeHandlerService.h"

#include "app/Init.h"
#include "core/rewards/RewardHelper.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/ConfigContext.h"
#include "generated/core/common/common.ecs.h"
#include "screens/popups/RedeemCodeRewardsPopupProperties.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kColor = "6495ED";
using ReceivedHandler = Event<const RedeemCodeDeepLinkData&>::Handler;
using OrderHandler = TutorialEventDispatcher::EventDispatchAction;
// Used both to ask whether the popup is open and to recognise its close event, so the two checks
// must keep the same id.
constexpr const char* kPopupId = "redeem_code_rewards_popup";

// The record for the log, without its code: a code is worth its rewards to
// whoever reads it.
Json ToLogJson(const RedeemCodeDeepLinkData& d) {
  Json j = Json::object();
  j["BundleId"] = d.BundleId;
  j["IsDirect"] = d.IsDirect;
  j["IsDeepLinkDataValid"] = d.IsDeepLinkDataValid;
  // Has three states: null in the log means that no validation result exists yet.
  j["IsValidated"] = d.IsValidated ? Json(*d.IsValidated) : Json(nullptr);
  j["IsClaimed"] = d.IsClaimed;
  return j;
}

}  // namespace

RedeemCodeHandlerService::RedeemCodeHandlerService(RedeemCodeService* redeemCodes) : redeemCodeService(redeemCodes) {}

void RedeemCodeHandlerService::OnInit() {
  redeemCodeService->OnRedeemCodeReceived.Subscribe(
      ReceivedHandler(this, &RedeemCodeHandlerService::OnRedeemCodeReceived));
  TutorialEvents::CompletedOrder.AddListener(
      OrderHandler(this, &RedeemCodeHandlerService::ClaimRedeemCodesBeforeSubscribingTheEvent));
  UIPopupLayer::OnPopupClose.Subscribe(PopupEvent::Handler(this, &RedeemCodeHandlerService::OnPopupClosed));
  Status = ServiceStatus::INITIALIZED;
}

void RedeemCodeHandlerService::OnDestroy() {
  // Removal relies on the same object-and-method pairs that OnInit subscribed.
  redeemCodeService->OnRedeemCodeReceived.Unsubscribe(
      ReceivedHandler(this, &RedeemCodeHandlerService::OnRedeemCodeReceived));
  TutorialEvents::CompletedOrder.RemoveListener(
      OrderHandler(this, &RedeemCodeHandlerService::ClaimRedeemCodesBeforeSubscribingTheEvent));
  UIPopupLayer::OnPopupClose.Unsubscribe(PopupEvent::Handler(this, &RedeemCodeHandlerService::OnPopupClosed));
  // Rewards still waiting for their popup are dropped and will not be shown.
  waitingRewards_.clear();
  Status = ServiceStatus::DESTROYED;
}

bool RedeemCodeHandlerService::CanValidateRedeemCode() const { return Init::IsInitialized(); }

void RedeemCodeHandlerService::OnRedeemCodeReceived(const RedeemCodeDeepLinkData& data) {
  Dbg::Log("Redeem Code Received: " + ToLogJson(data).dump(), kColor);
  // Direct codes are logged but not processed by this handler.
  if (data.IsDirect) return;
  if (!CanValidateRedeemCode()) {
    Dbg::Log("Cannot validate redeem code yet.", kColor);
    // Leaves the code neither claimed nor marked invalid, so a later completed order can pick it
    // up again.
    return;
  }
  Dbg::Log("Validating redeem code...", kColor);
  const ConfigContext& config = Contexts::sharedInstance().config();
  // Points into the configuration instead of copying the list; null stands for an unknown code.
  const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>* functions = nullptr;
  if (config.hasRedeemCodeConfig()) {
    // Codes compare exactly.
    const auto& pool = config.redeemCodeConfig().redeemCodeRewardPoolDict;
    if (const auto found = pool.find(data.RedeemCode); found != pool.end()) functions = &found->second;
  }
  if (functions == nullptr) {
    Dbg::Log("Invalid redeem code", kColor);
    if (redeemCodeService != nullptr) redeemCodeService->SetValidationResult(data.RedeemCode, false);
    return;
  }
  // All functions of the code write to this one record, so its source and item are set before the
  // first runs, and the rewards are read only after the last.
  FunctionData record;
  record.source = kRewardSource;
  record.item = data.RedeemCode;
  for (const auto& function : *functions)
    if (function) function->Execute(&record);
  // Comes before the return for empty rewards, so a code whose functions yield nothing is claimed
  // as well.
  if (redeemCodeService != nullptr) redeemCodeService->ClaimRedeemCode(data.RedeemCode);
  RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  if (!RewardHelper::HasAnyReward(rewards)) return;
  ShowRewards(std::move(rewards));
}

void RedeemCodeHandlerService::ShowRewards(RewardHelper::RewardData rewards) {
  // A second show of the open popup would put these rewards in place of
  // the shown ones, which then never fly.
  if (UIViews::Popup::RedeemCodeRewards.IsActive(kPopupId)) {
    waitingRewards_.push_back(std::move(rewards));
    return;
  }
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  // The callback refers to a local object, so it has to run before this function returns.
  UIViews::Popup::RedeemCodeRewards.Show(
      [&rewards](RedeemCodeRewardsPopupProperties& popup) { popup.RewardData = rewards; });
}

void RedeemCodeHandlerService::OnPopupClosed(UIPopupLayer*, const PopupEventArgs& args) {
  // The event also reports other popups, hence the test of the id.
  if (args.popupId != kPopupId || waitingRewards_.empty()) return;
  // Taken off the queue before showing, because ShowRewards may append to the same queue: if the
  // popup still counts as active, these rewards go to the back.
  RewardHelper::RewardData next = std::move(waitingRewards_.front());
  waitingRewards_.pop_front();
  ShowRewards(std::move(next));
}

void RedeemCodeHandlerService::ClaimRedeemCodesBeforeSubscribingTheEvent(const std::string&, const TutorialEventData&) {
  if (redeemCodeService == nullptr) return;
  // Each code passes through the full check again. If three valid codes with rewards are pending,
  // the first opens the popup and the other two wait in the queue.
  for (const RedeemCodeDeepLinkData& pending : redeemCodeService->GetNotClaimedNotInvalidRedeemCodeDeepLinkData(false))
    OnRedeemCodeReceived(pending);
}
