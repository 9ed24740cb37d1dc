#pragma once

#include "ui/system/UIModule.h"

namespace engine {
class GameObject;
}

// The context-UI layer of the UI scene: every widget hangs under its object,
// so deactivating that object hides them all at once.
class ContextUIModule final : public UIModule {
  ENGINE_REFLECT(ContextUIModule)
  engine::GameObject* Parent() const { return gameObject(); }
  void Initialize() override {}
  void Destroy() override {}
};
