#pragma once

#include "platform/entities/ISystem.h"

namespace entities {

// Runs every frame after the execute pass.
class ICleanupSystem : public virtual ISystem {
 public:
  virtual void Cleanup() = 0;
};

}  // namespace entities
