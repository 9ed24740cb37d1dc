#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

#include "platform/entities/Entity.h"
#include "platform/entities/EntityStorage.h"
#include "platform/entities/PackedStack.h"
#include "platform/entities/PagedArray.h"

namespace entities {

// A set of one context's entities, held as their dense ids in the order they
// joined, stored contiguously. Insert, Erase and Holds are constant time: a
// small set is searched, a larger one keeps each member's position by id. A
// removal leaves a hole that is closed later, so the remaining members never
// change their relative order. Members leaving in the order they joined, as
// when a batch is destroyed, only move the start forward and need no closing.
//
// Iterating is safe while the set changes: members that leave are skipped,
// members that join during the loop are not visited, and holes are only
// closed while no cursor is alive.
class EntityIdSet {
 public:
  // Walks the members in order; the iterators of sets and the component
  // views of groups are built on it.
  class Cursor {
   public:
    Cursor() = default;
    explicit Cursor(const EntityIdSet& set) noexcept : set_(&set), index_(set.head_), end_(set.ids_.size()) {
      ++set_->cursors_;
      SkipHoles();
    }
    Cursor(const Cursor& other) noexcept : set_(other.set_), index_(other.index_), end_(other.end_), id_(other.id_) {
      if (set_ != nullptr) ++set_->cursors_;
    }
    Cursor& operator=(const Cursor& other) noexcept {
      if (this != &other) {
        if (other.set_ != nullptr) ++other.set_->cursors_;
        if (set_ != nullptr) --set_->cursors_;
        set_ = other.set_;
        index_ = other.index_;
        end_ = other.end_;
        id_ = other.id_;
      }
      return *this;
    }
    ~Cursor() {
      if (set_ != nullptr) --set_->cursors_;
    }

    // The member at the cursor; only while not at the end.
    std::uint32_t id() const noexcept { return id_; }
    const EntityStorage& storage() const noexcept { return *set_->storage_; }

    void Advance() noexcept {
      ++index_;
      SkipHoles();
    }
    bool AtEnd() const noexcept { return set_ == nullptr || index_ >= end_; }
    bool operator==(const Cursor& other) const noexcept { return index_ == other.index_ && set_ == other.set_; }

   private:
    // Stops at the next member and keeps its id, so that reading it costs no load.
    void SkipHoles() noexcept {
      const std::uint32_t* ids = set_->ids_.data();
      for (; index_ < end_; ++index_) {
        const std::uint32_t id = ids[index_];
        if (id != kHole) [[likely]] {
          id_ = id;
          return;
        }
      }
    }

    const EntityIdSet* set_ = nullptr;
    std::size_t index_ = 0;
    std::size_t end_ = 0;  // members that join during the walk stay unvisited
    std::uint32_t id_ = 0;
  };

  // Where a walk ends.
  struct End {};

  // What every iterator over a set shares: stepping a cursor and comparing.
  // Derived says what an element is.
  template <class Derived>
  class CursorIterator {
   public:
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::forward_iterator_tag;

    Derived& operator++() noexcept {
      cursor_.Advance();
      return static_cast<Derived&>(*this);
    }
    Derived operator++(int) noexcept {
      Derived old = static_cast<const Derived&>(*this);
      cursor_.Advance();
      return old;
    }
    // A friend over two Derived, so that C++20's reversed candidates are the
    // same function and a == b is not ambiguous.
    friend bool operator==(const Derived& a, const Derived& b) noexcept {
      return static_cast<const CursorIterator&>(a).cursor_ == static_cast<const CursorIterator&>(b).cursor_;
    }
    bool operator==(End) const noexcept { return cursor_.AtEnd(); }

   protected:
    CursorIterator() = default;
    explicit CursorIterator(Cursor cursor) noexcept : cursor_(cursor) {}

    Cursor cursor_;
  };

  EntityIdSet() = default;
  EntityIdSet(const EntityIdSet&) = delete;
  EntityIdSet& operator=(const EntityIdSet&) = delete;

  // False when the entity is already a member. Throws for an entity of
  // another context than the members'.
  bool Insert(const Entity& entity) {
    if (entity.storage_ != storage_) Adopt(entity);
    if (PositionOf(entity) != kAbsent) return false;
    Append(entity);
    return true;
  }

  // False when the entity is not a member.
  bool Erase(const Entity& entity) {
    if (entity.storage_ != storage_) return false;
    const std::uint32_t position = PositionOf(entity);
    if (position == kAbsent) return false;
    EraseAt(position, entity);
    return true;
  }

  bool Holds(const Entity& entity) const noexcept {
    return entity.storage_ == storage_ && storage_ != nullptr && PositionOf(entity) != kAbsent;
  }

  std::size_t size() const noexcept { return ids_.size() - holes_; }
  bool empty() const noexcept { return size() == 0; }
  void Clear();

  // A cursor at the first member, closing holes first when nothing walks the set.
  Cursor Start() const {
    if (holes_ != head_ && cursors_ == 0) Compact();
    return Cursor(*this);
  }

  // The storage of the members' context; nullptr until the first member came.
  const EntityStorage* storage() const noexcept { return storage_; }

 private:
  friend class Context;
  friend class Group;

  static constexpr std::uint32_t kHole = ~std::uint32_t{0};
  static constexpr std::uint32_t kAbsent = ~std::uint32_t{0};
  // Up to this many entries a search beats keeping positions, and costs no
  // page: most sets (collectors, index keys, groups of a unique component) are small.
  static constexpr std::size_t kSearched = 16;

  std::uint32_t PositionOf(const Entity& entity) const noexcept {
    return held_ ? entity.setPosition_ : PositionOf(entity.id_);
  }
  std::uint32_t PositionOf(std::uint32_t id) const noexcept {
    if (held_) return storage_->EntityAt(id)->setPosition_;
    if (indexed_) return positions_.Find(id);
    const std::uint32_t* ids = ids_.data();
    for (std::size_t i = 0, n = ids_.size(); i < n; ++i) {
      if (ids[i] == id) return static_cast<std::uint32_t>(i);
    }
    return kAbsent;
  }

  // Adds an entity known to be absent.
  void InsertAbsent(const Entity& entity) {
    if (entity.storage_ != storage_) Adopt(entity);
    Append(entity);
  }

  // The members keep their own positions (see Entity::setPosition_): for the
  // one set every entity of the storage is in while it lives.
  void HoldPositionsInMembers(const EntityStorage& storage) noexcept {
    storage_ = &storage;
    held_ = true;
  }

  // For a set that does not hold positions in its members: makes an entity of
  // the members' context a member, or lets a member go, with one lookup of its
  // position in the usual case; false when it already was or was not one.
  bool Join(const Entity& entity) {
    if (const int joined = JoinQuickly(entity.id_); joined != kUnsure) return joined != 0;
    return JoinSlowly(entity);
  }
  bool Leave(std::uint32_t id) noexcept {
    if (const int left = LeaveQuickly(id); left != kUnsure) return left != 0;
    return LeaveSlowly(id);
  }

  // Join and Leave for the usual cases, without a call: kUnsure, with nothing
  // changed, where they would need one.
  static constexpr int kUnsure = -1;
  int JoinQuickly(std::uint32_t id) noexcept {
    if (!indexed_) return kUnsure;
    std::uint32_t* entry = positions_.Existing(id);
    if (entry == nullptr || ids_.size() == ids_.capacity()) return kUnsure;
    if (*entry != kAbsent) return 0;
    *entry = static_cast<std::uint32_t>(ids_.size());
    ids_.PushWithin(id);
    return 1;
  }
  int LeaveQuickly(std::uint32_t id) noexcept {
    if (!indexed_) return ids_.empty() ? 0 : kUnsure;
    std::uint32_t* entry = positions_.Existing(id);
    if (entry == nullptr || *entry == kAbsent) return 0;
    if (!VacatesQuickly(*entry)) return kUnsure;
    *entry = kAbsent;
    VacateQuickly();
    return 1;
  }
  // The oldest member leaving with the next one still there: only the start moves.
  bool VacatesQuickly(std::uint32_t position) const noexcept {
    const std::size_t next = head_ + 1;
    return position == head_ && next < ids_.size() && ids_[next] != kHole;
  }
  void VacateQuickly() noexcept {
    ids_[head_] = kHole;
    ++head_;
    ++holes_;
  }

  // Adds an entity known to be absent.
  void Append(const Entity& entity) {
    if (held_ && ids_.size() < ids_.capacity()) {
      entity.setPosition_ = static_cast<std::uint32_t>(ids_.size());
      ids_.PushWithin(entity.id_);
      return;
    }
    Append(entity.id_);
  }
  void Append(std::uint32_t id) {
    if (indexed_ && ids_.size() < ids_.capacity()) {
      if (std::uint32_t* entry = positions_.Existing(id)) {
        *entry = static_cast<std::uint32_t>(ids_.size());
        ids_.PushWithin(id);
        return;
      }
    }
    AppendSlowly(id);
  }

  void EraseAt(std::uint32_t position, const Entity& entity) noexcept {
    if (held_) {
      entity.setPosition_ = kAbsent;
    } else if (indexed_) {
      positions_.At(entity.id_) = kAbsent;
    }
    Vacate(position);
  }

  // Leaves a hole at `position`; the caller forgets the member's position.
  void Vacate(std::uint32_t position) noexcept {
    if (VacatesQuickly(position)) return VacateQuickly();
    ids_[position] = kHole;
    ++holes_;
    if (position == head_) ++head_;
    Tidy();
  }

  bool JoinSlowly(const Entity& entity);
  bool LeaveSlowly(std::uint32_t id) noexcept;
  void Tidy() noexcept;

  void Adopt(const Entity& entity);
  void AppendSlowly(std::uint32_t id);
  void Index();
  void Compact() const noexcept;

  // Compaction is invisible to readers, so it may run from const members.
  mutable PackedStack<std::uint32_t> ids_;
  mutable PagedArray<std::uint32_t, kAbsent, 8> positions_;
  const EntityStorage* storage_ = nullptr;
  mutable std::size_t holes_ = 0;
  // Every entry before it is a hole.
  mutable std::size_t head_ = 0;
  mutable int cursors_ = 0;
  bool indexed_ = false;
  bool held_ = false;
};

}  // namespace entities
