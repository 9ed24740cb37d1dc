/*
 * Follows land crates from being unlocked to being collected, and then checks their size and
 * marker on screen. UnlockLandCrateSystem adds a timer to the game, SpawnLandCrateSystem turns
 * each full period into a crate while there is room, and CollectLandCrateSystem opens an offer
 * once the hero has stood by a crate long enough. The offer's rewards cover what the orders lack,
 * with fallback picks added, and LandCratePopup::Collect hands them out and removes the crate.
 * Time moves in half second steps, so the frame counts in the tests depend on it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../WorldViewFixture.h"
#include "../orders/OrderFixture.h"
#include "core/camera/CameraSystem.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/world/land_crates/CollectLandCrateSystem.h"
#include "game/world/land_crates/LandCrateContextUIObject.h"
#include "game/world/land_crates/LandCratePopupProperties.h"
#include "game/world/land_crates/LandCrateViewController.h"
#include "game/world/land_crates/SpawnLandCrateSystem.h"
#include "game/world/land_crates/UnlockLandCrateSystem.h"
#include "generated/GameEventSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/land_crates/land_crates.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "screens/SceneTypes.h"
#include "screens/world/LandCratePopup.h"
#include "ui/registry/UIViews.h"

namespace {

using orders_testing::Requirements;

// The main island with the crate configuration, a main board and six
// unlocked plants; crates unlock from map index 5.
class LandCrates : public orders_testing::OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    // A crate every 10 seconds and no more than 2 at once; the timer checks below are built on
    // these two numbers.
    ASSERT_TRUE(ConfigManager::LoadJsonData(
        R"json({"land_crates": {"LandCrateConfig": {"unlockLevel": 1, "durationPerCrate": 10, "maxCrate": 2}}})json"));
    MakePlants(6);
    GameEntity* board = game().CreateEntity();
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({2.5f, 2}, 4);
    board->isMainBoard(true);
    meta().SetMapProgression(5, 0);
    unlock = std::make_unique<UnlockLandCrateSystem>(contexts);
    spawn = std::make_unique<SpawnLandCrateSystem>(contexts);
    collect = std::make_unique<CollectLandCrateSystem>(contexts);
    // unlock is left out on purpose of this list: its tests first set the world and the map index
    // and then call UnlockLandCrate or Initialize themselves.
    spawn->Initialize();
    collect->Initialize();
    SetDelta(0.5f);
  }
  void TearDown() override {
    unlock->TearDown();
    UIViews::Popup::LandCrate.ClearShown();
    UIViews::Popup::Magician.ClearShown();
    OrderTest::TearDown();
  }
  // Sets the scaled and the unscaled delta alike, so a step lasts the same for systems that read
  // either of them.
  void SetDelta(float seconds) {
    engine().time().deltaTime = seconds;
    engine().time().unscaledDeltaTime = seconds;
  }
  // Leaves out crates that are marked as destroyed but still sit in the group.
  std::vector<GameEntity*> Crates() {
    std::vector<GameEntity*> crates;
    for (GameEntity* e : game().GetGroup(GameMatcher::LandCrate()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) crates.push_back(e);
    return crates;
  }
  // One crate by the hero, who stands still next to it.
  GameEntity* CrateByTheHero() {
    GameEntity* crate = game().CreateEntity();
    crate->AddPosition({1, -1, 0});
    crate->AddUniqueId("crate");
    SpawnLandCrateSystem::InitializeCrate(*crate);
    // The mark is put on by hand and says the hero is standing still; no marking system runs in
    // this fixture, so it stays until a test removes it.
    crate->AddHeroNearby(true);
    return crate;
  }
  // Returns how many offers have been shown so far, not how many are open. Hide does not lower the
  // number, only ClearShown does, so a second offer after a closed one gives 2.
  int Frames(int n) {
    for (int i = 0; i < n; ++i) collect->Execute();
    return static_cast<int>(UIViews::Popup::LandCrate.Shown().size());
  }

  std::unique_ptr<UnlockLandCrateSystem> unlock;
  std::unique_ptr<SpawnLandCrateSystem> spawn;
  std::unique_ptr<CollectLandCrateSystem> collect;
};

TEST_F(LandCrates, OnlyTheMainWorldPastMapIndexFourUnlocksThem) {
  struct Case {
    const char* world;
    int index;
    bool unlocked;
  };
  for (const Case& c : {Case{"dv_world_main", 5, true}, Case{"dv_world_main", 4, false},
                        Case{"dv_world_main", 0, false}, Case{"w_side", 9, false}}) {
    SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.index));
    // A timer unlocked by an earlier row would still be there and make the next row pass or fail
    // for the wrong reason.
    if (game().hasLandCrateTimer()) game().RemoveLandCrateTimer();
    game().ReplaceWorld(c.world);
    meta().ReplaceMapProgression(c.index, 0);
    unlock->UnlockLandCrate();
    ASSERT_EQ(game().hasLandCrateTimer(), c.unlocked);
    if (c.unlocked) {
      EXPECT_EQ(game().landCrateTimer().timer, 10) << "a full period: the next step spawns";
    }
  }
}

TEST_F(LandCrates, ReachingIndexFiveUnlocksAndTheNextSpawnStepBringsTheFirst) {
  meta().ReplaceMapProgression(4, 0);
  // Started at index 4, so nothing unlocks at once. The change to 5 must then be noticed by
  // Execute.
  unlock->Initialize();
  EXPECT_FALSE(game().hasLandCrateTimer());
  meta().ReplaceMapProgression(5, 0);
  unlock->Execute();
  ASSERT_TRUE(game().hasLandCrateTimer());
  // The timer starts at a full 10. The step adds 0.5, the crate takes 10, and 0.5 is left over, as
  // checked at the end.
  spawn->Execute();
  const std::vector<GameEntity*> crates = Crates();
  ASSERT_EQ(crates.size(), 1u);
  const GameEntity& crate = *crates.front();
  EXPECT_EQ(crate.prefab().path, "Prefabs/LandCrate");
  EXPECT_TRUE(crate.hasUniqueId());
  EXPECT_TRUE(crate.hasCheckHeroNearby());
  EXPECT_EQ(crate.contextUIAnchor().offset, (engine::Vec3{0, 0.6f, 0}));
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(crate, SpawnLandCrateSystem::kContextUI));
  EXPECT_EQ(crate.position().value.z, 0);
  EXPECT_NEAR(game().landCrateTimer().timer, 0.5, 1e-9);
}

TEST_F(LandCrates, AFullBoardHoldsTheTimerAtZero) {
  // 25.5 after the step is enough for two crates with 5.5 to spare. The full board drops that
  // rest, so it cannot bring a crate early later on.
  game().SetLandCrateTimer(25);
  spawn->Execute();
  EXPECT_EQ(Crates().size(), 2u);
  EXPECT_EQ(game().landCrateTimer().timer, 0) << "the second crate filled the board";
  spawn->Execute();
  EXPECT_EQ(Crates().size(), 2u);
  EXPECT_EQ(game().landCrateTimer().timer, 0);
  // One taken away: the next one is a full period off.
  Crates().front()->Destroy();
  // The timer was held at 0, so 19 steps reach only 9.5 and the board stays at one crate. The
  // twentieth makes it 10.
  for (int i = 0; i < 19; ++i) spawn->Execute();
  EXPECT_EQ(Crates().size(), 1u);
  spawn->Execute();
  EXPECT_EQ(Crates().size(), 2u);
}

TEST_F(LandCrates, AnOfferComesAfterMoreThanASecondAndOnlyTheAdvertTakesTheCrate) {
  MakeOrder(Requirements{{"pa_a", 4}});
  GameEntity* crate = CrateByTheHero();
  // The first frame only starts the collection at 0. The next two bring it to 0.5 and 1, and the
  // fourth passes one second and opens the offer.
  EXPECT_EQ(Frames(1), 0);
  ASSERT_TRUE(crate->hasCollectingLandCrate());
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*crate, CollectLandCrateSystem::kCollectingUI));
  EXPECT_EQ(Frames(2), 0) << "exactly one second is not enough";
  EXPECT_EQ(Frames(1), 1);

  const engine::Vec3 was{1, -1, 0};
  // Opening the offer already moves the crate to another place, but it stays alive and in
  // collection until Collect runs.
  EXPECT_NE(crate->position().value, was) << "the crate moved on";
  EXPECT_EQ(crate->position().value.z, 0);
  EXPECT_TRUE(crate->hasCollectingLandCrate());
  EXPECT_FALSE(crate->isDestroyed());
  EXPECT_FALSE(ContextUIExtensions::HasContextUI(*crate, CollectLandCrateSystem::kCollectingUI));
  // Another 1.5 seconds would be enough for a second offer if the first were not still open.
  EXPECT_EQ(Frames(3), 1) << "the open offer holds the collection";

  const LandCratePopupProperties offer = UIViews::Popup::LandCrate.Shown().back();
  // The order's map, then three fallback maps of two picks of 3 each.
  ASSERT_EQ(offer.rewardedMaterials.size(), 7u);
  EXPECT_EQ(offer.rewardedMaterials.front().first, "pa_a");
  // One order of 4 and six picks of 3 make 22 in total.
  EXPECT_EQ(LandCratePopup::Total(offer), 4 + 6 * 3);
  std::map<std::string, int32_t> expected;
  // Summed by id, because the separate fallback maps can pick the same plant more than once. The
  // warehouse is then compared with one total per plant.
  for (const auto& [id, reward] : offer.rewardedMaterials) expected[id] += static_cast<int32_t>(reward->amount);
  LandCratePopup::Collect(offer);
  EXPECT_TRUE(crate->isDestroyed());
  for (const auto& [id, amount] : expected) EXPECT_EQ(Stored(id), amount) << id;
}

TEST_F(LandCrates, ClosingWithoutTheAdvertLeavesTheCrate) {
  GameEntity* crate = CrateByTheHero();
  // Four frames again: one to start the timer and three to bring it to 1.5 seconds.
  EXPECT_EQ(Frames(4), 1);
  UIViews::Popup::LandCrate.Hide();
  // Still within reach of the standing hero: the offer is back at once.
  EXPECT_EQ(Frames(1), 2);
  UIViews::Popup::LandCrate.Hide();
  crate->RemoveHeroNearby();
  // Still 2, the offers counted so far. Without the mark no third one opens and the collection is
  // dropped.
  EXPECT_EQ(Frames(1), 2);
  EXPECT_FALSE(crate->hasCollectingLandCrate()) << "walked away";
  EXPECT_FALSE(crate->isDestroyed());
}

TEST_F(LandCrates, AnotherPopupOrATutorialHoldsTheOfferBack) {
  GameEntity* crate = CrateByTheHero();
  UIViews::Popup::Magician.Show();
  EXPECT_TRUE(CollectLandCrateSystem::HasAnyOverlays());
  EXPECT_EQ(Frames(6), 0);
  // Six frames, of which the first starts the timer at 0 and the other five add 0.5 each.
  EXPECT_FLOAT_EQ(crate->collectingLandCrate().collectTime, 2.5f) << "the time keeps growing";
  UIViews::Popup::Magician.Hide();
  // The time is already past one second, so the offer opens in the first frame after the other
  // popup has gone.
  EXPECT_EQ(Frames(1), 1);
}

TEST_F(LandCrates, ContentHoldsEveryLackingOrderPlusAFallbackMap) {
  Stock(Requirements{{"pa_f", 50}});
  MakeOrder(Requirements{{"pa_a", 2}});
  MakeOrder(Requirements{{"pa_b", 3}, {"pa_c", 1}});
  MakeOrder(Requirements{{"pa_d", 5}});
  MakeOrder(Requirements{{"pa_f", 7}});  // covered by the warehouse
  // The three lacking orders make one map each and one fallback map follows. That is four maps
  // together, as with the one order and three fallback maps of the offer test above.
  const CollectLandCrateSystem::Content content = CollectLandCrateSystem::GetContent();
  ASSERT_EQ(content.size(), 6u) << "four order pairs, then two fallback picks";
  // The order pairs are compared as a multiset, so the sequence among them does not matter, only
  // that they come before the fallback picks.
  std::multiset<std::string> fromOrders;
  for (size_t i = 0; i < 4; ++i) fromOrders.insert(content[i].first + "=" + std::to_string(int(content[i].second)));
  EXPECT_EQ(fromOrders, (std::multiset<std::string>{"pa_a=2", "pa_b=3", "pa_c=1", "pa_d=5"}));
  // (int)(0.75 * 3 + 0.25 * 5) each, two different unlocked plants.
  EXPECT_EQ(content[4].second, 3);
  // 2.25 and 1.25 make 3.5, which the cast cuts down to 3.
  EXPECT_EQ(content[5].second, 3);
  EXPECT_NE(content[4].first, content[5].first);
}

TEST_F(LandCrates, NoLackingOrderAndNoOrderRowGiveNothing) {
  // The one order is fully covered by the stock, and this world gives no fallback picks either.
  // The offer still opens, but with a total of 0.
  game().ReplaceWorld("w_poor");
  MakeOrder(Requirements{{"pa_a", 2}});
  Stock(Requirements{{"pa_a", 2}});
  EXPECT_TRUE(CollectLandCrateSystem::GetContent().empty());
  CrateByTheHero();
  // Empty content does not hold the offer back, so the popup must cope with a list that adds up to
  // 0.
  ASSERT_EQ(Frames(4), 1);
  EXPECT_EQ(LandCratePopup::Total(UIViews::Popup::LandCrate.Shown().back()), 0);
}

TEST_F(LandCrates, AllMaterialsSpreadsOverTheUnlockedPlants) {
  MakeOrder(Requirements{{"all_materials", 25}});
  MakeOrder(Requirements{{"pa_b", 1}});
  MakeOrder(Requirements{{"pa_c", 1}});
  MakeOrder(Requirements{{"pa_d", 1}});
  std::set<std::string> spread;
  for (const auto& [id, amount] : CollectLandCrateSystem::GetContent()) {
    EXPECT_NE(id, "all_materials");
    // 25 divided by 6 is 4.17, so each share counts as 4. The other three orders ask for 1 and
    // fall outside the filter.
    if (amount == 4) spread.insert(id);  // 25 over six plants
  }
  EXPECT_EQ(spread.size(), 6u) << "each unlocked plant once";
}

}  // namespace

namespace {

TEST_F(LandCrates, TheViewKeepsOneSizeOnScreen) {
  EXPECT_EQ(LandCrateViewController::GetSize(), (engine::Vec2{1, 1})) << "no camera";
  GameEntity* camera = game().CreateEntity();
  // The controller reference is empty, since the size is worked out from the orthographic size
  // alone.
  camera->AddCamera(engine::Ref<ICameraController>{});
  camera->AddOrtographicSize(4);
  // The size grows with the zoom: 4 gives a half here, and 8 gives 1 in the view test at the end.
  EXPECT_EQ(LandCrateViewController::GetSize(), (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(LandCrates, TheMarkerKeepsClearOfTheSafeAreaAndPointsAtTheCrate) {
  // The safe area starts at (10, 20) and measures 300 by 600 on a screen of 400 by 700. It leaves
  // 10 on the left, 90 on the right, 80 at the top and 20 at the bottom. Each is added to its own
  // padding, so the right side is 90 + 40 = 130 and the top 80 + 120 = 200.
  const ContextUIObject::RectOffset padding = LandCrateContextUIObject::EffectivePadding(
      engine::Vec4{40, 40, 120, 120}, engine::Rect{10, 20, 300, 600}, engine::Vec2{400, 700});
  EXPECT_EQ(padding.left, 50);
  EXPECT_EQ(padding.right, 130);
  EXPECT_EQ(padding.top, 200);
  EXPECT_EQ(padding.bottom, 140);
  struct Case {
    engine::Vec3 viewport;
    engine::Vec3 pinned;
    float degrees;
  };
  // Angles are counted from pointing down: right is 90, up is 180 and left is -90. The last row
  // has the crate in the middle of the screen, where the angle is 0.
  for (const Case& c : {Case{{2, 0.5f, 0}, {40, 0, 0}, 90}, Case{{-1, 0.5f, 0}, {-40, 0, 0}, -90},
                        Case{{0.5f, 2, 0}, {0, 40, 0}, 180}, Case{{0.5f, 0.5f, 0}, {0, 0, 0}, 0}}) {
    EXPECT_NEAR(LandCrateContextUIObject::ArrowAngle(c.viewport, c.pinned, engine::Vec2{100, 100}), c.degrees, 1e-3);
  }
}

}  // namespace

namespace {

// The shipped crate template, brought up by the view system.
using LandCrateView = world_view_testing::WorldViewTest;

TEST_F(LandCrateView, PopsUpThenFollowsTheZoom) {
  Start();
  // A fatal assertion inside Start leaves only Start, so the test has to stop here by itself
  // before it uses the camera.
  if (HasFatalFailure()) return;
  GameEntity* camera = contexts.game().cameraEntity();
  camera->AddOrtographicSize(4);
  GameEntity* crate = contexts.game().CreateEntity();
  crate->AddPosition({1, 1, 0});
  crate->AddUniqueId("crate");
  SpawnLandCrateSystem::InitializeCrate(*crate);
  // The view is brought up by the frames and not by InitializeCrate, so the cast below has to wait
  // for them.
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(crate->hasView());
  auto* view = dynamic_cast<LandCrateViewController*>(crate->view().controller.get());
  ASSERT_NE(view, nullptr);
  // Long enough for the pop-up to play to its end; before that the scale would still include the
  // curve.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(view->gameObject()->localScale(), (engine::Vec3{0.5f, 0.5f, 0})) << "the curve ends at 1";
  // Doubling the orthographic size doubles the crate's scale from 0.5 to 1, which keeps its size
  // on screen the same.
  camera->ReplaceOrtographicSize(8);
  Frame();
  EXPECT_EQ(view->gameObject()->localScale(), (engine::Vec3{1, 1, 0}));
}

}  // namespace
