#pragma once

#include "framework/services/AbstractService.h"

class RedeemCodeService;
struct RedeemCodeDeepLinkData;

// The game side of redeem codes: validates a received code against the
// configuration, grants its rewards, claims it and shows the rewards. The
// validation needs the redeem-code configuration, the rewards and their
// popup, and the retry at each completed order needs the tutorial events;
// they come with those features. Until then a code that could be validated
// stays pending.
class RedeemCodeHandlerService final : public AbstractService {
 public:
  explicit RedeemCodeHandlerService(RedeemCodeService* redeemCodeService);

  void OnInit() override;
  void OnDestroy() override;

  // True once start-up has completed.
  bool CanValidateRedeemCode() const;
  void OnRedeemCodeReceived(const RedeemCodeDeepLinkData& data);

 private:
  RedeemCodeService* redeemCodeService;
};
