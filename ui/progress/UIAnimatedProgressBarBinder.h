#pragma once

#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace ui {
class Text;
}
class UIAnimatedProgressBar;

// Feeds the bar on its element from a view model: float-array limits, a
// float start it jumps to and a float target it runs to; shows the value in
// the level and the level's length as "value/length".
class UIAnimatedProgressBarBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIAnimatedProgressBarBinder)
  BindingProperty limitsBindingProperty;
  BindingProperty startBindingProperty;
  BindingProperty targetBindingProperty;
  engine::Ref<ui::Text> text;

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateLimits();
  void UpdateStart();
  void UpdateTarget();
  void TargetOnValueChanged(float value, float length, float normalized);

  engine::Ref<UIAnimatedProgressBar> target_;
};
