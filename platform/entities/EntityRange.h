#pragma once

#include <cstddef>
#include <iterator>

#include "platform/entities/EntitySet.h"

namespace entities {

// A typed view over a set of entities, so game code iterates its own entity
// class (GameEntity*) without casting. It shares the set's rules for changes
// during iteration.
template <class T>
class EntityRange {
 public:
  using Sentinel = EntitySet<Entity>::Sentinel;

  class Iterator {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::forward_iterator_tag;

    Iterator() = default;
    explicit Iterator(EntitySet<Entity>::Iterator inner) : inner_(inner) {}

    T* operator*() const noexcept { return static_cast<T*>(*inner_); }
    Iterator& operator++() noexcept {
      ++inner_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++inner_;
      return old;
    }
    bool operator==(const Iterator& other) const noexcept { return inner_ == other.inner_; }
    bool operator==(Sentinel s) const noexcept { return inner_ == s; }

   private:
    EntitySet<Entity>::Iterator inner_;
  };

  explicit EntityRange(const EntitySet<Entity>& set) : set_(&set) {}

  Iterator begin() const { return Iterator(set_->begin()); }
  Sentinel end() const noexcept { return {}; }
  std::size_t size() const noexcept { return set_->size(); }
  bool empty() const noexcept { return set_->empty(); }

 private:
  const EntitySet<Entity>* set_;
};

}  // namespace entities
