#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "screens/popups/GainPopup.h"

// Compiled once, in SeaCratePopup.cpp.
extern template class UIFrame<SeaCratePopupProperties>;
extern template class UIPopup<SeaCratePopupProperties>;
extern template class GainPopup<SeaCratePopupProperties>;

// A sea crate's content: the materials it gave, and a second share for a
// rewarded advert. The shown total counts up when the advert was watched.
class SeaCratePopup final : public GainPopup<SeaCratePopupProperties> {
  ENGINE_REFLECT(SeaCratePopup)
  using Materials = std::vector<std::pair<std::string, RewardEntry>>;

  bool HasStoneHeadOrder() const { return hasStoneHeadOrder_; }

  // Only the first watch of a showing grants.
  void RewardedVideo() override;
  // Every rewarded pair into the warehouse, as whole units.
  static void Collect(const SeaCratePopupProperties& properties);
  // The materials that fly to the warehouse as the popup closes: the
  // crate's, then the rewarded ones once watched.
  static Materials HandedOver(const SeaCratePopupProperties& properties, bool watched);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  bool hasStoneHeadOrder_ = false;
};
