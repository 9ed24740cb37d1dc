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

// An idle island still works: its workers plant and harvest, its pets
// collect, what they bring in flies to the panel, the orders follow the
// warehouse, and the ads client asks again for the ads it lacks. Over
// kFrames of that, once the board has filled, the game allocates no more
// than kAllocations; the save written every five minutes, a whole document,
// falls outside them. A frame that starts allocating fails here: with
// ISLES_ALLOCATION_STACKS=FILE set, `scripts/allocation-stacks FILE` says where.
constexpr int kFrames = 4200;
constexpr std::int64_t kAllocations = 867;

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
  RunFrames(600);  // the first of everything that comes round again
  std::int64_t allocations = 0;
  {
    const AllocationCounter counter;
    RunFrames(kFrames);
    allocations = counter.allocations();
  }
  RecordProperty("allocations", static_cast<int>(allocations));
  EXPECT_LE(allocations, kAllocations) << allocations << " allocations in " << kFrames << " frames";
}

}  // namespace
