#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/entities/Entity.h"
#include "platform/entities/EntityIdSet.h"

namespace entities {

// A set of one context's entities of class T, kept in the order they joined
// (see EntityIdSet for the rules while it changes). Iterating finds each
// member's object from its id.
template <class T>
class EntitySet : public EntityIdSet {
  static_assert(std::is_base_of_v<Entity, T>, "an EntitySet holds entities");

 public:
  using Sentinel = End;

  class Iterator : public CursorIterator<Iterator> {
   public:
    using value_type = T*;

    Iterator() = default;
    explicit Iterator(Cursor cursor) noexcept : CursorIterator<Iterator>(cursor) {}

    T* operator*() const noexcept { return static_cast<T*>(this->cursor_.storage().EntityAt(this->cursor_.id())); }
  };

  EntitySet() = default;

  // False when the entity is already a member.
  bool Add(T* entity) { return Insert(*entity); }
  // False when the entity is not a member.
  bool Remove(const T* entity) { return entity != nullptr && Erase(*entity); }
  bool Contains(const T* entity) const noexcept { return entity != nullptr && Holds(*entity); }

  // The first member, or nullptr when empty.
  T* First() const noexcept {
    Iterator it = begin();
    return it == Sentinel{} ? nullptr : *it;
  }

  Iterator begin() const { return Iterator(Start()); }
  Sentinel end() const noexcept { return {}; }

  // Replaces the buffer's contents with the members, in order.
  template <class U>
  std::vector<U*>& CopyTo(std::vector<U*>& buffer) const {
    buffer.clear();
    buffer.reserve(size());
    for (T* e : *this) buffer.push_back(static_cast<U*>(e));
    return buffer;
  }
};

}  // namespace entities
