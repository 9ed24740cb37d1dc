#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/PlinkoEvent.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "game/events/plinko/PlinkoScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Collider2D.h"

// Two balls on the plinko board at once: the game launches one at a time, so
// the second is a copy of the ball's own template let go just above the
// first. The board keeps them apart all the way down.
namespace {

class PlinkoTwoBalls : public IslandGameTest {};

float Reach(const engine::GameObject& ball) { return ball.GetComponent<physics::CircleCollider2D>()->WorldRadius(); }

TEST_F(PlinkoTwoBalls, TwoBallsFallingTogetherNeverOverlap) {
  testing_support::StartedPlinkoEvent();
  GameContext& game = Contexts::sharedInstance().game();
  EnterPlinkoVSF().Execute(nullptr);
  for (int i = 0; i < 600 && !game.hasPlinkoMiniGame(); ++i) Frames(1);
  ASSERT_TRUE(game.hasPlinkoMiniGame());
  Frames(90);
  std::vector<GameEntity*> spawners, balls;
  game.GetGroup(GameMatcher::PlinkoSpawner()).GetEntities(spawners);
  ASSERT_EQ(spawners.size(), 3u);
  spawners[1]->isTapped(true);
  Frames(2);
  game.GetGroup(GameMatcher::PlinkoBall()).GetEntities(balls);
  ASSERT_EQ(balls.size(), 1u);
  ASSERT_TRUE(balls[0]->hasView());
  engine::GameObject* first = balls[0]->view().controller->gameObject();
  engine::GameObject* second = engine->resources().Instantiate("Prefabs/Plinko/PlinkoBall", first->parent());
  ASSERT_NE(second, nullptr);
  const engine::Vec3 at = first->position();
  second->SetPosition({at.x + 0.1f, at.y + 2.5f * Reach(*first), at.z});
  const float apart = Reach(*first) + Reach(*second);

  float closest = 100;
  bool pictured = false;
  for (int i = 0; i < 1200; ++i) {
    Frames(1);
    const engine::Vec3 p = first->position(), q = second->position();
    // The first leaves the board once a sink catches it.
    if (p.y < -20) break;
    closest = std::min(closest, std::hypot(p.x - q.x, p.y - q.y));
    if (!pictured && p.y < 6.5f && q.y < 6.5f) {
      Screenshot("plinko_two_balls.png");
      pictured = true;
    }
  }
  EXPECT_TRUE(pictured) << "both balls reach the bouncers";
  // Box2D lets shapes sink into each other by its slop (half a centimetre).
  EXPECT_GT(closest, apart - 0.02f);
  EXPECT_LT(closest, apart + 0.5f) << "the balls met on the way down";
  engine->DestroyImmediate(second);
}

}  // namespace
