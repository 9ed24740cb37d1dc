/*
 * Runs the spawning and collecting of sea crates frame by frame and checks the crates, the
 * building's timer, the popup and the stored materials. Spawning turns time on the timer into
 * crates at random points in the sea around the board. Collecting counts up while the hero is near
 * a crate, then opens a popup whose materials follow from the open orders. One Execute stands for
 * a frame of 0.5 s, so the times expected here come from counting calls. Placement and content are
 * also tested directly, through static functions that need no frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/world_ui/ContextUIExtensions.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/sea_crates/CollectSeaCrateSystem.h"
#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"
#include "game/shop/pirate_offers/PirateOfferShipSystem.h"
#include "generated/ConfigEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "tests/game/world/orders/OrderFixture.h"
#include "ui/registry/UIViews.h"

namespace {

using orders_testing::Requirements;

// The main island, swimming, with a sea-crate building of 10 s a crate and
// at most two crates, a main board and six unlocked plants.
class SeaCrates : public orders_testing::OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({"sea_crates": {"SeaCrateConfig": {
      "durationPerCrate": 10, "maxCrate": 2, "chancesResetCron": "0 0 * * *", "adChances": 2,
      "adBoostDuration": 300, "paidCost": 3, "paidCostCurrency": "diamond", "paidBoostDuration": 900,
      "boostMultiplier": 2}}})json"));
    ConfigManager::GetConfig("dv_world_main")->worldConfig().swimming = true;
    MakePlants(6);
    GameEntity* board = game().CreateEntity();
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({2.5f, 2}, 4);
    board->isMainBoard(true);
    building = meta().CreateEntity();
    // Written directly with an empty timer, so no unlock is needed and a test starts from a known
    // time.
    building->AddSeaCrateBuilding(0, std::nullopt, 2);
    spawn = std::make_unique<SpawnSeaCrateSystem>(contexts);
    collect = std::make_unique<CollectSeaCrateSystem>(contexts);
    spawn->Initialize();
    collect->Initialize();
    // Two frames make a second, so a period of 10 s takes 20 runs of the spawn system.
    SetDelta(0.5f);
  }
  void TearDown() override {
    // Frames() counts from this record of shown popups. Cleared here, it starts the next test at
    // zero.
    UIViews::Popup::SeaCrate.ClearShown();
    OrderTest::TearDown();
  }
  void SetDelta(float seconds) {
    engine().time().deltaTime = seconds;
    engine().time().unscaledDeltaTime = seconds;
  }
  double Timer() { return building->seaCrateBuilding().timer; }
  // A destroyed crate can still be in the group, so the mark is checked. Otherwise a count taken
  // right after Destroy() would include it.
  std::vector<GameEntity*> Crates() {
    std::vector<GameEntity*> crates;
    for (GameEntity* e : game().GetGroup(GameMatcher::SeaCrate()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) crates.push_back(e);
    return crates;
  }
  // Makes a crate that is ready to collect, without the timer and random place of the spawn
  // system. The id is the same at each call, so an earlier crate should be gone before the next is
  // made.
  GameEntity* CrateByTheHero() {
    GameEntity* crate = game().CreateEntity();
    crate->AddPosition({4, -1, 0});
    crate->AddUniqueId("crate");
    SpawnSeaCrateSystem::InitializeCrate(*crate);
    crate->AddHeroNearby(true);
    return crate;
  }
  // Returns the total of popups shown since the record was last cleared, not just those of these n
  // frames.
  int Frames(int n) {
    for (int i = 0; i < n; ++i) collect->Execute();
    return static_cast<int>(UIViews::Popup::SeaCrate.Shown().size());
  }

  MetaEntity* building = nullptr;
  std::unique_ptr<SpawnSeaCrateSystem> spawn;
  std::unique_ptr<CollectSeaCrateSystem> collect;
};

TEST_F(SeaCrates, AFullTimerSpawnsUpToTheMaximumAndAFullSeaHoldsItAtZero) {
  building->ReplaceSeaCrateBuilding(30, std::nullopt, 2);
  // 30 s and this frame's 0.5 s would cover three crates. Two fill the sea and the remaining 10.5
  // s are dropped.
  spawn->Execute();
  const std::vector<GameEntity*> crates = Crates();
  ASSERT_EQ(crates.size(), 2u);
  EXPECT_EQ(Timer(), 0) << "the second crate filled the sea";
  const GameEntity& crate = *crates.front();
  EXPECT_EQ(crate.prefab().path, "Prefabs/SeaCrate");
  EXPECT_TRUE(crate.hasUniqueId());
  EXPECT_TRUE(crate.hasCheckHeroNearby());
  EXPECT_EQ(crate.contextUIAnchor().offset, (engine::Vec3{0, 0.6f, 0}));
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(crate, SpawnSeaCrateSystem::kContextUI));
  EXPECT_EQ(crate.position().value.z, 0);

  spawn->Execute();
  EXPECT_EQ(Timer(), 0) << "full: the time is not kept";
  // One taken away: the next one is a full period off.
  Crates().front()->Destroy();
  // 19 frames make 9.5 s, just short of a period. The 20th reaches exactly 10 s, and that is
  // enough.
  for (int i = 0; i < 19; ++i) spawn->Execute();
  EXPECT_EQ(Crates().size(), 1u);
  spawn->Execute();
  EXPECT_EQ(Crates().size(), 2u);
}

TEST_F(SeaCrates, TheTimerRunsEverywhereButOnlyASwimmingWorldSpawns) {
  game().ReplaceWorld("w_side");
  // 30 frames of 0.5 s make 15 s, more than a period, yet the timer stays whole because nothing is
  // spawned from it.
  for (int i = 0; i < 30; ++i) spawn->Execute();
  EXPECT_TRUE(Crates().empty());
  EXPECT_DOUBLE_EQ(Timer(), 15);
  // A boost runs the timer faster and counts itself down.
  building->AddSeaCrateBuildingBoost(1.0f, 5.0f);
  // The frame counts double for the timer, 15 + 2 x 0.5 = 16, while the boost itself runs down in
  // plain time, from 1.0 to 0.5.
  spawn->Execute();
  EXPECT_DOUBLE_EQ(Timer(), 16);
  EXPECT_FLOAT_EQ(building->seaCrateBuildingBoost().remainingTime, 0.5f);
  // The frame that ends the boost is still doubled and brings the timer to 17.
  spawn->Execute();
  EXPECT_FALSE(building->hasSeaCrateBuildingBoost()) << "run out";
  game().ReplaceWorld("dv_world_main");
  spawn->Execute();
  EXPECT_EQ(Crates().size(), 1u);
  // 17 + 0.5 = 17.5 pays for one crate and leaves 7.5, so here the rest is kept, as the sea is not
  // full.
  EXPECT_NEAR(Timer(), 7.5, 1e-9);
}

TEST_F(SeaCrates, APeriodOfZeroSpawnsNothingRatherThanForever) {
  ConfigManager::GetConfig("sea_crates")->seaCrateConfig().durationPerCrate = 0;
  building->ReplaceSeaCrateBuilding(30, std::nullopt, 2);
  // Taking away a period of 0 would never bring the timer down, so no crate is made. The frame
  // itself still counts: 30 + 0.5.
  spawn->Execute();
  EXPECT_TRUE(Crates().empty());
  EXPECT_DOUBLE_EQ(Timer(), 30.5);
}

TEST_F(SeaCrates, SeaPointsLieInTheBandAroundTheBoard) {
  // Board at (0, -1.5), half size (2.5, 2): the band reaches 3 past its edges
  // (and 4 past them along the long sides).
  for (int i = 0; i < 400; ++i) {
    // The points are random, so many are drawn to give a bad one the chance to show up.
    const engine::Vec2 p = SpawnSeaCrateSystem::GetRandomPositionInSea(game());
    const bool onLand = std::fabs(p.x) < 2.5f && std::fabs(p.y + 1.5f) < 2;
    EXPECT_FALSE(onLand) << p.x << ", " << p.y;
    // Allows 1.5 on top of the reach of 4: at most 2.5 + 4 + 1.5 = 8 sideways and 2 + 4 + 1.5 =
    // 7.5 up or down from the board's centre.
    EXPECT_LE(std::fabs(p.x), 2.5f + 4 + 1.5f);
    EXPECT_LE(std::fabs(p.y + 1.5f), 2 + 4 + 1.5f);
  }
}

TEST_F(SeaCrates, PointsKeepClearOfTheIslandTheShipAndTheOfferOnceEach) {
  // Far enough apart that a point in the table is moved by one of them at most.
  const engine::Vec2 island{0, 3}, ship{5, 0}, offer{-5, 0};
  struct Case {
    engine::Vec2 point;
    engine::Vec2 expected;
  };
  for (const Case& c : {Case{{0.5f, 3.2f}, {1.5f, 3.8f}}, Case{{4, 0.5f}, {6.5f, 0.8f}},
                        Case{{-5.5f, -0.3f}, {-6.5f, 0.8f}}, Case{{1.5f, 3}, {1.5f, 3}}, Case{{0, 2.1f}, {0, 2.1f}}}) {
    // A point inside an object's box is set to a fixed offset from that object's centre, however
    // deep it lay: (1.5, 0.8) for the island and the ship, (-1.5, 0.8) for the offer. So (4, 0.5),
    // left of the ship, still ends on its right at 5 + 1.5 = 6.5. The last two cases, 1.5 beside
    // the island and 0.9 below it, are outside the box and stay.
    EXPECT_EQ(SpawnSeaCrateSystem::KeepClear(c.point, island, ship, offer), c.expected)
        << c.point.x << ", " << c.point.y;
  }
  // Moved off the island into the ship's box, it moves once more; the
  // island is not tested again.
  EXPECT_EQ(SpawnSeaCrateSystem::KeepClear({0, 0}, {0, 0}, {1, 1}, {-9, -9}), (engine::Vec2{2.5f, 1.8f}));
  // The island sends (0, 0) to (1.5, 0.8), right onto the offer, whose own offset then gives 1.5 -
  // 1.5 = 0 and 0.8 + 0.8 = 1.6.
  EXPECT_EQ(SpawnSeaCrateSystem::KeepClear({0, 0}, {0, 0}, {-9, -9}, {1.5f, 0.8f}), (engine::Vec2{0, 1.6f}));

  // The three objects stand where their features put them.
  EXPECT_EQ(CreatePremiumLandIslandSystem::GetPosition(game()), (engine::Vec3{0, 1.4f, 0}));
  // Measured from the board's centre at (0, -1.5) and its half width of 2.5, the ship stands 1.9
  // past the right edge and the offer 1 past the left.
  EXPECT_EQ(PirateOfferShipSystem::GetPiratePosition(game()), (engine::Vec2{4.4f, -1.5f}));
  EXPECT_EQ(SpawnSeaCrateSystem::PremiumSeaOfferPosition(game()), (engine::Vec2{-3.5f, -1.5f}));
}

TEST_F(SeaCrates, ACrateOpensOnlyAfterMoreThanASecondAndTheOpenPopupHoldsTheNext) {
  MakeOrder(Requirements{{"pa_a", 4}});
  GameEntity* crate = CrateByTheHero();
  // The first frame only attaches the progress, at 0. The next two bring it to 0.5 and 1.0, and
  // the fourth to 1.5, which is past the limit.
  EXPECT_EQ(Frames(1), 0);
  ASSERT_TRUE(crate->hasCollectingSeaCrate());
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*crate, CollectSeaCrateSystem::kCollectingUI));
  EXPECT_EQ(Frames(2), 0) << "exactly one second is not enough";
  EXPECT_FLOAT_EQ(crate->collectingSeaCrate().collectTime, 1.0f);
  EXPECT_EQ(Frames(1), 1);
  EXPECT_TRUE(crate->isDestroyed());
  EXPECT_FALSE(ContextUIExtensions::HasContextUI(*crate, CollectSeaCrateSystem::kCollectingUI));
  EXPECT_EQ(Stored("pa_a"), 4) << "the first map goes in at once";
  const SeaCratePopupProperties shown = UIViews::Popup::SeaCrate.Shown().back();
  ASSERT_EQ(shown.materials.size(), 1u);
  EXPECT_EQ(shown.materials.front().first, "pa_a");
  // The one open order already fills the first map, so the second is made up of two picked plants.
  EXPECT_EQ(shown.rewardedMaterials.size(), 2u) << "one fallback map of two picks";

  // While that popup is open a second crate waits at its progress.
  EndFrame();
  GameEntity* next = CrateByTheHero();
  // The progress is attached even under an open popup. It is just not counted up, so the five
  // frames after this leave it at 0.
  Frames(1);
  ASSERT_TRUE(next->hasCollectingSeaCrate());
  Frames(5);
  EXPECT_FLOAT_EQ(next->collectingSeaCrate().collectTime, 0) << "held";
  EXPECT_FALSE(next->isDestroyed());
  // Closed first, so that the hero's leaving, and not the popup, is what ends the collection.
  UIViews::Popup::SeaCrate.Hide();
  next->RemoveHeroNearby();
  Frames(1);
  EXPECT_FALSE(next->hasCollectingSeaCrate()) << "walked away: the progress is gone";
  EXPECT_FALSE(ContextUIExtensions::HasContextUI(*next, CollectSeaCrateSystem::kCollectingUI));
}

TEST_F(SeaCrates, AHeroSwimmingPastDoesNotStartACollection) {
  GameEntity* crate = CrateByTheHero();
  // The crate keeps the component with the value false; being present is not enough to start a
  // collection.
  crate->ReplaceHeroNearby(false);
  Frames(3);
  EXPECT_FALSE(crate->hasCollectingSeaCrate());
}

TEST_F(SeaCrates, ALastBlockerGivesATenthTruncated) {
  GameEntity* blocker = MakeOrder(Requirements{{"pa_a", 9}, {"pa_b", 25}});
  blocker->AddBlockerOrder(true);
  // Covered by the stock below, this order drops out and leaves the blocker as the last one
  // lacking anything.
  MakeOrder(Requirements{{"pa_c", 3}});
  Stock(Requirements{{"pa_c", 3}});  // covered: not used
  const CollectSeaCrateSystem::Content content = CollectSeaCrateSystem::GetContent();
  ASSERT_EQ(content.materials.size(), 2u);
  // A tenth of 9 is 0.9, cut to 0, and a tenth of 25 is 2.5, cut to 2. The material that comes to
  // 0 keeps its entry.
  EXPECT_EQ(content.materials[0], std::make_pair(std::string("pa_a"), 0.0));
  EXPECT_EQ(content.materials[1], std::make_pair(std::string("pa_b"), 2.0));
}

TEST_F(SeaCrates, AllMaterialsSpreadsOverAtMostTenUnlockedPlants) {
  struct Case {
    int unlocked;
    size_t kinds;
    double each;
  };
  // Of 12 plants ten are used: 25 / 10 = 2.5, cut to 2. With three plants it is 25 / 3 = 8.33, cut
  // to 8. The remainder is not handed out.
  for (const Case& c : {Case{12, 10, 2}, Case{3, 3, 8}}) {
    // Clears the previous case, whose plants and orders would otherwise mix into this one.
    Prepare();
    MakePlants(c.unlocked);
    MakeOrder(Requirements{{"all_materials", 25}});
    MakeOrder(Requirements{{"pa_a", 1}});
    const CollectSeaCrateSystem::Content content = CollectSeaCrateSystem::GetContent();
    // Either map may hold the spread order, so it is found by its size. The other order has a
    // single material and cannot be taken for 3 or 10 kinds.
    const CollectSeaCrateSystem::Materials& spread =
        content.materials.size() == c.kinds ? content.materials : content.rewarded;
    ASSERT_EQ(spread.size(), c.kinds) << c.unlocked;
    std::set<std::string> ids;
    for (const auto& [id, amount] : spread) {
      EXPECT_EQ(amount, c.each) << c.unlocked;
      ids.insert(id);
    }
    EXPECT_EQ(ids.size(), c.kinds) << "each plant once";
  }
}

TEST_F(SeaCrates, WithNoLackingOrderBothListsComeFromTheOrderRow) {
  Row().orderMinReq = 4;
  Row().orderMaxReq = 9;
  MakeOrder(Requirements{{"pa_a", 2}});
  // Covers the only order, so nothing is lacking and both lists are made up from the row: 3 + 2.25
  // = 5.25, cut to 5.
  Stock(Requirements{{"pa_a", 2}});
  const CollectSeaCrateSystem::Content content = CollectSeaCrateSystem::GetContent();
  std::set<std::string> ids;
  for (const CollectSeaCrateSystem::Materials* list : {&content.materials, &content.rewarded}) {
    ASSERT_EQ(list->size(), 2u);
    for (const auto& [id, amount] : *list) {
      EXPECT_EQ(amount, 5) << "(int)(0.75 * 4 + 0.25 * 9)";
      ids.insert(id);
    }
  }
  // The ids of both lists share one set, so four of them means the second list repeats no pick of
  // the first.
  EXPECT_EQ(ids.size(), 4u) << "four different unlocked plants";

  // With no unlocked plant left to pick, the picks fall back to one material.
  Prepare();
  // Both picks of the list fall on the same id and add up in one entry, 2 x 3 = 6.
  const CollectSeaCrateSystem::Content bare = CollectSeaCrateSystem::GetContent();
  ASSERT_EQ(bare.materials.size(), 1u);
  EXPECT_EQ(bare.materials.front().first, "pa_raspberry");
  EXPECT_EQ(bare.materials.front().second, 2 * 3);
}

TEST_F(SeaCrates, TheDeveloperCommandsSpawnAThousandAndSinkThemAll) {
  // The command goes past the maximum of two crates and needs no time on the timer, which stands
  // at 0 here.
  SpawnSeaCrateSystem::TestSpawnPosition();
  EXPECT_EQ(Crates().size(), 1000u);
  SpawnSeaCrateSystem::DestroySpawnCrates();
  EXPECT_TRUE(Crates().empty());
}

TEST_F(SeaCrates, ARestoredCrateIsGivenEverythingAgainAndAnIdWhenItHasNone) {
  GameEntity* crate = game().CreateEntity();
  crate->AddPosition({4, 1, 0});
  SpawnSeaCrateSystem::InitializeCrate(*crate);
  // The first call supplied the missing id and the other parts. The second meets a crate that has
  // them all and must leave it just as complete.
  SpawnSeaCrateSystem::InitializeCrate(*crate);
  EXPECT_TRUE(crate->isSeaCrate());
  EXPECT_TRUE(crate->hasUniqueId());
  EXPECT_EQ(crate->prefab().path, "Prefabs/SeaCrate");
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*crate, SpawnSeaCrateSystem::kContextUI));
}

}  // namespace
