/*
 * Runs the timer thread behind Delay and holds the I/O-thread mark that makes a blocking Wait
 * fail. ScheduleTimer creates the thread on first use and puts callbacks in a time-ordered map;
 * Run calls them one after another, so a slow callback holds up later ones. A fault in a callback
 * is logged and the thread goes on.
 */
#include "platform/async/Task.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "platform/engine/Fault.h"
#include "platform/engine/Log.h"

namespace async {
namespace {

thread_local bool ioThread = false;

// One thread fires every delay in time order; it lives until the program
// ends and then drops what is still pending.
class TimerThread {
 public:
  static TimerThread& Get() {
    static TimerThread timer;
    return timer;
  }

  void Schedule(long milliseconds, std::function<void()> fire) {
    const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0L, milliseconds));
    {
      std::lock_guard lock(mutex_);
      // A multimap keeps delays that fall due at the same instant, in the order they came.
      pending_.emplace(at, std::move(fire));
    }
    wake_.notify_one();
  }

  ~TimerThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  TimerThread() : thread_([this] { Run(); }) {}

  void Run() {
    MarkIoThread();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (pending_.empty()) {
        wake_.wait(lock);
        continue;
      }
      const auto first = pending_.begin();
      if (std::chrono::steady_clock::now() < first->first) {
        // Sleeps until the earliest delay or a notify; then the loop looks again, so a 100 ms
        // delay added during a 500 ms wait is fired first.
        wake_.wait_until(lock, first->first);
        continue;
      }
      std::function<void()> fire = std::move(first->second);
      pending_.erase(first);
      // fire runs unlocked, after its entry is gone, because it may resume a coroutine that
      // schedules another delay and takes mutex_ again.
      lock.unlock();
      try {
        fire();
      } catch (...) {
        detail::ReportDetachedFault("delay", std::current_exception());
      }
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> pending_;
  bool stopping_ = false;
  // Declared last, so the mutex, signal and map exist before Run starts using them.
  std::thread thread_;
};

}  // namespace

void MarkIoThread() { ioThread = true; }
bool IsIoThread() { return ioThread; }

namespace detail {

void ReportDetachedFault(const std::string& name, const std::exception_ptr& error) {
  try {
    engine::Log::Error("async: detached " + name + " failed: " + engine::DescribeFault(error));
  } catch (...) {
    // Nothing is left to tell; the program goes on.
  }
}

void ScheduleTimer(long milliseconds, std::function<void()> fire) {
  TimerThread::Get().Schedule(milliseconds, std::move(fire));
}

void RefuseWaitOnIoThread() {
  throw std::logic_error("async: Wait on an I/O thread would block the completions it waits for");
}

}  // namespace detail
}  // namespace async
