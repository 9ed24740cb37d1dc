#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlyingUISceneTest.h"
#include "platform/ui/UiSystem.h"
#include "support/ReplaceGlobalAllocation.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"

namespace {

// The shipped UI scene's flights, with as many listeners on each of the
// module's events as a played island has.
class FlightAllocationTest : public FlyingUISceneTest {
 protected:
  static constexpr int kListeners = 30;

  void SetUp() override {
    FlyingUISceneTest::SetUp();
    if (HasFatalFailure()) return;
    created.reserve(64);  // the fixture's own list of the records
    // The check rebuilds every frame in full beside the refresh: not the flight counted.
    wasChecking = ui::UiSystem::checking();
    ui::UiSystem::SetChecking(false);
    for (int i = 0; i < kListeners; ++i)
      for (FlyingObjectModule::FlyingObjectEvent* event :
           {&module->OnFlyingObjectCreated, &module->OnFlyingObjectReached, &module->OnFlyingObjectDestroyed})
        event->Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler::From(
            [this](FlyingObjectModule*, const FlyingObjectEventArgs&) { ++heard; }));
  }
  void TearDown() override {
    ui::UiSystem::SetChecking(wasChecking);
    FlyingUISceneTest::TearDown();
  }

  // A pile's icon flying to the warehouse button, as the island sends them.
  std::shared_ptr<BoardFlyingObjectData> Pile(const std::string& path) {
    auto icon = std::make_shared<BoardFlyingObjectData>(path);
    icon->amount = 3;
    icon->startViewportPosition = {0.3f, 0.4f, 0};
    icon->targetId = "Warehouse";
    icon->layer = "UnderPopups";
    icon->onReached = [this] { ++landed; };
    return icon;
  }
  void Fly(const std::vector<std::shared_ptr<BoardFlyingObjectData>>& piles) {
    for (const auto& pile : piles) module->CreateFlyingObject(pile);
    for (int i = 0; i < 600 && !piles.back()->isDestroyed; ++i) RunFrames(1);
  }

  bool wasChecking = false;
  int heard = 0;
  int landed = 0;
};

TEST_F(FlightAllocationTest, FlightsLikeEndedOnesAllocateNothing) {
  auto piles = [this] {
    return std::vector{Pile("Prefabs/UI/FlyingObjects/BoardObject"), Pile("Prefabs/UI/FlyingObjects/GoldSmall"),
                       Pile("Prefabs/UI/FlyingObjects/BoardObject")};
  };
  Fly(piles());
  ASSERT_EQ(landed, 3);
  std::vector<std::vector<std::shared_ptr<BoardFlyingObjectData>>> rounds;
  for (int i = 0; i < 4; ++i) rounds.push_back(piles());
  heard = 0;
  {
    const AllocationCounter counter;
    for (const auto& round : rounds) Fly(round);
    EXPECT_EQ(counter.allocations(), 0) << "the largest was " << counter.largest() << " bytes";
  }
  EXPECT_EQ(landed, 3 + 4 * 3);
  EXPECT_EQ(heard, 4 * 3 * 3 * kListeners) << "every listener heard each flight's three events";
  for (const auto& round : rounds)
    for (const auto& pile : round) EXPECT_TRUE(pile->isReached && pile->isDestroyed);
}

}  // namespace
