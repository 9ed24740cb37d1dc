#pragma once

namespace entities {

class Entity;
class Group;
class IComponent;

// Vets a change before it is made, so a refused change leaves every entity,
// group and index as it was. A guard refuses by throwing FrameworkException.
// Primary entity indices guard their group this way against duplicate keys.
class IGroupGuard {
 public:
  virtual ~IGroupGuard() = default;

  // The entity is about to enter the group through the change of `component`
  // at `index` (the new instance on an add, the old one on a remove).
  virtual void CheckEntering(const Group& group, const Entity& entity, int index,
                             const IComponent* component) const = 0;
  // A member's component at `index` is about to be replaced.
  virtual void CheckUpdating(const Group& group, const Entity& entity, int index, const IComponent* previous,
                             const IComponent* next) const = 0;
};

}  // namespace entities
