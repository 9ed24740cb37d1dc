/*
 * Drives coroutine tasks from a Promise through awaiting coroutines and Then continuations to the
 * two places a result can end, Wait and Detach. A value is transformed at each stage, while a
 * fault passes by continuations until something catches, rethrows or logs it. Completion runs the
 * waiting code on the completing thread, so several tests check thread identity as well as
 * results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/async/Task.h"
#include "platform/http/HttpClient.h"
#include "support/EngineFixture.h"

namespace {

using async::Promise;
using async::Task;

Task<int> AddOne(Task<int> source) { co_return co_await source + 1; }

Task<std::string> Describe(Task<int> source) {
  try {
    co_return "value " + std::to_string(co_await source);
  } catch (const std::exception& e) {
    co_return std::string("fault ") + e.what();
  }
}

TEST(Task, FaultOnAnotherThreadReachesTheAwaitingCoroutineThere) {
  Promise<int> promise;
  std::thread::id resumedOn;
  // The lambda captures nothing: its parameters are kept in the coroutine frame, whereas captures
  // would live in the lambda object.
  auto watch = [](Task<int> source, std::thread::id& where) -> Task<std::string> {
    try {
      co_await source;
      co_return "value";
    } catch (const std::runtime_error& e) {
      where = std::this_thread::get_id();
      co_return e.what();
    }
  };
  Task<std::string> seen = watch(promise.GetTask(), resumedOn);
  EXPECT_FALSE(seen.IsDone());
  std::thread worker([&] { promise.SetException(std::runtime_error("disk gone")); });
  // The id has to be read before join, after which the thread object no longer names a thread.
  const std::thread::id workerId = worker.get_id();
  worker.join();
  ASSERT_TRUE(seen.IsDone());
  EXPECT_EQ(seen.Wait(), "disk gone");
  EXPECT_EQ(resumedOn, workerId);
}

TEST(Task, IsEagerAndChainsValuesAndFaults) {
  Promise<int> promise;
  // The promised 1 becomes 2, then 3, and the continuation below turns it into "30".
  Task<int> chained = AddOne(AddOne(promise.GetTask()));
  Task<std::string> text = chained.Then([](int v) { return std::to_string(v * 10); });
  promise.SetValue(1);
  promise.SetValue(99);  // a second completion is ignored
  EXPECT_EQ(chained.Wait(), 3);
  EXPECT_EQ(text.Wait(), "30");

  EXPECT_EQ(Describe(async::FromResult(4)).Wait(), "value 4");
  EXPECT_EQ(Describe(async::FromError<int>(std::invalid_argument("bad id"))).Wait(), "fault bad id");

  bool called = false;
  // The fault skips the int callback yet still reaches the Task<void> that Then returned.
  Task<void> skipped = async::FromError<int>(std::runtime_error("first")).Then([&](int) { called = true; });
  EXPECT_THROW(skipped.Wait(), std::runtime_error);
  EXPECT_FALSE(called);

  int ran = 0;
  async::Completed().Then([&] { ++ran; }).Wait();
  EXPECT_EQ(ran, 1);
}

TEST(Task, DetachedFaultWritesOneErrorLineAndTheProgramGoesOn) {
  testing_support::LogCapture log;
  Promise<int> promise;
  // Detach is called while the promise is pending, so the fault arrives later and must still be
  // logged under this label.
  promise.GetTask().Then([](int v) { return v; }).Detach("score upload");
  async::FromResult(5).Detach("fine");
  promise.SetException(std::runtime_error("server said no"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].severity, engine::LogSeverity::Error);
  EXPECT_NE(log.lines()[0].text.find("score upload"), std::string::npos);
  EXPECT_NE(log.lines()[0].text.find("server said no"), std::string::npos);

  Promise<void> odd;
  odd.GetTask().Detach();
  odd.SetError(std::make_exception_ptr(42));  // not even an exception
  EXPECT_EQ(log.Count("unknown error"), 1u);
}

TEST(Task, WaitOnAnIoThreadFailsAtOnce) {
  // The transfer worker is such a thread: a wait there would block the very
  // completion it waits for.
  http::HttpClient client;
  Promise<void> never;
  std::atomic<bool> refused{false};
  std::atomic<bool> done{false};
  http::Request request;
  request.url = "http://127.0.0.1:1/";
  client.Send(std::move(request), [&](const http::Transfer&) {
    try {
      never.GetTask().Wait();
    } catch (const std::logic_error&) {
      refused = true;
    }
    // Set last, so that once the loop outside sees it, refused already holds its final value.
    done = true;
  });
  while (!done) std::this_thread::yield();
  EXPECT_TRUE(refused);
  EXPECT_FALSE(async::IsIoThread());
}

TEST(Task, DelaysFireInTimeOrderOnTheTimerThread) {
  std::vector<int> order;
  std::mutex mutex;
  std::atomic<bool> timerIsIo{false};
  auto note = [&](int n) {
    std::lock_guard lock(mutex);
    order.push_back(n);
    timerIsIo = async::IsIoThread();
  };
  // The longer delay is created first, so the expected order can come only from the due times.
  Task<void> late = async::Delay(60).Then([&] { note(2); });
  Task<void> early = async::Delay(5).Then([&] { note(1); });
  late.Wait();
  early.Wait();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(timerIsIo);
}

}  // namespace
