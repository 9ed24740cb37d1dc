#pragma once

#include "platform/entities/ISystem.h"

namespace entities {

class Group;

// Runs every frame, in the execute pass.
class IExecuteSystem : public virtual ISystem {
 public:
  virtual void Execute() = 0;

  // The group whose emptiness means a run would do nothing, when the system
  // has one: a systems group then skips the call.
  const Group* idleWhenGroupEmpty() const noexcept { return idleWhenGroupEmpty_; }

 protected:
  // Set in the constructor, before the system joins a group.
  void SetIdleWhenGroupEmpty(const Group& group) noexcept { idleWhenGroupEmpty_ = &group; }

 private:
  const Group* idleWhenGroupEmpty_ = nullptr;
};

}  // namespace entities
