#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace entities {

// The set of component slots an entity holds, one bit per slot. Matchers test
// entities against it word by word.
//
// Up to 512 slots the words sit inside the mask itself, so an entity carries
// its mask with no allocation of its own; larger contexts keep them on the heap.
class ComponentMask {
 public:
  ComponentMask() noexcept {}
  explicit ComponentMask(int slots)
      : slots_(slots > 0 ? static_cast<std::uint32_t>(slots) : 0u), count_((slots_ + 63) / 64) {
    if (OnHeap()) heap_ = new std::uint64_t[count_]();
  }
  ComponentMask(const ComponentMask& other) : slots_(other.slots_), count_(other.count_) {
    if (OnHeap()) heap_ = new std::uint64_t[count_];
    std::copy_n(other.data(), count_, data());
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

  bool Test(int slot) const noexcept { return (data()[Word(slot)] >> Bit(slot)) & 1u; }
  void Set(int slot) noexcept { data()[Word(slot)] |= std::uint64_t{1} << Bit(slot); }
  void Reset(int slot) noexcept { data()[Word(slot)] &= ~(std::uint64_t{1} << Bit(slot)); }

  bool None() const noexcept {
    return std::all_of(data(), data() + count_, [](std::uint64_t w) { return w == 0; });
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
    const std::uint64_t* words = data();
    std::uint64_t bits = words[w] & (~std::uint64_t{0} << Bit(from));
    while (true) {
      if (bits != 0) return static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      if (++w == count_) return -1;
      bits = words[w];
    }
  }

  std::span<const std::uint64_t> words() const noexcept { return {data(), count_}; }

 private:
  static constexpr std::uint32_t kInlineWords = 8;

  static std::size_t Word(int slot) noexcept { return static_cast<std::size_t>(slot) >> 6; }
  static unsigned Bit(int slot) noexcept { return static_cast<unsigned>(slot) & 63u; }

  bool OnHeap() const noexcept { return count_ > kInlineWords; }
  void Free() noexcept {
    if (OnHeap()) delete[] heap_;
  }
  void Take(ComponentMask& other) noexcept {
    slots_ = other.slots_;
    count_ = other.count_;
    if (OnHeap()) {
      heap_ = other.heap_;
      other.slots_ = 0;
      other.count_ = 0;
    } else {
      std::copy_n(other.inline_, count_, inline_);
    }
  }
  std::uint64_t* data() noexcept { return OnHeap() ? heap_ : inline_; }
  const std::uint64_t* data() const noexcept { return OnHeap() ? heap_ : inline_; }

  std::uint32_t slots_ = 0;
  std::uint32_t count_ = 0;  // words in use
  union {
    std::uint64_t inline_[kInlineWords] = {};
    std::uint64_t* heap_;
  };
};

}  // namespace entities
