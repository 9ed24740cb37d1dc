/*
 * Walks a hero around a sixteen-tile loop and checks what each move leaves behind on the tiles, in
 * the run and in the balances. The fixture builds the board from an inline config, and Move sets
 * the hero on a tile and runs frames until the move and any lap claim are done. Landings add to
 * the run held in the game context, and closing a lap pays that run into the currencies of the
 * meta context. The contexts are shared, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/events/road_board/RoadBoardSystems.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

// Each pool level pays one currency, so the run's totals name the levels.
constexpr const char* kRoadBoardConfig = R"js({
  "board": {"RoadBoardConfig": {"enemyEncounterContinueCost": [5, 10, 20], "maxTileLevel": 1}},
  "field": {"RoadBoardRewardPool": {"pools": {
    "0": ["#AddCurrency(\"currency\":\"gold\",\"amount\":10)", "#AddCurrency(\"currency\":\"gold\",\"amount\":11)"],
    "1": ["#AddCurrency(\"currency\":\"energy\",\"amount\":3)"]}}},
  "dashes": {"RoadBoardRewardPool": {"pools": {
    "0": [" - ", "", "#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "-"],
    "1": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)"]}}}
})js";

constexpr int32_t kTiles = 16;
// The one tile without a pool. Tests stop just before it, land on it or pass over it.
constexpr int32_t kSkelly = 4;

class RoadBoardTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // The pool entries are scripts that call AddCurrency, so the function has to be registered
    // before a reward is built from them.
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ConfigManager::LoadJsonData(kRoadBoardConfig);
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "energy", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    testing_support::MakeCurrency(contexts, RoadBoardExtensions::kDice, 5);
    GameContext& game = contexts.game();
    game.CreateEntity()->AddRoadBoard({}, RoadBoardComponent::SessionData{});
    // A loop along a line; tile 0 starts it, tile 4 holds a skelly.
    for (int32_t i = 0; i < kTiles; ++i) {
      GameEntity* tile = game.CreateEntity();
      // The seed is 100 times the index, which makes a reward traceable to its tile: seed 300
      // belongs to tile 3.
      tile->AddRoadBoardTile(i, 100 * i, 0, false);
      // Both neighbours wrap around: tile 15 leads to (15 + 1) % 16 = 0, and tile 0 comes after (0
      // + 15) % 16 = 15.
      tile->AddRoadBoardTileInfo((i + 1) % kTiles, (i + kTiles - 1) % kTiles, i == kSkelly ? "" : "field",
                                 i == kSkelly);
      tile->AddPosition(engine::Vec3{static_cast<float>(i), 0, 0});
      if (i == 0) tile->isRoadBoardStartTile(true);
    }
    hero = game.CreateEntity();
    hero->AddRoadBoardHero(0);
    hero->AddPosition(engine::Vec3{});
  }
  void TearDown() override {
    UIViews::Popup::RoadBoardSkelly.ClearShown();
    UIViews::Popup::Offer.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }

  GameEntity* Tile(int32_t index) { return ContextsExtensions::GetEntityWithRoadBoardTile(contexts.game(), index); }
  // Starts a move and runs the board's frames until the hero stands still.
  void Move(int32_t from, int32_t tiles, int maxFrames = 2000) {
    hero->ReplaceRoadBoardHero(from);
    hero->ReplacePosition(Tile(from)->position().value);
    hero->AddMoveRoadBoardHero(tiles, from, 0);
    // The limit ends the loop even if the hero never comes to rest, and reports no failure itself,
    // so tests check the state the move left.
    for (int frame = 0; frame < maxFrames && Busy(); ++frame) Frame();
  }
  // The end of the hops is not enough: a reached start stays pending until the claim system has
  // handled it, and a balance read before that could miss the payout.
  bool Busy() const { return hero->hasMoveRoadBoardHero() || hero->hasRoadBoardReachedStart(); }
  void Frame() {
    RunFrames(1);
    // Move runs before claim, so a start reached in this frame can be claimed in the same frame.
    move.Execute();
    claim.Execute();
  }
  double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  const std::vector<RoadBoardComponent::RewardData>& Run() { return contexts.game().roadBoard().currentRunRewards; }

  // Declared before the two systems because members are initialised in declaration order and both
  // systems are built from it.
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* hero = nullptr;
  MoveRoadBoardHeroSystem move{contexts};
  RoadBoardClaimRewardsOnStartTileSystem claim{contexts};
};

TEST_F(RoadBoardTest, TileRewardRepeatsAtOneLevelAndLeavesTheGeneratorAlone) {
  engine::Random& random = engine::Engine::Current().random();
  for (int32_t index : {1, 2, 7}) {
    // The draw has to come from the tile's own seed. If it used the engine's generator, merely
    // looking at a reward would shift later random results.
    const engine::Random::State before = random.GetState();
    const auto first = RoadBoardExtensions::GetTileRewardInfo(*Tile(index));
    EXPECT_EQ(random.GetState(), before);
    EXPECT_EQ(RoadBoardExtensions::GetTileRewardInfo(*Tile(index)), first);
    EXPECT_EQ(std::get<0>(first), "field");
    EXPECT_EQ(std::get<3>(first), 100 * index);
  }
  // A tile without a pool holds nothing.
  EXPECT_EQ(RoadBoardExtensions::GetTileRewardInfo(*Tile(kSkelly)),
            (RoadBoardExtensions::TileRewardInfo{"", -1, -1, -1}));
}

TEST_F(RoadBoardTest, ASeedAtTheTopOfItsRangeWrapsWithTheLevelAndStillDrawsFromThePool) {
  GameEntity* tile = Tile(3);
  // Seed and level are added for the draw, so the largest int32 plus level 1 has to wrap to the
  // smallest. Plain signed addition would be undefined behaviour here.
  tile->ReplaceRoadBoardTile(3, std::numeric_limits<int32_t>::max(), 1, false);
  const auto info = RoadBoardExtensions::GetTileRewardInfo(*tile);
  EXPECT_EQ(std::get<3>(info), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(std::get<2>(info), 0);  // the level's one entry
  EXPECT_NE(RoadBoardExtensions::GetTileReward(info).first, nullptr);
}

TEST_F(RoadBoardTest, DashesAndEmptyTextsDoNotCountInAPool) {
  GameEntity* tile = Tile(3);
  for (int32_t seed : {0, 1, 99, 4242}) {
    tile->ReplaceRoadBoardTile(3, seed, 0, false);
    // Level 0 of this pool has four texts, and only the third is a reward. It is drawn as index 0,
    // so the index counts usable entries; among the raw texts it would be 2.
    tile->ReplaceRoadBoardTileInfo(4, 2, "dashes", false);
    EXPECT_EQ(std::get<2>(RoadBoardExtensions::GetTileRewardInfo(*tile)), 0) << seed;
    EXPECT_TRUE(RoadBoardExtensions::GetTileReward(*tile).first != nullptr);
  }
}

TEST_F(RoadBoardTest, SkellyCostFollowsTheLapsFinishedClampedToTheLast) {
  struct Case {
    int32_t runCount;
    double cost;
  };
  // The costs are [5, 10, 20]: one finished lap takes index 1 and costs 10, while 3 and 9 laps lie
  // past the end and stay on the last entry, 20.
  for (const Case& c : {Case{0, 5}, Case{1, 10}, Case{3, 20}, Case{9, 20}}) {
    contexts.game().ReplaceRoadBoard({}, RoadBoardComponent::SessionData{c.runCount, {}});
    EXPECT_DOUBLE_EQ(RoadBoardExtensions::GetSkellyCost(contexts), c.cost) << c.runCount;
  }
}

TEST_F(RoadBoardTest, ARollPastTheStartGrantsTheLapRevealsAndGoesOn) {
  // Five from two tiles before the start: 15, 0 (the start, the lap closes),
  // then 1, 2 and 3.
  const auto startReward = RoadBoardExtensions::GetTileRewardInfo(*Tile(0));
  // The start's reward is read before this move because closing the lap raises the tile's level,
  // and with it the pool level drawn from.
  Move(kTiles - 2, 5);
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, 3);
  EXPECT_FALSE(Busy());
  // The start's own reward was granted with the lap.
  const double startGold = std::get<2>(startReward) == 0 ? 10 : 11;
  // Tile 15 was only passed and adds nothing, so the start's 10 or 11 gold is the whole payout.
  EXPECT_DOUBLE_EQ(Held("gold"), startGold);
  EXPECT_EQ(contexts.game().roadBoard().sessionData.runCount, 1);
  // The start came back one level up, uncollected and shown again.
  EXPECT_EQ(Tile(0)->roadBoardTile().level, 1);
  EXPECT_FALSE(Tile(0)->roadBoardTile().isCollected);
  EXPECT_FALSE(Tile(0)->isRoadBoardHideTileContent());
  // The new run holds only the tile the move ended on.
  ASSERT_EQ(Run().size(), 1u);
  EXPECT_EQ(Run()[0].poolId, "field");
  EXPECT_EQ(Run()[0].seed, 300);
  EXPECT_TRUE(Tile(3)->roadBoardTile().isCollected);
  EXPECT_FALSE(Tile(2)->roadBoardTile().isCollected);
}

TEST_F(RoadBoardTest, TheLapCountStopsAtTheTopOfItsRange) {
  // One more lap would overflow the count, so it must stay put while the lap still pays.
  contexts.game().roadBoard().sessionData.runCount = std::numeric_limits<int32_t>::max();
  Move(kTiles - 1, 1);
  EXPECT_GT(Held("gold"), 0);  // a lap with a reward, which counts
  EXPECT_EQ(contexts.game().roadBoard().sessionData.runCount, std::numeric_limits<int32_t>::max());
}

TEST_F(RoadBoardTest, AMoveEndingOnTheStartClosesTheLapAndStops) {
  Move(kTiles - 1, 1);
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, 0);
  EXPECT_FALSE(hero->hasMoveRoadBoardHero());
  EXPECT_TRUE(Run().empty());
  EXPECT_GT(Held("gold"), 0);
}

TEST_F(RoadBoardTest, TheLastHopOntoASkellyTakesASecondAndOpensItsPopup) {
  hero->ReplaceRoadBoardHero(kSkelly - 1);
  // Added by hand rather than through Move, so that the frames the hop takes can be counted.
  hero->AddMoveRoadBoardHero(1, kSkelly - 1, 0);
  for (int frame = 0; frame < 45; ++frame) Frame();  // 0.75 s
  EXPECT_TRUE(hero->hasMoveRoadBoardHero());
  for (int frame = 0; frame < 30 && hero->hasMoveRoadBoardHero(); ++frame) Frame();
  EXPECT_FALSE(hero->hasMoveRoadBoardHero());
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, kSkelly);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::RoadBoardSkelly.Id()));
  EXPECT_TRUE(Tile(kSkelly)->roadBoardTile().isCollected);
  // A skelly tile is marked as collected but gains no level, unlike a tile with a pool.
  EXPECT_EQ(Tile(kSkelly)->roadBoardTile().level, 0);
  EXPECT_TRUE(Run().empty());

  // Passing over it on a longer move takes half a second and does nothing.
  UIViews::Popup::RoadBoardSkelly.ClearShown();
  // Clears the collected flag left by the landing above; otherwise the last check could not tell
  // passing from landing.
  Tile(kSkelly)->ReplaceRoadBoardTile(kSkelly, 400, 0, false);
  hero->ReplaceRoadBoardHero(kSkelly - 1);
  hero->AddMoveRoadBoardHero(2, kSkelly - 1, 0);
  int frames = 0;
  while (hero->hasMoveRoadBoardHero() && frames < 200) {
    Frame();
    ++frames;
  }
  // Two half-second hops are 60 frames at 60 a second, with two to spare. A full second on the
  // skelly would bring it to about 90.
  EXPECT_LE(frames, 62);
  EXPECT_FALSE(UIPopupShortcutBase::IsActive(UIViews::Popup::RoadBoardSkelly.Id()));
  EXPECT_FALSE(Tile(kSkelly)->roadBoardTile().isCollected);
}

TEST_F(RoadBoardTest, LandingTwiceAddsTwiceTheSecondAtTheRaisedLevelAndTheLevelCaps) {
  Move(1, 1);
  Move(1, 1);
  Move(1, 1);
  ASSERT_EQ(Run().size(), 3u);
  EXPECT_EQ(Run()[0].level, 0);
  EXPECT_EQ(Run()[1].level, 1);
  // maxTileLevel is 1, so the third landing repeats level 1 instead of asking for a level the pool
  // does not have.
  EXPECT_EQ(Run()[2].level, 1);
  EXPECT_EQ(Tile(2)->roadBoardTile().level, 1);
  // The preview of the run pays nothing yet.
  const RewardHelper::RewardData preview = RoadBoardExtensions::GetCurrentRewards(contexts);
  // The first landing drew gold at level 0; the two at level 1 give 3 energy each, 2 * 3 = 6.
  EXPECT_DOUBLE_EQ(preview.totalDict.at("energy"), 6);
  EXPECT_DOUBLE_EQ(Held("energy"), 0);
}

TEST_F(RoadBoardTest, AnEmptyLapGrantsNothingAndDoesNotCount) {
  RoadBoardExtensions::ResetRun(contexts);
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, 0);
  while (Busy()) Frame();
  EXPECT_DOUBLE_EQ(Held("gold"), 0);
  EXPECT_EQ(contexts.game().roadBoard().sessionData.runCount, 0);
}

TEST_F(RoadBoardTest, GivingUpOnASkellyLosesTheRunAndPutsTheHeroOnTheStart) {
  Move(1, 1);
  Move(2, 2);  // onto the skelly
  // Tile 2 gave the one entry, and the skelly added none.
  ASSERT_EQ(Run().size(), 1u);
  RoadBoardExtensions::GiveUp(contexts);
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, 0);
  ASSERT_TRUE(hero->hasRoadBoardReachedStart());
  // This flag tells a start reached by losing from one reached by walking, and the claim below
  // must pay nothing for it.
  EXPECT_TRUE(hero->roadBoardReachedStart().isReset);
  while (Busy()) Frame();
  EXPECT_DOUBLE_EQ(Held("gold") + Held("energy"), 0);
  // The lost lap still resets the tiles it collected, the skelly's too.
  EXPECT_FALSE(Tile(2)->roadBoardTile().isCollected);
  EXPECT_FALSE(Tile(kSkelly)->roadBoardTile().isCollected);
}

TEST_F(RoadBoardTest, SkippingASkellyPaysItsPriceAndFlagsTheTile) {
  Move(2, 2);
  // No lap is finished, so the price is 5 diamonds and the balance is 0. The failed call must
  // leave the tile unflagged.
  EXPECT_FALSE(RoadBoardExtensions::SkipSkelly(contexts));
  EXPECT_FALSE(Tile(kSkelly)->isRoadBoardSkellySkipped());
  CurrencyExtensions::AddCurrency(contexts.meta(), "diamond", 7, std::nullopt);
  EXPECT_TRUE(RoadBoardExtensions::SkipSkelly(contexts));
  EXPECT_TRUE(Tile(kSkelly)->isRoadBoardSkellySkipped());
  // 7 held less the price of 5.
  EXPECT_DOUBLE_EQ(Held("diamond"), 2);
}

}  // namespace
