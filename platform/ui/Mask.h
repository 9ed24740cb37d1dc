#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/Setting.h"

namespace ui {

// Clips what lies below it to its rectangle (its screen bounding box), for
// drawing and for pointers. The mask's own graphic shows unless told not to.
class Mask final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Mask)
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { SetSetting(*this, showMaskGraphic_, on); }

 private:
  bool showMaskGraphic_ = true;
};

// The same clipping without a graphic of its own.
class RectMask2D final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(RectMask2D)
};

}  // namespace ui
