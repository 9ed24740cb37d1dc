/*
 * Puts the butterfly event into play on the running island and checks where the gold paid for a
 * finished level begins its flight. The cell's screen box is measured first. A handler on the
 * flying object module then collects currency flights while the event's piece count is replaced,
 * and the first flight's start point must lie inside that box.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

// The butterfly event on the main island: a finished level's gold flies off
// from the butterfly cell of the centre panel.
namespace {

class ButterflyRewardFlightPlay : public IslandGameTest {};

TEST_F(ButterflyRewardFlightPlay, AFinishedLevelsGoldLeavesFromTheButterflyCell) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Start-up may already have made the event, so one is created only when none is there.
  if (!meta.hasButterflyEvent()) ButterflyEventExtensions::CreateButterflyEvent(meta);
  ASSERT_TRUE(meta.hasButterflyEvent());
  Frames(30);
  engine::GameObject* panel = engine->Find("center_panel");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* cell = panel->Find("Butterfly");
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->activeInHierarchy()) << "the running event shows its cell";
  const Box box = ScreenRect(cell);

  auto* module = UIManager::GetModule<FlyingObjectModule>();
  ASSERT_NE(module, nullptr);
  std::vector<std::shared_ptr<FlyingObjectData>> gold;
  // Other objects may fly in the same frames, so the cast lets only currency through. The shared
  // pointer keeps the data readable after the flight itself is over.
  const auto handler = FlyingObjectModule::FlyingObjectEvent::Handler::From(
      [&gold](FlyingObjectModule*, const FlyingObjectEventArgs& args) {
        if (dynamic_cast<const CurrencyFlyingObjectData*>(args.data.get()) != nullptr) gold.push_back(args.data);
      });
  module->OnFlyingObjectCreated.Subscribe(handler);
  // The first level's butterflies, all caught.
  meta.butterflyEventEntity()->ReplacePiece(5);
  Frames(2);
  // The handler holds a reference to the local vector, so it must be off the event before the test
  // returns.
  module->OnFlyingObjectCreated.Unsubscribe(handler);

  ASSERT_FALSE(gold.empty()) << "the level paid gold";
  EXPECT_EQ(meta.butterflyEventEntity()->level().value, 2);
  // In the frame's pixels, y down.
  const float x = gold.front()->startViewportPosition.x * 540;
  // The viewport runs from 0 to 1 with y up: a start at y 0.25 lies (1 - 0.25) * 960 = 720 pixels
  // below the top.
  const float y = (1 - gold.front()->startViewportPosition.y) * 960;
  EXPECT_GE(x, box.left);
  EXPECT_LE(x, box.right);
  EXPECT_GE(y, box.top);
  EXPECT_LE(y, box.bottom);
}

}  // namespace
