#pragma once

#include <dlfcn.h>
#include <execinfo.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Counts the heap allocations the calling thread makes while an
// AllocationCounter lives, once ReplaceGlobalAllocation.h is in the program.
namespace allocation_counting {

inline thread_local int depth = 0;  // open counters on this thread
inline thread_local std::int64_t allocations = 0;
inline thread_local std::size_t largest = 0;  // the largest single request while counting

// With ISLES_ALLOCATION_STACKS naming a file, each distinct call stack that
// allocated while counting is kept, with how often, and written there when
// the outermost counter closes; `scripts/allocation-stacks FILE` names the
// sites. The table is fixed, since it is filled from inside the allocator.
struct Stack {
  static constexpr int kFrames = 32;
  void* frames[kFrames];
  int depth;
  std::int64_t count;
  std::size_t size;
};
inline constexpr int kStacks = 4096;
inline Stack stacks[kStacks];
inline int stackCount = 0;
inline const char* stackFile = nullptr;
inline thread_local bool recording = false;

inline void Record(std::size_t size) noexcept {
  if (recording) return;
  recording = true;
  void* frames[Stack::kFrames];
  const int n = backtrace(frames, Stack::kFrames);
  const std::size_t bytes = sizeof(void*) * static_cast<std::size_t>(n);
  int i = 0;
  while (i < stackCount && !(stacks[i].depth == n && std::memcmp(stacks[i].frames, frames, bytes) == 0)) ++i;
  if (i < stackCount) {
    ++stacks[i].count;
  } else if (stackCount < kStacks) {
    Stack& s = stacks[stackCount++];
    std::memcpy(s.frames, frames, bytes);
    s.depth = n;
    s.count = 1;
    s.size = size;
  }
  recording = false;
}

// Each stack as its count and first size, then one "object offset" line a frame.
inline void WriteStacks() {
  if (stackFile == nullptr || stackCount == 0) return;
  FILE* out = std::fopen(stackFile, "a");
  if (out == nullptr) return;
  for (int i = 0; i < stackCount; ++i) {
    const Stack& s = stacks[i];
    std::fprintf(out, "stack %lld %zu\n", static_cast<long long>(s.count), s.size);
    for (int f = 0; f < s.depth; ++f) {
      Dl_info info;
      if (dladdr(s.frames[f], &info) == 0 || info.dli_fname == nullptr) continue;
      // The call's own instruction, one byte before where it returns.
      const auto offset =
          reinterpret_cast<std::uintptr_t>(s.frames[f]) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
      std::fprintf(out, "  %s 0x%llx\n", info.dli_fname, static_cast<unsigned long long>(offset));
    }
  }
  std::fclose(out);
  stackCount = 0;
}

inline void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  if (depth > 0) {
    ++allocations;
    if (size > largest) largest = size;
    if (stackFile != nullptr) Record(size);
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
    if (allocation_counting::depth == 0) {
      allocation_counting::largest = 0;
      allocation_counting::stackFile = std::getenv("ISLES_ALLOCATION_STACKS");
      if (allocation_counting::stackFile != nullptr) {
        void* warm[1];
        backtrace(warm, 1);  // its first call loads what it needs, outside the count
      }
    }
    ++allocation_counting::depth;
  }
  ~AllocationCounter() {
    if (--allocation_counting::depth == 0) {
      allocation_counting::WriteStacks();
      allocation_counting::stackFile = nullptr;
    }
  }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::int64_t allocations() const { return allocation_counting::allocations - start_; }
  // The largest single allocation since the outermost counter opened.
  std::size_t largest() const { return allocation_counting::largest; }

 private:
  std::int64_t start_;
};
