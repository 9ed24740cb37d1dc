#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

// A module of the UI manager, initialised once in the scene's order and
// found by its exact class.
class UIModule : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIModule)
  virtual void Initialize() = 0;
  virtual void Destroy() = 0;
};
