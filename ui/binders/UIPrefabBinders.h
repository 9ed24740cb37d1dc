#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace engine {
class GameObject;
}

// Binders that put a child made from a template under their element, or
// pick one of their children.

// A child made from the template its property names, refreshed at enable
// and on announcements; it owns that child, `go`.
class UITemplateChildBinder : public UIBinderBase {
 public:
  BindingProperty prefabResourceBindingProperty;
  engine::Ref<engine::GameObject> go;
  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  virtual void UpdateGameObject() = 0;

 protected:
  void OnEnable() override;
  // At the element's origin, unit scale, no rotation; kept as `go`.
  void Adopt(engine::GameObject* instance);
};

// An object template as a fresh child; anything else keeps the current one.
class UIPrefabBinder final : public UITemplateChildBinder {
  ENGINE_REFLECT(UIPrefabBinder)
  void UpdateGameObject() override;
};

// The same through the shared scene-object pool, from a template or a
// resource path; anything else leaves no child. The old child goes back to
// the pool first.
class UIPooledPrefabBinder final : public UITemplateChildBinder {
  ENGINE_REFLECT(UIPooledPrefabBinder)
  void UpdateGameObject() override;
};

// Shows the one of its objects that an Int32 seed picks, the same one for
// the same seed, without disturbing the engine's shared draws.
class UIRandomGameObjectBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIRandomGameObjectBinder)
  BindingProperty seedProperty;
  std::vector<engine::Ref<engine::GameObject>> gameObjects;
  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  void UpdateState();

 protected:
  void OnEnable() override;
};
