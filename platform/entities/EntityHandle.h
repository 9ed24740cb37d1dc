#pragma once

#include <cstdint>

#include "platform/entities/Entity.h"

namespace entities {

// A reference to an entity that may outlive it. The context reuses destroyed
// entity objects, so a plain pointer may come to name another entity; a
// handle resolves to nullptr once its entity is destroyed and never to the
// next occupant of the object. The handle must not outlive the context.
template <class TEntity>
class EntityHandle {
 public:
  EntityHandle() = default;
  explicit EntityHandle(TEntity* entity)
      : entity_(entity),
        creationIndex_(entity != nullptr ? entity->creationIndex() : -1),
        generation_(entity != nullptr ? static_cast<const Entity*>(entity)->generation_ : 0) {}

  // The entity while it lives, else nullptr.
  TEntity* Get() const noexcept {
    if (entity_ == nullptr) return nullptr;
    const Entity& e = *entity_;
    if (!e.enabled_ || e.generation_ != generation_ || e.creationIndex_ != creationIndex_) return nullptr;
    return entity_;
  }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  TEntity* operator->() const noexcept { return Get(); }

  // The creation index the entity had when the handle was taken.
  int creationIndex() const noexcept { return creationIndex_; }
  void Reset() noexcept { *this = EntityHandle(); }

  friend bool operator==(const EntityHandle& a, const EntityHandle& b) noexcept {
    return a.entity_ == b.entity_ && a.generation_ == b.generation_ && a.creationIndex_ == b.creationIndex_;
  }

 private:
  TEntity* entity_ = nullptr;
  int creationIndex_ = -1;
  std::uint32_t generation_ = 0;
};

}  // namespace entities
