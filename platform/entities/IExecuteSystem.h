#pragma once

#include "platform/entities/ISystem.h"

namespace entities {

// Runs every frame, in the execute pass.
class IExecuteSystem : public virtual ISystem {
 public:
  virtual void Execute() = 0;
};

}  // namespace entities
