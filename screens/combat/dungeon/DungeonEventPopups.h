#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"
#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "game/combat/dungeon_event/DungeonEventViewModel.h"
#include "ui/frames/UIPopup.h"

class RewardValue;
class StoreHandlerService;
struct StorePurchaseArgs;
struct StorePurchaseFailure;

// Compiled once, in DungeonEventPopups.cpp.
extern template class UIFrame<DungeonEventEndedPopupProperties>;
extern template class UIPopup<DungeonEventEndedPopupProperties>;

// What the dungeon event is about; it knows whether the event is only teased.
class DungeonEventInfoPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DungeonEventInfoPopup)

  bool IsTeaser() const { return isTeaser_; }

 protected:
  void OnBeforeAppear() override;

 private:
  bool isTeaser_ = false;
};

// The track while the event runs; its play button leads to the dungeon.
class DungeonEventRewardsPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DungeonEventRewardsPopup)

  void SwitchToMainAndOpenDungeonPopup();
};

// After the event: every reward not claimed, all of them for the one store
// product whose range of wins holds the player's. Closing it collects the
// event unless the end script opened it.
class DungeonEventEndedPopup final : public UIPopup<DungeonEventEndedPopupProperties> {
  ENGINE_REFLECT(DungeonEventEndedPopup)

  std::vector<RewardValue*> Rewards() const { return cells_.Values(); }
  const std::vector<DungeonEventExtensions::Reward>& RewardList() const { return rewards_; }
  const std::string& ShopProductId() const { return shopProductId_; }
  const std::string& Price() const { return price_; }
  int32_t Wins() const { return wins_; }

  // Asks the store for the offered product.
  void Purchase();
  void OnPurchaseSucceeded(StoreHandlerService* sender, const StorePurchaseArgs& purchase);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void OnPurchaseFailed(StoreHandlerService* sender, const StorePurchaseFailure& failure);
  void Subscribe();
  void Unsubscribe();
  void Finish();

  StoreHandlerService* store_ = nullptr;
  std::vector<DungeonEventExtensions::Reward> rewards_;
  RewardValues cells_;
  std::string shopProductId_, price_;
  int32_t wins_ = 0;
  // A purchase asked for here and not answered yet: the popup's closing
  // waits for it, so a payment always finds its event.
  bool purchasing_ = false, closedWhilePurchasing_ = false;
};
