#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

// A module of the UI manager, initialised once in the scene's order and
// found by its exact class.
class UIModule : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIModule)
  virtual void Initialize() = 0;
  virtual void Destroy() = 0;
  // A frame the scene deferred was built after this module initialised:
  // what the module finds in the scene as it starts, it finds here too.
  virtual void OnFrameBuilt(engine::GameObject& frame) { (void)frame; }
};
