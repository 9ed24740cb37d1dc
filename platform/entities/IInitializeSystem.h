#pragma once

#include "platform/entities/ISystem.h"

namespace entities {

// Runs once, before the first frame.
class IInitializeSystem : public virtual ISystem {
 public:
  virtual void Initialize() = 0;
};

}  // namespace entities
