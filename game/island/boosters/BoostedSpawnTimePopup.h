#pragma once

#include <string>
#include <vector>

#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "ui/frames/UIPopup.h"

class MetaContext;

// Compiled once, in BoostedSpawnTimePopup.cpp.
extern template class UIFrame<BoostedSpawnTimePopupProperties>;
extern template class UIPopup<BoostedSpawnTimePopupProperties>;

// Offers the next spawn-time tier in its own colours, beside the growth
// booster's controls when that feature is open.
class BoostedSpawnTimePopup final : public UIPopup<BoostedSpawnTimePopupProperties> {
  ENGINE_REFLECT(BoostedSpawnTimePopup)
  // The gradient of each tier's offer, at least two colours each.
  std::vector<engine::Color> FirstIAP, SecondIAP, ThirdIAP, FourthIAP;
  // The growth booster's controls, shown while that feature is open.
  engine::Ref<engine::GameObject> growthSpeedBoosterView;

  const std::string& ProductId() const { return productId_; }
  engine::Color Gradient1() const { return gradient1_; }
  engine::Color Gradient2() const { return gradient2_; }
  bool IsGrowthSpeedBoosterEnabled() const { return growthEnabled_; }

  // The shop product of the next tier, its discounted form when the player
  // holds that offer; `offer` is 0 to 3, the tier it sells.
  static std::string ProductFor(MetaContext& meta, int& offer);
  // The offer's buy button: buys the tier's product through the store.
  void PurchaseProduct();

 protected:
  void OnBeforeAppear() override;

 private:
  std::string productId_;
  engine::Color gradient1_{}, gradient2_{};
  bool growthEnabled_ = false;
};

// The explanation of the boosters; nothing of its own beyond the frame.
class BoostersInfoPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(BoostersInfoPopup)
};
