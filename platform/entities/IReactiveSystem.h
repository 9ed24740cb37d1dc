#pragma once

#include "platform/entities/IExecuteSystem.h"

namespace entities {

// An execute system driven by a collector: it runs only over what changed.
class IReactiveSystem : public IExecuteSystem {
 public:
  // Starts gathering changes again.
  virtual void Activate() = 0;
  // Stops gathering and forgets what was gathered.
  virtual void Deactivate() = 0;
  // Forgets what was gathered and keeps gathering.
  virtual void Clear() = 0;
};

}  // namespace entities
