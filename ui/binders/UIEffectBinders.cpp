/*
 * Carries view model values into a particle system, a gradient and an object preview, and raises
 * an event for a changed value. The first three inherit their flow from UIComponentBinder:
 * enabling or a matching announcement leads to Refresh, which calls Write when the component
 * exists. The value binder has no component and handles announcements itself.
 */
#include "ui/binders/UIEffectBinders.h"

#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "ui/binders/UIComponentBinderEnable.h"
#include "ui/previews/ObjectPreview.h"

// Instantiated here, where the component types are complete, because OnEnable looks the component
// up by its type.
template class UIComponentBinder<engine::ParticleSystem>;
template class UIComponentBinder<ui::Gradient>;
template class UIComponentBinder<ObjectPreview>;

const engine::FieldTable<UIParticleColorBinder>& UIParticleColorBinder::Fields() {
  using T = UIParticleColorBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("colorBindingProperty", &T::colorBindingProperty, &BindingProperty::name);
  return table;
}

void UIParticleColorBinder::Write(engine::ParticleSystem& ps) {
  const BindingValue value = colorBindingProperty.GetPropertyValue(viewModelBase.get());
  const auto* gradient = value.get<engine::ParticleColorGradient>();
  // The fallback replaces the start colour, so a colour set on the particle system beforehand does
  // not survive a missing value.
  ps.main.startColor = gradient ? *gradient : engine::ParticleColorGradient(engine::Color{255, 255, 255, 255});
}

const engine::FieldTable<UIGradientBinder>& UIGradientBinder::Fields() {
  using T = UIGradientBinder;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIBinderBase::Fields())
                                                 .Field("color1Property", &T::color1Property, &BindingProperty::name)
                                                 .Field("color2Property", &T::color2Property, &BindingProperty::name);
  return table;
}

bool UIGradientBinder::Binds(const std::string& name) const {
  // Once the first name is set, an announcement of the second alone changes nothing; its new
  // colour is picked up at the next refresh. The second name is compared only when the first is
  // empty.
  if (!color1Property.name.empty()) return name == color1Property.name;
  return !color2Property.name.empty() && name == color2Property.name;
}

void UIGradientBinder::Write(ui::Gradient& gradient) {
  const BindingValue first = color1Property.GetPropertyValue(viewModelBase.get());
  const BindingValue second = color2Property.GetPropertyValue(viewModelBase.get());
  // The two colours are checked separately, so one missing value does not hold back the other.
  if (const auto* c = first.get<engine::Color>()) gradient.color1 = *c;
  if (const auto* c = second.get<engine::Color>()) gradient.color2 = *c;
}

const engine::FieldTable<UIObjectPreviewBinder>& UIObjectPreviewBinder::Fields() {
  using T = UIObjectPreviewBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("objectIdBindingProperty", &T::objectIdBindingProperty, &BindingProperty::name);
  return table;
}

void UIObjectPreviewBinder::Write(ObjectPreview& preview) {
  const BindingValue value = objectIdBindingProperty.GetPropertyValue(viewModelBase.get());
  // Without a string the preview keeps the id it had; an empty string is still passed on.
  if (const auto* id = value.get<std::string>()) preview.SetObjectID(*id);
}

const engine::FieldTable<UIValueChangedBinder>& UIValueChangedBinder::Fields() {
  using T = UIValueChangedBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("valueBindingProperty", &T::valueBindingProperty, &BindingProperty::name)
          .Event("onChanged", &T::onChanged);
  return table;
}

void UIValueChangedBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == valueBindingProperty.name) UpdatePreview();
}

void UIValueChangedBinder::UpdatePreview() {
  // Only presence is tested, so a present false or 0 raises the event too. The event carries no
  // value, and listeners have to read it themselves.
  if (!valueBindingProperty.GetPropertyValue(viewModelBase.get()).absent()) onChanged.Invoke();
}
