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
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"
#include "screens/SceneTypes.h"
#include "support/ReplaceGlobalAllocation.h"

namespace {

// An idle island still works: its workers plant and harvest, its pets
// collect, what they bring in flies to the panel, the orders follow the
// warehouse, and the ads client asks again for the ads it lacks. All of it
// runs in room kept from the last time. What kFrames of it allocate, once the
// board has filled, is only growth: the first time more of something is
// alive at once than ever before (a group's members, a pool's components, a
// page of entity ids, an entity's owners, the canvas's draw items), which
// each structure keeps from then on. The frames after it, the workers done,
// allocate nothing until the save written every five minutes, a whole
// document. A frame that starts allocating fails here: with
// ISLES_ALLOCATION_STACKS=FILE set, `scripts/allocation-stacks FILE` says where.
constexpr int kFrames = 4200;
constexpr std::int64_t kGrowth = 10;
constexpr int kQuietFrames = 9000;

class IdleIslandAllocations : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
    wasChecking_ = ui::UiSystem::checking();
    // A player's window writes no information lines; a headless run's do,
    // and each line written takes its text.
    wasLogging_ = Dbg::isLoggable;
    Dbg::isLoggable = false;
  }
  void TearDown() override {
    ui::UiSystem::SetChecking(wasChecking_);
    Dbg::isLoggable = wasLogging_;
    engine().scenes().DestroyAll();
    StartupEvents::InitializationCompleted.Clear();
    ServicesTest::TearDown();
  }

 private:
  bool wasChecking_ = false;
  bool wasLogging_ = false;
};

TEST_F(IdleIslandAllocations, AWorkingIslandAllocatesOnlyToGrowAndAnIdleOneNothing) {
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
  std::int64_t working = 0, quiet = 0;
  {
    const AllocationCounter counter;
    RunFrames(kFrames);
    working = counter.allocations();
  }
  {
    const AllocationCounter counter;
    RunFrames(kQuietFrames);
    quiet = counter.allocations();
  }
  RecordProperty("allocations", static_cast<int>(working));
  EXPECT_LE(working, kGrowth) << working << " allocations in " << kFrames << " frames of a working island";
  EXPECT_EQ(quiet, 0) << quiet << " allocations in the " << kQuietFrames << " frames after";
}

}  // namespace
