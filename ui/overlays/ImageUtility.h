#pragma once

#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

namespace ui {
class Image;
}

// Colours an image from hex texts set on clips and buttons.
class ImageUtility final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ImageUtility)
  // Left empty: the image on the same object.
  engine::Ref<ui::Image> image;

  void SetColor(std::string text);
  // Every image here draws with the default material: nothing to remove.
  void ClearMaterial() {}

  // "#RRGGBB", "RRGGBB" or with an "AA" pair after them ("#" signs are
  // dropped). Magenta for fewer than six digits or any character that is
  // no hex digit, so a bad colour shows.
  static engine::Color HexToColor(std::string_view text);

 protected:
  void Awake() override;
};
