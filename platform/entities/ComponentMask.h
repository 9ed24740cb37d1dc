#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace entities {

class EntityStorage;

// The set of component slots an entity holds, one bit per slot. Matchers test
// entities against it word by word.
//
// A mask made on its own owns its words. An entity's mask reads and writes
// words its storage keeps right behind the entity object, sized to the
// context's slots, so an entity carries its mask with no allocation of its own
// and a context of few slots has small entities. Copies always own their words.
class ComponentMask {
 public:
  ComponentMask() noexcept = default;
  explicit ComponentMask(int slots)
      : slots_(slots > 0 ? static_cast<std::uint32_t>(slots) : 0u),
        count_(static_cast<std::uint32_t>(WordsFor(slots))),
        owns_(count_ != 0) {
    if (owns_) words_ = new std::uint64_t[count_]();
  }
  ComponentMask(const ComponentMask& other) : slots_(other.slots_), count_(other.count_), owns_(other.count_ != 0) {
    if (owns_) {
      words_ = new std::uint64_t[count_];
      std::copy_n(other.words_, count_, words_);
    }
  }
  ComponentMask(ComponentMask&& other) noexcept { Take(other); }
  ComponentMask& operator=(const ComponentMask& other) {
    if (this != &other) *this = ComponentMask(other);
    return *this;
  }
  ComponentMask& operator=(ComponentMask&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  ~ComponentMask() { Free(); }

  // The number of slots the mask covers.
  int slots() const noexcept { return static_cast<int>(slots_); }

  bool Test(int slot) const noexcept { return (words_[Word(slot)] >> Bit(slot)) & 1u; }
  void Set(int slot) noexcept { words_[Word(slot)] |= std::uint64_t{1} << Bit(slot); }
  void Reset(int slot) noexcept { words_[Word(slot)] &= ~(std::uint64_t{1} << Bit(slot)); }

  bool None() const noexcept {
    return std::all_of(words_, words_ + count_, [](std::uint64_t w) { return w == 0; });
  }

  int Count() const noexcept {
    int n = 0;
    for (std::uint64_t w : words()) n += std::popcount(w);
    return n;
  }

  // The lowest slot at or after `from` that is set, or -1.
  int NextSet(int from) const noexcept {
    if (from < 0) from = 0;
    std::size_t w = Word(from);
    if (w >= count_) return -1;
    std::uint64_t bits = words_[w] & (~std::uint64_t{0} << Bit(from));
    while (true) {
      if (bits != 0) return static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      if (++w == count_) return -1;
      bits = words_[w];
    }
  }

  std::span<const std::uint64_t> words() const noexcept { return {words_, count_}; }

  // The words a mask of `slots` needs.
  static std::size_t WordsFor(int slots) noexcept {
    return (static_cast<std::size_t>(slots > 0 ? slots : 0) + 63) / 64;
  }

 private:
  friend class Context;
  friend class Entity;
  friend class EntityStorage;

  // A mask over words kept elsewhere, already cleared.
  ComponentMask(std::uint64_t* words, int slots) noexcept
      : words_(words),
        slots_(static_cast<std::uint32_t>(slots)),
        count_(static_cast<std::uint32_t>(WordsFor(slots))),
        owns_(false) {}

  static std::size_t Word(int slot) noexcept { return static_cast<std::size_t>(slot) >> 6; }
  static unsigned Bit(int slot) noexcept { return static_cast<unsigned>(slot) & 63u; }

  void Free() noexcept {
    if (owns_) delete[] words_;
  }
  void Take(ComponentMask& other) noexcept {
    words_ = std::exchange(other.words_, nullptr);
    slots_ = std::exchange(other.slots_, 0u);
    count_ = other.count_;
    owns_ = other.owns_;
    other.count_ = 0;
    other.owns_ = false;
  }

  std::uint64_t* words_ = nullptr;
  std::uint32_t slots_ = 0;
  std::uint32_t count_ : 31 = 0;  // words in use
  std::uint32_t owns_ : 1 = 0;
};

}  // namespace entities
