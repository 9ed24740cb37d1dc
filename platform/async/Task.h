#pragma once

#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/async/IoThread.h"

namespace async {

template <class T>
class Task;

namespace detail {

struct Unit {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

// What a task and its producer share: the outcome once it is there, and who
// waits for it. Continuations run on the completing thread, outside the lock.
template <class T>
struct State {
  std::mutex mutex;
  std::condition_variable doneSignal;
  bool done = false;
  std::optional<Stored<T>> value;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;

  void Finish(std::optional<Stored<T>> v, std::exception_ptr e) {
    std::vector<std::function<void()>> waiting;
    {
      std::lock_guard lock(mutex);
      if (done) return;
      value = std::move(v);
      error = std::move(e);
      done = true;
      waiting.swap(continuations);
    }
    doneSignal.notify_all();
    for (auto& next : waiting) next();
  }

  // Runs `next` once done: at once when already done.
  void OnDone(std::function<void()> next) {
    {
      std::lock_guard lock(mutex);
      if (!done) {
        continuations.push_back(std::move(next));
        return;
      }
    }
    next();
  }

  T Take() {
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) {
      if constexpr (std::is_copy_constructible_v<T>)
        return *value;
      else
        return std::move(*value);
    }
  }
};

void ReportDetachedFault(const std::string& name, const std::exception_ptr& error);
void ScheduleTimer(long milliseconds, std::function<void()> fire);
[[noreturn]] void RefuseWaitOnIoThread();

template <class T>
struct PromiseBase {
  std::shared_ptr<State<T>> state = std::make_shared<State<T>>();
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->Finish(std::nullopt, std::current_exception()); }
};

template <class T>
struct Returner : PromiseBase<T> {
  template <class U>
  void return_value(U&& v) {
    this->state->Finish(Stored<T>(std::forward<U>(v)), nullptr);
  }
};

template <>
struct Returner<void> : PromiseBase<void> {
  void return_void() { this->state->Finish(Unit{}, nullptr); }
};

}  // namespace detail

// Completes or faults once. It starts at once (eager), and a co_await on it
// resumes on the thread that completed it.
template <class T = void>
class Task {
 public:
  struct promise_type : detail::Returner<T> {
    Task get_return_object() { return Task(this->state); }
  };

  explicit Task(std::shared_ptr<detail::State<T>> state) : state_(std::move(state)) {}

  bool IsDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
  }

  bool await_ready() const { return IsDone(); }
  void await_suspend(std::coroutine_handle<> waiter) const {
    state_->OnDone([waiter] { waiter.resume(); });
  }
  T await_resume() const { return state_->Take(); }

  // Blocks until done; refused on an I/O thread, where it could never end.
  T Wait() const {
    if (IsIoThread()) detail::RefuseWaitOnIoThread();
    std::unique_lock lock(state_->mutex);
    state_->doneSignal.wait(lock, [this] { return state_->done; });
    lock.unlock();
    return state_->Take();
  }

  // Nobody awaits it: a fault becomes one error line, never an end of the
  // program.
  void Detach(std::string name = "task") const {
    state_->OnDone([state = state_, name = std::move(name)] {
      if (state->error) detail::ReportDetachedFault(name, state->error);
    });
  }

  // A task of `next` applied to this one's value; a fault passes through
  // and `next` is not called.
  template <class F>
  auto Then(F next) const {
    if constexpr (std::is_void_v<T>)
      return ThenImpl<std::invoke_result_t<F>>(*this, std::move(next));
    else
      return ThenImpl<std::invoke_result_t<F, T>>(*this, std::move(next));
  }

  const std::shared_ptr<detail::State<T>>& state() const { return state_; }

 private:
  template <class U, class F>
  static Task<U> ThenImpl(Task self, F next) {
    if constexpr (std::is_void_v<T>) {
      co_await self;
      if constexpr (std::is_void_v<U>) {
        next();
        co_return;
      } else {
        co_return next();
      }
    } else if constexpr (std::is_void_v<U>) {
      next(co_await self);
      co_return;
    } else {
      co_return next(co_await self);
    }
  }

  std::shared_ptr<detail::State<T>> state_;
};

// The producer's end for callback code: the task completes when the value
// or the fault is set; later sets are ignored.
template <class T = void>
class Promise {
 public:
  Task<T> GetTask() const { return Task<T>(state_); }
  template <class U = T>
  requires(!std::is_void_v<U>) void SetValue(U value) { state_->Finish(detail::Stored<T>(std::move(value)), nullptr); }
  void SetDone() requires std::is_void_v<T> { state_->Finish(detail::Unit{}, nullptr); }
  void SetError(std::exception_ptr error) { state_->Finish(std::nullopt, std::move(error)); }
  template <class E>
  void SetException(E error) {
    SetError(std::make_exception_ptr(std::move(error)));
  }

 private:
  std::shared_ptr<detail::State<T>> state_ = std::make_shared<detail::State<T>>();
};

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
  Promise<std::decay_t<T>> promise;
  promise.SetValue(std::forward<T>(value));
  return promise.GetTask();
}

inline Task<void> Completed() {
  Promise<void> promise;
  promise.SetDone();
  return promise.GetTask();
}

template <class T = void>
Task<T> FromError(std::exception_ptr error) {
  Promise<T> promise;
  promise.SetError(std::move(error));
  return promise.GetTask();
}

template <class T = void, class E>
requires std::is_base_of_v<std::exception, E> Task<T> FromError(E error) {
  return FromError<T>(std::make_exception_ptr(std::move(error)));
}

// Completes on the timer thread `milliseconds` from now.
inline Task<void> Delay(long milliseconds) {
  Promise<void> promise;
  detail::ScheduleTimer(milliseconds, [promise]() mutable { promise.SetDone(); });
  return promise.GetTask();
}

}  // namespace async
