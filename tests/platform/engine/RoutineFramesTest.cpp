#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "support/AllocationCounting.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;

namespace {

class FramesHost : public engine::Behaviour {};

// A routine whose frame holds a local of the strictest alignment a frame
// is promised, and records whether it got it.
Routine AlignedRoutine(bool& aligned) {
  alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) unsigned char local[24] = {};
  aligned = reinterpret_cast<std::uintptr_t>(local) % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0;
  co_await engine::NextFrame{};
  local[0] = 1;
}

Routine CountSteps(int& steps, int n) {
  for (int i = 0; i < n; ++i) {
    ++steps;
    co_await engine::NextFrame{};
  }
}

// Waits of every kind, with nested routines of two sizes.
Routine BusyRoutine(int& steps) {
  co_await CountSteps(steps, 2);
  co_await engine::WaitForSeconds{0.05f};
  int* counted = &steps;
  auto until = engine::WaitUntil{[counted] { return *counted >= 3; }};
  co_await until;
  double wide[8] = {};
  wide[steps % 8] = 1;
  co_await engine::WaitForEndOfFrame{};
  co_await CountSteps(steps, 1);
  steps += static_cast<int>(wide[steps % 8]);
}

class RoutineFramesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int i = 0; i < 3; ++i) hosts.push_back(GameObject::Create("Host")->AddComponent<FramesHost>());
  }
  // Starts, kills and ends routines the way a game does within a few frames:
  // some end by themselves, one by its handle, one with its owner's stop.
  void Round() {
    for (FramesHost* host : hosts) host->StartRoutine(BusyRoutine(steps));
    auto killed = hosts[0]->StartRoutine(CountSteps(steps, 100));
    hosts[1]->StartRoutine(CountSteps(steps, 100));
    RunFrames(2);
    hosts[0]->StopRoutine(killed);
    hosts[1]->StopAllRoutines();
    RunFrames(12);
  }

  std::vector<FramesHost*> hosts;
  int steps = 0;
};

TEST_F(RoutineFramesTest, RoutinesLikeEndedOnesAllocateNothing) {
  Round();
  const int once = steps;
  {
    const AllocationCounter counter;
    for (int i = 0; i < 5; ++i) Round();
    EXPECT_EQ(counter.allocations(), 0) << "the largest was " << counter.largest() << " bytes";
  }
  EXPECT_EQ(steps, 6 * once) << "every round ran in full";
}

TEST_F(RoutineFramesTest, AnOwnerDestroyedMidWaitGivesItsFramesBack) {
  // Owners made and destroyed once leave their room to the next ones.
  auto cycle = [this](FramesHost* owner) {
    owner->StartRoutine(BusyRoutine(steps));
    owner->StartRoutine(CountSteps(steps, 100));
    RunFrames(1);
    engine().Destroy(owner->gameObject());
    RunFrames(1);
  };
  std::vector<FramesHost*> owners;
  for (int i = 0; i < 6; ++i) owners.push_back(GameObject::Create("Owner")->AddComponent<FramesHost>());
  // Two, since the engine's list of destroys and its batch each take room once.
  cycle(owners[0]);
  cycle(owners[1]);
  const AllocationCounter counter;
  for (size_t i = 2; i < owners.size(); ++i) cycle(owners[i]);
  EXPECT_EQ(counter.allocations(), 0) << "the largest was " << counter.largest() << " bytes";
}

TEST_F(RoutineFramesTest, FramesKeepTheAlignmentOfTheHeap) {
  // Taken fresh, then taken back from ended ones, in two size classes.
  for (int round = 0; round < 3; ++round) {
    bool aligned = false;
    int steps = 0;
    hosts[0]->StartRoutine(AlignedRoutine(aligned));
    hosts[1]->StartRoutine(CountSteps(steps, 1));
    EXPECT_TRUE(aligned) << "round " << round;
    RunFrames(2);
  }
}

// Engines come and go; frames made under one may end after it, under the
// next, on another thread, or at the program's exit.
TEST(RoutineFramesAcrossEngines, FramesEndSafelyWhereverTheyEnd) {
  std::vector<Routine> outliving;
  std::vector<Routine> elsewhere;
  for (int i = 0; i < 40; ++i) {
    engine::Engine e({}, std::make_unique<engine::HeadlessBackend>());
    if (i % 2 == 1) outliving.erase(outliving.begin());  // made under the engine before
    FramesHost* host = GameObject::Create("Host")->AddComponent<FramesHost>();
    int steps = 0;
    host->StartRoutine(BusyRoutine(steps));
    host->StartRoutine(CountSteps(steps, 1000));  // killed by the engine's end
    e.Run(3);
    EXPECT_GT(steps, 2);
    // Made but never started: the engine is gone when they end.
    outliving.push_back(CountSteps(steps, 1));
    elsewhere.push_back(CountSteps(steps, 1));
  }
  std::thread([&elsewhere] { elsewhere.clear(); }).join();
  static std::vector<Routine> atExit;  // ends after every engine and this test
  atExit = std::move(outliving);
}

}  // namespace
