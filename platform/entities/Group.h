#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/entities/EntityRange.h"
#include "platform/entities/EntitySet.h"
#include "platform/entities/Matcher.h"

namespace entities {

class Context;
class Entity;
class IComponent;
class IGroupGuard;
class IGroupObserver;

// The live set of a context's entities that match one matcher, kept up to
// date as components come and go. Groups come from Context::GetGroup, one per
// matcher, and live as long as their context.
//
// Members are listed in the order they joined. Iterating the group while it
// changes is safe (see EntitySet); GetEntities(buffer) takes a copy.
class Group {
 public:
  ~Group();
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  const Matcher& matcher() const noexcept { return matcher_; }
  Context& context() const noexcept { return *context_; }

  std::size_t count() const noexcept { return members_.size(); }
  bool ContainsEntity(const Entity* entity) const noexcept;

  const EntitySet<Entity>& GetEntities() const noexcept { return members_; }
  template <class T>
  EntityRange<T> GetEntities() const {
    return EntityRange<T>(members_);
  }
  // Empties the buffer, fills it with the members and returns it.
  template <class T>
  std::vector<T*>& GetEntities(std::vector<T*>& buffer) const {
    return members_.CopyTo(buffer);
  }
  auto begin() const { return members_.begin(); }
  auto end() const noexcept { return members_.end(); }

  // nullptr for an empty group, the member for a group of one; throws for more.
  Entity* GetSingleEntity() const;
  template <class T>
  T* GetSingleEntity() const {
    return static_cast<T*>(GetSingleEntity());
  }

  // Observers are told in the order they subscribed; subscribing twice is
  // ignored. Changes to the list during a notification apply to the next one.
  void AddObserver(IGroupObserver& observer);
  void RemoveObserver(IGroupObserver& observer);
  void AddGuard(const IGroupGuard& guard);
  void RemoveGuard(const IGroupGuard& guard);
  bool hasGuards() const noexcept { return !guards_.empty(); }

  // "Group(AllOf(Position))"
  std::string ToString() const;

 private:
  friend class Context;

  Group(Context& context, Matcher matcher, std::uint32_t id);

  bool WouldMatch(const Entity& entity) const noexcept;
  void AddSilently(Entity& entity);
  void HandleEntity(Entity& entity, int index, const IComponent* component);
  void UpdateEntity(Entity& entity, int index, const IComponent* previous, const IComponent* current);
  void CheckEntering(const Entity& entity, int index, const IComponent* component) const;
  void CheckUpdate(const Entity& entity, int index, const IComponent* previous, const IComponent* next) const;
  template <class F>
  void Notify(F&& tell);

  Context* context_;
  Matcher matcher_;
  std::uint32_t id_;  // dense within the context; names the entity's membership bit
  EntitySet<Entity> members_;
  std::vector<IGroupObserver*> observers_;
  std::vector<const IGroupGuard*> guards_;
  int notifying_ = 0;
  bool observersRemoved_ = false;
};

}  // namespace entities
