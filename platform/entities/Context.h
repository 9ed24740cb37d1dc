#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/entities/ComponentPool.h"
#include "platform/entities/ContextInfo.h"
#include "platform/entities/Entity.h"
#include "platform/entities/EntityIndex.h"
#include "platform/entities/EntityRange.h"
#include "platform/entities/EntitySet.h"
#include "platform/entities/EntityStorage.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/GroupEvent.h"
#include "platform/entities/Matcher.h"
#include "platform/entities/PackedStack.h"
#include "platform/entities/Trigger.h"

namespace entities {

class Collector;
class Group;
class IComponent;

template <class T>
Entity* ConstructEntity(void* storage) {
  static_assert(std::is_base_of_v<Entity, T>, "entity classes derive from entities::Entity");
  return ::new (storage) T();
}

// The context's own entity class, as the context makes its objects: pass
// &MakeEntity<GameEntity>.
template <class T>
inline constexpr EntityClass MakeEntity{sizeof(T), alignof(T), &ConstructEntity<T>};

using EntityFactory = const EntityClass*;

// A matcher that code outside a system asks for again and again, numbered
// once: each context keeps its group under that number, so later requests
// skip the hash. Declare one as a function's static.
class KeptMatcher {
 public:
  explicit KeptMatcher(Matcher matcher);
  const Matcher& matcher() const noexcept { return matcher_; }
  std::size_t number() const noexcept { return number_; }

 private:
  Matcher matcher_;
  std::size_t number_;
};

// Owns a world of entities: the entities themselves (live, retained after
// destruction, and spare ones for reuse) with their storage, one component
// column and pool per slot, one group per matcher and the entity indices
// registered by name.
//
// A component change touches only the groups whose matcher mentions that
// slot. Everything here runs on one thread.
//
// Groups, collectors and systems refer to the context and must not outlive it.
class Context {
 public:
  // `info` holds exactly `totalComponents` names and types. Entities are
  // numbered from `startCreationIndex`, counting up per created entity.
  Context(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory entityFactory);
  virtual ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const ContextInfo& contextInfo() const noexcept { return info_; }
  const std::string& name() const noexcept { return info_.name; }
  int totalComponents() const noexcept { return totalComponents_; }
  std::string ToString() const { return info_.name; }

  // A live entity without components, reusing a destroyed one when possible.
  Entity* CreateEntity();
  template <class T>
  T* CreateEntity() {
    return static_cast<T*>(CreateEntity());
  }
  void DestroyAllEntities();
  // Destroys every entity and numbers new ones from the start again. Groups,
  // indices and pools stay. Throws, changing nothing, while an owner still
  // retains an entity of the context.
  void Reset();

  std::size_t count() const noexcept { return entities_.size(); }
  bool HasEntity(const Entity* entity) const noexcept { return entities_.Contains(entity); }
  // Live entities in creation order.
  const EntitySet<Entity>& GetEntities() const noexcept { return entities_; }
  template <class T>
  EntityRange<T> GetEntities() const {
    return EntityRange<T>(entities_);
  }
  std::size_t reusableEntitiesCount() const noexcept { return reusable_.size(); }
  std::size_t retainedEntitiesCount() const noexcept { return retained_.size(); }

  // The one group of `matcher`, made and filled on first request. A lookup
  // hashes the matcher: systems look their groups up once, when built.
  Group& GetGroup(const Matcher& matcher);
  // The group of AllOf(slot), looked up once and then kept by slot, for the
  // accessors of unique components that run many times a frame.
  Group& GetSlotGroup(int index) {
    const auto slot = static_cast<std::size_t>(index);  // a negative index wraps past the end
    if (slot < slotGroups_.size() && slotGroups_[slot] != nullptr) [[likely]]
      return *slotGroups_[slot];
    return FindSlotGroup(index);
  }
  // The group of `kept`, looked up once in this context and kept after.
  Group& GetGroup(const KeptMatcher& kept) {
    if (kept.number() < keptGroups_.size() && keptGroups_[kept.number()] != nullptr) [[likely]]
      return *keptGroups_[kept.number()];
    return FindKeptGroup(kept);
  }
  // How many times GetGroup (collectors included) has looked a matcher up.
  std::uint64_t groupLookups() const noexcept { return groupLookups_; }

  std::unique_ptr<Collector> CreateCollector(const Matcher& matcher, GroupEvent event = GroupEvent::Added);
  std::unique_ptr<Collector> CreateCollector(std::initializer_list<Trigger> triggers);

  // Registers and activates the index under its name; the name must be new.
  EntityIndex& AddEntityIndex(std::unique_ptr<EntityIndex> index);
  template <class T>
  T& AddEntityIndex(std::unique_ptr<T> index) {
    return static_cast<T&>(AddEntityIndex(std::unique_ptr<EntityIndex>(std::move(index))));
  }
  EntityIndex& GetEntityIndex(std::string_view name) const;
  template <class T>
  T& GetEntityIndex(std::string_view name) const {
    EntityIndex& index = GetEntityIndex(name);
    if (auto* typed = dynamic_cast<T*>(&index)) return *typed;
    throw FrameworkException(
        "The entity index " + std::string(name) + " of context " + info_.name + " is not of the requested class.",
        "Ask for the index with the class it was registered with.");
  }
  // As GetEntityIndex, for a caller that looks one index up often: the first
  // call finds it by name and checks its class, later ones read it from
  // `slot`, a number the caller gives that name alone. Indices stay as long
  // as their context.
  template <class T>
  T& GetEntityIndex(std::string_view name, std::size_t slot) {
    if (slot < indexSlots_.size() && indexSlots_[slot] != nullptr) return static_cast<T&>(*indexSlots_[slot]);
    T& index = GetEntityIndex<T>(name);
    KeepIndexSlot(slot, index);
    return index;
  }
  bool HasEntityIndex(std::string_view name) const;

  ComponentPool& GetComponentPool(int index);

 private:
  friend class Entity;
  friend class Group;

  [[gnu::noinline]] Group& FindSlotGroup(int index);
  [[gnu::noinline]] Group& FindKeptGroup(const KeptMatcher& kept);
  void KeepIndexSlot(std::size_t slot, EntityIndex& index);
  static const EntityClass& CheckedClass(const ContextInfo& info, int totalComponents, EntityFactory entityClass);

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };

  bool IsGuarded(int index) const noexcept { return guarded_[static_cast<std::size_t>(index)] != 0; }
  void CheckAdding(Entity& entity, int index, const IComponent* component);
  void CheckRemoving(Entity& entity, int index, const IComponent* component);
  void CheckReplacing(Entity& entity, int index, const IComponent* previous, const IComponent* next);
  // An enabled entity that gained or lost the slot's component joins and leaves the slot's groups.
  void SortInGroups(Entity& entity, int index, const IComponent* component);
  [[gnu::noinline]] void SortFrom(std::size_t i, int step, Entity& entity, int index, const IComponent* component);
  void OnComponentReplaced(Entity& entity, int index, const IComponent* previous, const IComponent* current);
  void OnEntityReleased(Entity& entity);
  void OnGroupGuarded(const Group& group);
  void OnGroupObserved(const Group& group);
  // Whether a group of any of these slots has had an observer.
  bool AnyObserved(std::span<const std::uint64_t> words) const noexcept {
    for (std::size_t w = 0; w < words.size(); ++w) {
      if ((words[w] & observed_[w]) != 0) return true;
    }
    return false;
  }
  [[gnu::noinline]] void Retire(Entity& entity);
  [[gnu::noinline]] std::exception_ptr RemoveTelling(Entity& entity);
  void DestroyEntity(Entity& entity);
  [[gnu::noinline]] Entity* MakeEntity();
  [[gnu::noinline]] void DestroyTelling(Entity& entity);
  static constexpr std::size_t kNoSlot = ~std::size_t{0};
  [[gnu::noinline]] void FinishDestroying(Entity& entity, std::size_t index, std::size_t group);
  [[noreturn, gnu::cold, gnu::noinline]] static void RefuseDestroying(const Entity& entity);

  ContextInfo info_;
  int totalComponents_;
  int startCreationIndex_;
  int creationIndex_;
  EntityStorage storage_;
  EntitySet<Entity> entities_;
  PackedStack<Entity*> reusable_;
  EntitySet<Entity> retained_;
  std::unordered_map<Matcher, std::unique_ptr<Group>> groups_;
  std::vector<std::vector<Group*>> groupsForIndex_;
  std::vector<Group*> slotGroups_;
  std::vector<Group*> keptGroups_;
  std::uint64_t groupLookups_ = 0;
  std::vector<EntityIndex*> indexSlots_;
  std::vector<unsigned char> guarded_;
  // A bit per slot, as in a mask: set once a group of the slot has an observer.
  std::vector<std::uint64_t> observed_;
  // Declared last so indices, which watch groups, go first.
  std::unordered_map<std::string, std::unique_ptr<EntityIndex>, NameHash, std::equal_to<>> indices_;
};

}  // namespace entities
