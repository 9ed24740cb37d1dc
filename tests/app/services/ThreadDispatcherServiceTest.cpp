/*
 * Checks how ThreadDispatcherService carries actions from other threads to the main thread.
 * Enqueue only stores an action; once OnInit has run, a drain in each frame executes the stored
 * ones in order while holding the queue's lock. SetUp deliberately leaves OnInit to the tests,
 * since some look at the time before it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/services/MonoService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "support/EngineFixture.h"

namespace {

class ThreadDispatcherTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    dispatcher = std::make_unique<ThreadDispatcherService>(mono.get());
  }
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<ThreadDispatcherService> dispatcher;
};

TEST_F(ThreadDispatcherTest, WorkerActionsRunInOrderOnTheMainThreadNextFrame) {
  dispatcher->OnInit();
  std::vector<int> ran;
  std::vector<bool> onMain;
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i)
      dispatcher->Enqueue([&, i] {
        ran.push_back(i);
        onMain.push_back(engine().IsMainThread());
      });
  });
  worker.join();
  // Joining the worker proves that the actions are queued, so an empty list here shows that
  // Enqueue does not run them itself.
  EXPECT_TRUE(ran.empty());
  RunFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (bool main : onMain) EXPECT_TRUE(main);
}

TEST_F(ThreadDispatcherTest, ActionsQueuedBeforeInitWaitForIt) {
  int ran = 0;
  dispatcher->Enqueue([&] { ++ran; });
  RunFrames(2);
  EXPECT_EQ(ran, 0);
  // Actions stored earlier are kept, not dropped, and run in the first frame after this call.
  dispatcher->OnInit();
  RunFrames(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(ThreadDispatcherTest, ActionQueuedFromARunningActionRunsInTheSameDrain) {
  dispatcher->OnInit();
  std::vector<int64_t> frames;
  dispatcher->Enqueue([&] {
    frames.push_back(engine().time().frameCount);
    // The draining thread can enqueue while it holds the lock, and the drain goes on until the
    // queue is empty, so both entries show frame 1.
    dispatcher->Enqueue([&] { frames.push_back(engine().time().frameCount); });
  });
  RunFrames(1);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 1}));
}

TEST_F(ThreadDispatcherTest, WorkerQueueingDuringADrainWaitsForTheNextFrame) {
  dispatcher->OnInit();
  std::atomic<bool> workerStarted{false}, workerDone{false};
  std::vector<int64_t> frames;
  std::thread worker;
  dispatcher->Enqueue([&] {
    worker = std::thread([&] {
      workerStarted = true;
      dispatcher->Enqueue([&] { frames.push_back(engine().time().frameCount); });
      workerDone = true;
    });
    while (!workerStarted) std::this_thread::yield();
    // The worker is blocked on the lock the drain holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(workerDone);
  });
  RunFrames(1);
  // The join must wait until the frame is over. Inside the action it would deadlock, because the
  // worker needs the lock that the drain holds.
  worker.join();
  EXPECT_TRUE(frames.empty());
  RunFrames(1);
  EXPECT_EQ(frames, (std::vector<int64_t>{2}));
}

TEST_F(ThreadDispatcherTest, AFailingActionLeavesTheRestForTheNextFrame) {
  dispatcher->OnInit();
  std::vector<int> ran;
  dispatcher->Enqueue([&] { ran.push_back(1); });
  dispatcher->Enqueue([] { throw std::runtime_error("callback failed"); });
  dispatcher->Enqueue([&] { ran.push_back(3); });
  RunFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_TRUE(log.Contains("callback failed"));
  RunFrames(1);
  // The throwing action was taken off the queue before its failure ended the drain, so frame 2
  // continues with 3 and does not repeat it.
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(ThreadDispatcherTest, NothingRunsAfterDestroy) {
  dispatcher->OnInit();
  int ran = 0;
  dispatcher->Enqueue([&] { ++ran; });
  // Covers both sides of the shutdown: the action already queued is discarded, and the one a
  // worker adds afterwards does not run either.
  dispatcher->OnDestroy();
  std::thread worker([&] { dispatcher->Enqueue([&] { ++ran; }); });
  worker.join();
  RunFrames(3);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(dispatcher->GetStatus(), ServiceStatus::DESTROYED);
}

}  // namespace
