#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/core/views/ViewController.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/events/road_board/RoadBoardSystems.h"
#include "game/events/road_board/RoadBoardViews.h"
#include "game/world/hero/HeroSkinController.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/core/views/views.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/panels/CenterPanel.h"
#include "support/AnalyticsEvents.h"

// The road board entered from the main island, left and entered again: the
// board the player left comes back from the stored "road_board_data".
namespace {

class RoadBoardReentry : public IslandGameTest {
 protected:
  void TearDown() override {
    Dbg::isLoggable = false;
    IslandGameTest::TearDown();
  }
  GameContext& game() { return Contexts::sharedInstance().game(); }
  void Enter() {
    RoadBoardSystems::RoadBoard();
    for (int i = 0; i < 600 && !(game().hasRoadBoard() && game().roadBoardHeroEntity() != nullptr); ++i) Frames(1);
    ASSERT_TRUE(game().hasRoadBoard());
    ASSERT_NE(game().roadBoardHeroEntity(), nullptr);
    Frames(30);
  }
  void Leave() {
    ASSERT_TRUE(HudNavigation::LoadMainWorld(""));
    for (int i = 0; i < 600 && (game().hasRoadBoard() || game().heroEntity() == nullptr); ++i) Frames(1);
    ASSERT_FALSE(game().hasRoadBoard());
    ASSERT_NE(game().heroEntity(), nullptr);
    Frames(30);
  }
  std::map<int32_t, int32_t> Seeds() {
    std::vector<GameEntity*> tiles;
    game().GetGroup(GameMatcher::RoadBoardTile()).GetEntities(tiles);
    std::map<int32_t, int32_t> seeds;
    for (GameEntity* tile : tiles) seeds[tile->roadBoardTile().index] = tile->roadBoardTile().rewardSeed;
    return seeds;
  }
  int32_t FirstTile(bool skelly) {
    std::vector<GameEntity*> tiles;
    game().GetGroup(GameMatcher::RoadBoardTile()).GetEntities(tiles);
    for (GameEntity* tile : tiles)
      if (tile->hasRoadBoardTileInfo() && tile->roadBoardTileInfo().isSkelly == skelly && !tile->isRoadBoardStartTile())
        return tile->roadBoardTile().index;
    return -1;
  }
  // Puts the hero on `index` with one reward of the run gathered, and stores the board.
  void StandOn(int32_t index) {
    GameEntity* hero = game().roadBoardHeroEntity();
    hero->ReplaceRoadBoardHero(index);
    GameEntity* tile = ContextsExtensions::GetEntityWithRoadBoardTile(game(), FirstTile(false));
    RoadBoardExtensions::AddTileRewardToRun(Contexts::sharedInstance(), *tile);
    ASSERT_EQ(game().roadBoard().currentRunRewards.size(), 1u);
    RoadBoardExtensions::Save(true);
  }
};

TEST_F(RoadBoardReentry, TheFirstEntrySeedsTheTilesAndComingBackRestoresThemTheHeroAndTheRun) {
  Enter();
  const std::map<int32_t, int32_t> seeds = Seeds();
  ASSERT_EQ(seeds.size(), 16u);
  for (const auto& [index, seed] : seeds) {
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 100000);
  }
  std::vector<GameEntity*> tiles;
  game().GetGroup(GameMatcher::RoadBoardTile()).GetEntities(tiles);
  for (const GameEntity* tile : tiles) EXPECT_EQ(tile->roadBoardTile().level, 0);
  ASSERT_NE(game().roadBoardStartTileEntity(), nullptr);
  EXPECT_EQ(game().roadBoardHeroEntity()->roadBoardHero().currentTileIndex,
            game().roadBoardStartTileEntity()->roadBoardTile().index);
  // The figure is dressed as the island's hero is.
  const GameEntity* hero = game().roadBoardHeroEntity();
  ASSERT_TRUE(hero->hasView() && hero->view().controller);
  const auto* figure = hero->view().controller->gameObject()->GetComponent<RoadBoardHeroViewController>();
  ASSERT_NE(figure, nullptr);
  ASSERT_TRUE(figure->skinController);
  EXPECT_EQ(figure->skinController->currentSkins().size(), 3u);
  const int32_t standing = FirstTile(false);
  StandOn(standing);
  const std::vector<RoadBoardComponent::RewardData> run = game().roadBoard().currentRunRewards;
  const DateTime firstEntry = game().roadBoard().sessionData.enterDate;
  Leave();
  Frames(120);
  Enter();
  EXPECT_EQ(Seeds(), seeds);
  EXPECT_EQ(game().roadBoardHeroEntity()->roadBoardHero().currentTileIndex, standing);
  ASSERT_EQ(game().roadBoard().currentRunRewards.size(), run.size());
  EXPECT_EQ(game().roadBoard().currentRunRewards.front().poolId, run.front().poolId);
  EXPECT_EQ(game().roadBoard().currentRunRewards.front().seed, run.front().seed);
  EXPECT_GT(game().roadBoard().sessionData.enterDate, firstEntry);
}

TEST_F(RoadBoardReentry, LeavingOnAnUnpaidSkellyLosesTheRunOnComingBack) {
  Enter();
  const int32_t skelly = FirstTile(true);
  ASSERT_GE(skelly, 0);
  StandOn(skelly);
  Leave();
  Enter();
  const GameEntity* start = game().roadBoardStartTileEntity();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(game().roadBoardHeroEntity()->roadBoardHero().currentTileIndex, start->roadBoardTile().index);
  EXPECT_TRUE(game().roadBoard().currentRunRewards.empty());
  // The tiles themselves are kept: only the run is lost.
  EXPECT_EQ(Seeds().size(), 16u);
}

TEST_F(RoadBoardReentry, GivingUpWithNothingStillResetsAndSaysSoButSendsNoFinish) {
  Enter();
  const testing_support::LogCapture log;
  Dbg::isLoggable = true;  // analytics events show in the log
  RoadBoardExtensions::GiveUp(Contexts::sharedInstance());
  const GameEntity* hero = game().roadBoardHeroEntity();
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, game().roadBoardStartTileEntity()->roadBoardTile().index);
  ASSERT_TRUE(hero->hasRoadBoardReachedStart());
  EXPECT_TRUE(hero->roadBoardReachedStart().isReset);
  for (int i = 0; i < 600 && game().roadBoardHeroEntity()->hasRoadBoardReachedStart(); ++i) Frames(1);
  EXPECT_FALSE(game().roadBoardHeroEntity()->hasRoadBoardReachedStart());
  std::vector<std::string> types;
  for (const Json& event : testing_support::AnalyticsEvents(log, "dice_event"))
    types.push_back(event.value("type", ""));
  EXPECT_EQ(types, std::vector<std::string>{"give_up"}) << "the empty lap closes without a finish";
}

}  // namespace
