/*
 * Keeps plain values at the front of a heap array and counts the live ones. push_back makes room
 * when the array is full, while PushWithin leaves that test to the caller. Popping, truncating and
 * clearing only lower the count, so the buffer stays for later pushes. Growth moves the values,
 * which ends earlier pointers, references and iterators.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace entities {

// Values in one buffer of their own, pushed and popped at the end. A hot path
// tests HasRoom and then pushes with one store, leaving growth to a slower one.
template <class T>
class PackedStack {
  static_assert(std::is_trivially_copyable_v<T>, "a packed stack holds plain values");

 public:
  PackedStack() = default;
  // The source is left empty with zero capacity, so it can be pushed to again.
  PackedStack(PackedStack&& other) noexcept
      : data_(std::move(other.data_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  PackedStack& operator=(PackedStack&&) = delete;
  PackedStack(const PackedStack&) = delete;
  PackedStack& operator=(const PackedStack&) = delete;

  T* data() const noexcept { return data_.get(); }
  T* begin() const noexcept { return data_.get(); }
  T* end() const noexcept { return data_.get() + size_; }
  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  bool HasRoom() const noexcept { return size_ != capacity_; }
  T& operator[](std::size_t i) const noexcept { return data_[i]; }
  T& back() const noexcept { return data_[size_ - 1]; }

  void PushWithin(T value) noexcept { data_[size_++] = value; }  // only with HasRoom()
  // Taking the value by copy lets an element of this stack be pushed even when Grow frees the old
  // buffer.
  void push_back(T value) {
    if (size_ == capacity_) Grow();
    data_[size_++] = value;
  }
  void pop_back() noexcept { --size_; }
  // Needs a size no larger than the current one.
  void Truncate(std::size_t size) noexcept { size_ = size; }
  void clear() noexcept { size_ = 0; }

 private:
  // Capacity runs 0, 16, 32, 64.
  [[gnu::noinline]] void Grow() {
    const std::size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
    auto grown = std::make_unique_for_overwrite<T[]>(capacity);
    std::copy_n(data_.get(), size_, grown.get());
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace entities
