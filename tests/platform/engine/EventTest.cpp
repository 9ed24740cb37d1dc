/*
 * Checks what an event does when its listeners change it while it is being raised: adding,
 * removing, raising again, copying or destroying it. Listeners append a name and the raised value
 * to a shared list, so "b2" means that b heard the second raise, and the list's order shows the
 * call order. A removal takes effect at once, even within the running raise, while an added
 * listener waits for the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Concat.h"
#include "platform/engine/Event.h"

namespace {

using engine::Event;

// Three listeners "a", "b", "c" in that order; "a" first does `during` to
// the event on the first raise only.
struct EventCase {
  const char* name;
  // Receives the event, the listener of "b" so that it can be removed, and the call list for
  // listeners that it adds.
  std::function<void(Event<int>&, const Event<int>::Listener& b, std::vector<std::string>&)> during;
  std::vector<std::string> firstRaise;
  std::vector<std::string> secondRaise;
  size_t listenersAfter;
};

// A listener with an identity: it is bound as object and method, so an equal Listener can remove
// it later. It keeps a reference to the list, which must outlive it.
class EventRecorder {
 public:
  explicit EventRecorder(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void On(int value) { calls_.push_back(name_ + std::to_string(value)); }

 private:
  std::vector<std::string>& calls_;
  std::string name_;
};

TEST(EventTest, ListenersAddedOrRemovedDuringARaise) {
  const std::vector<EventCase> cases = {
      {"nothing changes",
       [](Event<int>&, const Event<int>::Listener&, std::vector<std::string>&) {},
       {"a1", "b1", "c1"},
       {"a2", "b2", "c2"},
       3},
      {"a later one is removed: not called any more",
       [](Event<int>& e, const Event<int>::Listener& b, std::vector<std::string>&) { e.RemoveListener(b); },
       {"a1", "c1"},
       {"a2", "c2"},
       2},
      {"one is added: called from the next raise",
       [](Event<int>& e, const Event<int>::Listener&, std::vector<std::string>& calls) {
         // Captures the call list by reference, which holds because the list lives longer than the
         // event in each pass.
         e.AddListener([&calls](int v) { calls.push_back(engine::Concat("d", std::to_string(v))); });
       },
       {"a1", "b1", "c1"},
       {"a2", "b2", "c2", "d2"},
       4},
      {"all are removed",
       [](Event<int>& e, const Event<int>::Listener&, std::vector<std::string>&) { e.RemoveAllListeners(); },
       {"a1"},
       {},
       0},
      {"the same event is raised again inside",
       [](Event<int>& e, const Event<int>::Listener&, std::vector<std::string>&) { e.Invoke(9); },
       {"a9", "b9", "c9", "a1", "b1", "c1"},
       {"a2", "b2", "c2"},
       3},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> calls;
    EventRecorder b(calls, "b");
    EventRecorder cc(calls, "c");
    const Event<int>::Listener bListener(&b, &EventRecorder::On);
    Event<int> event;
    bool first = true;
    event.AddListener([&](int v) {
      if (first) {
        // Cleared before the action runs. In the nested case the inner Invoke(9) calls this
        // listener again, and a flag still set would raise the event without end.
        first = false;
        c.during(event, bListener, calls);
      }
      // Recorded after the action, which is why "a1" follows "a9", "b9", "c9" in the nested case
      // and still appears when all listeners were removed.
      calls.push_back(engine::Concat("a", std::to_string(v)));
    });
    event.AddListener(bListener);
    event.AddListener(Event<int>::Listener(&cc, &EventRecorder::On));
    event.Invoke(1);
    EXPECT_EQ(calls, c.firstRaise);
    calls.clear();
    // The second raise shows the lasting state, with the changes of the first one settled.
    event.Invoke(2);
    EXPECT_EQ(calls, c.secondRaise);
    EXPECT_EQ(event.listenerCount(), c.listenersAfter);
  }
}

TEST(EventTest, AListenerRemovingAnotherOrItselfMidRaise) {
  std::vector<std::string> calls;
  EventRecorder b(calls, "b");
  Event<int> event;
  const Event<int>::Listener bListener(&b, &EventRecorder::On);
  // Only the address matters: it serves as the identity of the listener made with From.
  int key = 0;
  // "a" removes "b", which stands after it, then itself; its own state
  // lives on until it returns.
  event.AddListener(Event<int>::Listener::From(
      [&, name = std::string("a")](int v) {
        event.RemoveListener(bListener);
        // The empty function is never called. Removal compares the key, so another function with
        // the same key matches the running listener.
        event.RemoveListener(Event<int>::Listener::From([](int) {}, &key));
        // Reads the captured name after the listener has removed itself, which works only if its
        // closure is still alive.
        calls.push_back(name + std::to_string(v));
      },
      &key));
  event.AddListener(bListener);
  event.AddListener([&](int v) { calls.push_back(engine::Concat("c", std::to_string(v))); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
  EXPECT_EQ(event.listenerCount(), 1u);
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"c2"}));
  // Removing one that is not there changes nothing.
  event.RemoveListener(bListener);
  EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(EventTest, AListenerMayDestroyTheEventItHears) {
  std::vector<std::string> calls;
  auto event = std::make_unique<Event<int>>();
  event->AddListener([&](int v) {
    calls.push_back(engine::Concat("a", std::to_string(v)));
    // Invoke is still running on the event destroyed here, so it must not touch the event's
    // members afterwards, nor go on to "b".
    event.reset();  // as a button whose click closes its own popup
  });
  event->AddListener([&](int v) { calls.push_back(engine::Concat("b", std::to_string(v))); });
  event->Invoke(1);
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"a1"});
}

TEST(EventTest, ACopyTakesTheLiveListenersOnly) {
  std::vector<std::string> calls;
  Event<int> event;
  Event<int> copy;
  EventRecorder b(calls, "b");
  const Event<int>::Listener bListener(&b, &EventRecorder::On);
  event.AddListener([&](int) {
    event.RemoveListener(bListener);
    // The removal comes first, so the copy must leave "b" out even though the raise that started
    // with it has not ended.
    copy = event;  // copied while raised, with "b" already gone
  });
  event.AddListener(bListener);
  event.Invoke(1);
  // "b" stood after the first listener and was removed before its turn, so it recorded nothing.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(copy.listenerCount(), 1u);
}

}  // namespace
