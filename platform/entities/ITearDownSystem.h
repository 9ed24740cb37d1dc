#pragma once

#include "platform/entities/ISystem.h"

namespace entities {

// Runs once, at shutdown.
class ITearDownSystem : public virtual ISystem {
 public:
  virtual void TearDown() = 0;
};

}  // namespace entities
