#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/PlinkoEvent.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/DateTime.h"
#include "game/events/plinko/PlinkoUndoPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"

// The plinko popups and HUD as a player meets them: the way in from the
// island, the last ball running out, the undo and the end.
namespace {

class PlinkoPopupsShot : public IslandGameTest {
 protected:
  static MetaEntity& StartedEvent() { return testing_support::StartedPlinkoEvent(); }
  // The share of a row of pixels near a colour.
  static double Share(const engine::RgbaImage& image, int y, uint8_t r, uint8_t g, uint8_t b) {
    int near = 0;
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      if (std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24) ++near;
    }
    return static_cast<double>(near) / image.width;
  }
};

TEST_F(PlinkoPopupsShot, TheEventIsEnteredFromItsPopupAndTheLastBallEndsInTheOutOfBallsPopup) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  StartedEvent();
  CurrencyExtensions::SetCurrency(meta, "plinko_ball", 2);
  UIViews::Popup::PlinkoEvent.Show();
  Frames(30);
  const engine::RgbaImage event = ShotImage("plinko_event_popup.png");
  EXPECT_GT(Share(event, 650, 0x3f, 0xa3, 0x4d), 0.2) << "the green play button";
  Tap(270, 650);
  Frames(30);
  Screenshot("plinko_enter_confirmation.png");
  Tap(270, 522);
  GameContext& game = Contexts::sharedInstance().game();
  for (int i = 0; i < 600 && !game.hasPlinkoMiniGame(); ++i) Frames(1);
  ASSERT_TRUE(game.hasPlinkoMiniGame()) << "entered through the popup";
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "plinko_ball"), 1) << "the framework took the fee";
  Frames(90);
  // The last ball: when it has scored, the out-of-balls popup (or first the
  // undo, for the blocked sink).
  game.ReplacePlinkoMiniGame(1, game.plinkoMiniGame().sessionData);
  Frames(2);
  Screenshot("plinko_hud.png");
  Tap(300, 80);
  std::vector<GameEntity*> balls;
  game.GetGroup(GameMatcher::PlinkoBall()).GetEntities(balls);
  ASSERT_EQ(balls.size(), 1u) << "a tap on the middle spawner drops a ball";
  for (int i = 0; i < 1500 && !game.GetGroup(GameMatcher::PlinkoBall()).GetEntities().empty(); ++i) Frames(1);
  Frames(120);
  const engine::RgbaImage out = ShotImage("plinko_after_last_ball.png");
  ASSERT_EQ(game.plinkoMiniGame().remainingBalls, 0);
  EXPECT_GT(Share(out, 650, 0x3f, 0xa3, 0x4d), 0.2) << "the out-of-balls popup's green button";

  // One more ball for diamonds, through the shop's confirmation.
  const double diamonds = CurrencyExtensions::GetCurrency(meta, "diamond");
  Tap(365, 650);
  Frames(30);
  Screenshot("plinko_extra_ball_confirmation.png");
  Tap(270, 522);
  Frames(30);
  EXPECT_EQ(game.plinkoMiniGame().remainingBalls, 1);
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "diamond"), diamonds - 10);

  // The HUD's undo, then the skelly's look of the same popup.
  Tap(448, 915);
  Frames(30);
  Screenshot("plinko_undo_popup.png");
  UIViews::Popup::PlinkoUndo.Hide();
  Frames(30);
  game.plinkoMiniGameEntity()->ReplacePlinkoUndoableScore(
      0, game.plinkoMiniGameEntity()->plinkoUndoableScore().sinkMultipliers);
  UIViews::Popup::PlinkoUndo.Show();
  Frames(30);
  Screenshot("plinko_undo_skelly_popup.png");
  UIViews::Popup::PlinkoUndo.Hide();
  Frames(30);

  // Every stage reached: the completed popup, and its button goes home.
  game.plinkoMiniGameEntity()->ReplacePlinkoScore(600, 0);
  UIViews::Popup::PlinkoCompleted.Show();
  Frames(30);
  Screenshot("plinko_completed_popup.png");
  const double gold = CurrencyExtensions::GetCurrency(meta, "gold");
  Tap(270, 630);
  for (int i = 0; i < 600 && game.hasPlinkoMiniGame(); ++i) Frames(1);
  EXPECT_FALSE(game.hasPlinkoMiniGame()) << "collecting leaves the board";
  Frames(120);
  EXPECT_GT(CurrencyExtensions::GetCurrency(meta, "gold"), gold);
  Screenshot("plinko_back_home.png");
}

}  // namespace
