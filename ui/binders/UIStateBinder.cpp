/*
 * Shows groups of objects and fires enter and exit events as a bound value moves between states.
 * UpdateState hides the objects of all states, walks the states in list order to show and enter
 * those matching the new value and to exit those matching the old one, then stores the new value
 * in currentState. Enabling forces this pass, while an announcement skips it if the value is
 * unchanged. The field table presents the same state list as columns and per-row events, adding
 * rows as they are needed.
 */
#include "ui/binders/UIStateBinder.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"

namespace {

// The table with each file row's events, which no member pointer reaches.
class StateBinderFields final : public engine::FieldTable<UIStateBinder> {
 public:
  // Fills the field entry by hand because the event sits inside a list row. The stored function
  // gets an untyped pointer and casts it back, so `self` must point to a UIStateBinder.
  void RowEvent(std::string name, std::function<engine::EventBase*(UIStateBinder&)> access) {
    engine::FieldInfo f;
    f.name = std::move(name);
    f.kind = engine::FieldKind::Event;
    f.readOnly = true;
    f.event = [access = std::move(access)](void* self) { return access(*static_cast<UIStateBinder*>(self)); };
    Add(std::move(f));
  }
};

}  // namespace

const engine::FieldTable<UIStateBinder>& UIStateBinder::Fields() {
  using T = UIStateBinder;
  static const StateBinderFields table = [] {
    StateBinderFields t;
    // The chained calls change `t` in place, so their result can be dropped and the rows added to
    // the same table below.
    t.Inherit(UIBinderBase::Fields())
        .Field("stateBindingProperty", &T::stateBindingProperty, &BindingProperty::name)
        .Property("states.stateId.idInt", &T::IdIntColumn, &T::SetIdIntColumn)
        .Property("states.stateId.idString", &T::IdStringColumn, &T::SetIdStringColumn)
        .Property("states.stateId.idBool", &T::IdBoolColumn, &T::SetIdBoolColumn)
        .Property("states.stateId.idEnum", &T::IdEnumColumn, &T::SetIdEnumColumn)
        .Property("states.activeGameObjects", &T::ObjectColumn, &T::SetObjectColumn);
    for (size_t i = 0; i < kFileStates; ++i) {
      const std::string row = "states[" + std::to_string(i) + "].events.";
      // The row is looked up at access time through a captured index, so the table can be built
      // once for all binders. Asking for an event creates its row if the list is still shorter.
      t.RowEvent(row + "onEnter", [i](T& self) -> engine::EventBase* { return &self.StateAt(i).events.onEnter; });
      t.RowEvent(row + "onExit", [i](T& self) -> engine::EventBase* { return &self.StateAt(i).events.onExit; });
    }
    return t;
  }();
  return table;
}

UIBinderState& UIStateBinder::StateAt(size_t index) {
  // With two states, index 4 resizes the list to five and rows 2 to 4 start with default values.
  if (states.size() <= index) states.resize(index + 1);
  return states[index];
}

template <class P>
std::vector<P> UIStateBinder::Column(P StateID::*member) const {
  std::vector<P> column;
  for (const UIBinderState& state : states) column.push_back(state.stateId.*member);
  return column;
}

template <class P>
void UIStateBinder::SetColumn(P StateID::*member, std::vector<P> column) {
  // Each column grows the list by itself, so columns may arrive in any order. One shorter than the
  // list leaves the later states as they are: two ids on three states change only states 0 and 1.
  for (size_t i = 0; i < column.size(); ++i) StateAt(i).stateId.*member = column[i];
}

std::vector<std::string> UIStateBinder::IdStringColumn() const {
  std::vector<std::string> column;
  // A state without a string still takes a slot, so entry i belongs to state i.
  for (const UIBinderState& state : states) column.push_back(state.stateId.idString.value_or(""));
  return column;
}

void UIStateBinder::SetIdStringColumn(std::vector<std::string> column) {
  for (size_t i = 0; i < column.size(); ++i) StateAt(i).stateId.idString = std::move(column[i]);
}

std::vector<engine::Ref<engine::GameObject>> UIStateBinder::ObjectColumn() const {
  std::vector<engine::Ref<engine::GameObject>> column;
  for (const UIBinderState& state : states)
    column.push_back(state.activeGameObjects.empty() ? engine::Ref<engine::GameObject>() : state.activeGameObjects[0]);
  return column;
}

void UIStateBinder::SetObjectColumn(std::vector<engine::Ref<engine::GameObject>> column) {
  for (size_t i = 0; i < column.size(); ++i) {
    std::vector<engine::Ref<engine::GameObject>>& objects = StateAt(i).activeGameObjects;
    objects.clear();
    // An empty reference becomes an empty object list, the counterpart of what ObjectColumn writes
    // for such a state.
    if (column[i]) objects.push_back(column[i]);
  }
}

void UIStateBinder::OnEnable() {
  UIBinderBase::OnEnable();
  const DeclaredKind kind = stateBindingProperty.GetPropertyType(viewModelBase.get());
  const BindingValue value = stateBindingProperty.GetPropertyValue(viewModelBase.get());
  // The opposite as the previous state, so the first enable enters the
  // states of the value and leaves the others.
  if (kind.kind == BindingKind::Bool)
    if (const bool* b = value.get<bool>()) currentState.idBool = !*b;
  // Forced because currentState may already match the value, for instance when the binder is
  // enabled again with nothing changed, and the objects must still be set.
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
    // Going from flags 1 to 3 counts as a change although bit 1 stays set. A value that is no
    // enumeration also counts as one.
    return e && e->value == currentState.idEnum;
  }
  return currentState.Equals(value, kind);
}

void UIStateBinder::UpdateState(bool force) {
  const DeclaredKind kind = stateBindingProperty.GetPropertyType(viewModelBase.get());
  const BindingValue value = stateBindingProperty.GetPropertyValue(viewModelBase.get());
  if (!force && Unchanged(value, kind)) return;
  // Everything is hidden before anything is shown, so an object listed in both a matching and a
  // later non-matching state ends up visible.
  for (const UIBinderState& state : states)
    for (const auto& object : state.activeGameObjects)
      if (engine::GameObject* o = object.get()) o->SetActive(false);
  for (const UIBinderState& state : states) {
    if (state.stateId.Equals(value, kind)) {
      for (const auto& object : state.activeGameObjects)
        if (engine::GameObject* o = object.get()) o->SetActive(true);
      state.events.onEnter.Invoke();
    }
    // currentState still holds the old value here, which is why it is stored only after the loop.
    // List order decides event order: from 1 to 2, states listed as 1, 2 run the exit first, and
    // states listed as 2, 1 run the enter first.
    if (state.stateId.Equals(currentState, kind)) state.events.onExit.Invoke();
  }
  currentState.SetState(value, kind);
}
