// The heap allocations of an idle frame on the shipped island, counted with
// the program's own allocation functions (this file replaces them, so it
// builds alone).
#include <gtest/gtest.h>

#include <cstdint>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "generated/GameContext.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"
#include "screens/SceneTypes.h"
#include "support/ReplaceGlobalAllocation.h"

namespace {

// What kFrames idle island frames allocate, all of it one plant's respawn
// and its harvest pile in the entity framework and its generated accessors:
// the plant's new unique id, the unique-id index's entry when no entry left
// before it, template paths handed to components as new texts, the groups'
// id sets growing with the entity ids, and the flights' event copying its
// many handlers aside. Everything else an idle frame does allocates nothing. A
// frame that starts allocating more fails here; lower it as these go.
constexpr int kFrames = 120;
constexpr std::int64_t kAllocations = 9;

class IdleIslandAllocations : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
    wasChecking_ = ui::UiSystem::checking();
  }
  void TearDown() override {
    ui::UiSystem::SetChecking(wasChecking_);
    engine().scenes().DestroyAll();
    StartupEvents::InitializationCompleted.Clear();
    ServicesTest::TearDown();
  }

 private:
  bool wasChecking_ = false;
};

TEST_F(IdleIslandAllocations, AnIdleIslandFrameAllocatesNoMoreThanItsCount) {
  RegisterStartupScenes(engine().scenes());
  InstallSceneFiles(engine());
  ASSERT_NE(engine().scenes().Load("Init"), nullptr);
  GameContext& game = Contexts::sharedInstance().game();
  for (int i = 0; i < 600 && !game.isMainBoard(); ++i) RunFrames(1);
  ASSERT_TRUE(game.isMainBoard()) << "the island was not reached";
  RunFrames(900);  // the board fills and the start's flights land
  // The check rebuilds every frame in full beside it: not the frame counted.
  ui::UiSystem::SetChecking(false);
  RunFrames(2);
  const AllocationCounter counter;
  RunFrames(kFrames);
  const std::int64_t allocations = counter.allocations();
  RecordProperty("allocations", static_cast<int>(allocations));
  EXPECT_LE(allocations, kAllocations) << allocations << " allocations in " << kFrames << " frames";
}

}  // namespace
