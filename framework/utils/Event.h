#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/engine/Delegate.h"

// A multicast event. Subscribing and unsubscribing are safe from any thread;
// Raise calls the handlers as they stand when it starts.
template <class... Args>
class Event {
 public:
  using Handler = engine::Delegate<void(Args...)>;

  void Subscribe(const Handler& handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(handler);
  }
  // Removes the last subscription of that handler, if any.
  void Unsubscribe(const Handler& handler) {
    std::lock_guard lock(mutex_);
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }
  Event& operator+=(const Handler& handler) {
    Subscribe(handler);
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Unsubscribe(handler);
    return *this;
  }
  bool HasSubscribers() const {
    std::lock_guard lock(mutex_);
    return !handlers_.empty();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  // Subscribes the handlers as they stand now to `target` (later ones are
  // not handed over).
  void AttachTo(Event& target) const {
    for (const Handler& h : Snapshot()) target.Subscribe(h);
  }
  void DetachFrom(Event& target) const {
    for (const Handler& h : Snapshot()) target.Unsubscribe(h);
  }

  void Raise(Args... args) const {
    // The handlers as they stand, copied aside since a handler may change
    // the list; a few fit on the stack, so a raise allocates nothing.
    constexpr size_t kOnStack = 16;
    std::array<Handler, kOnStack> few;
    std::vector<Handler> many;
    size_t count = 0;
    {
      std::lock_guard lock(mutex_);
      if (handlers_.empty()) return;
      count = handlers_.size();
      if (count <= kOnStack)
        std::copy(handlers_.begin(), handlers_.end(), few.begin());
      else
        many = handlers_;
    }
    const Handler* snapshot = count <= kOnStack ? few.data() : many.data();
    for (size_t i = 0; i < count; ++i) snapshot[i](args...);
  }

 private:
  std::vector<Handler> Snapshot() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }

  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};
