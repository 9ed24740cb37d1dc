#pragma once

#include <deque>
#include <string>

#include "core/rewards/RewardHelper.h"
#include "framework/services/AbstractService.h"

class RedeemCodeService;
class TutorialEventData;
class UIPopupLayer;
struct PopupEventArgs;
struct RedeemCodeDeepLinkData;

// The game side of redeem codes: checks a received code against the
// configuration's reward pool, grants its rewards, claims it and shows them.
// A code that came before the game finished starting waits for the next
// completed order.
class RedeemCodeHandlerService final : public AbstractService {
 public:
  static constexpr const char* kRewardSource = "RedeemCode";

  explicit RedeemCodeHandlerService(RedeemCodeService* redeemCodeService);

  void OnInit() override;
  void OnDestroy() override;

  // True once start-up has completed.
  bool CanValidateRedeemCode() const;
  void OnRedeemCodeReceived(const RedeemCodeDeepLinkData& data);
  // Every pending deferred code, in order.
  void ClaimRedeemCodesBeforeSubscribingTheEvent(const std::string& type, const TutorialEventData& data);

 private:
  // One popup a code: a code redeemed while another's rewards show waits
  // for that popup to close.
  void ShowRewards(RewardHelper::RewardData rewards);
  void OnPopupClosed(UIPopupLayer* layer, const PopupEventArgs& args);

  RedeemCodeService* redeemCodeService;
  std::deque<RewardHelper::RewardData> waitingRewards_;
};
