/*
 * Carries three view model properties into the progress bar on the same object and writes the
 * bar's reports into a text. Enabling pushes all three once; after that a property change pushes
 * just the ones bound to that name. The text is written only from the bar's OnValueChanged, so it
 * follows the running value and not the target.
 */
#include "ui/progress/UIAnimatedProgressBarBinder.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/binders/BinderValues.h"
#include "ui/progress/UIAnimatedProgressBar.h"

const engine::FieldTable<UIAnimatedProgressBarBinder>& UIAnimatedProgressBarBinder::Fields() {
  using T = UIAnimatedProgressBarBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("limitsBindingProperty", &T::limitsBindingProperty, &BindingProperty::name)
          .Field("startBindingProperty", &T::startBindingProperty, &BindingProperty::name)
          .Field("targetBindingProperty", &T::targetBindingProperty, &BindingProperty::name)
          .Field("text", &T::text);
  return table;
}

void UIAnimatedProgressBarBinder::OnEnable() {
  UIBinderBase::OnEnable();
  target_ = gameObject()->GetComponent<UIAnimatedProgressBar>();
  UIAnimatedProgressBar* bar = target_.get();
  if (!bar) return;
  bar->OnValueChanged.AddListener({this, &UIAnimatedProgressBarBinder::TargetOnValueChanged});
  // The order matters: SetValue looks its value up among the limits, and the animated run begins
  // at the value the start has set. The listener is already added, so the jump to the start
  // reaches the text.
  UpdateLimits();
  UpdateStart();
  UpdateTarget();
}

void UIAnimatedProgressBarBinder::OnDisable() {
  UIBinderBase::OnDisable();
  // Has to name the same object and method as the listener added in OnEnable, or a disabled binder
  // would go on writing the text.
  if (UIAnimatedProgressBar* bar = target_.get())
    bar->OnValueChanged.RemoveListener({this, &UIAnimatedProgressBarBinder::TargetOnValueChanged});
}

void UIAnimatedProgressBarBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  // An unbound property has an empty name and is skipped. The tests are independent, so one name
  // bound twice updates both, the start before the target.
  if (!limitsBindingProperty.name.empty() && args.propertyName == limitsBindingProperty.name) UpdateLimits();
  if (!startBindingProperty.name.empty() && args.propertyName == startBindingProperty.name) UpdateStart();
  if (!targetBindingProperty.name.empty() && args.propertyName == targetBindingProperty.name) UpdateTarget();
}

void UIAnimatedProgressBarBinder::UpdateLimits() {
  UIAnimatedProgressBar* bar = target_.get();
  if (!bar) return;
  const BindingValue value = limitsBindingProperty.GetPropertyValue(viewModelBase.get());
  // A value of another type leaves the limits alone. New limits raise no event by themselves; the
  // text changes with the bar's next report.
  if (const auto* limits = value.get<std::vector<float>>()) bar->Initialize(*limits, false);
}

void UIAnimatedProgressBarBinder::UpdateStart() {
  UIAnimatedProgressBar* bar = target_.get();
  if (!bar) return;
  if (auto start = BinderValues::FloatOnly(startBindingProperty.GetPropertyValue(viewModelBase.get())))
    bar->SetValue(*start, false);
}

void UIAnimatedProgressBarBinder::UpdateTarget() {
  UIAnimatedProgressBar* bar = target_.get();
  if (!bar) return;
  if (auto to = BinderValues::FloatOnly(targetBindingProperty.GetPropertyValue(viewModelBase.get())))
    bar->SetValue(*to, true);
}

namespace {

// Toward zero, held inside the Int32 range: past the last limit the level's
// length is the largest float.
int32_t Truncated(float v) {
  if (std::isnan(v)) return 0;
  // The constant rounds to 2147483648 as a float, so this catches all that is too large for the
  // cast, which would be undefined. NaN is handled earlier because it fails both comparisons.
  if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

void UIAnimatedProgressBarBinder::TargetOnValueChanged(float value, float length, float) {
  if (ui::Text* t = text.get()) t->SetText(std::to_string(Truncated(value)) + "/" + std::to_string(Truncated(length)));
}
