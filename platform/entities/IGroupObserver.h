#pragma once

namespace entities {

class Entity;
class Group;
class IComponent;

// Hears a group's changes as they happen: an entity entering (added), leaving
// (removed, with the component whose change made it leave) and a component of
// a member being replaced (updated, with the old and the new instance). The
// instances are only valid during the call: the old one goes back to its pool
// afterwards.
class IGroupObserver {
 public:
  virtual ~IGroupObserver() = default;

  virtual void OnEntityAdded(Group& group, Entity& entity, int index, const IComponent* component) = 0;
  virtual void OnEntityRemoved(Group& group, Entity& entity, int index, const IComponent* component) = 0;
  virtual void OnEntityUpdated(Group& group, Entity& entity, int index, const IComponent* previous,
                               const IComponent* current) = 0;
};

}  // namespace entities
