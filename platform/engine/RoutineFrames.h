#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// The memory of routine frames, kept by size once a routine ends, so that
// the next routine of a size seen before takes it back instead of asking the
// heap: a flight, a fade or a wait started every few frames then allocates
// nothing. The engine keeps one for its thread; a frame made without an
// engine, off its thread or larger than the largest class comes from the
// heap as usual.
//
// Each frame carries a header naming the pool it came from, so it can be
// freed from anywhere: off the pool's thread, or after the engine is gone
// (an unstarted routine held past it). The pool lives until its owner and
// every frame it handed out have let it go.
class RoutineFrames {
 public:
  // Frames are told apart in steps of this many bytes, up to kLargest.
  static constexpr std::size_t kStep = 32;
  static constexpr std::size_t kLargest = 4096;

  // For the engine: a pool that serves the calling thread from now on.
  static RoutineFrames* Create();
  // The owner lets go: the thread's frames come from the heap again, and the
  // pool ends now or when its last frame returns.
  void Release();

  // For the promise: the memory of one frame, aligned as operator new aligns.
  static void* Allocate(std::size_t size);
  static void Free(void* frame) noexcept;

  // Frames kept for reuse.
  std::size_t kept() const { return kept_; }

 private:
  struct Header;
  static constexpr std::size_t kClasses = kLargest / kStep;

  RoutineFrames() = default;
  ~RoutineFrames();
  void Unref() noexcept;

  // Frames handed out plus one for the owner.
  std::atomic<std::size_t> refs_{1};
  std::atomic<bool> released_{false};
  RoutineFrames** serving_ = nullptr;  // the thread's slot that names this pool
  std::array<Header*, kClasses> free_{};
  std::size_t kept_ = 0;
};

}  // namespace engine
