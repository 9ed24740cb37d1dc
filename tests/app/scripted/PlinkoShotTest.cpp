/*
 * A single test walks one ball's whole life: the event is started, the entry function opens the
 * board, a spawner is marked as tapped, and the ball is followed until its group is empty and the
 * score can be read. Each wait is a loop with a frame limit, so a stuck game fails a check instead
 * of hanging. The board's picture is saved before the drop and decoded only at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/PlinkoEvent.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "framework/utils/TextHash.h"
#include "game/events/plinko/PlinkoScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/entities/Group.h"
#include "platform/physics/Rigidbody2D.h"

// The plinko board entered from the main island, a ball dropped through it,
// and the pictures read back.
namespace {

class PlinkoShot : public IslandGameTest {
 protected:
  static MetaEntity& StartedEvent() { return testing_support::StartedPlinkoEvent(); }
  // A failed decode is recorded without stopping the test, since a function that returns a value
  // can't use the fatal checks; the caller therefore checks the width before it touches a pixel.
  static engine::RgbaImage Read(const std::string& file) {
    std::string error;
    engine::RgbaImage image;
    EXPECT_TRUE(engine::DecodeImageFile(std::filesystem::absolute(file).string(), image, error)) << error;
    return image;
  }
};

TEST_F(PlinkoShot, ABallDropsThroughTheBoardIntoASink) {
  StartedEvent();
  GameContext& game = Contexts::sharedInstance().game();
  EnterPlinkoVSF().Execute(nullptr);
  for (int i = 0; i < 600 && !game.hasPlinkoMiniGame(); ++i) Frames(1);
  ASSERT_TRUE(game.hasPlinkoMiniGame());
  Frames(90);
  std::vector<GameEntity*> spawners, sinks;
  game.GetGroup(GameMatcher::PlinkoSpawner()).GetEntities(spawners);
  game.GetGroup(GameMatcher::PlinkoSink()).GetEntities(sinks);
  // Fatal, because spawners[1] is indexed below.
  ASSERT_EQ(spawners.size(), 3u);
  ASSERT_EQ(sinks.size(), 5u);
  EXPECT_EQ(game.plinkoMiniGame().sessionData.seed, TextHash::Seed("dv_plinko_event"));
  Screenshot("plinko_board.png");

  spawners[1]->isTapped(true);
  Frames(2);
  std::vector<GameEntity*> balls;
  game.GetGroup(GameMatcher::PlinkoBall()).GetEntities(balls);
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_EQ(game.plinkoMiniGame().remainingBalls, 4);
  // The ball's entity can go away while frames run, so it is asked for anew through the handle
  // each time rather than kept as a raw pointer.
  entities::EntityHandle<GameEntity> ball(balls[0]);
  // Mid-board: below the middle row of bouncers.
  float y = 100;
  // Starting at 100 makes the loop run at least once, and a ball that never shows a view leaves y
  // there and fails the check below. If the ball goes first, y keeps its last seen height.
  for (int i = 0; i < 900 && ball.Get() != nullptr && y > 0; ++i) {
    Frames(1);
    if (GameEntity* b = ball.Get(); b != nullptr && b->hasView()) y = b->view().controller->gameObject()->position().y;
  }
  EXPECT_LE(y, 0) << "the ball falls through the board";
  Screenshot("plinko_ball_mid_board.png");

  for (int i = 0; i < 1200 && !game.GetGroup(GameMatcher::PlinkoBall()).GetEntities().empty(); ++i) Frames(1);
  EXPECT_TRUE(game.GetGroup(GameMatcher::PlinkoBall()).GetEntities().empty()) << "the ball reaches a sink";
  Frames(120);
  const double total = game.plinkoMiniGameEntity()->plinkoScore().total;
  Screenshot("plinko_after_ball.png");
  std::cout << "plinko total after one ball: " << total << "\n";

  EXPECT_GT(total, 0) << "every sink but the blocked one multiplies";
  // The board's backdrop is a deep blue behind the bouncers.
  const engine::RgbaImage image = Read("plinko_board.png");
  ASSERT_EQ(image.width, 540);
  long red = 0, blue = 0;
  for (size_t x = 100; x < 440; ++x) {
    // Four bytes a pixel, red first and blue third: at x = 100 the offset is (250 * 540 + 100) * 4
    // = 540400, with blue at 540402.
    const size_t px = (static_cast<size_t>(250) * image.width + x) * 4;
    red += image.pixels[px];
    blue += image.pixels[px + 2];
  }
  // Sums over 340 pixels are compared, so a few odd pixels don't decide it: with red averaging 60
  // the sum is 20400, and blue must pass 30600, an average of 90.
  EXPECT_GT(blue, red * 3 / 2) << "blue backdrop";
}

}  // namespace
