#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace entities {

// The set of component slots an entity holds, one bit per slot. Matchers test
// entities against it word by word.
class ComponentMask {
 public:
  ComponentMask() = default;
  explicit ComponentMask(int slots) : words_((static_cast<std::size_t>(slots) + 63) / 64, 0) {}

  bool Test(int slot) const noexcept { return (words_[Word(slot)] >> Bit(slot)) & 1u; }
  void Set(int slot) noexcept { words_[Word(slot)] |= std::uint64_t{1} << Bit(slot); }
  void Reset(int slot) noexcept { words_[Word(slot)] &= ~(std::uint64_t{1} << Bit(slot)); }

  bool None() const noexcept {
    for (std::uint64_t w : words_) {
      if (w != 0) return false;
    }
    return true;
  }

  int Count() const noexcept {
    int n = 0;
    for (std::uint64_t w : words_) n += std::popcount(w);
    return n;
  }

  // The lowest slot at or after `from` that is set, or -1.
  int NextSet(int from) const noexcept {
    if (from < 0) from = 0;
    std::size_t w = Word(from);
    if (w >= words_.size()) return -1;
    std::uint64_t bits = words_[w] & (~std::uint64_t{0} << Bit(from));
    while (true) {
      if (bits != 0) return static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      if (++w == words_.size()) return -1;
      bits = words_[w];
    }
  }

  std::span<const std::uint64_t> words() const noexcept { return words_; }

 private:
  static std::size_t Word(int slot) noexcept { return static_cast<std::size_t>(slot) >> 6; }
  static unsigned Bit(int slot) noexcept { return static_cast<unsigned>(slot) & 63u; }

  std::vector<std::uint64_t> words_;
};

}  // namespace entities
