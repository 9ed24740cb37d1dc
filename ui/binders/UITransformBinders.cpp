/*
 * Turns bound numbers into the rotation or anchored position of a target rectangle. An
 * announcement is matched by property name, the value is read again from the view model, and the
 * result is written only if a target is set and the value is usable. The library's rotation binder
 * and the game's share everything but Angle, and the position binders share UpdateAxis, with the
 * fixed variant adding a refresh at enable and a mirrored direction.
 */
#include "ui/binders/UITransformBinders.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/binders/BinderValues.h"

namespace {}  // namespace

const engine::FieldTable<UIEulerAngleBinder>& UIEulerAngleBinder::Fields() {
  using T = UIEulerAngleBinder;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIBinderBase::Fields())
                                                 .Field("target", &T::target)
                                                 .Field("zProperty", &T::zProperty, &BindingProperty::name);
  return table;
}

void UIEulerAngleBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  // The empty-name test keeps an unbound property from matching an announcement that carries an
  // empty name.
  if (!zProperty.name.empty() && args.propertyName == zProperty.name) UpdateRotation();
}

void UIEulerAngleBinder::UpdateRotation() {
  ui::RectTransform* rt = target.get();
  if (!rt) return;
  // Angle is virtual, so the derived binder decides here whether a value counts; an empty result
  // skips the write.
  if (auto z = Angle(zProperty.GetPropertyValue(viewModelBase.get()))) rt->gameObject()->SetRotation(*z);
}

std::optional<float> UIEulerAngleBinder::Angle(const BindingValue& value) const {
  // The result is filled for any value, so this version does not leave the rotation alone as the
  // game's override can.
  return static_cast<float>(BinderValues::Numeric(value));
}

const engine::FieldTable<game_binding::UIEulerAngleBinder>& game_binding::UIEulerAngleBinder::Fields() {
  // Inside this class the plain name means the game's binder; the leading :: picks the library's,
  // whose fields are inherited unchanged.
  static const engine::FieldTable<UIEulerAngleBinder> table =
      engine::FieldTable<UIEulerAngleBinder>().Inherit(::UIEulerAngleBinder::Fields());
  return table;
}

std::optional<float> game_binding::UIEulerAngleBinder::Angle(const BindingValue& value) const {
  return BinderValues::FloatOnly(value);
}

const engine::FieldTable<UINormalizedPositionBinder>& UINormalizedPositionBinder::Fields() {
  using T = UINormalizedPositionBinder;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIBinderBase::Fields())
                                                 .Field("target", &T::target)
                                                 .Field("xProperty", &T::xProperty, &BindingProperty::name)
                                                 .Field("yProperty", &T::yProperty, &BindingProperty::name);
  return table;
}

void UINormalizedPositionBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  // Two separate tests, not an else: when both axes are bound to the same property, one
  // announcement moves both.
  if (!xProperty.name.empty() && args.propertyName == xProperty.name) UpdateAxis(0, false);
  if (!yProperty.name.empty() && args.propertyName == yProperty.name) UpdateAxis(1, false);
}

void UINormalizedPositionBinder::UpdateAxis(int axis, bool negate) {
  ui::RectTransform* rt = target.get();
  if (!rt) return;
  BindingProperty& property = axis == 0 ? xProperty : yProperty;
  const auto fraction = BinderValues::FloatOnly(property.GetPropertyValue(viewModelBase.get()));
  if (!fraction) return;
  const ui::RectTransform* parent = rt->parentRect();
  // Without a parent rectangle the size counts as zero, so the axis is placed at 0.
  const ui::Vec2 parentSize = parent ? parent->sizeDelta() : ui::Vec2{};
  // A fraction of 0.25 under a parent 800 wide gives x = 200, or -200 when negated.
  float place = *fraction * (axis == 0 ? parentSize.x : parentSize.y);
  if (negate) place = -place;
  // The current position is read back so that only one axis changes: (10, 30) with a new x of 200
  // becomes (200, 30).
  ui::Vec2 anchored = rt->anchoredPosition();
  (axis == 0 ? anchored.x : anchored.y) = place;
  rt->SetAnchoredPosition(anchored);
}

const engine::FieldTable<UINormalizedPositionBinderFixed>& UINormalizedPositionBinderFixed::Fields() {
  using T = UINormalizedPositionBinderFixed;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UINormalizedPositionBinder::Fields()).Field("reverse", &T::reverse);
  return table;
}

void UINormalizedPositionBinderFixed::OnEnable() {
  UINormalizedPositionBinder::OnEnable();
  // The base position binder writes nothing until an announcement, so this places the target from
  // the values already there.
  UpdatePosition();
}

void UINormalizedPositionBinderFixed::ViewModelBaseOnPropertyChanged(AViewModel*,
                                                                     const PropertyChangedEventArgs& args) {
  // Either property refreshes both axes. If both share one name the update runs twice, and the
  // second pass computes the same place from the same inputs.
  if (!xProperty.name.empty() && args.propertyName == xProperty.name) UpdatePosition();
  if (!yProperty.name.empty() && args.propertyName == yProperty.name) UpdatePosition();
}

void UINormalizedPositionBinderFixed::UpdatePosition() {
  // An axis without a property name is left where it is, so a binder can drive x alone.
  if (!xProperty.name.empty()) UpdateAxis(0, reverse);
  if (!yProperty.name.empty()) UpdateAxis(1, reverse);
}

const engine::FieldTable<game_binding::UINormalizedPositionBinder>& game_binding::UINormalizedPositionBinder::Fields() {
  static const engine::FieldTable<UINormalizedPositionBinder> table =
      engine::FieldTable<UINormalizedPositionBinder>().Inherit(::UINormalizedPositionBinder::Fields());
  return table;
}
