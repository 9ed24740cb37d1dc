/*
 * Tests Event under the conditions that make raising hard: many handlers, raises within raises,
 * handlers that change or destroy the event, and several threads at once. A raise works on a copy
 * of the handlers taken at its start, which is what the expected call lists rest on. Listeners
 * write into one shared vector in the fixture, so both the number and the order of calls can be
 * compared.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/utils/Event.h"
#include "support/AllocationCounting.h"

namespace {

using Raised = Event<int>;

// Many listeners, more than a raise copies on the stack.
constexpr int kMany = 40;

struct Listener {
  std::vector<int>* heard = nullptr;
  int id = 0;
  // Packs listener and value into one number: listener 39 hearing 1 records 39001. Values must
  // stay below 1000 to remain readable.
  void Hear(int value) { heard->push_back(id * 1000 + value); }
};

class EventTest : public testing::Test {
 protected:
  void SetUp() override {
    // Room for more entries than any test records, so that the listeners' own push_back calls do
    // not count as allocations of the raise.
    heard.reserve(4096);
    listeners.resize(kMany);
    for (int i = 0; i < kMany; ++i) listeners[static_cast<size_t>(i)] = {&heard, i};
  }
  // Points into the listeners vector, which must not be resized while a handler is subscribed. Two
  // handlers built for the same index compare equal, which is how one can be removed later.
  Raised::Handler HandlerOf(int i) { return {&listeners[static_cast<size_t>(i)], &Listener::Hear}; }
  void SubscribeAll(Raised& event) {
    for (int i = 0; i < kMany; ++i) event += HandlerOf(i);
  }
  std::vector<int> heard;
  std::vector<Listener> listeners;
};

TEST_F(EventTest, ARaiseOverManyHandlersAllocatesNothingOnceWarm) {
  Raised event;
  SubscribeAll(event);
  // A handler that raises the same event again, once: two raises run at once.
  bool again = true;
  auto reentrant = Raised::Handler::From([&](int value) {
    // The exchange lets only the first call through. Without it, the inner raise would reach this
    // handler again and recurse without end.
    if (!std::exchange(again, false)) return;
    event.Raise(value + 1);
  });
  event += reentrant;
  // Warms up both levels of raise, so storage that is kept for reuse exists before the counting
  // starts.
  event.Raise(1);
  heard.clear();
  {
    const AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
      again = true;
      event.Raise(1);
    }
    EXPECT_EQ(counter.allocations(), 0) << "the largest was " << counter.largest() << " bytes";
  }
  // Ten rounds, each with an outer and an inner raise over 40 listeners, make 800 entries.
  EXPECT_EQ(heard.size(), static_cast<size_t>(10 * 2 * kMany));
}

TEST_F(EventTest, ARaiseCallsTheHandlersAsTheyStoodWhenItStarted) {
  Raised event;
  // The first handler removes the last and adds another, then raises again:
  // the running raise still calls the removed one, the inner one sees the change.
  bool first = true;
  event += Raised::Handler::From([&](int value) {
    if (!std::exchange(first, false)) return;
    event -= HandlerOf(kMany - 1);
    event += HandlerOf(0);
    event.Raise(value + 1);
  });
  // Subscribed after the changing handler, so the whole inner raise finishes before the outer one
  // reaches its first listener.
  SubscribeAll(event);

  event.Raise(1);
  std::vector<int> expected;
  // The inner raise comes first with value 2: listeners 0 to 38, then the newly added listener 0.
  // The outer raise follows with value 1 for all 40, including the removed one.
  for (int i = 0; i < kMany - 1; ++i) expected.push_back(i * 1000 + 2);
  expected.push_back(0 * 1000 + 2);
  for (int i = 0; i < kMany; ++i) expected.push_back(i * 1000 + 1);
  EXPECT_EQ(heard, expected);

  heard.clear();
  event.Raise(3);
  EXPECT_EQ(heard.size(), static_cast<size_t>(kMany)) << "one removed, one added";
  EXPECT_EQ(heard.back(), 0 * 1000 + 3);
}

TEST_F(EventTest, AHandlerMayDestroyTheEventItIsCalledFrom) {
  auto event = std::make_unique<Raised>();
  SubscribeAll(*event);
  *event += Raised::Handler::From([&](int) { event.reset(); });
  // These stand behind the handler that destroys the event, so they are reached only if the raise
  // no longer needs it.
  SubscribeAll(*event);
  event->Raise(7);
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(heard.size(), static_cast<size_t>(2 * kMany)) << "the raise ends on its own copy";
}

TEST_F(EventTest, RaisesOnSeveralThreadsAtOnceEachCallEveryHandler) {
  Raised event;
  std::atomic<int> calls{0};
  // All subscriptions are made before the threads start, so the threads only raise. The handlers
  // bump an atomic counter, because the shared vector may not be written from several threads.
  for (int i = 0; i < kMany; ++i) event += Raised::Handler::From([&calls](int) { ++calls; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&event] {
      for (int i = 0; i < 200; ++i) event.Raise(i);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(calls.load(), 4 * 200 * kMany);
}

}  // namespace
