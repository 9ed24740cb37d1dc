#pragma once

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
  ~EventBase() = default;
  void InvokePersistent(const FieldValue& eventArgument) const {
    for (const PersistentCall& c : persistent_) {
      if (!c.target) continue;
      if (!c.fields->Invoke(c.method, c.fixedArgument ? c.argument : eventArgument))
        Log::Error("The call " + c.method + " of an event could not take its argument");
    }
  }

 private:
  std::vector<PersistentCall> persistent_;
};

// An event a widget raises (a click, a new value): the calls from its scene
// file run first, then the listeners added in code, in the order added.
template <class... Args>
class Event : public EventBase {
 public:
  using Listener = Delegate<void(Args...)>;

  void AddListener(const Listener& listener) { listeners_.push_back(listener); }
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Listener> && std::is_invocable_v<F&, Args...>) void AddListener(F&& f) {
    listeners_.push_back(Listener::From(std::forward<F>(f)));
  }
  void RemoveListener(const Listener& listener) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (*it == listener) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if constexpr (sizeof...(Args) == 1 && std::is_constructible_v<FieldValue, Args...>)
      InvokePersistent(FieldValue(args...));
    else
      InvokePersistent(FieldValue());
    // A listener may add or remove listeners while it runs.
    const std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
