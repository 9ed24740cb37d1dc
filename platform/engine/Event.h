#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Log.h"

namespace engine {

// A call a scene file attaches to an event: a method of a component, by
// name, with a fixed argument or the event's own.
struct PersistentCall {
  Ref<Object> target;             // the component; the call is skipped once it is gone
  Reflectable* fields = nullptr;  // the same component, for the call by name
  std::string method;
  FieldValue argument;
  bool fixedArgument = false;
  std::shared_ptr<Reflectable> owned;  // an adapter the call keeps alive, if any
};

class EventBase {
 public:
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
  size_t persistentCallCount() const { return persistent_.size(); }

 protected:
  EventBase() = default;
  // A copy starts with no call running.
  EventBase(const EventBase& other) : persistent_(other.persistent_) {}
  EventBase& operator=(const EventBase& other) {
    persistent_ = other.persistent_;
    return *this;
  }
  // A call may destroy the widget that owns the event: every running Invoke
  // learns it here and stops before touching the event again.
  ~EventBase() {
    for (Invocation* i = invocations_; i != nullptr; i = i->outer) i->gone = true;
  }

  // One running Invoke, innermost first; calls nest when a listener raises
  // the same event again.
  struct Invocation {
    explicit Invocation(const EventBase& event) : event(&event), outer(event.invocations_) {
      event.invocations_ = this;
    }
    ~Invocation() {
      if (!gone) event->invocations_ = outer;
    }
    Invocation(const Invocation&) = delete;
    Invocation& operator=(const Invocation&) = delete;
    const EventBase* event;
    Invocation* outer;
    bool gone = false;
  };
  bool invoking() const { return invocations_ != nullptr; }

  // False when a call destroyed the event.
  bool InvokePersistent(const FieldValue& eventArgument, const Invocation& invocation) const {
    // By index: a call attached meanwhile waits for the next raise.
    for (size_t i = 0, n = persistent_.size(); i < n && i < persistent_.size(); ++i) {
      const PersistentCall& c = persistent_[i];
      if (!c.target) continue;
      if (!c.fields->Invoke(c.method, c.fixedArgument ? c.argument : eventArgument))
        Log::Error("The call " + c.method + " of an event could not take its argument");
      if (invocation.gone) return false;
    }
    return true;
  }

 private:
  std::vector<PersistentCall> persistent_;
  mutable Invocation* invocations_ = nullptr;
};

// An event a widget raises (a click, a new value): the calls from its scene
// file run first, then the listeners added in code, in the order added.
// Raising it walks the listeners in place, so a raise allocates nothing: a
// listener added meanwhile waits for the next raise, one removed meanwhile
// is not called any more, and its slot is only dropped once no raise runs.
template <class... Args>
class Event : public EventBase {
 public:
  using Listener = Delegate<void(Args...)>;

  Event() = default;
  Event(const Event& other) : EventBase(other) { CopyListeners(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      EventBase::operator=(other);
      CopyListeners(other);
    }
    return *this;
  }
  ~Event() = default;

  void AddListener(const Listener& listener) { listeners_.push_back(listener); }
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Listener> && std::is_invocable_v<F&, Args...>) void AddListener(F&& f) {
    listeners_.push_back(Listener::From(std::forward<F>(f)));
  }
  void RemoveListener(const Listener& listener) {
    for (size_t i = 0; i < listeners_.size(); ++i) {
      if (!listeners_[i] || !(listeners_[i] == listener)) continue;
      Drop(i);
      return;
    }
  }
  void RemoveAllListeners() {
    if (!invoking()) {
      listeners_.clear();
      return;
    }
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i]) Drop(i);
  }
  size_t listenerCount() const { return listeners_.size() - dropped_; }

  void Invoke(Args... args) const {
    const Invocation invocation(*this);
    bool alive;
    if constexpr (sizeof...(Args) == 1 && std::is_constructible_v<FieldValue, Args...>)
      alive = InvokePersistent(FieldValue(args...), invocation);
    else
      alive = InvokePersistent(FieldValue(), invocation);
    for (size_t i = 0, n = listeners_.size(); alive && i < n && i < listeners_.size(); ++i) {
      if (!listeners_[i]) continue;
      // Held here, so a listener that removes itself still runs to its end.
      const Listener current = listeners_[i];
      current(args...);
      alive = !invocation.gone;
    }
    if (alive && invocation.outer == nullptr) Compact();
  }

 private:
  void Drop(size_t i) {
    if (!invoking()) {
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    listeners_[i] = Listener();
    ++dropped_;
  }
  void Compact() const {
    if (dropped_ == 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return !l; });
    dropped_ = 0;
  }
  void CopyListeners(const Event& other) {
    listeners_.clear();
    for (const Listener& l : other.listeners_)
      if (l) listeners_.push_back(l);
    dropped_ = 0;
  }

  // Mutable: a raise drops the slots removed under it.
  mutable std::vector<Listener> listeners_;
  mutable size_t dropped_ = 0;
};

}  // namespace engine
