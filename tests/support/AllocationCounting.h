#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

// Counts the heap allocations the calling thread makes while an
// AllocationCounter lives. Including this header replaces the global
// allocation functions of the program: include it in one file per program.
namespace allocation_counting {

inline thread_local int depth = 0;  // open counters on this thread
inline thread_local std::int64_t allocations = 0;

inline void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  if (depth > 0) ++allocations;
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

inline void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace allocation_counting

void* operator new(std::size_t size) { return allocation_counting::AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return allocation_counting::AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocation_counting::Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocation_counting::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocation_counting::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocation_counting::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocation_counting::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocation_counting::Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

// While alive, counts the thread's allocations; counters nest.
class AllocationCounter {
 public:
  AllocationCounter() : start_(allocation_counting::allocations) { ++allocation_counting::depth; }
  ~AllocationCounter() { --allocation_counting::depth; }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::int64_t allocations() const { return allocation_counting::allocations - start_; }

 private:
  std::int64_t start_;
};
