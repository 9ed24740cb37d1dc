#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/RoutineFrames.h"

namespace engine {

// What a routine can wait for: `co_await engine::NextFrame{}` and friends.
struct NextFrame {};
struct WaitForSeconds {
  float seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
  float seconds;  // unscaled real time
};
struct WaitForEndOfFrame {};
// With GCC 12, name a predicate that owns state (captures by value) before
// awaiting it: a lambda temporary inside a co_await expression is destroyed
// twice. `auto until = WaitUntil{[p] {...}}; co_await until;` is safe.
struct WaitUntil {
  std::function<bool()> predicate;  // checked once per frame
};

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Nested };

// A routine resumes frame by frame. It is lazy: nothing runs until it is
// attached to an owner (Behaviour::StartRoutine), whose first step then runs
// at once. `co_await otherRoutine` runs a nested routine to its end; an error
// in the nested one is rethrown in its parent.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    std::function<bool()> predicate;
    Handle nested;
    std::exception_ptr error;

    // Frames come from the engine's kept memory, so steady routines cost the heap nothing.
    static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
    static void operator delete(void* frame) noexcept { RoutineFrames::Free(frame); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame) { return Set(WaitKind::NextFrame); }
    WaitAwaiter await_transform(WaitForSeconds w) {
      seconds = w.seconds;
      return Set(WaitKind::ScaledSeconds);
    }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
      seconds = w.seconds;
      return Set(WaitKind::RealSeconds);
    }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame); }
    WaitAwaiter await_transform(WaitUntil w) {
      predicate = std::move(w.predicate);
      return Set(WaitKind::Until);
    }

    struct NestedAwaiter;
    NestedAwaiter await_transform(Routine&& child);

   private:
    WaitAwaiter Set(WaitKind k) {
      kind = k;
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct Routine::promise_type::NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.h_; }
  void await_suspend(std::coroutine_handle<>) noexcept {}
  void await_resume() {
    if (child.h_ && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
  }
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
  nested = child.h_;
  kind = child.h_ ? WaitKind::Nested : WaitKind::None;
  return NestedAwaiter{std::move(child)};
}

// Identifies a started routine for KillRoutine. Zero is "none".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
