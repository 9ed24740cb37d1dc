#pragma once

#include "platform/engine/Object.h"

namespace engine {

class GameObject;

// Anything attached to a scene object.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }

 protected:
  Component() = default;
  // True for the one kind its object keeps at hand (the UI's rectangle):
  // GameObject::rectComponent finds it without a search.
  virtual bool KeptAtHand() const { return false; }

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
