#include "ui/binders/UIStateBinder.h"

#include "platform/engine/GameObject.h"

const engine::FieldTable<UIStateBinder>& UIStateBinder::Fields() {
  using T = UIStateBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("stateBindingProperty", &T::stateBindingProperty, &BindingProperty::name);
  return table;
}

void UIStateBinder::OnEnable() {
  UIBinderBase::OnEnable();
  const DeclaredKind kind = stateBindingProperty.GetPropertyType(viewModelBase.get());
  const BindingValue value = stateBindingProperty.GetPropertyValue(viewModelBase.get());
  // The opposite as the previous state, so the first enable enters the
  // states of the value and leaves the others.
  if (kind.kind == BindingKind::Bool)
    if (const bool* b = value.get<bool>()) currentState.idBool = !*b;
  UpdateState(true);
}

void UIStateBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == stateBindingProperty.name) UpdateState(false);
}

bool UIStateBinder::Unchanged(const BindingValue& value, const DeclaredKind& kind) const {
  // A flag state selects every value holding its bits, so it cannot tell a
  // change: from none, or from A to A with B, would never update. Flags
  // compare whole.
  if (kind.isEnum() && kind.isFlags()) {
    const auto* e = value.get<engine::EnumValue>();
    return e && e->value == currentState.idEnum;
  }
  return currentState.Equals(value, kind);
}

void UIStateBinder::UpdateState(bool force) {
  const DeclaredKind kind = stateBindingProperty.GetPropertyType(viewModelBase.get());
  const BindingValue value = stateBindingProperty.GetPropertyValue(viewModelBase.get());
  if (!force && Unchanged(value, kind)) return;
  for (const UIBinderState& state : states)
    for (const auto& object : state.activeGameObjects)
      if (engine::GameObject* o = object.get()) o->SetActive(false);
  for (const UIBinderState& state : states) {
    if (state.stateId.Equals(value, kind)) {
      for (const auto& object : state.activeGameObjects)
        if (engine::GameObject* o = object.get()) o->SetActive(true);
      state.events.onEnter.Invoke();
    }
    if (state.stateId.Equals(currentState, kind)) state.events.onExit.Invoke();
  }
  currentState.SetState(value, kind);
}
