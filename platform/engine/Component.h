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

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
