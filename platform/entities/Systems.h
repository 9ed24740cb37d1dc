#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/entities/ICleanupSystem.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

namespace entities {

class Collector;
class Group;
class IReactiveSystem;

// An ordered group of systems, itself a system. Each phase runs over the
// members that implement it in the order they were added; a nested group runs
// its own members at its place. The group owns its members.
class Systems : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem, public ITearDownSystem {
 public:
  Systems() = default;
  ~Systems() override;
  Systems(const Systems&) = delete;
  Systems& operator=(const Systems&) = delete;

  template <std::derived_from<ISystem> T>
  T& Add(std::unique_ptr<T> system) {
    T* added = system.get();
    AddSystem(std::unique_ptr<ISystem>(std::move(system)));  // refuses null
    return *added;
  }

  void Initialize() override;
  void Execute() override;
  void Cleanup() override;
  void TearDown() override;

  // These walk nested groups too, in order.
  void ActivateReactiveSystems();
  void DeactivateReactiveSystems();
  void ClearReactiveSystems();

  std::size_t count() const noexcept { return systems_.size(); }
  // The members, in the order they were added.
  const std::vector<std::unique_ptr<ISystem>>& systems() const noexcept { return systems_; }

 private:
  struct Reactive {
    Systems* nested;
    IReactiveSystem* system;
  };

  void AddSystem(std::unique_ptr<ISystem> system);

  std::vector<std::unique_ptr<ISystem>> systems_;
  std::vector<IInitializeSystem*> initializeSystems_;
  // A member waiting on collectors keeps their busy marks in busy_, at its
  // own index, and a member over one group carries that group, so an idle
  // one costs a byte read (or one count) here and no call.
  struct Executed {
    IExecuteSystem* system;
    const Group* group;
  };
  std::vector<Executed> executeSystems_;
  // Per execute member: 1 for one that always runs, else how many of its
  // collectors hold something. Collectors write here, so it moves only with
  // all of them told.
  std::vector<std::uint8_t> busy_;
  struct Mark {
    std::size_t index;
    Collector* collector;
  };
  std::vector<Mark> marks_;
  // A nested group without cleanup members, or a member whose group is
  // empty, is passed without a call.
  struct Cleaned {
    ICleanupSystem* system;
    const Group* group;
    const Systems* nested;
  };
  std::vector<Cleaned> cleanupSystems_;
  std::vector<ITearDownSystem*> tearDownSystems_;
  std::vector<Reactive> reactive_;
};

}  // namespace entities
