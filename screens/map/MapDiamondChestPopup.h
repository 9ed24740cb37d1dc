#pragma once

#include <string>

#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "screens/popups/GainPopup.h"

// Compiled once, in MapDiamondChestPopup.cpp.
extern template class UIFrame<MapDiamondChestPopupProperties>;
extern template class UIPopup<MapDiamondChestPopupProperties>;
extern template class GainPopup<MapDiamondChestPopupProperties>;

// The map's diamond chest: the diamonds it already gave, the same again for
// a rewarded advert. Their flights wait, paused, until the popup closes.
class MapDiamondChestPopup final : public GainPopup<MapDiamondChestPopupProperties> {
  ENGINE_REFLECT(MapDiamondChestPopup)
  static constexpr const char* kCurrency = "diamond";
  static constexpr const char* kEventType = "map_diamond_chest";

  // Grants the extra once a showing.
  void RewardedVideo() override;

  // The prepared flights of the chest's diamonds and of the advert's.
  const RewardEntry& Reward() const { return reward_; }
  const RewardEntry& ExtraReward() const { return extraReward_; }

 protected:
  std::string FormatAmount(double amount) const override;
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  // Puts away flights a showing prepared and never released.
  void DropFlights();

  RewardEntry reward_;
  RewardEntry extraReward_;
};
