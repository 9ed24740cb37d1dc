#pragma once

#include <string>
#include <utility>
#include <vector>

#include "screens/popups/SeaCratePopupProperties.h"
#include "ui/frames/UIPopup.h"

namespace ui {
class Text;
}

// A sea crate's content: the materials it gave, and a second share for a
// rewarded advert. The shown total counts up when the advert was watched.
class SeaCratePopup final : public UIPopup<SeaCratePopupProperties> {
  ENGINE_REFLECT(SeaCratePopup)
  using Materials = std::vector<std::pair<std::string, RewardEntry>>;
  static constexpr float kCountUpSeconds = 0.3f;

  engine::Ref<ui::Text> totalText;

  // What the advert button runs once its advert was watched; only the first
  // watch of a showing grants.
  void Watch();
  // Every rewarded pair into the warehouse, as whole units.
  static void Collect(const SeaCratePopupProperties& properties);
  // The materials that fly to the warehouse as the popup closes: one per
  // material, and per rewarded one once watched.
  static Materials HandedOver(const SeaCratePopupProperties& properties, bool watched);

  bool watched() const { return watched_; }
  double shownTotal() const { return shown_; }

 protected:
  void OnPropertiesSet() override;
  void OnBeforeDisappear() override;
  void Update() override;

 private:
  void ShowTotal(double value);

  bool watched_ = false;
  double shown_ = 0;
  double from_ = 0, to_ = 0;
  float countTime_ = -1;
};
