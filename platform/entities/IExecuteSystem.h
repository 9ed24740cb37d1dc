#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "platform/entities/ISystem.h"

namespace entities {

class Collector;
class Group;

// Runs every frame, in the execute pass.
class IExecuteSystem : public virtual ISystem {
 public:
  static constexpr std::size_t kMaxIdleCollectors = 4;

  virtual void Execute() = 0;

  // What a run waits on, when the system knows: a systems group skips the
  // call while the group is empty, or while every one of the collectors is.
  const Group* idleWhenGroupEmpty() const noexcept { return idleWhenGroupEmpty_; }
  std::span<Collector* const> idleWhenEmpty() const noexcept {
    return std::span<Collector* const>(idleCollectors_.data(), idleCollectorCount_);
  }

 protected:
  // Set in the constructor, before the system joins a group.
  void SetIdleWhenGroupEmpty(const Group& group) noexcept { idleWhenGroupEmpty_ = &group; }
  // Each collector drives one system's skipping; null ones are left out.
  void SetIdleWhenEmpty(std::initializer_list<Collector*> collectors);
  void SetIdleWhenEmpty(Collector* collector) { SetIdleWhenEmpty({collector}); }

 private:
  const Group* idleWhenGroupEmpty_ = nullptr;
  std::array<Collector*, kMaxIdleCollectors> idleCollectors_{};
  std::size_t idleCollectorCount_ = 0;
};

}  // namespace entities
