#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/entities/Entity.h"
#include "platform/entities/EntityPositionMap.h"

namespace entities {

// A set of entities kept in the order they joined, stored contiguously.
// Add, Remove and Contains are constant time. A removal leaves a hole that is
// closed later, so the remaining members never change their relative order.
//
// Iterating is safe while the set changes: members that leave are skipped,
// members that join during the loop are not visited, and holes are only
// closed while no iterator is alive.
template <class T>
class EntitySet {
  static_assert(std::is_base_of_v<Entity, T>, "an EntitySet holds entities");

 public:
  struct Sentinel {};

  class Iterator {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::forward_iterator_tag;

    Iterator() = default;
    Iterator(const EntitySet* set, std::size_t index) : set_(set), index_(index), end_(set->slots_.size()) {
      ++set_->iterators_;
      SkipHoles();
    }
    Iterator(const Iterator& other) : set_(other.set_), index_(other.index_), end_(other.end_) {
      if (set_ != nullptr) ++set_->iterators_;
    }
    Iterator& operator=(const Iterator& other) {
      if (this != &other) {
        if (other.set_ != nullptr) ++other.set_->iterators_;
        if (set_ != nullptr) --set_->iterators_;
        set_ = other.set_;
        index_ = other.index_;
        end_ = other.end_;
      }
      return *this;
    }
    ~Iterator() {
      if (set_ != nullptr) --set_->iterators_;
    }

    T* operator*() const noexcept { return set_->slots_[index_]; }
    Iterator& operator++() noexcept {
      ++index_;
      SkipHoles();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& other) const noexcept { return index_ == other.index_ && set_ == other.set_; }
    bool operator==(Sentinel) const noexcept { return set_ == nullptr || index_ >= end_; }

   private:
    void SkipHoles() noexcept {
      while (index_ < end_ && set_->slots_[index_] == nullptr) ++index_;
    }

    const EntitySet* set_ = nullptr;
    std::size_t index_ = 0;
    std::size_t end_ = 0;  // members that join during the loop stay unvisited
  };

  EntitySet() = default;
  EntitySet(const EntitySet&) = delete;
  EntitySet& operator=(const EntitySet&) = delete;

  // False when the entity is already a member.
  bool Add(T* entity) {
    if (!positions_.Insert(Id(entity), static_cast<std::uint32_t>(slots_.size()))) return false;
    slots_.push_back(entity);
    return true;
  }

  // False when the entity is not a member.
  bool Remove(const T* entity) {
    std::uint32_t position = 0;
    if (!positions_.Take(Id(entity), position)) return false;
    slots_[position] = nullptr;
    ++holes_;
    if (iterators_ == 0) {
      while (!slots_.empty() && slots_.back() == nullptr) {
        slots_.pop_back();
        --holes_;
      }
      if (holes_ >= 16 && holes_ * 2 >= slots_.size()) Compact();
    }
    return true;
  }

  bool Contains(const T* entity) const noexcept { return positions_.Find(Id(entity)) != nullptr; }
  std::size_t size() const noexcept { return slots_.size() - holes_; }
  bool empty() const noexcept { return size() == 0; }

  void Clear() {
    positions_.Clear();
    if (iterators_ == 0) {
      slots_.clear();
      holes_ = 0;
    } else {
      for (T*& slot : slots_) slot = nullptr;
      holes_ = slots_.size();
    }
  }

  // The first member, or nullptr when empty.
  T* First() const noexcept {
    for (T* e : slots_) {
      if (e != nullptr) return e;
    }
    return nullptr;
  }

  Iterator begin() const {
    if (holes_ != 0 && iterators_ == 0) Compact();
    return Iterator(this, 0);
  }
  Sentinel end() const noexcept { return {}; }

  // Replaces the buffer's contents with the members, in order.
  template <class U>
  std::vector<U*>& CopyTo(std::vector<U*>& buffer) const {
    buffer.clear();
    buffer.reserve(size());
    for (T* e : slots_) {
      if (e != nullptr) buffer.push_back(static_cast<U*>(e));
    }
    return buffer;
  }

 private:
  static std::uint32_t Id(const T* entity) noexcept { return static_cast<const Entity*>(entity)->id_; }

  void Compact() const {
    std::size_t write = 0;
    for (std::size_t read = 0; read < slots_.size(); ++read) {
      T* e = slots_[read];
      if (e == nullptr) continue;
      if (write != read) {
        slots_[write] = e;
        *positions_.Find(Id(e)) = static_cast<std::uint32_t>(write);
      }
      ++write;
    }
    slots_.resize(write);
    holes_ = 0;
  }

  // Compaction is invisible to readers, so it may run from const members.
  mutable std::vector<T*> slots_;
  mutable EntityPositionMap positions_;
  mutable std::size_t holes_ = 0;
  mutable int iterators_ = 0;
};

}  // namespace entities
