#pragma once

#include "platform/entities/IExecuteSystem.h"

namespace entities {

class Collector;

// An execute system driven by a collector: it runs only over what changed.
class IReactiveSystem : public IExecuteSystem {
 public:
  // Starts gathering changes again.
  virtual void Activate() = 0;
  // Stops gathering and forgets what was gathered.
  virtual void Deactivate() = 0;
  // Forgets what was gathered and keeps gathering.
  virtual void Clear() = 0;

  // The collector whose emptiness means a run would do nothing, when the
  // system has one: a systems group then skips the call.
  const Collector* idleWhenEmpty() const noexcept { return idleWhenEmpty_; }
  Collector* idleWhenEmpty() noexcept { return idleWhenEmpty_; }

 protected:
  void SetIdleWhenEmpty(Collector* collector) noexcept { idleWhenEmpty_ = collector; }

 private:
  Collector* idleWhenEmpty_ = nullptr;
};

}  // namespace entities
