#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

// Counts the heap allocations the calling thread makes while an
// AllocationCounter lives, once ReplaceGlobalAllocation.h is in the program.
namespace allocation_counting {

inline thread_local int depth = 0;  // open counters on this thread
inline thread_local std::int64_t allocations = 0;
inline thread_local std::size_t largest = 0;  // the largest single request while counting

inline void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  if (depth > 0) {
    ++allocations;
    if (size > largest) largest = size;
  }
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

inline void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace allocation_counting

// While alive, counts the thread's allocations; counters nest.
class AllocationCounter {
 public:
  AllocationCounter() : start_(allocation_counting::allocations) {
    if (allocation_counting::depth == 0) allocation_counting::largest = 0;
    ++allocation_counting::depth;
  }
  ~AllocationCounter() { --allocation_counting::depth; }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::int64_t allocations() const { return allocation_counting::allocations - start_; }
  // The largest single allocation since the outermost counter opened.
  std::size_t largest() const { return allocation_counting::largest; }

 private:
  std::int64_t start_;
};
