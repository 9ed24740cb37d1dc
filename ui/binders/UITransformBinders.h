#pragma once

#include <optional>

#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace ui {
class RectTransform;
}

// Binders of an element's rotation and of its place as a fraction of its
// parent's size. The library's and the game's copies of the rotation and
// position binders differ in the kinds they take; a view names the one it
// uses.

// Any number (0 for other kinds or absent) as the z angle of the target's
// world rotation. Waits for an announcement: nothing at enable.
class UIEulerAngleBinder : public UIBinderBase {
  ENGINE_REFLECT(UIEulerAngleBinder)
  engine::Ref<ui::RectTransform> target;
  BindingProperty zProperty;
  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  void UpdateRotation();

 protected:
  // The angle a value stands for; nothing leaves the rotation.
  virtual std::optional<float> Angle(const BindingValue& value) const;
};

// A float x as x times the parent's width, a float y likewise with the
// height; other kinds leave that axis. Nothing at enable.
class UINormalizedPositionBinder : public UIBinderBase {
  ENGINE_REFLECT(UINormalizedPositionBinder)
  engine::Ref<ui::RectTransform> target;
  BindingProperty xProperty;
  BindingProperty yProperty;
  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;

 protected:
  // One axis (0 x, 1 y), the product negated when `negate`.
  void UpdateAxis(int axis, bool negate);
};

// The game's position binder: refreshes at enable, any match places both
// axes, and `reverse` mirrors the place.
class UINormalizedPositionBinderFixed final : public UINormalizedPositionBinder {
  ENGINE_REFLECT(UINormalizedPositionBinderFixed)
  bool reverse = false;
  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  void UpdatePosition();

 protected:
  void OnEnable() override;
};

namespace game_binding {

// The game's rotation binder: a float only; anything else leaves the angle.
class UIEulerAngleBinder final : public ::UIEulerAngleBinder {
  ENGINE_REFLECT(UIEulerAngleBinder)

 protected:
  std::optional<float> Angle(const BindingValue& value) const override;
};

// The game's own copy; it behaves as the library's.
class UINormalizedPositionBinder final : public ::UINormalizedPositionBinder {
  ENGINE_REFLECT(UINormalizedPositionBinder)
};

}  // namespace game_binding
