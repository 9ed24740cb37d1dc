/*
 * Checks how the dolphin swims round the island and gathers diamonds, and how its view turns. The
 * first fixture makes a hero and a dolphin and drives DolphinSystem by hand: a test sets the frame
 * time, calls Execute() and reads position, diamonds and timer back from the entity. The land is
 * the middle cell of a 3 by 3 grid, and a flow map holds the step to take from each cell. The
 * second fixture runs the view system, so there a new position is followed by a Frame() before the
 * picture is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../world/WorldViewFixture.h"
#include "../IslandFixture.h"
#include "core/config/ConfigManager.h"
#include "game/island/premium_sea/DolphinSystem.h"
#include "game/island/premium_sea/DolphinViewController.h"
#include "game/island/premium_sea/InteractDolphinSystem.h"
#include "generated/ConfigContext.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "ui/registry/UIViews.h"

namespace {

// The island fixture's board at (0, -1.5) with half size (2.5, 2): the lane
// runs from x -4.5 to 5.5 and y -6 to 3. A diamond takes 5 seconds, three at most.
class Dolphin : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({"premium_sea": {"PremiumSeaConfig": {
      "dolphinTimeToCollectDiamonds": 5, "dolphinDiamondLimit": 3}}})json"));
    heroEntity = game().CreateEntity();
    heroEntity->AddHero(false, engine::Vec2{});
    dolphin = game().CreateEntity();
    dolphin->AddDolphin(0, 0);
    DolphinSystem::InitDolphin(*dolphin);
    system = std::make_unique<DolphinSystem>(contexts);
  }
  void TearDown() override {
    // The shown popups sit in a static list that outlives the fixture, so an opened DolphinGain
    // would otherwise still count in the next test.
    UIViews::Popup::DolphinGain.ClearShown();
    IslandTest::TearDown();
  }
  engine::Vec2Int Cell() { return DolphinSystem::GetCell(game(), dolphin->position().value.xy()); }

  GameEntity* heroEntity = nullptr;
  GameEntity* dolphin = nullptr;
  std::unique_ptr<DolphinSystem> system;
};

TEST_F(Dolphin, HeadingForAHeroLeftOfTheBoardItGoesLeftAlongTheBottomThenUpTheLeftLane) {
  heroEntity->AddPosition({-7, -1.5f, 0});
  dolphin->ReplacePosition({2, -5, 0});
  SetDelta(0.1f);
  std::vector<engine::Vec2Int> cells{Cell()};
  for (int frame = 0; frame < 200; ++frame) {
    system->Execute();
    ASSERT_FALSE(Cell() == (engine::Vec2Int{1, 1})) << "across the land at frame " << frame;
    // A cell is recorded when it changes, so the list is the path, whatever the number of frames
    // spent in each cell. The hero at (-7, -1.5) gives the lane point (-4.5, -1.5) in cell {0, 1}.
    if (!(Cell() == cells.back())) cells.push_back(Cell());
  }
  const std::vector<engine::Vec2Int> expected{{1, 0}, {0, 0}, {0, 1}};
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(dolphin->position().value, (engine::Vec3{-4.5f, -1.5f, 0})) << "at the lane's point nearest the hero";
}

TEST_F(Dolphin, TheFlowMapPointsEveryCellBackTowardTheTarget) {
  system->GenerateFlowMap({0, 1});
  const DolphinSystem::FlowMap& map = system->flowMap();
  struct Case {
    engine::Vec2Int cell;
    engine::Vec2 step;
  };
  // {2, 1} lies opposite the target, four steps away by either side, and the tie goes down through
  // {2, 0}. The target itself and the land cell {1, 1} have no step.
  for (const Case& c :
       {Case{{0, 1}, {0, 0}}, Case{{0, 0}, {0, 1}}, Case{{0, 2}, {0, -1}}, Case{{1, 0}, {-1, 0}}, Case{{1, 2}, {-1, 0}},
        Case{{2, 0}, {-1, 0}}, Case{{2, 2}, {-1, 0}}, Case{{2, 1}, {0, -1}}, Case{{1, 1}, {0, 0}}}) {
    const engine::Vec2 step = map[static_cast<size_t>(c.cell.x)][static_cast<size_t>(c.cell.y)];
    EXPECT_EQ(step.x, c.step.x) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(step.y, c.step.y) << c.cell.x << "," << c.cell.y;
  }
}

TEST_F(Dolphin, EqualEdgeDistancesChooseLeftRightTopBottomInThatOrder) {
  const engine::Rect rect{0, 0, 10, 4};
  struct Case {
    engine::Vec2 point;
    engine::Vec2 expected;
  };
  // (2, 2) is 2 away from the left, top and bottom edges and goes left; (5, 2) is 2 away from top
  // and bottom and goes to the top. Points outside are clamped on both axes, so (-3, 7) ends at
  // the corner (0, 4).
  for (const Case& c : {Case{{2, 2}, {0, 2}}, Case{{8, 2}, {10, 2}}, Case{{5, 2}, {5, 4}}, Case{{5, 1}, {5, 0}},
                        Case{{-3, 7}, {0, 4}}, Case{{12, -1}, {10, 0}}, Case{{5, 9}, {5, 4}}}) {
    const engine::Vec2 got = DolphinSystem::GetClosestPointOnRectangleEdge(rect, c.point);
    EXPECT_EQ(got.x, c.expected.x) << c.point.x << "," << c.point.y;
    EXPECT_EQ(got.y, c.expected.y) << c.point.x << "," << c.point.y;
  }
  // The margins round the board differ: 2 on the left, 3 on the right, 2.5 above and below. So
  // xMin is 0 - 2.5 - 2 = -4.5 and yMax is -1.5 + 2 + 2.5 = 3.
  const engine::Rect lane = DolphinSystem::GetRect(game());
  EXPECT_EQ(lane.xMin(), -4.5f);
  EXPECT_EQ(lane.xMax(), 5.5f);
  EXPECT_EQ(lane.yMin(), -6);
  EXPECT_EQ(lane.yMax(), 3);
}

TEST_F(Dolphin, OnTheBoardItJumpsToTheLaneAtOnce) {
  heroEntity->AddPosition({0, 5, 0});
  EXPECT_EQ(dolphin->position().value, (engine::Vec3{})) << "initialised at the origin";
  // The target (0, 3) is the lane point nearest the hero. The direction has x -100, yet Execute()
  // leaves x at 0, so getting off the land is not a step along that vector.
  const engine::Vec2 v = system->GetDirection(game(), {0, 3}, {0, 0});
  EXPECT_EQ(v.x, -100);
  system->Execute();
  EXPECT_EQ(dolphin->position().value, (engine::Vec3{0, 3, 0}));
}

TEST_F(Dolphin, ItGathersUpToItsLimitAndThenItsTimerStandsAtZero) {
  SetDelta(50);  // ten diamonds' time in one frame, as after an absence
  system->Execute();
  EXPECT_EQ(dolphin->dolphin().collectedDiamonds, 3);
  EXPECT_EQ(dolphin->dolphin().timer, 0);
  SetDelta(4);
  system->Execute();
  EXPECT_EQ(dolphin->dolphin().collectedDiamonds, 3);
  EXPECT_EQ(dolphin->dolphin().timer, 0);
}

TEST_F(Dolphin, APeriodOfZeroGathersNothingRatherThanWithoutEnd) {
  contexts.config().premiumSeaConfig().dolphinTimeToCollectDiamonds = 0;
  SetDelta(1);
  system->Execute();
  EXPECT_EQ(dolphin->dolphin().collectedDiamonds, 0);
}

TEST_F(Dolphin, OnlyADolphinWithDiamondsCanBeVisited) {
  InteractDolphinSystem interact(contexts);
  SetDelta(1);
  system->Execute();
  EXPECT_FALSE(dolphin->hasCheckHeroNearby()) << "no diamonds";
  dolphin->AddHeroNearby(true);
  interact.Execute();
  EXPECT_TRUE(UIViews::Popup::DolphinGain.Shown().empty());

  // The timer already holds 1 second, so 1 + 5 = 6 is enough for one diamond of 5 seconds.
  SetDelta(5);
  system->Execute();
  EXPECT_EQ(dolphin->dolphin().collectedDiamonds, 1);
  EXPECT_TRUE(dolphin->hasCheckHeroNearby());
  dolphin->ReplaceHeroNearby(true);
  interact.Execute();
  EXPECT_EQ(UIViews::Popup::DolphinGain.Shown().size(), 1u);

  dolphin->ReplaceDolphin(0, 0);
  // Too short for a new diamond, so the emptied dolphin must lose its check.
  SetDelta(0.1f);
  system->Execute();
  EXPECT_FALSE(dolphin->hasCheckHeroNearby());
  EXPECT_FALSE(dolphin->hasHeroNearby()) << "taken with its check";
}

TEST_F(Dolphin, ItsViewFacesTheWayItSwims) {
  struct Case {
    float dx;
    float current;
    float expected;
  };
  // Swimming right gives -1 and left gives 1. Without movement the sign of the current scale is
  // kept and its size brought back to 1, so -0.5 becomes -1.
  for (const Case& c : {Case{1, 1, -1}, Case{-1, -1, 1}, Case{0, -1, -1}, Case{0, 1, 1}, Case{0, -0.5f, -1}})
    EXPECT_EQ(DolphinViewController::FacingScale(c.dx, c.current), c.expected) << c.dx << " " << c.current;
}

}  // namespace

namespace {

// The shipped dolphin template, brought up by the view system.
using DolphinView = world_view_testing::WorldViewTest;

TEST_F(DolphinView, ItsPictureTurnsToTheWayItSwims) {
  Start();
  if (HasFatalFailure()) return;
  GameEntity* dolphin = contexts.game().CreateEntity();
  dolphin->AddDolphin(0, 0);
  DolphinSystem::InitDolphin(*dolphin);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(dolphin->hasView());
  auto* view = dynamic_cast<DolphinViewController*>(dolphin->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->container.get(), nullptr);
  struct Step {
    float x;
    float scale;
  };
  // The repeated positions are frames without movement, where the scale must hold. Going from 1 to
  // 0.5 is a move left and flips it to 1.
  for (const Step& step : {Step{1, -1}, Step{1, -1}, Step{0.5f, 1}, Step{0.5f, 1}, Step{2, -1}}) {
    dolphin->ReplacePosition({step.x, -5, 0});
    Frame();
    EXPECT_EQ(view->container->localScale().x, step.scale) << step.x;
    EXPECT_EQ(view->gameObject()->localPosition().x, step.x);
  }
}

}  // namespace
