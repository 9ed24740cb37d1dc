/*
 * Checks the board rules against numbers worked out from the fixture's main board: keeping a point
 * on land or sea, pushing it out of buildings, drawing random points, making, merging and counting
 * plants, sending out butterflies and picking board rows. Many of the functions take no context
 * and still see the test's entities, so a result depends on what the test has created as well as
 * on the arguments. Random draws are repeated and checked against bounds, not exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/config/ConfigManager.h"
#include "game/island/board/BoardExtensions.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameMatcher.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "tests/game/island/IslandFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class Board : public island_test::IslandTest {
 protected:
  // A building of 1 x 1 at `at` on the named layer: its grown box reaches
  // 0.8 from its centre.
  void Building(Vec2 at, const char* layer = "Building") {
    engine::GameObject* object = engine::GameObject::Create("building");
    object->SetPosition({at.x, at.y, 0});
    object->SetLayer(engine::Layers::NameToLayer(layer));
    // The collider keeps its default size, which gives the 1 x 1 box; the clamp adds 0.3 on each
    // side, hence the reach of 0.8.
    object->AddComponent<physics::BoxCollider2D>();
  }
  GameEntity* OtherBoard(Vec2 centre, Vec2 size, float sea) {
    GameEntity* other = game().CreateEntity();
    other->AddPosition({centre.x, centre.y, 0});
    other->AddBoard(size, sea);
    return other;
  }
  static void ExpectNear(Vec3 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
    EXPECT_EQ(got.z, 0) << what;
  }
};

TEST_F(Board, BuildingsPushAPointOutAlongTheShorterAxisAndXOnATie) {
  // The grown box spans x -0.8 to 0.8 and y -1.8 to -0.2. The point (-0.7, -1.6) is 0.1 from the
  // left edge and 0.2 from the bottom, so it leaves at x -0.8 with its y kept.
  Building({0, -1});
  struct Case {
    Vec2 at, expected;
    const char* what;
  };
  const Case cases[] = {
      {{0.7f, -0.4f}, {0.8f, -0.4f}, "0.1 inside on x, 0.2 on y: out along x"},
      {{0.6f, -0.3f}, {0.6f, -0.2f}, "0.2 inside on x, 0.1 on y: out along y"},
      {{0.7f, -0.3f}, {0.8f, -0.3f}, "a tie moves along x"},
      {{-0.7f, -1.6f}, {-0.8f, -1.6f}, "the left half leaves to the left"},
      {{0.85f, -0.9f}, {0.85f, -0.9f}, "outside the grown box: unchanged"},
  };
  for (const Case& c : cases) {
    // Starts as true, so the check below fails if the call leaves the flag alone.
    bool isInSea = true;
    ExpectNear(BoardExtensions::ClampBoardPosition(c.at, isInSea, true, false, false), c.expected, c.what);
    EXPECT_FALSE(isInSea) << c.what;
  }
  bool isInSea = false;
  ExpectNear(BoardExtensions::ClampBoardPosition({0.7f, -0.4f}, isInSea, false, false, false), {0.7f, -0.4f},
             "without limitBuildings nothing pushes");
}

TEST_F(Board, OnlyBuildingLayersPush) {
  Building({0, -1}, "Default");
  bool isInSea = false;
  ExpectNear(BoardExtensions::ClampBoardPosition({0.7f, -0.4f}, isInSea, true, false, false), {0.7f, -0.4f},
             "a default-layer collider is no building");
  // Sea obstacles count only on the islands that have them.
  Building({0, 2}, "BlockingBuilding");
  // The grown box spans x -0.8 to 0.8 and y 1.2 to 2.8, so (0.7, 2.6) is 0.1 inside on x and 0.2
  // on y and would leave to x 0.8. The point is off the land, so the fourth argument must allow
  // the sea, or the clamp to the land would move it anyway.
  ExpectNear(BoardExtensions::ClampBoardPosition({0.7f, 2.6f}, isInSea, true, true, true), {0.7f, 2.6f},
             "no special island: no sea obstacles");
  game().isPremiumLandIsland(true);
  ExpectNear(BoardExtensions::ClampBoardPosition({0.7f, 2.6f}, isInSea, true, true, true), {0.8f, 2.6f},
             "on the premium-land island the sea obstacle pushes");
  ExpectNear(BoardExtensions::ClampBoardPosition({0.7f, 2.6f}, isInSea, true, true, false), {0.7f, 2.6f},
             "unless the caller lets it through");
}

TEST_F(Board, TheShoreReachesFurtherThanTheLandOnEachSide) {
  // Land x in [-2.5, 2.5], y in [-3.5, 0.5].
  struct Case {
    Vec2 at;
    bool inSea;
    const char* what;
  };
  const Case cases[] = {
      {{3.05f, -1.5f}, true, "0.55 right of the land is sea"},
      {{2.95f, -1.5f}, false, "0.45 right is shore"},
      {{-3.05f, -1.5f}, true, "0.55 left is sea"},
      {{0, -3.7f}, false, "0.2 below is shore"},
      {{0, -3.8f}, true, "0.3 below is sea"},
      {{0, 0.95f}, true, "0.45 above is sea"},
      {{0, 0.85f}, false, "0.35 above is shore"},
      {{0, -1.5f}, false, "the middle of the land"},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a flag that isn't written fails. The points
    // lie within the sea distance of 4, so each position comes back as it went in.
    bool isInSea = !c.inSea;
    ExpectNear(BoardExtensions::ClampBoardPosition(c.at, isInSea, false, true, false), c.at, c.what);
    EXPECT_EQ(isInSea, c.inSea) << c.what;
  }
}

TEST_F(Board, PositionsAreKeptOnTheLandOrWithinTheSea) {
  bool isInSea = false;
  ExpectNear(BoardExtensions::ClampBoardPosition({10, 10}, isInSea, false, false, false), {2.5f, 0.5f}, "land");
  // With the sea allowed the limits are 4 wider on each side: x 2.5 + 4 = 6.5 and y -3.5 - 4 =
  // -7.5.
  ExpectNear(BoardExtensions::ClampBoardPosition({10, -10}, isInSea, false, true, false), {6.5f, -7.5f}, "sea");
  EXPECT_TRUE(isInSea);
}

TEST_F(Board, TheBoardIsTheLastThatHoldsThePointElseTheNearest) {
  OtherBoard({20, -1.5f}, {1, 1}, 1);  // outer x in [18, 22]
  bool isInSea = false;
  // Neither board holds x 15: the main board with its sea ends at 6.5 and the far one begins at
  // 18. The far board is chosen, and its land begins at 20 - 1 = 19.
  ExpectNear(BoardExtensions::ClampBoardPosition({15, -1.5f}, isInSea, false, false, false), {19, -1.5f},
             "nearer to the far board");
  ExpectNear(BoardExtensions::ClampBoardPosition({9, -1.5f}, isInSea, false, false, false), {2.5f, -1.5f},
             "nearer to the main board");
  // Overlapping the main board's sea: both hold the point, the later one wins.
  OtherBoard({4, -1.5f}, {1, 1}, 1);
  // The new board's land is x 3 to 5 and its sea reaches out to x 2, so the point sits exactly on
  // the outer edge, which counts as held. The main board would have left (2, -1) as it is.
  ExpectNear(BoardExtensions::ClampBoardPosition({2, -1}, isInSea, false, false, false), {3, -1}, "in two");
}

TEST_F(Board, WithoutBoardsAPositionStays) {
  // This destroys the main board too, so the fixture's board pointer must not be used from here
  // on.
  game().DestroyAllEntities();
  bool isInSea = true;
  ExpectNear(BoardExtensions::ClampBoardPosition({40, 3}, isInSea, true, true, true), {40, 3}, "no board");
  EXPECT_FALSE(isInSea);
  EXPECT_FALSE(BoardGameContextExtensions::IsInBoard(game(), {0, 0, 0}));
}

TEST_F(Board, IsInBoardIsStrictlyInsideTheLand) {
  struct Case {
    Vec3 at;
    bool inside;
  };
  // The edges at x -2.5 and 2.5 and y -3.5 and 0.5 count as outside, although the clamp returns
  // points exactly on them.
  const Case cases[] = {{{2.5f, -1.5f, 0}, false}, {{2.49f, -1.5f, 0}, true}, {{-2.5f, -1.5f, 0}, false},
                        {{0, 0.5f, 0}, false},     {{0, 0.49f, 0}, true},     {{0, -3.5f, 0}, false},
                        {{0, -3.49f, 0}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(BoardGameContextExtensions::IsInBoard(game(), c.at), c.inside) << c.at.x << ", " << c.at.y;
}

TEST_F(Board, RandomPointsLieOnTheLandAndOppositePointsInTheOppositeQuarter) {
  for (int i = 0; i < 200; ++i) {
    const Vec2 p = BoardGameContextExtensions::GetRandomMainBoardPosition(game());
    ASSERT_TRUE(p.x >= -2.5f && p.x <= 2.5f && p.y >= -3.5f && p.y <= 0.5f) << p.x << ", " << p.y;
  }
  GameEntity* walker = game().CreateEntity();
  struct Case {
    Vec3 at;
    float signX, signY;
  };
  // The walker's quarter comes from the signs of its position about the origin, not about the
  // board's centre: y -1 lies above the centre at -1.5, yet the draw goes to positive y.
  for (const Case& c :
       {Case{{1, 1, 0}, -1, -1}, Case{{-1, 1, 0}, 1, -1}, Case{{1, -1, 0}, -1, 1}, Case{{-1, -1, 0}, 1, 1}}) {
    walker->ReplacePosition(c.at);
    for (int i = 0; i < 50; ++i) {
      // Relative to the board's centre, which the draw is added to.
      const Vec2 p = BoardGameContextExtensions::GetOppositeBoardPosition(game(), *walker) - Vec2{0, -1.5f};
      // Multiplying by the expected sign makes one check serve both directions: the draw must be
      // on that side and at least 0.25 from the centre line.
      ASSERT_GE(p.x * c.signX, 0.25f) << c.at.x << ", " << c.at.y;
      ASSERT_GE(p.y * c.signY, 0.25f) << c.at.x << ", " << c.at.y;
    }
  }
}

TEST_F(Board, APlantIsMadeGrowingWithItsKindsHealth) {
  // At level 2 the kind's harvestTimes [2, 3] give 3, the health checked below; timeToGrow gives
  // the growing time of 4.
  ContextsExtensions::GetEntityWithUniqueId(meta(), "pa_a")->ReplaceLevel(2);
  GameEntity* plant = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {1, -1}, true);
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->configId().id, "pa_a");
  EXPECT_EQ(plant->uniqueId().id.size(), 36u);
  EXPECT_TRUE(plant->isBoardObject());
  EXPECT_TRUE(plant->isPlant());
  EXPECT_EQ(plant->position().value, (Vec3{1, -1, 0}));
  EXPECT_EQ(plant->plantProducing().time, 4);
  EXPECT_EQ(plant->plantProducing().currentTime, 0);
  EXPECT_EQ(plant->health().current, 3);
  EXPECT_EQ(plant->health().max, 3);
  EXPECT_FALSE(plant->hasMergePlant());
}

TEST_F(Board, AKindWithoutProgressMakesNoPlantAndLeavesNothing) {
  // pa_c gets a config but no level, since SetUp gives one only to pa_a and pa_b.
  ConfigManager::LoadJsonData(R"({"pa_c": {"PlantConfig": {"timeToGrow": 1}}})");
  const size_t before = game().count();
  EXPECT_EQ(BoardGameContextExtensions::CreatePlant(game(), "pa_c", {0, 0}, false), nullptr);
  EXPECT_EQ(game().count(), before);
  EXPECT_TRUE(log.Contains("Meta entry not found"));
}

TEST_F(Board, PastAThousandSeparatePlantsNewOnesMergeBesideOneOfTheirKind) {
  // 999 of pa_b and the target below make 1000 separate plants, and exactly 1000 still lets a new
  // plant stand alone. Merging begins when more than 1000 are there already.
  for (int i = 0; i < 999; ++i) BoardGameContextExtensions::CreatePlant(game(), "pa_b", {-2, -3}, false);
  GameEntity* target = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {1, -1}, false);
  // Golden seeds and mergers are not separate plants.
  GameEntity* golden = BoardGameContextExtensions::CreatePlant(game(), "pa_b", {0, 0}, false);
  golden->isGoldenSeed(true);

  GameEntity* ordinary = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {-1, -2}, true);
  EXPECT_FALSE(ordinary->hasMergePlant()) << "1000 separate plants";
  // This sets a flag and the entity stays, so its id can still be read below and it may even be
  // the merge target. The count goes from 1001 back to 1000.
  ordinary->isDestroyed(true);  // destroyed plants are no separate plants either
  GameEntity* again = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {-1, -2}, true);
  EXPECT_FALSE(again->hasMergePlant()) << "still 1000";

  GameEntity* merger = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {-1, -2}, true);
  ASSERT_TRUE(merger->hasMergePlant()) << "1001 separate plants";
  const std::set<std::string> sameKind = {target->uniqueId().id, again->uniqueId().id, ordinary->uniqueId().id};
  EXPECT_TRUE(sameKind.contains(merger->mergePlant().targetPlantId));
  GameEntity* into = ContextsExtensions::GetEntityWithUniqueId(game(), merger->mergePlant().targetPlantId);
  const Vec3 d = merger->position().value - into->position().value;
  // Squared distance: the merger starts at most 1 from its target, with a little room for float
  // error.
  EXPECT_LE(d.x * d.x + d.y * d.y, 1.0001f);
  EXPECT_TRUE(BoardGameContextExtensions::IsInBoard(game(), merger->position().value));
}

TEST_F(Board, TheBoardCountHoldsPlantsAndWhatMergedIntoThem) {
  GameEntity* a = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {0, 0}, false);
  GameEntity* b = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {0, 0}, false);
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 2);
  // A plant counts as 1 plus its merged amount: a gives 1 + 3 and b gives 1. Replacing the amount
  // sets it anew and does not add to it, so later 1 + 4 and 1 + 1 make 7.
  a->AddMergedPlant(3);
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 5);
  a->ReplaceMergedPlant(4);
  b->AddMergedPlant(1);
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 7);
  b->isPlant(false);  // a merger on its way
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 5);
  // b keeps its merged amount of 1, but without the plant flag it counts for nothing, so the sum
  // is 0 until the flag returns.
  a->Destroy();
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 0);
  b->isPlant(true);
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 2);
  contexts.Reset();
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 0);
}

TEST_F(Board, AButterflyFliesToANearbyPointOfTheLand) {
  for (int i = 0; i < 20; ++i) {
    BoardExtensions::GenerateButterfly({2, 0, 0}, false);
  }
  const auto& butterflies = game().GetGroup(GameMatcher::Butterfly());
  ASSERT_EQ(butterflies.count(), 20u);
  for (GameEntity* b : butterflies.GetEntities<GameEntity>()) {
    EXPECT_TRUE(b->isCollectable());
    EXPECT_EQ(b->prefab().path, "Prefabs/Collectables/Butterfly");
    EXPECT_EQ(b->scale().value, (Vec3{1, 1, 1}));
    ASSERT_TRUE(b->hasMove());
    const Vec3 to = b->move().targetPosition;
    EXPECT_TRUE(BoardGameContextExtensions::IsInBoard(game(), to));
    // The target may be up to 0.75 away on each axis but must also be on the land, so from x 2 it
    // lies between 1.25 and just under 2.5.
    EXPECT_LE(std::fabs(to.x - 2), 0.75f);
    EXPECT_LE(std::fabs(to.y), 0.75f);
    EXPECT_FLOAT_EQ(b->move().duration, 0.3f);
  }
}

TEST_F(Board, AButterflyFarFromTheLandOrWakingUpTakesAnyPointOfIt) {
  // (30, 30) has no land within 0.75, and the second call passes true for waking up; both then
  // draw from the whole land.
  BoardExtensions::GenerateButterfly({30, 30, 0}, false);
  BoardExtensions::GenerateButterfly({2, 0, 0}, true);
  for (GameEntity* b : game().GetGroup(GameMatcher::Butterfly()).GetEntities<GameEntity>()) {
    const Vec3 to = b->move().targetPosition;
    EXPECT_TRUE(to.x >= -2.5f && to.x <= 2.5f && to.y >= -3.5f && to.y <= 0.5f) << to.x << ", " << to.y;
  }
}

TEST_F(Board, BoardRowsAreCountedFromOneAndKeptInRange) {
  BoardConfigComponent config;
  config.levels.resize(3);
  for (size_t i = 0; i < 3; ++i) config.levels[i].limit = static_cast<int32_t>(10 + i);
  // Level 1 is row 0. Level 4 is past the three rows and gets the last one, limit 12; 0 and -3 get
  // the first, limit 10.
  for (const auto& [level, limit] : {std::pair{1, 10}, {2, 11}, {3, 12}, {4, 12}, {0, 10}, {-3, 10}})
    EXPECT_EQ(BoardExtensions::GetBoardLevelData(config, level).limit, limit) << level;
  // With no rows at all the result is a default row, whose limit is 0.
  EXPECT_EQ(BoardExtensions::GetBoardLevelData(BoardConfigComponent{}, 2).limit, 0);
}

TEST_F(Board, TheSeaWidensWithThePremiumSeaAndTheOrderCountIsSet) {
  // The base of 4 is also what the fixture's main board carries. The wider 6 reaches a board when
  // it is upgraded, as the UpgradeBoardSystem test shows.
  EXPECT_EQ(BoardExtensions::GetSeaDistance(meta()), 4);
  meta().SetPremiumSea(0, 0, DateTime{});
  EXPECT_EQ(BoardExtensions::GetSeaDistance(meta()), 6);
  BoardExtensions::SetOrderCount(7);
  EXPECT_EQ(meta().completedOrder().value, 7);
}

}  // namespace
