#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Event.h"
#include "platform/async/Task.h"

namespace backend {

// The last step of a module operation: the callback, then the module's
// event, each queued on the main thread's queue. Whether either has a
// receiver is asked when it runs, not now, so a handler added before the
// next update still hears it. The module outlives its queued actions.
template <class... Args>
void QueueCallbackAndEvent(ThreadDispatcherService* dispatcher,
                           std::function<void(std::type_identity_t<Args>...)> callback, const Event<Args...>& event,
                           Args... args) {
  dispatcher->Enqueue([callback = std::move(callback), args...] {
    if (callback) callback(args...);
  });
  dispatcher->Enqueue([&event, args...] {
    if (event.HasSubscribers()) event.Raise(args...);
  });
}

// An event whose handlers return tasks: the raiser's task completes when
// the last handler's task does (the earlier ones run on their own).
template <class... Args>
class AsyncEvent {
 public:
  using Handler = std::function<async::Task<void>(Args...)>;

  // The id to unsubscribe with.
  int64_t Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Unsubscribe(int64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  bool HasSubscribers() const {
    std::lock_guard lock(mutex_);
    return !handlers_.empty();
  }

  async::Task<void> Raise(Args... args) const {
    std::vector<Entry> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    if (snapshot.empty()) co_return;
    for (size_t i = 0; i + 1 < snapshot.size(); ++i) snapshot[i].handler(args...).Detach("session event handler");
    co_await snapshot.back().handler(args...);
  }

 private:
  struct Entry {
    int64_t id;
    Handler handler;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> handlers_;
  int64_t lastId_ = 0;
};

}  // namespace backend
