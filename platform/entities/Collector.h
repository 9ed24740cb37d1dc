#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/entities/EntityRange.h"
#include "platform/entities/EntitySet.h"
#include "platform/entities/GroupEvent.h"
#include "platform/entities/IGroupObserver.h"

namespace entities {

class Entity;
class Group;

// Gathers the entities on which chosen events of one or more groups fired
// since it was last cleared, each once, in the order they were first seen.
// It retains what it holds, so a gathered entity is never reused for another
// one until the collector lets go. Active from construction.
class Collector final : private IGroupObserver {
 public:
  Collector(Group& group, GroupEvent event);
  explicit Collector(std::vector<std::pair<Group*, GroupEvent>> triggers);
  ~Collector() override;
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Starts watching the groups again (idempotent).
  void Activate();
  // Stops watching and lets go of everything gathered.
  void Deactivate();
  bool isActive() const noexcept { return active_; }

  void ClearCollectedEntities();
  std::size_t count() const noexcept { return collected_.size(); }
  // Whether anything is gathered counts one in a byte that a systems group
  // may place in its own packed array (null brings it back here), shared by
  // the collectors one system waits on, so a frame passing idle systems reads
  // a few adjacent bytes and no collector.
  void PlaceBusyMark(std::uint8_t* at) noexcept;
  bool busyMarkPlaced() const noexcept { return busy_ != &ownBusy_; }
  const EntitySet<Entity>& GetCollectedEntities() const noexcept { return collected_; }
  template <class T>
  EntityRange<T> GetCollectedEntities() const {
    return EntityRange<T>(collected_);
  }

  // "Collector(Group(AllOf(Position)) Added)"
  std::string ToString() const;

 private:
  void OnEntityAdded(Group& group, Entity& entity, int index, const IComponent* component) override;
  void OnEntityRemoved(Group& group, Entity& entity, int index, const IComponent* component) override;
  void OnEntityUpdated(Group& group, Entity& entity, int index, const IComponent* previous,
                       const IComponent* current) override;
  GroupEvent EventOf(const Group& group) const noexcept;
  void Collect(Entity& entity);

  std::vector<std::pair<Group*, GroupEvent>> triggers_;
  EntitySet<Entity> collected_;
  bool active_ = false;
  std::uint8_t ownBusy_ = 0;
  std::uint8_t* busy_ = &ownBusy_;
};

}  // namespace entities
