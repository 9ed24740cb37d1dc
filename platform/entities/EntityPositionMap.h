#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace entities {

// Maps an entity's id (its dense number within its context) to its position
// in an EntitySet. Open addressing with Robin Hood ordering: along a probe run
// homes never decrease, so a lookup stops as soon as it passes where its key
// would be, and an erase shifts back only the entries displaced from home.
//
// Ids that are close together land close together: the low four bits pick a
// slot within a run of sixteen and only the rest is scattered. Walking
// entities in creation order, the common case, then walks the table almost
// sequentially, and nearly every entry sits at its home slot.
class EntityPositionMap {
 public:
  // The stored position, or nullptr.
  std::uint32_t* Find(std::uint32_t id) noexcept {
    const std::size_t i = SlotOf(id);
    return i != kAbsent ? &slots_[i].value : nullptr;
  }
  const std::uint32_t* Find(std::uint32_t id) const noexcept { return const_cast<EntityPositionMap*>(this)->Find(id); }

  // False when the id is already there (its value is left alone).
  bool Insert(std::uint32_t id, std::uint32_t value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    Slot carried{id + 1, value};
    std::size_t i = Home(id);
    bool placedOwn = false;
    for (std::size_t distance = 0;; ++distance, i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.key == 0) {
        slot = carried;
        ++size_;
        return true;
      }
      if (!placedOwn && slot.key == carried.key) return false;
      const std::size_t theirs = Distance(i, slot.key);
      if (theirs < distance) {
        // Take the slot from an entry closer to its home and carry that one on.
        std::swap(carried, slot);
        distance = theirs;
        placedOwn = true;
      }
    }
  }

  // Removes the id and hands back its value; false when absent.
  bool Take(std::uint32_t id, std::uint32_t& value) noexcept {
    std::size_t i = SlotOf(id);
    if (i == kAbsent) return false;
    value = slots_[i].value;
    for (std::size_t j = (i + 1) & mask_; slots_[j].key != 0 && Distance(j, slots_[j].key) != 0; j = (j + 1) & mask_) {
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = {};
    --size_;
    return true;
  }

  void Clear() noexcept {
    for (Slot& s : slots_) s = {};
    size_ = 0;
  }

  std::size_t size() const noexcept { return size_; }

 private:
  struct Slot {
    std::uint32_t key = 0;  // id + 1; 0 marks a free slot
    std::uint32_t value = 0;
  };

  static constexpr std::size_t kAbsent = ~std::size_t{0};

  std::size_t SlotOf(std::uint32_t id) const noexcept {
    if (size_ == 0) return kAbsent;
    const std::uint32_t key = id + 1;
    std::size_t i = Home(id);
    for (std::size_t distance = 0;; ++distance, i = (i + 1) & mask_) {
      const std::uint32_t k = slots_[i].key;
      if (k == key) return i;
      if (k == 0 || Distance(i, k) < distance) return kAbsent;
    }
  }

  std::size_t Distance(std::size_t slot, std::uint32_t key) const noexcept { return (slot - Home(key - 1)) & mask_; }

  std::size_t Home(std::uint32_t id) const noexcept {
    // Fibonacci hashing of the run number: its high bits are well mixed.
    const std::uint64_t run = (id >> 4) * 0x9E3779B97F4A7C15ull;
    if (runBits_ == 0) return static_cast<std::size_t>(((id * 0x9E3779B97F4A7C15ull) >> 32) & mask_);
    return (static_cast<std::size_t>(run >> (64 - runBits_)) << 4) | (id & 15u);
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const std::size_t capacity = old.empty() ? 8 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    const auto bits = static_cast<unsigned>(std::countr_zero(capacity));
    runBits_ = bits > 5 ? bits - 4 : 0;  // small tables scatter every id
    size_ = 0;
    for (const Slot& s : old) {
      if (s.key != 0) Insert(s.key - 1, s.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  unsigned runBits_ = 0;
};

}  // namespace entities
