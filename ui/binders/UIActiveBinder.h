#pragma once

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace engine {
class GameObject;
}

// Shows its objects while a bool property is true (false when `inverted`)
// and hides them otherwise: the one-state case of a state binder, written
// in a scene file.
class UIActiveBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIActiveBinder)
  BindingProperty activeBindingProperty;
  std::vector<engine::Ref<engine::GameObject>> objects;
  bool inverted = false;

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  void Refresh();

 protected:
  void OnEnable() override;
};
