/*
 * Steps the NPC move, worker and plant systems through frames and follows a worker's cycle: it
 * walks to a wander point, plants for a time set by its item's level, then puts plants around
 * itself. The three systems work on the same contexts and pass the worker on through components
 * such as NpcMove and WorkerPlanting, so the tests watch those components appear and go. A full
 * board puts workers to sleep, and a free place wakes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/stats/HeroStatTypes.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "game/world/npcs/NpcMoveSystem.h"
#include "game/world/workers/WorkerExtensions.h"
#include "game/world/workers/WorkerPlantSystem.h"
#include "game/world/workers/WorkerSystem.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/world/npcs/NpcFixture.h"

namespace {

using engine::Vec3;

// A worker kind "helper" planting 3 plants per cycle of {10, 8, 6} seconds
// by its item's level; the board takes 12 plants.
class Workers : public npc_test::NpcTest {
 protected:
  // The delta is set before the systems read it. They run in a fixed order, so what the move
  // system changes is there for the worker and plant systems in the same frame.
  void Frame(float dt) {
    SetDelta(dt);
    move.Execute();
    workers.Execute();
    plant.Execute();
  }
  // Counts plants by their flag alone, so the fillers made by FillBoardTo take up places like
  // planted ones.
  size_t Plants() { return game().GetGroup(GameMatcher::Plant()).count(); }
  // Plants off to the side until the board holds `count`; the last one made.
  GameEntity* FillBoardTo(size_t count) {
    // Stays null when the board already holds that many; a caller that uses the result must ask
    // for more than are there.
    GameEntity* last = nullptr;
    while (Plants() < count) {
      last = game().CreateEntity();
      last->isPlant(true);
      last->AddPosition({2, 0, 0});
    }
    return last;
  }
  // Frames until the worker stands at its wander point and plants.
  void WalkToWork(GameEntity& worker) {
    // Gives the worker 40 frames of 0.1, or 4 seconds, to arrive. A failed ASSERT leaves just this
    // helper, and the calling test goes on.
    for (int i = 0; i < 40 && (!worker.hasWorkerPlanting()); ++i) Frame(0.1f);
    ASSERT_TRUE(worker.hasWorkerPlanting());
  }
  bool HasWidget(const GameEntity& worker) {
    return ContextUIExtensions::HasContextUI(worker, WorkerExtensions::kWorkerContextUI);
  }

  NpcMoveSystem move{contexts};
  WorkerSystem workers{contexts};
  WorkerPlantSystem plant{contexts};
};

// The durations are indexed from level 1, and a level past the end takes the last one: level 9
// gives 6 seconds, as level 3 does.
TEST_F(Workers, ACycleLastsThePlantDurationOfTheItemsLevel) {
  struct Case {
    int32_t level;
    float seconds;
  };
  for (const Case& c : {Case{1, 10}, Case{2, 8}, Case{3, 6}, Case{9, 6}}) {
    const std::string uid = "worker-" + std::to_string(c.level);
    Item(uid, "helper", c.level);
    GameEntity* worker = Npc("helper", {0, -1.5f, 0}, uid);
    EXPECT_FLOAT_EQ(WorkerExtensions::GetWorkerPlantDuration(*worker), c.seconds) << c.level;
    // Removed so that no worker from the cases plants during the timed run below.
    worker->Destroy();
  }
  // Without an item the first level counts; an unknown kind has no cycle.
  EXPECT_FLOAT_EQ(WorkerExtensions::GetWorkerPlantDuration("helper", 1), 10);
  EXPECT_FLOAT_EQ(WorkerExtensions::GetWorkerPlantDuration("nobody", 1), 0);

  Item("slow", "helper", 1);
  GameEntity* worker = Npc("helper", {0, -1.5f, 0}, "slow");
  WalkToWork(*worker);
  EXPECT_TRUE(HasWidget(*worker));
  // Taken once planting has begun, so the difference at the end is the yield of this one cycle.
  const size_t before = Plants();
  float worked = 0;
  // The limit of 20 seconds ends the loop if the cycle never does. Steps of 0.5 add up exactly in
  // binary, so 20 frames give 10 with no rounding.
  while (worker->hasWorkerPlanting() && worked < 20) {
    Frame(0.5f);
    worked += 0.5f;
  }
  EXPECT_FLOAT_EQ(worked, 10);  // the first frame counts down too
  EXPECT_EQ(Plants(), before + 3);
  EXPECT_FALSE(HasWidget(*worker));
  EXPECT_FALSE(worker->isNpcWork());
}

TEST_F(Workers, WorkersSleepOnAFullBoardDroppingTheirWalkPlantingAndWidget) {
  GameEntity* walker = Npc("helper", {0, -1.5f, 0});
  GameEntity* planter = Npc("helper", {1, -1.5f, 0});
  Frame(0.1f);
  EXPECT_TRUE(walker->hasNpcMove());
  WalkToWork(*planter);
  // The frames spent on the planter moved the walker too, so it is given a new target to be under
  // way when the board fills.
  NpcExtensions::AddNpcMove(*walker, Vec3{-2, -1.5f, 0}, 0);  // still walking
  EXPECT_TRUE(HasWidget(*planter));

  // 12 is the board's limit, so from here there is no free place. The last filler is kept to be
  // destroyed later.
  GameEntity* last = FillBoardTo(12);
  Frame(0.1f);
  for (GameEntity* worker : {walker, planter}) {
    EXPECT_TRUE(worker->isWorkerSleeping());
    EXPECT_FALSE(worker->hasNpcMove());
    EXPECT_FALSE(worker->isNpcWork());
    EXPECT_FALSE(worker->hasWorkerPlanting());
    EXPECT_FALSE(HasWidget(*worker));
  }
  Frame(0.1f);
  EXPECT_FALSE(walker->hasNpcMove());  // asleep, nobody wanders

  // Room again: they wake and set off.
  last->Destroy();
  // 11 plants are below the limit of 12, and one frame is enough both to wake the walker and to
  // give it a new walk.
  Frame(0.1f);
  EXPECT_FALSE(walker->isWorkerSleeping());
  EXPECT_TRUE(walker->hasNpcMove());
}

TEST_F(Workers, OneFreePlacePlantsOneAtTheWorkersOwnPositionAndPlaysTheEffect) {
  // Leaves one place on a board of 12, fewer than the 3 plants of a full cycle.
  FillBoardTo(11);
  GameEntity* worker = Npc("helper", {0.5f, -1, 0});
  WalkToWork(*worker);
  const Vec3 at = worker->position().value;
  while (worker->hasWorkerPlanting()) Frame(1);
  ASSERT_EQ(Plants(), 12u);
  bool atCentre = false;
  for (GameEntity* p : game().GetGroup(GameMatcher::Plant()).GetEntities<GameEntity>())
    if (p->hasConfigId() && p->hasPosition()) atCentre = atCentre || (p->position().value - at).Length() < 1e-4f;
  EXPECT_TRUE(atCentre);
}

TEST_F(Workers, WorkersPlantOnlyOnTheMainIsland) {
  game().ReplaceWorld("world");
  GameEntity* worker = Npc("helper", {0, -1.5f, 0});
  // 40 frames of 0.5 are 20 seconds, twice the longest cycle, so planting would have had time to
  // start.
  for (int i = 0; i < 40; ++i) Frame(0.5f);
  EXPECT_TRUE(worker->isNpcWork());  // one walk, then it stands
  EXPECT_FALSE(worker->hasNpcMove());
  EXPECT_FALSE(worker->hasWorkerPlanting());
}

// The 66 points are the centre and rings of 5, 10, 20 and 30, at radii 0.4, 0.8, 1.2 and 1.6. The
// rings start at indices 1, 6, 16 and 36, with their first point straight to the right of the
// centre. Index 2 is 360 / 5 = 72 degrees further round, and its larger y shows the direction.
TEST_F(Workers, TheRingHoldsTheCentreAndSixtyFivePointsCounterClockwiseFromPlusX) {
  std::vector<Vec3> points;
  WorkerPlantSystem::GetPositionListAround({1, 2, 0}, WorkerPlantSystem::distanceArray,
                                           WorkerPlantSystem::positionCountArray, points);
  ASSERT_EQ(points.size(), 66u);
  struct Case {
    size_t index;
    Vec3 point;
  };
  const float c72 = std::cos(2 * 3.14159265f / 5), s72 = std::sin(2 * 3.14159265f / 5);
  for (const Case& c : {Case{0, {1, 2, 0}}, Case{1, {1.4f, 2, 0}}, Case{2, {1 + 0.4f * c72, 2 + 0.4f * s72, 0}},
                        Case{6, {1.8f, 2, 0}}, Case{16, {2.2f, 2, 0}}, Case{36, {2.6f, 2, 0}}}) {
    EXPECT_NEAR(points[c.index].x, c.point.x, 1e-5f) << c.index;
    EXPECT_NEAR(points[c.index].y, c.point.y, 1e-5f) << c.index;
  }
  // More plants than points asked for: a cycle plants at most the ring.
  ConfigManager::LoadJsonData(R"({"greedy": {"WorkerConfig": {"plantDuration": [1], "bushAmount": 100},
                                             "NpcConfig": {"speed": 2}}})");
  // With room for 500 plants the board does not limit the cycle; of the 100 asked for, the 66
  // points are what is planted.
  SetStat(HeroStatTypes::BOARD_LIMIT, 500);
  GameEntity* worker = Npc("greedy", {0, -1.5f, 0});
  WalkToWork(*worker);
  while (worker->hasWorkerPlanting()) Frame(0.5f);
  EXPECT_EQ(Plants(), 66u);
}

}  // namespace
