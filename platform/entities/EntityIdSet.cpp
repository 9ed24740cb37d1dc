/*
 * Holds the set's slower work: binding it to a storage, growing, dropping ids and closing holes. A
 * member's position lives in the entity when held_, in positions_ when indexed_, and otherwise is
 * found by searching ids_, so code that moves or drops an entry must update whichever applies.
 * Tidy and AppendSlowly move entries only while cursors_ is zero.
 */
#include "platform/entities/EntityIdSet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/entities/Context.h"
#include "platform/entities/FrameworkException.h"

namespace entities {

// Insert and InsertAbsent call this only when the storages differ, so a storage already set means
// another context. Clear keeps storage_, so an emptied set stays bound.
void EntityIdSet::Adopt(const Entity& entity) {
  if (entity.storage_ == nullptr) {
    throw FrameworkException("Cannot add an entity that no context made to a set of entities.",
                             "Create entities with Context::CreateEntity.");
  }
  if (storage_ != nullptr) {
    throw FrameworkException("Cannot add entity " + std::to_string(entity.creationIndex()) + " of " +
                                 entity.context().name() + " to a set of " + storage_->context().name() + " entities.",
                             "A set, group or collector holds the entities of one context.");
  }
  storage_ = entity.storage_;
}

bool EntityIdSet::JoinSlowly(const Entity& entity) {
  if (PositionOf(entity.id_) != kAbsent) return false;
  InsertAbsent(entity);
  return true;
}

bool EntityIdSet::LeaveSlowly(std::uint32_t id) noexcept {
  const std::uint32_t position = PositionOf(id);
  if (position == kAbsent) return false;
  if (indexed_) positions_.At(id) = kAbsent;
  Vacate(position);
  return true;
}

void EntityIdSet::Tidy() noexcept {
  const std::size_t n = ids_.size();
  while (head_ < n && ids_[head_] == kHole) ++head_;
  // A live cursor keeps its index and the end it started with, so entries may neither move nor be
  // popped; only head_ may advance.
  if (cursors_ != 0) return;
  if (head_ == n) {
    // The last member left: everything is a hole.
    ids_.clear();
    holes_ = 0;
    head_ = 0;
    return;
  }
  while (!ids_.empty() && ids_.back() == kHole) {
    ids_.pop_back();
    --holes_;
  }
  if (ids_.empty()) head_ = 0;
  // Walks close holes before they start, so this bound only keeps memory in
  // check; holes before the start cost walks nothing and wait for the buffer
  // to fill (see AppendSlowly).
  const std::size_t inner = holes_ - head_;
  // With 21 entries from head_ on, 16 holes compact (64 >= 63); with 22 they wait (64 < 66).
  if (inner >= 16 && inner * 4 >= (ids_.size() - head_) * 3) Compact();
}

void EntityIdSet::AppendSlowly(std::uint32_t id) {
  // Reuse the room members left before growing.
  if (ids_.size() == ids_.capacity() && holes_ * 2 >= ids_.size() && cursors_ == 0 && holes_ != 0) Compact();
  ids_.push_back(id);
  if (held_) {
    storage_->EntityAt(id)->setPosition_ = static_cast<std::uint32_t>(ids_.size() - 1);
  } else if (indexed_) {
    try {
      positions_.Reach(id) = static_cast<std::uint32_t>(ids_.size() - 1);
    } catch (...) {
      // Reach may fail to get memory; dropping the id again leaves the set as it was.
      ids_.pop_back();
      throw;
    }
  } else if (ids_.size() > kSearched) {
    // The size counts holes too, so the seventeenth entry makes the switch even when fewer members
    // remain.
    Index();
  }
}

void EntityIdSet::Index() {
  try {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      if (ids_[i] != kHole) positions_.Reach(ids_[i]) = static_cast<std::uint32_t>(i);
    }
  } catch (...) {
    // Out of memory half way: stay a searched set, without stale positions.
    for (std::uint32_t id : ids_) {
      if (id != kHole && positions_.Find(id) != kAbsent) positions_.At(id) = kAbsent;
    }
    // The last entry is the id AppendSlowly just pushed. It goes after the loop, so that its
    // position is cleared as well.
    ids_.pop_back();
    throw;
  }
  indexed_ = true;
}

void EntityIdSet::Clear() {
  if (held_) {
    for (std::uint32_t id : ids_) {
      if (id != kHole) storage_->EntityAt(id)->setPosition_ = kAbsent;
    }
  } else if (indexed_) {
    for (std::uint32_t id : ids_) {
      if (id != kHole) positions_.At(id) = kAbsent;
    }
  }
  if (cursors_ == 0) {
    ids_.clear();
    holes_ = 0;
    head_ = 0;
  } else {
    // Live cursors still read up to their old end, so the length stays and they find only holes;
    // later members join behind it.
    std::fill(ids_.begin(), ids_.end(), kHole);
    holes_ = ids_.size();
    head_ = ids_.size();
  }
}

// Slides members down in place; write never passes read, so no unread entry is lost. With head_ 1,
// [hole, 5, hole, 7] becomes [5, 7] at positions 0 and 1.
void EntityIdSet::Compact() const noexcept {
  std::size_t write = 0;
  for (std::size_t read = head_; read < ids_.size(); ++read) {
    const std::uint32_t id = ids_[read];
    if (id == kHole) continue;
    if (write != read) {
      ids_[write] = id;
      if (held_) {
        storage_->EntityAt(id)->setPosition_ = static_cast<std::uint32_t>(write);
      } else if (indexed_) {
        positions_.At(id) = static_cast<std::uint32_t>(write);
      }
    }
    ++write;
  }
  ids_.Truncate(write);
  holes_ = 0;
  head_ = 0;
}

}  // namespace entities
