#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace entities {

// An array indexed by an entity's dense id that takes memory a page at a
// time, only for the ranges of ids that were ever set, so a slot few entities
// use costs a few pages rather than one entry per entity. Entries never set
// read as `kEmpty`. Pages stay once made: a set that empties and fills again
// allocates nothing.
template <class T, T kEmpty, unsigned kPageBits>
class PagedArray {
 public:
  static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
  static constexpr std::uint32_t kMask = static_cast<std::uint32_t>(kPageSize - 1);
  static constexpr unsigned kShift = kPageBits;

  PagedArray() = default;
  PagedArray(const PagedArray&) = delete;
  PagedArray& operator=(const PagedArray&) = delete;
  ~PagedArray() {
    for (std::size_t i = 0; i < count_; ++i) delete[] pages_[i];
  }

  // The entry of an id whose page exists, that is, one set before.
  T& At(std::uint32_t id) noexcept { return pages_[id >> kPageBits][id & kMask]; }
  const T& At(std::uint32_t id) const noexcept { return pages_[id >> kPageBits][id & kMask]; }

  // The entry of any id: kEmpty where nothing was set.
  T Find(std::uint32_t id) const noexcept {
    const std::size_t page = id >> kPageBits;
    if (page >= count_ || pages_[page] == nullptr) return kEmpty;
    return pages_[page][id & kMask];
  }

  // The entry of an id whose page exists, else nullptr.
  T* Existing(std::uint32_t id) noexcept {
    const std::size_t page = id >> kPageBits;
    if (page >= count_ || pages_[page] == nullptr) return nullptr;
    return &pages_[page][id & kMask];
  }

  // The entry of any id, making its page when missing.
  T& Reach(std::uint32_t id) {
    const std::size_t page = id >> kPageBits;
    if (page >= count_) Grow(page + 1);
    if (pages_[page] == nullptr) {
      T* made = new T[kPageSize];
      std::fill_n(made, kPageSize, kEmpty);
      pages_[page] = made;
    }
    return pages_[page][id & kMask];
  }

  // The page holding an id whose page exists; entry `id & kMask` of it is the
  // id's. Pages never move, so a walk may keep one while it stays on it.
  const T* PageOf(std::uint32_t id) const noexcept { return pages_[id >> kPageBits]; }

 private:
  // The table of pages is a bare array with its count beside it, so finding a
  // page is one bound test and one load.
  void Grow(std::size_t count) {
    const std::size_t grown = std::max(count, count_ * 2);
    auto table = std::make_unique<T*[]>(grown);
    std::copy_n(pages_.get(), count_, table.get());
    pages_ = std::move(table);
    count_ = grown;
  }

  std::unique_ptr<T*[]> pages_;
  std::size_t count_ = 0;
};

}  // namespace entities
