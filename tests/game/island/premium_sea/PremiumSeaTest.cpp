/*
 * Runs the premium sea's systems one at a time over a small config: the purchase, the crates in
 * the sea, their opening, and the offer beside the board. They meet in the premium sea record of
 * the meta context: UnlockPremiumSeaVSF writes it, the spawn system keeps its timer and crate
 * count there, and the offer is removed once the record exists. No game loop runs, so a test
 * changes the world, the level or the frame time itself and then calls Execute(). SetUp() makes
 * each run worth one second unless a test sets another time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../IslandFixture.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"
#include "game/island/premium_sea/CollectPremiumSeaCrateSystem.h"
#include "game/island/premium_sea/CreatePremiumSeaTriggerSystem.h"
#include "game/island/premium_sea/PremiumSeaSystems.h"
#include "game/island/premium_sea/PremiumSeaTriggerSystems.h"
#include "game/island/premium_sea/SpawnPremiumSeaCrateSystem.h"
#include "game/island/premium_sea/UnlockPremiumSeaVSF.h"
#include "generated/ConfigContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kPremiumSeaMain = "dv_world_main";

// The island fixture's board on the main island, a swimming world, with
// crates every 10 seconds, at most three at once and four a day.
class PremiumSea : public island_test::IslandTest {
 protected:
  // The two worlds have the same board and differ in their config only by swimming. The contents
  // list has a single entry, which makes a crate's reward certain: 7 gold.
  static constexpr const char* kSea = R"json({
    "dv_world_main": {"WorldConfig": {"swimming": true,
                                      "boardFuncScript": "#TestBoard(\"sizeX\":2.5,\"sizeY\":2,\"limit\":14)"}},
    "w_dry": {"WorldConfig": {"boardFuncScript": "#TestBoard(\"sizeX\":2.5,\"sizeY\":2,\"limit\":14)"}},
    "premium_sea": {"PremiumSeaConfig": {"unlockLevel": 3, "swimmingSpeedMultiplier": 1.5,
                                         "dolphinTimeToCollectDiamonds": 5, "dolphinDiamondLimit": 3,
                                         "maxCrate": 3, "maxCratePerDay": 4, "crateSpawnTime": 10,
                                         "seaCrateContents": ["#AddCurrency(\"currency\":\"gold\",\"amount\":7)"]}}
  })json";

  void SetUp() override {
    IslandTest::SetUp();
    // A script function has to be known by name before a script using it is parsed; the config
    // loaded below names AddCurrency.
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<UnlockPremiumSeaVSF>("UnlockPremiumSea");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kSea));
    gold = testing_support::MakeCurrency(contexts, "gold", 0);
    game().ReplaceWorld(kPremiumSeaMain);
    meta().ReplacePlayerLevel(3);
    // This is 43200 seconds, half a day, after 1767225600, which is a whole number of 86400-second
    // days. A crate date cut to the start of the day therefore differs from the current time, and
    // a test can tell them apart.
    engine().wallClock().SetManual(1767268800);
    SetDelta(1);
  }
  void TearDown() override {
    UIViews::Popup::Reward.ClearShown();
    UIViews::Popup::PremiumSea.ClearShown();
    IslandTest::TearDown();
  }
  std::vector<GameEntity*> Crates() {
    std::vector<GameEntity*> crates;
    // Destroy() marks an entity, which can still be in the group afterwards, so marked crates have
    // to be left out of the count.
    for (GameEntity* e : game().GetGroup(GameMatcher::PremiumSeaCrate()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) crates.push_back(e);
    return crates;
  }
  // A premium crate in the sea left of the board, the hero stopped beside it.
  GameEntity* CrateByTheHero() {
    GameEntity* crate = game().CreateEntity();
    crate->AddPosition({-6, -1.5f, 0});
    SpawnPremiumSeaCrateSystem::InitializeCrate(*crate);
    crate->AddHeroNearby(true);
    return crate;
  }
  size_t UpgradeRequests() { return game().GetGroup(GameMatcher::UpgradeBoard()).count(); }

  MetaEntity* gold = nullptr;
};

TEST_F(PremiumSea, BuyingSetsTheRecordOnceAndBringsTheDolphinOnce) {
  // A sandbox run must leave no record; the same script run with nullptr is the real purchase.
  FunctionData sandbox;
  sandbox.isSandbox = true;
  VelkScript::ParseFunction("#UnlockPremiumSea()")->Execute(&sandbox);
  EXPECT_FALSE(meta().hasPremiumSea());

  VelkScript::ParseFunction("#UnlockPremiumSea()")->Execute(nullptr);
  ASSERT_TRUE(meta().hasPremiumSea());
  EXPECT_EQ(meta().premiumSea().crateTimer, 20) << "two crates at once";
  EXPECT_EQ(meta().premiumSea().crateCount, 0);
  EXPECT_EQ(meta().premiumSea().lastCrateDate, DateTime::FromUnixSeconds(1767225600));
  ASSERT_TRUE(game().hasDolphin());
  // The gift of 10 is above dolphinDiamondLimit, which is 3 here: the limit holds for what the
  // dolphin gathers, not for what it is given.
  EXPECT_EQ(game().dolphin().collectedDiamonds, 10);
  EXPECT_EQ(game().dolphinEntity()->prefab().path, "Prefabs/Dolphin");
  EXPECT_EQ(UpgradeRequests(), 1u);

  // Neither value is one a purchase writes, so a second run that reset the record or the dolphin
  // would show. The one upgrade request counted below is still that of the first run.
  meta().premiumSea().crateTimer = 3;
  game().dolphinEntity()->ReplaceDolphin(1, 0);
  VelkScript::ParseFunction("#UnlockPremiumSea()")->Execute(nullptr);
  EXPECT_EQ(meta().premiumSea().crateTimer, 3) << "the record stays";
  EXPECT_EQ(game().dolphin().collectedDiamonds, 1) << "the same dolphin";
  EXPECT_EQ(UpgradeRequests(), 1u);
}

TEST_F(PremiumSea, ADryWorldGetsNoDolphinButTheConsoleAlwaysMakesOne) {
  game().ReplaceWorld("w_dry");
  VelkScript::ParseFunction("#UnlockPremiumSea()")->Execute(nullptr);
  EXPECT_TRUE(meta().hasPremiumSea());
  EXPECT_FALSE(game().hasDolphin());
  // Unlike the script, Enable() makes the dolphin in a world without swimming too, but a second
  // call keeps the one that is there.
  PremiumSeaSystems::Enable();
  ASSERT_TRUE(game().hasDolphin());
  EXPECT_EQ(game().dolphin().collectedDiamonds, 10);
  PremiumSeaSystems::Enable();
  EXPECT_EQ(game().GetGroup(GameMatcher::Dolphin()).count(), 1u);
}

TEST_F(PremiumSea, RightAfterBuyingTwoCratesComeAtOnceThenTheTimerWaitsForRoom) {
  SpawnPremiumSeaCrateSystem spawn(contexts);
  spawn.Initialize();
  UnlockPremiumSeaVSF::SetRecord(contexts);
  // SetRecord() starts the timer at 20 and this run adds a second: 21 holds two periods of 10, so
  // one Execute() makes two crates.
  spawn.Execute();
  ASSERT_EQ(Crates().size(), 2u);
  EXPECT_EQ(meta().premiumSea().crateCount, 2);
  for (GameEntity* crate : Crates()) {
    EXPECT_EQ(crate->prefab().path, SpawnPremiumSeaCrateSystem::kPrefab);
    EXPECT_TRUE(crate->hasCheckHeroNearby());
    EXPECT_TRUE(crate->hasUniqueId());
    EXPECT_FALSE(BoardGameContextExtensions::IsInBoard(game(), crate->position().value)) << "in the sea";
  }
  // The third crate needs at most ten more seconds. After it the timer is held at 0, so time spent
  // with a full sea earns nothing and a freed place waits a whole period.
  for (int i = 0; i < 10; ++i) spawn.Execute();
  ASSERT_EQ(Crates().size(), 3u) << "maxCrate";
  EXPECT_EQ(meta().premiumSea().crateTimer, 0);
  for (int i = 0; i < 30; ++i) spawn.Execute();
  EXPECT_EQ(Crates().size(), 3u);
  EXPECT_EQ(meta().premiumSea().crateTimer, 0) << "held while the sea is full";

  Crates().front()->Destroy();
  for (int i = 0; i < 10; ++i) spawn.Execute();
  // crateCount is the number of crates made, not of those afloat: it is 4 while three are in the
  // sea. That reaches maxCratePerDay, so the next freed place stays empty.
  EXPECT_EQ(meta().premiumSea().crateCount, 4);
  Crates().front()->Destroy();
  for (int i = 0; i < 30; ++i) spawn.Execute();
  EXPECT_EQ(Crates().size(), 2u) << "four a day";
  EXPECT_EQ(meta().premiumSea().crateTimer, 0);
}

TEST_F(PremiumSea, TheTimerRunsInADryWorldButItsCratesWait) {
  SpawnPremiumSeaCrateSystem spawn(contexts);
  spawn.Initialize();
  meta().SetPremiumSea(0, 0, DateTime::FromUnixSeconds(1767225600));
  game().ReplaceWorld("w_dry");
  // 25 seconds would be worth two crates. In a dry world the timer is neither spent nor cut back,
  // so all 25 stay in the record.
  for (int i = 0; i < 25; ++i) spawn.Execute();
  EXPECT_TRUE(Crates().empty());
  EXPECT_EQ(meta().premiumSea().crateTimer, 25);
}

TEST_F(PremiumSea, ASpawnTimeOfZeroMakesNoCratesRatherThanWithoutEnd) {
  contexts.config().premiumSeaConfig().crateSpawnTime = 0;
  SpawnPremiumSeaCrateSystem spawn(contexts);
  spawn.Initialize();
  meta().SetPremiumSea(5, 0, DateTime::FromUnixSeconds(1767225600));
  spawn.Execute();
  EXPECT_TRUE(Crates().empty());
}

TEST_F(PremiumSea, APointOnTheIslandMovesToItsUpperRightCorner) {
  const engine::Vec3 island = CreatePremiumLandIslandSystem::GetPosition(game());
  struct Case {
    engine::Vec2 at;
    engine::Vec2 expected;
  };
  // The island reaches 1.5 sideways and 0.8 upward from its position. A point inside goes to the
  // upper right corner even when the opposite one is nearer, as the offset (-1.4, -0.7) shows. A
  // point on the edge counts as outside and stays.
  for (const Case& c : {Case{{island.x + 1, island.y}, {island.x + 1.5f, island.y + 0.8f}},
                        Case{{island.x - 1.4f, island.y - 0.7f}, {island.x + 1.5f, island.y + 0.8f}},
                        Case{{island.x + 1.5f, island.y}, {island.x + 1.5f, island.y}},
                        Case{{island.x, island.y + 0.8f}, {island.x, island.y + 0.8f}}}) {
    const engine::Vec2 moved = CreatePremiumLandIslandSystem::KeepOffIsland(game(), c.at);
    EXPECT_EQ(moved.x, c.expected.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(moved.y, c.expected.y) << c.at.x << "," << c.at.y;
  }
}

TEST_F(PremiumSea, ACrateOpensOnlyAfterMoreThanASecondIntoAPoolReward) {
  CollectPremiumSeaCrateSystem collect(contexts);
  collect.Initialize();
  GameEntity* crate = CrateByTheHero();
  SetDelta(0.5f);
  collect.Execute();
  ASSERT_TRUE(crate->hasCollectingSeaCrate()) << "marked";
  // The first run only marks the crate, at time 0. These two add 0.5 each and reach 1 without
  // rounding, which is not yet enough; the 0.1 further down makes it 1.1 and opens the crate.
  collect.Execute();
  collect.Execute();
  EXPECT_EQ(crate->collectingSeaCrate().collectTime, 1);
  EXPECT_FALSE(crate->isDestroyed()) << "exactly one second";
  EXPECT_TRUE(UIViews::Popup::Reward.Shown().empty());
  SetDelta(0.1f);
  collect.Execute();
  EXPECT_TRUE(crate->isDestroyed());
  EXPECT_EQ(gold->currency().amount, 7);
  ASSERT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
  const RewardPopupProperties& shown = UIViews::Popup::Reward.Shown().front();
  EXPECT_TRUE(shown.autoOpen);
  EXPECT_TRUE(shown.title.empty());
  EXPECT_TRUE(shown.currencies.contains("gold"));
}

TEST_F(PremiumSea, LeavingTheCrateEarlyCancelsAndAReturnStartsAgain) {
  CollectPremiumSeaCrateSystem collect(contexts);
  collect.Initialize();
  GameEntity* crate = CrateByTheHero();
  SetDelta(0.5f);
  collect.Execute();
  collect.Execute();
  // Leaving removes the mark and with it the 0.5 seconds gathered, so the return begins with a new
  // mark at 0.
  crate->ReplaceHeroNearby(false);
  collect.Execute();
  EXPECT_FALSE(crate->hasCollectingSeaCrate());
  crate->ReplaceHeroNearby(true);
  collect.Execute();
  ASSERT_TRUE(crate->hasCollectingSeaCrate());
  EXPECT_EQ(crate->collectingSeaCrate().collectTime, 0);
  EXPECT_FALSE(crate->isDestroyed());
}

TEST_F(PremiumSea, TheOfferShowsAtALevelUpWithPremiumLandAndThenAtEveryMainEntry) {
  CreatePremiumSeaTriggerSystem trigger(contexts);
  meta().SetStats(StatsData{});
  meta().ReplacePlayerLevel(4);
  trigger.Execute();
  EXPECT_FALSE(game().isPremiumSeaTrigger()) << "no premium land";
  meta().SetPremiumLand(DateTime{}, {});
  meta().ReplacePlayerLevel(5);
  trigger.Execute();
  ASSERT_TRUE(game().isPremiumSeaTrigger());
  EXPECT_TRUE(meta().stats().data.unlockedPremiumSeaTrigger);
  // The offer stands 1 to the left of the board, at its middle height: 0 - 2.5 - 1 = -3.5. With
  // the half width of 3.5 set below it moves to -4.5.
  EXPECT_EQ(game().premiumSeaTriggerEntity()->position().value, (engine::Vec3{-3.5f, -1.5f, 0}));

  // Left and entered again.
  game().premiumSeaTriggerEntity()->Destroy();
  // The world already has this value; replacing it with the same one counts as an entry, and the
  // offer comes back without another level up.
  game().ReplaceWorld(kPremiumSeaMain);
  trigger.Execute();
  EXPECT_TRUE(game().isPremiumSeaTrigger());

  RepositionPremiumSeaTriggerSystem reposition(contexts);
  board->ReplaceBoard({3.5f, 2}, 4);
  reposition.Execute();
  EXPECT_EQ(game().premiumSeaTriggerEntity()->position().value, (engine::Vec3{-4.5f, -1.5f, 0}));

  InteractPremiumSeaTriggerSystem interact(contexts);
  game().premiumSeaTriggerEntity()->AddHeroNearby(true);
  interact.Execute();
  EXPECT_EQ(UIViews::Popup::PremiumSea.Shown().size(), 1u);

  DestroyPremiumSeaTriggerSystem destroy(contexts);
  UnlockPremiumSeaVSF::SetRecord(contexts);
  destroy.Execute();
  EXPECT_TRUE(game().premiumSeaTriggerEntity()->isDestroyed());
  trigger.TearDown();
}

TEST_F(PremiumSea, AtTheMaximumLevelTheOfferShowsOnEnteringTheMainWorldWithoutPremiumLand) {
  CreatePremiumSeaTriggerSystem trigger(contexts);
  meta().SetStats(StatsData{});
  game().ReplaceWorld("w_dry");
  // SetUp() already gave level 3, so the same value is set again. The unlock is stored in the
  // stats although this world shows no offer, and the offer then appears on entering the main
  // world.
  meta().ReplacePlayerLevel(3);  // the fixture's last level
  trigger.Execute();
  EXPECT_FALSE(game().isPremiumSeaTrigger()) << "not the main world";
  EXPECT_TRUE(meta().stats().data.unlockedPremiumSeaTrigger);
  game().ReplaceWorld(kPremiumSeaMain);
  trigger.Execute();
  EXPECT_TRUE(game().isPremiumSeaTrigger());
  trigger.TearDown();
}

}  // namespace
