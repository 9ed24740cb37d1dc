#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UiMath.h"

namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui

// An on/off switch: a knob that slides across a background whose colour
// follows the state, keeping 5 units from either end. Only a tap raises
// onChange; SetValue is for showing a stored setting.
class AnimatedToggle final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(AnimatedToggle)
  using ChangeEvent = engine::Event<bool>;

  engine::Ref<ui::Image> backgroundImage;
  ui::Color onColor{76, 217, 100, 255};
  ui::Color offColor{200, 200, 200, 255};
  engine::Ref<ui::RectTransform> toggleImage;
  float animationSpeed = 400;

  bool IsOn() const { return isOn_; }
  ChangeEvent& OnChange() { return onChange_; }
  // Slides when the switch is shown, else places the knob at once.
  void SetValue(bool isOn);
  // The knob's place for a state.
  float KnobTarget(bool isOn) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static constexpr float kMargin = 5;
  void OnClick();
  void Place();
  void SetBackgroundColor() const;
  engine::Routine Slide();

  engine::Ref<ui::Button> button_;
  bool isOn_ = false;
  engine::RoutineHandle cr_;
  ChangeEvent onChange_;
};
