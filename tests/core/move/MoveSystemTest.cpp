/*
 * Checks how long a move takes, the path it follows and when it ends, by stepping MoveSystem by
 * hand after engine frames of 1/60 s. A move is a component on the entity, so its absence is the
 * sign that it is over.
 */
#include <gtest/gtest.h>

#include "core/move/MoveExtensions.h"
#include "core/move/MoveSystem.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "support/EngineFixture.h"

namespace {

class Moves : public testing_support::EngineTest {
 protected:
  GameEntity& At(engine::Vec3 p) {
    GameEntity* e = contexts.game().CreateEntity();
    e->AddPosition(p);
    return *e;
  }
  // Frames until the move is gone, each running the system once.
  int RunToEnd(GameEntity& e) {
    int frames = 0;
    // The cap of 1000 frames ends the loop for a move that is not removed.
    while (e.hasMove() && frames < 1000) {
      RunFrames(1);
      system.Execute();
      ++frames;
    }
    return frames;
  }
  Contexts contexts;
  MoveSystem system{contexts};
};

TEST_F(Moves, DurationsFollowTheSpeedAndTheCap) {
  struct Case {
    float speed, maxDuration, expected;
  };
  // Twelve units at speed 4 take 3 s, and -1 sets no cap. Speed 0 gives 12 s, as if it were one
  // unit a second, and a cap of 0 is a real cap that gives 0 s.
  const Case cases[] = {{4, -1, 3}, {4, 2, 2}, {0, -1, 12}, {4, 0, 0}};
  for (const Case& c : cases) {
    GameEntity& e = At({0, 0, 0});
    MoveExtensions::AddMoveWithSpeed(e, {12, 0, 0}, c.speed, c.maxDuration, Easing_EaseType::Lerp, false);
    EXPECT_FLOAT_EQ(e.move().duration, c.expected) << c.speed << " " << c.maxDuration;
  }
  GameEntity* bare = contexts.game().CreateEntity();
  MoveExtensions::AddMove(*bare, {1, 0, 0}, 1, Easing_EaseType::Lerp, false);
  EXPECT_FALSE(bare->hasMove());
}

TEST_F(Moves, AStraightMoveLandsOnItsTargetAndEnds) {
  GameEntity& e = At({0, 0, 0});
  MoveExtensions::AddMove(e, {6, 0, 0}, 1, Easing_EaseType::Lerp, false);
  RunFrames(1);
  system.Execute();
  EXPECT_EQ(e.position().value, (engine::Vec3{0, 0, 0}));  // the first frame stays at the start
  EXPECT_EQ(RunToEnd(e), 60);
  EXPECT_EQ(e.position().value, (engine::Vec3{6, 0, 0}));
}

TEST_F(Moves, AnArcBulgesUpwardAtZeroDepthAndEndsOnTheTarget) {
  GameEntity& e = At({0, 0, 3});
  MoveExtensions::AddMove(e, {6, 0, 3}, 1, Easing_EaseType::Lerp, true);
  // The first frame stays at the start, so 31 frames bring the move 30 / 60 of the way: x is 3 and
  // the arc stands 1 above the straight line. Depth is 0 here and returns to 3 at the end.
  for (int i = 0; i < 31; ++i) {
    RunFrames(1);
    system.Execute();
  }
  EXPECT_NEAR(e.position().value.x, 3, 0.01);
  EXPECT_NEAR(e.position().value.y, 1, 0.01);
  EXPECT_EQ(e.position().value.z, 0);
  RunToEnd(e);
  EXPECT_EQ(e.position().value, (engine::Vec3{6, 0, 3}));
}

TEST_F(Moves, AFollowingMoveStopsInPlaceWhenItsTargetIsGone) {
  GameEntity& e = At({0, 0, 0});
  GameEntity& target = At({10, 0, 0});
  MoveExtensions::AddMoveWithSpeed(e, target, {0, 1, 0}, 5, -1, Easing_EaseType::Lerp, false);
  // Distance 10 at speed 5 is 2 s; counting the offset would give sqrt(101) / 5, about 2.01.
  EXPECT_FLOAT_EQ(e.move().duration, 2);  // the offset is left out
  for (int i = 0; i < 30; ++i) {
    RunFrames(1);
    system.Execute();
  }
  const engine::Vec3 midway = e.position().value;
  target.Destroy();
  RunFrames(1);
  system.Execute();
  EXPECT_FALSE(e.hasMove());
  EXPECT_EQ(e.position().value, midway);
}

}  // namespace
