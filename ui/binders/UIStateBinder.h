#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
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
//
// Files write the states as columns ("states.stateId.idInt", ...,
// "states.activeGameObjects" with one object per state) and the events of
// the first kFileStates states as "states[i].events.onEnter" and "onExit".
class UIStateBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIStateBinder)
  static constexpr size_t kFileStates = 8;
  BindingProperty stateBindingProperty;
  // A deque: a row's events keep their place while later rows are added.
  std::deque<UIBinderState> states;
  StateID currentState;

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  // Without `force`, a value that selects the current state changes nothing.
  void UpdateState(bool force);

 protected:
  void OnEnable() override;

 private:
  bool Unchanged(const BindingValue& value, const DeclaredKind& kind) const;
  UIBinderState& StateAt(size_t index);
  template <class P>
  std::vector<P> Column(P StateID::*member) const;
  template <class P>
  void SetColumn(P StateID::*member, std::vector<P> column);
  std::vector<int32_t> IdIntColumn() const { return Column(&StateID::idInt); }
  void SetIdIntColumn(std::vector<int32_t> column) { SetColumn(&StateID::idInt, std::move(column)); }
  std::vector<bool> IdBoolColumn() const { return Column(&StateID::idBool); }
  void SetIdBoolColumn(std::vector<bool> column) { SetColumn(&StateID::idBool, std::move(column)); }
  std::vector<int32_t> IdEnumColumn() const { return Column(&StateID::idEnum); }
  void SetIdEnumColumn(std::vector<int32_t> column) { SetColumn(&StateID::idEnum, std::move(column)); }
  std::vector<std::string> IdStringColumn() const;
  void SetIdStringColumn(std::vector<std::string> column);
  std::vector<engine::Ref<engine::GameObject>> ObjectColumn() const;
  void SetObjectColumn(std::vector<engine::Ref<engine::GameObject>> column);
};
