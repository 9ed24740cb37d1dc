/*
 * Checks that a board survives being left and entered again, and what becomes of it when its
 * stored record is damaged. The fixture moves the running game between island and board by
 * stepping frames until the wanted entities exist. Played() makes one good record, Spoil() writes
 * an edited version of it back, and the next Enter() has to cope with the result. The tests then
 * compare the live board, the stored rows and the logged warnings with what was noted before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/events/road_board/RoadBoardSystems.h"
#include "game/events/road_board/RoadBoardViews.h"
#include "game/world/hero/HeroSkinController.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "save/database/IPersistenceService.h"
#include "screens/panels/CenterPanel.h"
#include "support/AnalyticsEvents.h"

// The road board entered from the main island, left and entered again: the
// board the player left comes back from the stored "road_board_data".
namespace {

class RoadBoardReentry : public IslandGameTest {
 protected:
  // The log switch is static, so the test that turns it on would otherwise leave it on for the
  // tests after it.
  void TearDown() override {
    Dbg::isLoggable = false;
    IslandGameTest::TearDown();
  }
  GameContext& game() { return Contexts::sharedInstance().game(); }
  // Loading spans many frames, so this polls one at a time, for at most 600, until both the board
  // and its hero exist. A failed ASSERT returns from this helper alone; the calling test goes on.
  void Enter() {
    RoadBoardSystems::RoadBoard();
    for (int i = 0; i < 600 && !(game().hasRoadBoard() && game().roadBoardHeroEntity() != nullptr); ++i) Frames(1);
    ASSERT_TRUE(game().hasRoadBoard());
    ASSERT_NE(game().roadBoardHeroEntity(), nullptr);
    Frames(30);
  }
  // Waits for the board to go and for the island's hero to come, which need not happen in the same
  // frame. With both true, a following Enter() can't take the old board for the new one.
  void Leave() {
    ASSERT_TRUE(HudNavigation::LoadMainWorld(""));
    for (int i = 0; i < 600 && (game().hasRoadBoard() || game().heroEntity() == nullptr); ++i) Frames(1);
    ASSERT_FALSE(game().hasRoadBoard());
    ASSERT_NE(game().heroEntity(), nullptr);
    Frames(30);
  }
  // Keyed by tile index, so two boards compare equal whatever order the group lists its tiles in.
  // Tiles sharing an index would fall into one entry, so a size of 16 also proves 16 distinct
  // indices.
  std::map<int32_t, int32_t> Seeds() {
    std::vector<GameEntity*> tiles;
    game().GetGroup(GameMatcher::RoadBoardTile()).GetEntities(tiles);
    std::map<int32_t, int32_t> seeds;
    for (GameEntity* tile : tiles) seeds[tile->roadBoardTile().index] = tile->roadBoardTile().rewardSeed;
    return seeds;
  }
  // Passes over the start tile, so a hero put on the result is really off the start. Gives -1 when
  // no tile matches.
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
    // The reward comes from an ordinary tile even when `index` is a skelly, so there is a run to
    // lose in either case. The run must be empty beforehand, or the count would not be 1.
    GameEntity* hero = game().roadBoardHeroEntity();
    hero->ReplaceRoadBoardHero(index);
    GameEntity* tile = ContextsExtensions::GetEntityWithRoadBoardTile(game(), FirstTile(false));
    RoadBoardExtensions::AddTileRewardToRun(Contexts::sharedInstance(), *tile);
    ASSERT_EQ(game().roadBoard().currentRunRewards.size(), 1u);
    RoadBoardExtensions::Save(true);
  }

  static constexpr const char* kKey = SaveService::kRoadBoardKey;
  static constexpr const char* kAside = "road_board_data.corrupt";
  IPersistenceService& Store() { return *AppServices::Persistence(); }
  std::optional<std::string> Stored(const std::string& key) { return Store().GetData(key); }
  // The board played once: the hero off the start with a reward in the run, left.
  struct PlayedBoard {
    std::string stored;
    std::map<int32_t, int32_t> seeds;
    int32_t standing = -1;
  };
  PlayedBoard Played() {
    Enter();
    // Seeds and tile are read while the board still exists; the record is read after Leave(), so
    // it is the one the next entry finds.
    PlayedBoard played{"", Seeds(), FirstTile(false)};
    StandOn(played.standing);
    Leave();
    played.stored = Stored(kKey).value_or("");
    return played;
  }
  // The stored record with one edit to its JSON; the copy aside from before gone.
  std::string Spoil(const std::string& played, const std::function<void(Json&)>& edit) {
    // Parsed afresh on each call, so the edits of earlier cases don't pile up. The returned text
    // is exactly what was stored, ready for a byte-for-byte comparison.
    Json record = Json::parse(played);
    edit(record);
    const std::string text = record.dump();
    // A copy left by an earlier case would otherwise pass for one made by the coming entry.
    Store().Remove(kAside);
    Store().SetData(kKey, text, true);
    return text;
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
  // Copied by value, because the board component it comes from is gone after Leave().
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
  // The run carries over but the enter date does not: the second entry has a later one of its own.
  EXPECT_GT(game().roadBoard().sessionData.enterDate, firstEntry);
}

// An ordinary tile keeps the hero's place and the run, as the test above shows. Here the hero is
// stored on a skelly with one reward gathered, and coming back finds him on the start tile with an
// empty run.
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

// No reward is gathered first, so the run given up is empty. The reset shows at once as a
// component on the hero, and later frames remove it.
TEST_F(RoadBoardReentry, GivingUpWithNothingStillResetsAndSaysSoButSendsNoFinish) {
  Enter();
  const testing_support::LogCapture log;
  Dbg::isLoggable = true;  // analytics events show in the log
  RoadBoardExtensions::GiveUp(Contexts::sharedInstance());
  const GameEntity* hero = game().roadBoardHeroEntity();
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, game().roadBoardStartTileEntity()->roadBoardTile().index);
  ASSERT_TRUE(hero->hasRoadBoardReachedStart());
  EXPECT_TRUE(hero->roadBoardReachedStart().isReset);
  // The events are read only after the reset has played out, so a finish sent late would be caught
  // too.
  for (int i = 0; i < 600 && game().roadBoardHeroEntity()->hasRoadBoardReachedStart(); ++i) Frames(1);
  EXPECT_FALSE(game().roadBoardHeroEntity()->hasRoadBoardReachedStart());
  std::vector<std::string> types;
  for (const Json& event : testing_support::AnalyticsEvents(log, "dice_event"))
    types.push_back(event.value("type", ""));
  EXPECT_EQ(types, std::vector<std::string>{"give_up"}) << "the empty lap closes without a finish";
}

TEST_F(RoadBoardReentry, ARecordThatDoesNotReadOrHasNoVersionIsKeptAsideByteForByteAndTheBoardStartsNew) {
  const PlayedBoard board = Played();
  const std::string& played = board.stored;
  struct Case {
    const char* fault;
    std::function<std::string()> stored;
  };
  // `edit` is captured by copy because the argument is a temporary that is gone before the case
  // runs. Nothing is stored until the returned function is called, so each case writes its own
  // record just before its entry.
  auto edited = [&](const std::function<void(Json&)>& edit) { return [&, edit] { return Spoil(played, edit); }; };
  auto raw = [&](std::string text) {
    return [&, text] {
      Store().Remove(kAside);
      Store().SetData(kKey, text, true);
      return text;
    };
  };
  const std::vector<Case> cases = {
      {"garbage", raw("{\"board\": [")},
      {"null", raw("null")},
      {"an array", raw("[1, 2]")},
      {"no version", edited([](Json& r) { r.erase("appVersion"); })},
      {"a null version", edited([](Json& r) { r["appVersion"] = nullptr; })},
      {"the version x.y", edited([](Json& r) { r["appVersion"] = "x.y"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::string spoiled = c.stored();
    const testing_support::LogCapture log;
    Enter();
    EXPECT_EQ(Stored(kAside), SaveService::KeptForm(spoiled));
    EXPECT_EQ(log.Count("The save record road_board_data ("), 1u);
    // Has to be checked before the board is stored again, as that would write the row anew.
    EXPECT_FALSE(Stored(kKey).has_value()) << "the copy is made, so the row goes";
    // A board as on a first entry: the hero on the start, nothing gathered.
    EXPECT_EQ(game().roadBoardHeroEntity()->roadBoardHero().currentTileIndex,
              game().roadBoardStartTileEntity()->roadBoardTile().index);
    EXPECT_TRUE(game().roadBoard().currentRunRewards.empty());
    // New seeds show that the tiles were rolled again. With 16 seeds of 100000 possible values
    // each, an equal set by chance is next to impossible.
    EXPECT_NE(Seeds(), board.seeds);
    Leave();
  }
}

TEST_F(RoadBoardReentry, APartThatDoesNotRestoreStartsAnewAloneAndTheStoredRecordIsKeptBeforeTheNextWrite) {
  const PlayedBoard board = Played();
  struct Case {
    const char* part;
    std::function<void(Json&)> spoil;
    // What should survive the entry: in each row below just one flag is false, that of the spoiled
    // part.
    bool seedsKept, heroKept, runKept;
  };
  const std::vector<Case> cases = {
      {"tiles", [](Json& r) { r["tiles"] = 5; }, false, true, true},
      {"hero", [](Json& r) { r["hero"]["RoadBoardHero"]["currentTileIndex"] = "far"; }, true, false, true},
      {"board", [](Json& r) { r["board"]["RoadBoard"]["currentRunRewards"] = 3; }, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const std::string spoiled = Spoil(board.stored, c.spoil);
    const testing_support::LogCapture log;
    Enter();
    EXPECT_EQ(log.Count("The field " + std::string(c.part) + " of the save record road_board_data does not read"), 1u);
    EXPECT_EQ(Stored(kAside), spoiled) << "kept as stored, before any write";
    // Two booleans are compared, so a part that comes back when it should be lost fails as well.
    EXPECT_EQ(Seeds() == board.seeds, c.seedsKept);
    EXPECT_EQ(game().roadBoardHeroEntity()->roadBoardHero().currentTileIndex == board.standing, c.heroKept);
    EXPECT_EQ(game().roadBoard().currentRunRewards.size(), c.runKept ? 1u : 0u);
    // The next write is the board as it stands; the copy stays, and another
    // entry over the same bytes makes no second one.
    RoadBoardExtensions::Save(true);
    EXPECT_NE(Stored(kKey), spoiled);
    Leave();
    // Puts the same bad bytes back in place of the board stored since. The first copy is still
    // there, so this entry could make a second one under the next name if it didn't notice the
    // match.
    Store().SetData(kKey, spoiled, true);
    Enter();
    EXPECT_EQ(Stored(kAside), spoiled);
    EXPECT_FALSE(Stored("road_board_data.corrupt2").has_value());
    Leave();
  }
}

TEST_F(RoadBoardReentry, LevelsCountsAndTimesOutOfRangeAreClampedWithOneWarningNamingTheField) {
  const PlayedBoard board = Played();
  const int32_t tile = board.standing;
  const Json record = Json::parse(board.stored);
  // Finds the tile's place in the stored array, which need not equal its index: a tile of index 7
  // stored third ends with `at` at 2.
  size_t at = 0;
  while (record["tiles"][at]["RoadBoardTile"]["index"].get<int32_t>() != tile) ++at;
  const int32_t maxLevel = Contexts::sharedInstance().config().roadBoardConfig().maxTileLevel;
  const std::string tileLevel = "tiles (tile " + std::to_string(tile) + ").level";
  struct Case {
    std::string field;
    std::function<void(Json&)> spoil;
    std::function<bool()> holds;  // the clamped value, where it stays until looked at
  };
  // Looks the tile up on each call, because leaving removes the board and an entity kept from
  // before would be stale.
  auto level = [&] { return ContextsExtensions::GetEntityWithRoadBoardTile(game(), tile)->roadBoardTile().level; };
  const std::vector<Case> cases = {
      {tileLevel, [&](Json& r) { r["tiles"][at]["RoadBoardTile"]["level"] = -1; }, [&] { return level() == 0; }},
      {tileLevel, [&](Json& r) { r["tiles"][at]["RoadBoardTile"]["level"] = 2147483647; },
       [&] { return level() == maxLevel; }},
      {"board.sessionData.runCount", [](Json& r) { r["board"]["RoadBoard"]["sessionData"]["runCount"] = -4; },
       [&] { return game().roadBoard().sessionData.runCount == 0; }},
      {"hero.MoveRoadBoardHero.tilesToMove",
       [&](Json& r) {
         // The whole component is written with its other fields in range, so the negative
         // tilesToMove is the sole cause of a warning.
         r["hero"]["MoveRoadBoardHero"] = {{"tilesToMove", -2}, {"currentTileIndex", tile}, {"duration", 0}};
       },
       [] { return true; }},
      {"hero.MoveRoadBoardHero.duration",
       [&](Json& r) {
         r["hero"]["MoveRoadBoardHero"] = {{"tilesToMove", 0}, {"currentTileIndex", tile}, {"duration", -9}};
       },
       [] { return true; }},
      {"hero.RoadBoardHero.currentTileIndex", [](Json& r) { r["hero"]["RoadBoardHero"]["currentTileIndex"] = 4000; },
       [&] {
         // The replacement for 4000 is the start tile's index, whatever that is, and not a fixed
         // upper bound.
         return game().roadBoardHeroEntity()->roadBoardHero().currentTileIndex ==
                game().roadBoardStartTileEntity()->roadBoardTile().index;
       }},
      {"hero.RoadBoardReachedStart.remainingTiles",
       [](Json& r) {
         r["hero"]["RoadBoardReachedStart"] = {
             {"delay", 0}, {"remainingTiles", -1}, {"rewardsClaimed", true}, {"isReset", false}};
       },
       [] { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Spoil(board.stored, c.spoil);
    const testing_support::LogCapture log;
    Enter();
    EXPECT_EQ(log.Count("The field " + c.field + " of the save record road_board_data held"), 1u);
    // Counted without a field name, so a warning about a second field would make this 2.
    EXPECT_EQ(log.Count("of the save record road_board_data held"), 1u) << "one warning, for that field alone";
    EXPECT_TRUE(c.holds());
    EXPECT_FALSE(Stored(kAside).has_value()) << "a clamp loses nothing worth a copy";
    Leave();
  }
}

}  // namespace
