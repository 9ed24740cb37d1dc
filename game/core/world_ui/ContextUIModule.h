#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

namespace engine {
class GameObject;
}

// The context-UI layer of the UI scene: every widget hangs under its object,
// so deactivating that object hides them all at once. It works on any object
// of a UI canvas.
class ContextUIModule final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ContextUIModule)
  ContextUIModule();
  ~ContextUIModule() override;

  engine::GameObject* Parent() const { return gameObject(); }
  void Initialize() {}
  void Destroy() {}

  // The first module that exists, active or not (the layer may be switched
  // off); null when there is none.
  static ContextUIModule* Find();
};
