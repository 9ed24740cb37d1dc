/*
 * Walks the darkest dungeon event from its entry to the second room, checking the entity state and
 * the drawn picture side by side. The test tops up the torches, enters through the script
 * function, opens the chest, taps the middle door and follows the room change until it ends. Count
 * supplies the picture checks by counting pixels near a colour, so small shifts in the drawing do
 * not fail them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonScriptFunctions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/ImageCodec.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

// The darkest dungeon entered from the main island, its first chest opened
// and a door passed, the pictures read back.
namespace {

namespace DDX = DarkestDungeonExtensions;

class DarkestDungeonShot : public IslandGameTest {
 protected:
  // Pixels of the picture near the colour, inside the box.
  static long Count(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, int r, int g, int b,
                    int tolerance) {
    // The right and bottom edges are left out, so a box from 0 to 540 covers the full width of a
    // 540 pixel picture.
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Pixels are four bytes each, row after row: at width 540, pixel (10, 2) starts at byte (2
        // * 540 + 10) * 4 = 4360.
        const size_t p = (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
        // Each channel must be near on its own, and alpha is ignored. For red 0x7a, which is 122,
        // a tolerance of 12 accepts 110 to 134.
        if (std::abs(image.pixels[p] - r) <= tolerance && std::abs(image.pixels[p + 1] - g) <= tolerance &&
            std::abs(image.pixels[p + 2] - b) <= tolerance)
          ++n;
      }
    return n;
  }
};

TEST_F(DarkestDungeonShot, TheDungeonOpensOnThreeDoorsAndADoorLeadsThroughTheDarkToRoomTwo) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), DDX::kEventId);
  ASSERT_NE(event, nullptr) << "the default clock lies inside the event";
  ASSERT_TRUE(event->hasInGameEventStatus());
  EXPECT_EQ(event->inGameEventStatus().value, InGameEventStatusComponent_Status::Started);
  EXPECT_TRUE(event->hasDarkestDungeonEvent()) << "its start script ran";
  CurrencyExtensions::SetCurrency(contexts.meta(), DDX::kTorch, 3);

  GameContext& game = contexts.game();
  EnterDarkestDungeonEventVSF().Execute(nullptr);
  // Entry is finished only when the hero exists and no room change is running; the hero alone
  // could be there while the room is still changing. After 900 frames the loop gives up and the
  // checks below report it.
  for (int i = 0; i < 900 && !(game.hasDarkestDungeonHero() && !game.hasDarkestDungeonRoomChanging()); ++i) Frames(1);
  ASSERT_TRUE(game.hasDarkestDungeonRoom());
  Frames(30);
  EXPECT_EQ(game.darkestDungeonHero().roomIndex, 1);
  EXPECT_EQ(game.GetGroup(GameMatcher::DarkestDungeonDoor()).GetEntities().size(), 3u);
  const engine::RgbaImage room1 = ShotImage("darkest_dungeon_room1.png");
  ASSERT_EQ(room1.width, 540);
  // The doors' planks across the back wall, and the hero's lit floor below.
  EXPECT_GT(Count(room1, 0, 150, 540, 420, 0x7a, 0x52, 0x30, 12), 3000) << "three doors";

  // The chest first: the doors wait for it.
  ASSERT_TRUE(game.hasDarkestDungeonChest());
  Tap(270, 540);
  Frames(10);
  EXPECT_TRUE(game.darkestDungeonChest().isCollected);
  // The reward popup is closed directly, so that it does not stand over the room when the door is
  // tapped.
  UIViews::Popup::Reward.Hide();
  Frames(30);
  Screenshot("darkest_dungeon_chest_opened.png");

  Tap(270, 320);
  ASSERT_TRUE(game.hasDarkestDungeonRoomChanging()) << "the middle door";
  // Stops inside the change, once the RoomChanging state has run for half a second, because the
  // picture has to be taken while the screen is dark. It also stops if the change ends early, and
  // then the dark check fails.
  for (int i = 0;
       i < 300 && game.hasDarkestDungeonRoomChanging() &&
       !(game.darkestDungeonRoomChanging().currentState == DarkestDungeonRoomChangingComponent_State::RoomChanging &&
         game.darkestDungeonRoomChanging().timer >= 0.5f);
       ++i)
    Frames(1);
  const engine::RgbaImage dark = ShotImage("darkest_dungeon_dark.png");
  // The box holds 340 * 400 = 136000 pixels, so roughly three quarters of it must be almost black.
  EXPECT_GT(Count(dark, 100, 300, 440, 700, 0, 0, 0, 10), 100000L) << "the swap in the dark";
  for (int i = 0; i < 300 && game.hasDarkestDungeonRoomChanging(); ++i) Frames(1);
  Frames(20);
  EXPECT_EQ(game.darkestDungeonHero().roomIndex, 2);
  // Two eighths of a full torch are gone: 1 - 0.25 leaves 0.75.
  EXPECT_FLOAT_EQ(game.darkestDungeonHero().remainingTorch, 1 - 2 * 0.125f);
  const engine::RgbaImage room2 = ShotImage("darkest_dungeon_room2.png");
  EXPECT_GT(Count(room2, 0, 150, 540, 420, 0x7a, 0x52, 0x30, 12), 3000) << "the doors of room 2";
}

}  // namespace
