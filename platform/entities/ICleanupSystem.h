#pragma once

#include "platform/entities/ISystem.h"

namespace entities {

class Group;

// Runs every frame after the execute pass.
class ICleanupSystem : public virtual ISystem {
 public:
  virtual void Cleanup() = 0;

  // The group a cleanup walks, when it only walks one: a systems group skips
  // the call while it is empty.
  const Group* cleansGroup() const noexcept { return cleansGroup_; }

 protected:
  // Set in the constructor, before the system joins a group.
  void SetCleansGroup(const Group& group) noexcept { cleansGroup_ = &group; }

 private:
  const Group* cleansGroup_ = nullptr;
};

}  // namespace entities
