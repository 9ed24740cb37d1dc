#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "ui/binders/StateID.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace engine {
class GameObject;
}

// One state of a state binder: the objects shown while it is current and
// what runs when it is entered and left.
struct UIBinderState {
  struct Events {
    engine::Event<> onEnter;
    engine::Event<> onExit;
  };
  StateID stateId;
  std::vector<engine::Ref<engine::GameObject>> activeGameObjects;
  Events events;
};

// Switches groups of child objects, and fires each state's events, by the
// value of one property: an Int32, a string, a bool or an enumeration value.
// States are handled in list order; several may match one value.
class UIStateBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIStateBinder)
  BindingProperty stateBindingProperty;
  std::vector<UIBinderState> states;
  StateID currentState;

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  // Without `force`, a value that selects the current state changes nothing.
  void UpdateState(bool force);

 protected:
  void OnEnable() override;

 private:
  bool Unchanged(const BindingValue& value, const DeclaredKind& kind) const;
};
