#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/entities/ComponentMask.h"
#include "platform/entities/ComponentType.h"
#include "platform/entities/EntityStorage.h"
#include "platform/entities/IComponent.h"

namespace entities {

class ComponentPool;
class Context;
struct ContextInfo;
template <class T>
class EntityHandle;
class EntityIdSet;
class Group;

// An entity of a context: a slot per component of its context, addressed by
// the component's index. Generated entity classes derive from it and add
// typed accessors. The entity object holds which slots it has; the instances
// themselves sit in its context's columns, under the entity's dense id.
//
// Every change is reported to the context, which keeps its groups, collectors
// and entity indices up to date before the call returns. A refused change
// throws FrameworkException and leaves the entity as it was.
//
// Entities are made and recycled by their context only: after Destroy the
// object waits, once no owner retains it, to be handed out again by
// CreateEntity. Keep an EntityHandle, not a pointer, across frames.
//
// Components handed to AddComponent and ReplaceComponent come from
// CreateComponent of the same context (or are a flag's shared instance); the
// context owns them. A replaced or removed instance goes back to its slot's
// pool, and so does an instance the entity refuses.
class Entity {
 public:
  Entity() = default;
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  int creationIndex() const noexcept { return creationIndex_; }
  bool isEnabled() const noexcept { return enabled_; }
  int totalComponents() const noexcept { return mask_.slots(); }
  Context& context() const noexcept { return storage_->context(); }
  const ContextInfo& contextInfo() const;

  void AddComponent(int index, IComponent* component);
  // Puts `component` in place of the present one (the old instance goes back
  // to the pool), or adds it when the entity has none. A null component
  // removes a present one and is ignored otherwise.
  void ReplaceComponent(int index, IComponent* component);
  void RemoveComponent(int index);
  void RemoveAllComponents();

  bool HasComponent(int index) const {
    CheckIndex(index, "test for");
    return mask_.Test(index);
  }
  bool HasComponents(std::span<const int> indices) const;
  bool HasAnyComponent(std::span<const int> indices) const;
  IComponent* GetComponent(int index) const {
    CheckIndex(index, "get");
    if (!mask_.Test(index)) ThrowMissing("get", index);
    return storage_->column(index).At(id_);
  }
  template <class T>
  T& GetComponent(int index) const {
    IComponent* component = GetComponent(index);
    CheckType(index, typeid(T));
    return *static_cast<T*>(component);
  }
  std::vector<int> GetComponentIndices() const;
  std::vector<IComponent*> GetComponents() const;
  const ComponentMask& componentMask() const noexcept { return mask_; }

  // An instance for the slot: the top of its pool, else a new one; a flag
  // slot always gives its shared instance. The caller fills it and adds it.
  IComponent* CreateComponent(int index) {
    CheckIndex(index, "create");
    return storage_->pool(index).Take();
  }
  template <class T>
  T* CreateComponent(int index) {
    IComponent* component = CreateComponent(index);
    CheckType(index, typeid(T));
    return static_cast<T*>(component);
  }
  ComponentPool& GetComponentPool(int index) const;

  // Removes every component and retires the entity.
  void Destroy();

  // Owner tracking: each owner retains an entity at most once. A retained
  // entity is never reused, even after Destroy.
  void Retain(const void* owner);
  void Release(const void* owner);
  int retainCount() const noexcept { return static_cast<int>(ownerCount_); }
  bool IsRetainedBy(const void* owner) const noexcept;

  // "Entity 3 of Game (Position, UniqueId=hero_1)": each component by its own
  // text, or by its name when it has none.
  std::string ToString() const;

 private:
  friend class Context;
  friend class EntityIdSet;
  friend class EntityStorage;
  friend class Group;
  template <class T>
  friend class EntityHandle;

  void CheckIndex(int index, const char* verb) const {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(mask_.slots())) ThrowBadIndex(verb, index);
  }
  [[noreturn]] void ThrowBadIndex(const char* verb, int index) const;
  [[noreturn]] void ThrowMissing(const char* verb, int index) const;
  [[noreturn]] void ThrowDisabled(const char* verb, int index) const;
  void CheckType(int index, const std::type_info& type) const {
    // Same-type typeid objects are one object within a program, so the usual
    // case is a pointer compare; anything else takes the careful path.
    const std::type_info* slotType = storage_->type(index).typeInfo;
    if (slotType != &type) CheckTypeSlowly(index, type);
  }
  void CheckTypeSlowly(int index, const std::type_info& type) const;
  IComponent* Held(int index) const noexcept { return mask_.Test(index) ? storage_->column(index).At(id_) : nullptr; }
  [[noreturn, gnu::cold, gnu::noinline]] void RefuseAdding(int index, IComponent* component);
  [[gnu::noinline]] void CheckAdding(int index, IComponent* component);
  [[gnu::noinline]] void AddComponentSlowly(int index, IComponent* component);
  [[gnu::cold, gnu::noinline]] IComponent*& ReachColumn(int index, IComponent* component);
  void Refuse(int index, IComponent* component);
  void CommitRemove(int index);
  std::string Describe() const;
  std::string ComponentName(int index) const;

  // Everything fits one cache line with a small context's mask words, which
  // the storage keeps right behind the object.
  EntityStorage* storage_ = nullptr;
  ComponentMask mask_;
  // The entity object's dense number within its context, kept across reuse;
  // columns and sets of entities are indexed by it.
  std::uint32_t id_ = 0;
  int creationIndex_ = -1;
  // Counts the times the object was handed out, so a handle taken before a
  // reuse (or before a context reset restarted the creation indices) stays stale.
  std::uint32_t generation_ = 0;
  std::uint32_t ownerCount_ = 0;
  // The entity's place among its context's live entities, kept here rather
  // than in the set, as creating and destroying touch this object anyway.
  mutable std::uint32_t setPosition_ = ~std::uint32_t{0};
  bool enabled_ = false;
  bool pooled_ = false;
  // The owners retaining the entity: an array of 1 << ownerCapacityBits_ the
  // object keeps across reuse, as most entities are retained by one or two at
  // a time if at all.
  std::uint8_t ownerCapacityBits_ = 0;
  const void** owners_ = nullptr;
};

inline Entity* EntityStorage::EntityAt(std::uint32_t id) const noexcept {
  std::byte* object = blocks_[id >> kBlockBits] + (id & kBlockMask) * stride_ + offset_;
  return std::launder(reinterpret_cast<Entity*>(object));
}

}  // namespace entities
