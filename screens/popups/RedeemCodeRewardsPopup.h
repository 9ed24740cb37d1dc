#pragma once

#include <memory>
#include <vector>

#include "screens/popups/RedeemCodeRewardsPopupProperties.h"
#include "ui/frames/UIPopup.h"

class ListController;
class RewardValue;

// Compiled once, in RedeemCodeRewardsPopup.cpp.
extern template class UIFrame<RedeemCodeRewardsPopupProperties>;
extern template class UIPopup<RedeemCodeRewardsPopupProperties>;

// What a redeemed code paid, items first; the rewards fly to their counters
// as it closes. It grants nothing itself: its opener did.
class RedeemCodeRewardsPopup final : public UIPopup<RedeemCodeRewardsPopupProperties> {
  ENGINE_REFLECT(RedeemCodeRewardsPopup)
  engine::Ref<ListController> listController;

  std::vector<engine::Object*> Rewards() const;
  void OnClose() { Close(); }

  // The shown rewards' ids, in their order.
  std::vector<std::string> RewardIds() const;

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override;

 private:
  void UpdateRewards();
  std::vector<std::unique_ptr<RewardValue>> rewards_;
};
