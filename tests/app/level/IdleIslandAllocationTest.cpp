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

// What kFrames idle island frames allocate today, under one a frame, all of
// it the island's own doings (plants spawning with their script's results
// and views, texts whose values moved, the side column settling once a
// second): a frame that starts allocating more fails here. Lower it as
// frames stop allocating; an idle frame should make none.
constexpr int kFrames = 120;
constexpr std::int64_t kAllocations = 39;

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
