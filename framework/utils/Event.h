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
    // the list; a few fit on the stack, more go to a buffer the event keeps
    // between raises, so a raise allocates nothing once warm.
    constexpr size_t kOnStack = 16;
    std::array<Handler, kOnStack> few;
    Raising raising(*this);
    size_t count = 0;
    {
      std::lock_guard lock(mutex_);
      if (handlers_.empty()) return;
      count = handlers_.size();
      if (count <= kOnStack)
        std::copy(handlers_.begin(), handlers_.end(), few.begin());
      else
        raising.Begin();
    }
    const Handler* snapshot = count <= kOnStack ? few.data() : raising.buffer.data();
    for (size_t i = 0; i < count; ++i) snapshot[i](args...);
  }

  ~Event() {
    std::lock_guard lock(mutex_);
    for (Raising* r = raising_; r != nullptr; r = r->outer) r->gone = true;
  }
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

 private:
  std::vector<Handler> Snapshot() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }

  // One raise with a kept buffer. A handler may raise the same event again,
  // on this thread or another, so each running raise takes a buffer of its
  // own; one that destroys the event leaves its raise to end without it.
  struct Raising {
    explicit Raising(const Event& e) : event(e) {}
    Raising(const Raising&) = delete;
    Raising& operator=(const Raising&) = delete;
    // Under the lock.
    void Begin() {
      auto& spare = event.spare_;
      if (!spare.empty()) {
        buffer = std::move(spare.back());
        spare.pop_back();
      }
      buffer.assign(event.handlers_.begin(), event.handlers_.end());
      outer = event.raising_;
      event.raising_ = this;
      begun = true;
    }
    ~Raising() {
      if (!begun || gone) return;
      // The handlers' copies go first, outside the lock, so the room keeps
      // no listener alive and a listener's end may use the event.
      buffer.clear();
      if (gone) return;
      std::lock_guard lock(event.mutex_);
      Raising** at = &event.raising_;
      while (*at != this) at = &(*at)->outer;
      *at = outer;
      event.spare_.push_back(std::move(buffer));
    }
    const Event& event;
    std::vector<Handler> buffer;
    Raising* outer = nullptr;
    bool begun = false;
    bool gone = false;
  };

  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
  mutable std::vector<std::vector<Handler>> spare_;
  mutable Raising* raising_ = nullptr;  // the running raises with a kept buffer
};
