#pragma once

#include "ui/frames/UIPopup.h"

namespace ui {
class Text;
}

// The magician's offer, paid in diamonds; taking it sends the magician away.
class MagicianPopup final : public UIPopup<> {
  ENGINE_REFLECT(MagicianPopup)
  static constexpr const char* kCurrency = "diamond";
  static constexpr const char* kSource = "magician";

  engine::Ref<ui::Text> priceText;

  // The offer's button: the shop when the diamonds are short, else the
  // confirmation (unless the player turned it off), then the purchase.
  void Purchase();
  // Pays and sends the magician away; checked again, as a confirmation may
  // come long after the tap. False when nothing was bought.
  static bool Buy();
  // The configured price; 0 without the magician's configuration.
  static double Price();

 protected:
  void OnPropertiesSet() override;
};
