#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/entities/ComponentView.h"
#include "platform/entities/Entity.h"
#include "platform/entities/EntityIdSet.h"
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
// changes is safe (see EntitySet); GetEntities(buffer) takes a copy. A system
// that only reads or writes components walks Components instead, which reads
// the slots' columns and leaves the entity objects alone.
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

  // The members' components of the slots, in member order: C& for one slot,
  // a tuple of references for several, as in
  //   for (auto [position, velocity] : group.Components<PositionComponent, VelocityComponent>(
  //            GameComponentsLookup::Position, GameComponentsLookup::Velocity))
  // Each slot must be one the matcher requires with AllOf, so that every
  // member holds it, and C the slot's class; otherwise this throws.
  template <class... C, class... I>
  requires(sizeof...(C) == sizeof...(I) &&
           (std::convertible_to<I, int> && ...)) ComponentView<void, C...> Components(I... indices)
  const { return ComponentView<void, C...>(members_, {&ColumnOf(static_cast<int>(indices), typeid(C))...}); }
  // As Components, with the member's entity first in each tuple.
  template <class TEntity, class... C, class... I>
  requires(sizeof...(C) == sizeof...(I) &&
           (std::convertible_to<I, int> && ...)) ComponentView<TEntity, C...> EntitiesWith(I... indices)
  const { return ComponentView<TEntity, C...>(members_, {&ColumnOf(static_cast<int>(indices), typeid(C))...}); }

  // nullptr for an empty group, the member for a group of one; throws for more.
  // Inline: the generated unique-component accessors call it many times a frame.
  Entity* GetSingleEntity() const {
    const std::size_t n = members_.size();
    if (n == 0) return nullptr;
    if (n == 1) [[likely]]
      return members_.First();
    ThrowNotSingle(n);
  }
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

  Group(Context& context, Matcher matcher);

  [[noreturn]] void ThrowNotSingle(std::size_t count) const;
  const ComponentColumn& ColumnOf(int index, const std::type_info& type) const;
  bool WouldMatch(const Entity& entity) const noexcept {
    // A destroyed entity only ever leaves groups, even while its components go.
    if (!entity.enabled_) return false;
    if (!oneWord_) return matcher_.Matches(entity.mask_);
    return MatchesWord(entity);
  }
  // The test of a one-word matcher. The matcher's slots are within the
  // context's, so the mask has the word.
  bool MatchesWord(const Entity& entity) const noexcept {
    const std::uint64_t bits = entity.mask_.words()[word_];
    return (bits & all_) == all_ && (bits & none_) == 0 && (any_ == 0 || (bits & any_) != 0);
  }
  void AddSilently(Entity& entity);
  // Inline, as every change of a slot runs it for each group of the slot and
  // most of those calls change nothing.
  void HandleEntity(Entity& entity, int index, const IComponent* component) {
    // Only entities of this group's context reach here, so the id alone decides.
    const bool matches = WouldMatch(entity);
    if (!(matches ? members_.Join(entity) : members_.Leave(entity.id_)) || observers_.empty()) return;
    Notify(matches ? Change::Added : Change::Removed, entity, index, component, nullptr);
  }
  // HandleEntity without a call, for an enabled entity while nobody has been
  // told of the change yet: 0 when done with nothing to tell, kTellAdded or
  // kTellRemoved when the entity joined or left and observers wait, kRedo when
  // HandleEntity must run (nothing changed).
  static constexpr int kTellAdded = 1;
  static constexpr int kTellRemoved = 2;
  static constexpr int kRedo = 3;
  int SortQuickly(const Entity& entity) noexcept {
    if (!oneWord_) return kRedo;
    const bool matches = MatchesWord(entity);
    const int changed = matches ? members_.JoinQuickly(entity.id_) : members_.LeaveQuickly(entity.id_);
    if (changed <= 0) return changed == 0 ? 0 : kRedo;
    return observers_.empty() ? 0 : (matches ? kTellAdded : kTellRemoved);
  }
  void UpdateEntity(Entity& entity, int index, const IComponent* previous, const IComponent* current) {
    if (observers_.empty() || members_.PositionOf(entity.id_) == EntityIdSet::kAbsent) return;
    Notify(Change::Updated, entity, index, previous, current);
  }
  void CheckEntering(const Entity& entity, int index, const IComponent* component) const;
  void CheckUpdate(const Entity& entity, int index, const IComponent* previous, const IComponent* next) const;
  enum class Change { Added, Removed, Updated };
  // `current` is the new instance of an update, else unused.
  void Notify(Change change, Entity& entity, int index, const IComponent* component, const IComponent* current);

  Context* context_;
  Matcher matcher_;
  EntitySet<Entity> members_;
  std::vector<IGroupObserver*> observers_;
  std::vector<const IGroupGuard*> guards_;
  int notifying_ = 0;
  bool observersRemoved_ = false;
  // Most matchers name slots of one mask word: their clauses, tested inline.
  bool oneWord_ = false;
  std::size_t word_ = 0;
  std::uint64_t all_ = 0;
  std::uint64_t any_ = 0;
  std::uint64_t none_ = 0;
};

}  // namespace entities
