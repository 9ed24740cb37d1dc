/*
 * Drives the leaderboard and tournament client modules against a real game server loaded with one
 * small competitions config, and checks records, ranks, groups, winners and refusals as a player
 * would receive them. The fixture tests share one server process, so before each test the fixture
 * signs in new users, puts the server clock inside the configured period and resets the records by
 * id prefix. A request goes from a module through a client to the server; the test waits for the
 * task, then updates the dispatcher before it looks at what the callbacks recorded. Error codes
 * are read from the captured log, because the failure callbacks take no arguments. The last three
 * tests run servers of their own, for a restart on a kept database, missing test control and
 * broken configs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/BackendAnalytics.h"
#include "backend/modules/leaderboard/LeaderboardModule.h"
#include "backend/modules/tournament/TournamentModule.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "platform/gameserver/Client.h"
#include "platform/gameserver/server/GameServer.h"
#include "support/EngineFixture.h"
#include "support/GameServerProcess.h"

namespace {

using backend::leaderboard::LeaderboardInfo;
using backend::leaderboard::LeaderboardList;
using backend::leaderboard::LeaderboardModule;
using backend::leaderboard::LeaderboardOperator;
using backend::leaderboard::LeaderboardRecord;
using backend::leaderboard::LeaderboardRecordsList;
using backend::leaderboard::LeaderboardSortOrder;
using backend::tournament::TournamentGroup;
using backend::tournament::TournamentInfo;
using backend::tournament::TournamentList;
using backend::tournament::TournamentModule;
using backend::tournament::TournamentRecord;
using backend::tournament::TournamentRecordsList;
using backend::tournament::TournamentWinnersList;
using json = nlohmann::json;
using testing_support::GameServerProcess;

// Lies inside the January period, so scores sent at this time are accepted; SetUp puts the server
// on it for each test.
constexpr int64_t kJan15 = 1768435200;  // 2026-01-15T00:00:00Z
constexpr int64_t kFeb01 = 1769904000;  // 2026-02-01T00:00:00Z, where the current periods end

// Four boards and one tournament, all with the same January period. The tests rely on the order
// and number of the entries: "lb-best" must stay first, because the lists are read by index 0, and
// a fifth board would break the size checks. As the tests read them, sort order 1 ranks the
// highest score first and 0 the lowest; operator 0 sets, 1 keeps the best and 2 adds up.
json Config() {
  const json period = {{"current_start_time", "2026-01-01T00:00:00Z"}, {"current_end_time", "2026-02-01T00:00:00Z"}};
  // Takes its argument by value, since update() writes the two period keys into it and would
  // overwrite fields of the same name.
  auto board = [&](json fields) {
    fields.update(period);
    return fields;
  };
  return json{
      {"leaderboards",
       json::array({board({{"id", "lb-best"}, {"sort_order", 1}, {"operator", 1}, {"reset_schedule", "0 0 * * 1"}}),
                    board({{"id", "lb-low"}, {"sort_order", 0}, {"operator", 0}}),
                    board({{"id", "lb-sum"}, {"sort_order", 1}, {"operator", 2}}),
                    board({{"id", "lb-clan"}, {"type", 1}, {"sort_order", 1}, {"operator", 2}})})},
      {"tournaments",
       json::array({board({{"id", "t-cup"},
                           {"title", "Cup"},
                           {"sort_order", 1},
                           {"operator", 1},
                           {"max_group_size", 2},
                           {"start_schedule", "0 0 1 * *"},
                           {"country", {{"name", "Nowhere"}, {"localized_name", "Nulle part"}, {"code", "QZ"}}}})})},
  };
}

// One server with the competitions' config for the suite, and three
// players on it, each with the two modules under its own session.
class CompetitionServerTest : public ::testing::Test {
 protected:
  // A caller in the tests is chosen by picking a Player: both modules act under that player's
  // session, so the same request from players[0] and players[2] reaches the server as different
  // users.
  struct Player {
    gs::SessionPtr session;
    LeaderboardModule leaderboards;
    TournamentModule tournaments;
  };

  static void SetUpTestSuite() {
    // The random suffix keeps test runs on one machine from writing over each other's config.
    configFile_ = std::filesystem::temp_directory_path() / ("isles-competitions-" + testing_support::RandomHex(8));
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the server process is started with its path.
    std::ofstream(configFile_) << Config().dump();
    // Sessions outlast every clock the tests set.
    server_ = new GameServerProcess(
        {"--config", configFile_.string(), "--token-lifetime", "400000000", "--refresh-lifetime", "400000000"});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    std::filesystem::remove(configFile_);
  }

  // The log is captured and logging switched on before the first request, because Refusals() can
  // only count lines that were logged. The modules are initialised before the resets, which go
  // through them.
  void SetUp() override {
    Dbg::isLoggable = true;
    log = std::make_unique<testing_support::LogCapture>();
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(server().Params(), settings);
    for (auto& player : players) {
      player = std::make_unique<Player>();
      // A new random device id in each test gives new users, so friend edges and clan memberships
      // that an earlier test made for its players do not apply to these.
      player->session = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
      player->leaderboards.Init(client.get(), player->session, nullptr, &analytics, &dispatcher, true).Wait();
      player->tournaments.Init(client.get(), player->session, nullptr, &analytics, &dispatcher, true).Wait();
    }
    server().SetClock(kJan15);
    // "lb-" is the prefix of all four board ids and "t-" that of the tournament, so both resets
    // together clear the records earlier tests left on the shared server.
    EXPECT_TRUE(Run([&](auto ok, auto fail) { return Me().leaderboards.ResetLeaderboard("lb-", ok, fail); }));
    EXPECT_TRUE(Run([&](auto ok, auto fail) { return Me().tournaments.ResetTournament("t-", ok, fail); }));
  }
  // The server outlives the test, so a clock left at February 1 would still be set while the next
  // test signs in. The logging flag is static and would likewise stay on for tests outside this
  // fixture.
  void TearDown() override {
    server().SetClock(std::nullopt);
    log.reset();
    Dbg::isLoggable = false;
  }

  // The server's refusals with that code since the last call, which forgets them.
  size_t Refusals(const std::string& code) {
    // Counts lines, not occurrences. The comma closes the code in the search text, so asking for
    // "1200" would not count a line with "Code: 12003,".
    size_t n = 0;
    for (const auto& line : log->lines()) n += line.text.find("Code: " + code + ",") != std::string::npos;
    // Drops lines with other codes too, so a second call for a different code after the same
    // request finds nothing. Some tests call this just to empty the log before the request they
    // want to check.
    log->Clear();
    return n;
  }

  static GameServerProcess& server() { return *server_; }
  Player& Me() { return *players[0]; }
  const std::string& Id(int player) const { return players[player]->session->UserId(); }

  // Runs an operation to its callback: true when the success callback ran
  // (the data in `out`), false when the failure callback did.
  template <class T>
  bool Get(const std::function<async::Task<void>(std::function<void(T)>, std::function<void()>)>& start, T& out) {
    // Counters instead of flags, so that a callback that runs twice, or both callbacks running, is
    // caught below. The lambdas hold references to these locals and to `out`, which requires the
    // callbacks to run before this method returns. On failure `out` keeps its former value.
    int successes = 0, failures = 0;
    start(
        [&](T data) {
          out = std::move(data);
          ++successes;
        },
        [&] { ++failures; })
        .Wait();
    // Waiting for the task is not enough: the modules were given this dispatcher, and its update
    // is the turn in which callbacks queued on it run, here on the test's own thread. The counts
    // are read after it.
    dispatcher.OnUpdate();
    // Exactly one callback must have run. This is an EXPECT, so the test goes on and the caller
    // still gets a result.
    EXPECT_EQ(successes + failures, 1);
    return successes == 1;
  }
  // The same contract as Get, for operations whose success callback carries no data.
  bool Run(const std::function<async::Task<void>(std::function<void()>, std::function<void()>)>& start) {
    int successes = 0, failures = 0;
    start([&] { ++successes; }, [&] { ++failures; }).Wait();
    dispatcher.OnUpdate();
    EXPECT_EQ(successes + failures, 1);
    return successes == 1;
  }

  // Sends one score to one board and reports whether it was accepted. The returned records are
  // dropped; tests check the effect through Standings instead.
  bool Score(int player, const std::string& board, int64_t score, int64_t subScore = 0) {
    std::vector<LeaderboardRecord> written;
    return Get<std::vector<LeaderboardRecord>>(
        [&](auto ok, auto fail) {
          return players[player]->leaderboards.CreateLeaderboardRecordsForUser({board}, score, subScore, ok, fail);
        },
        written);
  }
  bool CupScore(int player, int64_t score) {
    std::vector<TournamentRecord> written;
    return Get<std::vector<TournamentRecord>>(
        [&](auto ok, auto fail) {
          return players[player]->tournaments.CreateTournamentRecordsForUser({"t-cup"}, score, 0, ok, fail);
        },
        written);
  }
  // "owner score rank" per record of the board, as player 0 sees it.
  std::vector<std::string> Standings(const std::string& board) {
    // If the request fails the page stays empty, but the expectation fails with it, so a refused
    // request cannot pass for an empty board where a test expects no standings.
    LeaderboardRecordsList page;
    EXPECT_TRUE(Get<LeaderboardRecordsList>(
        [&](auto ok, auto fail) { return Me().leaderboards.ListLeaderboardRecords(board, ok, fail); }, page));
    return Lines(page.LeaderboardRecords);
  }
  // Keeps the order of the records, so comparing the result checks the server's sorting along with
  // owners, scores and ranks. A record of player 0 with score 30 at rank 1 becomes "p0 30 1".
  std::vector<std::string> Lines(const std::vector<LeaderboardRecord>& records) const {
    std::vector<std::string> out;
    for (const LeaderboardRecord& r : records)
      out.push_back(Who(r.OwnerId) + " " + std::to_string(r.Score) + " " + std::to_string(r.Rank));
    return out;
  }
  // "p0".."p2" for the players, the id itself otherwise.
  std::string Who(const std::string& id) const {
    // User ids differ from run to run; the short names let the expected standings be written as
    // constants. A clan's id matches no player and is returned as it is.
    for (int i = 0; i < 3; ++i)
      if (Id(i) == id) return "p" + std::to_string(i);
    return id;
  }

  // Declaration order matters here. Members are destroyed in reverse, so the players go before the
  // client, the analytics and the dispatcher whose addresses their modules received in Init.
  ThreadDispatcherService dispatcher{nullptr};
  backend::BackendAnalytics analytics{nullptr};
  std::unique_ptr<gs::Client> client;
  std::unique_ptr<Player> players[3];
  std::unique_ptr<testing_support::LogCapture> log;

 private:
  // Static because the suite hooks run without a fixture object; tests reach the server through
  // server().
  static inline GameServerProcess* server_ = nullptr;
  static inline std::filesystem::path configFile_;
};

TEST_F(CompetitionServerTest, ABestDescendingBoardKeepsEachUsersBestAndRanksThem) {
  ASSERT_TRUE(Score(0, "lb-best", 30));
  ASSERT_TRUE(Score(1, "lb-best", 10));
  ASSERT_TRUE(Score(2, "lb-best", 20));
  // Lower than the 30 already there. The request succeeds, yet the standings below still show 30.
  ASSERT_TRUE(Score(0, "lb-best", 5));
  EXPECT_EQ(Standings("lb-best"), (std::vector<std::string>{"p0 30 1", "p2 20 2", "p1 10 3"}));

  LeaderboardRecordsList some;
  ASSERT_TRUE(Get<LeaderboardRecordsList>(
      [&](auto ok, auto fail) {
        return Me().leaderboards.ListLeaderboardRecordsByUserIds("lb-best", {Id(1), Id(2)}, ok, fail);
      },
      some));
  // Asked for as player 1, then player 2, but returned in rank order. The ranks are those of the
  // whole board: player 2 is 2nd here, although first in this list.
  EXPECT_EQ(Lines(some.LeaderboardRecords), (std::vector<std::string>{"p2 20 2", "p1 10 3"}));
  const LeaderboardRecord& first = some.LeaderboardRecords.at(0);
  EXPECT_EQ(first.SubScore, 0);
  // Player 2 sent a single score, and the count says so.
  EXPECT_EQ(first.NumScore, 1);
  EXPECT_EQ(first.ExpiryTime, DateTime::ParseIso("2026-02-01T00:00:00Z"));

  // Friend edges from the fixtures: the user's friends and the user.
  server().Control("POST", "/control/fixtures", {{"friends", json::array({json::array({Id(0), Id(2)})})}});
  LeaderboardRecordsList friends;
  ASSERT_TRUE(Get<LeaderboardRecordsList>(
      [&](auto ok, auto fail) { return Me().leaderboards.ListLeaderboardRecordsByFriends("lb-best", ok, fail); },
      friends));
  EXPECT_EQ(Lines(friends.LeaderboardRecords), (std::vector<std::string>{"p0 30 1", "p2 20 2"}));

  // Pages: two at a time, then the rest without a further cursor.
  LeaderboardRecordsList page;
  ASSERT_TRUE(Get<LeaderboardRecordsList>(
      [&](auto ok, auto fail) { return Me().leaderboards.ListLeaderboardRecords("lb-best", ok, fail, 2); }, page));
  ASSERT_EQ(page.LeaderboardRecords.size(), 2u);
  ASSERT_TRUE(page.Cursor);
  LeaderboardRecordsList rest;
  ASSERT_TRUE(Get<LeaderboardRecordsList>(
      [&](auto ok, auto fail) { return Me().leaderboards.ListLeaderboardRecords("lb-best", ok, fail, 2, page.Cursor); },
      rest));
  // The rank goes on across pages: the only record of the second page is 3rd, not 1st.
  EXPECT_EQ(Lines(rest.LeaderboardRecords), (std::vector<std::string>{"p1 10 3"}));
  EXPECT_FALSE(rest.Cursor);
}

TEST_F(CompetitionServerTest, TheOperatorDecidesWhatASecondScoreDoes) {
  struct Case {
    const char* board;
    std::vector<std::string> standings;
  };
  const Case cases[] = {
      {"lb-low", {"p0 7 1", "p1 9 2"}},   // set, ascending: the last score stands, the lowest first
      {"lb-sum", {"p0 19 1", "p1 9 2"}},  // increment: the scores add up
      {"lb-best", {"p0 12 1", "p1 9 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    // Player 0 sends 12 and then 7, while player 1 sends just 9. Setting leaves 7, which comes
    // first on the ascending board; adding gives 12 + 7 = 19; keeping the best leaves 12.
    ASSERT_TRUE(Score(0, c.board, 12));
    ASSERT_TRUE(Score(1, c.board, 9));
    ASSERT_TRUE(Score(0, c.board, 7));
    EXPECT_EQ(Standings(c.board), c.standings);
  }
}

TEST_F(CompetitionServerTest, TheListsCarryTheConfiguredDefinitions) {
  LeaderboardList boards;
  ASSERT_TRUE(Get<LeaderboardList>(
      [&](auto ok, auto fail) { return Me().leaderboards.ListLeaderboardsForUser(ok, fail); }, boards));
  ASSERT_EQ(boards.Leaderboards.size(), 4u);
  const auto& best = boards.Leaderboards.at(0);
  EXPECT_EQ(best.Id, "lb-best");
  EXPECT_EQ(best.SortOrder, LeaderboardSortOrder::Descending);
  EXPECT_EQ(best.Operator, LeaderboardOperator::Best);
  EXPECT_EQ(best.ResetSchedule, "0 0 * * 1");
  EXPECT_TRUE(best.IsOn);
  // January 15 is after the start of January 1 and before the end of February 1. The dereference
  // is needed because ParseIso returns an optional.
  EXPECT_TRUE(best.IsStarted(*DateTime::ParseIso("2026-01-15T00:00:00Z")));
  EXPECT_FALSE(best.IsExpired(*DateTime::ParseIso("2026-01-15T00:00:00Z")));

  ASSERT_TRUE(Score(1, "lb-best", 4));
  std::vector<LeaderboardInfo> infos;
  ASSERT_TRUE(Get<std::vector<LeaderboardInfo>>(
      [&](auto ok, auto fail) { return Me().leaderboards.ListLeaderboardInfosForUser(ok, fail); }, infos));
  // The infos join each board with its records, and boards without any records are listed too:
  // only "lb-best" has been scored on here.
  ASSERT_EQ(infos.size(), 4u);
  EXPECT_EQ(Lines(infos.at(0).LeaderboardRecordsList.LeaderboardRecords), (std::vector<std::string>{"p1 4 1"}));

  TournamentList cups;
  ASSERT_TRUE(
      Get<TournamentList>([&](auto ok, auto fail) { return Me().tournaments.ListTournamentsForUser(ok, fail); }, cups));
  ASSERT_EQ(cups.Tournaments.size(), 1u);
  EXPECT_EQ(cups.Tournaments[0].Title, "Cup");
  EXPECT_EQ(cups.Tournaments[0].MaxGroupSize, 2);
  EXPECT_EQ(cups.Tournaments[0].StartSchedule, "0 0 1 * *");
  EXPECT_EQ(cups.Tournaments[0].Country.LocalizedName, "Nulle part");
  EXPECT_EQ(cups.Tournaments[0].CurrentEndTime, DateTime::ParseIso("2026-02-01T00:00:00Z"));
  // The client has no country of its own under this code, so the localized name checked above can
  // only have come from the config by way of the server.
  EXPECT_EQ(backend_base::Country::Find("QZ"), nullptr);
}

TEST_F(CompetitionServerTest, TournamentGroupsFillToTheirSizeAndAnEndedPeriodHasItsWinners) {
  ASSERT_TRUE(CupScore(0, 50));
  ASSERT_TRUE(CupScore(1, 70));
  ASSERT_TRUE(CupScore(2, 60));

  // Two to a group: the first two share one, the third starts the next.
  std::vector<TournamentInfo> infos;
  ASSERT_TRUE(Get<std::vector<TournamentInfo>>(
      [&](auto ok, auto fail) { return Me().tournaments.ListTournamentInfosForUser(ok, fail); }, infos));
  ASSERT_EQ(infos.size(), 1u);
  // A copy, since the group's id and members are compared with later answers right to the end of
  // the test.
  const TournamentGroup mine = infos[0].TournamentGroup;
  EXPECT_EQ(mine.UserIds, (std::vector<std::string>{Id(0), Id(1)}));
  ASSERT_EQ(infos[0].TournamentRecordsList.TournamentRecords.size(), 2u);
  // 70 beats 50, so player 1 leads the group although player 0 joined it first.
  EXPECT_EQ(infos[0].TournamentRecordsList.TournamentRecords[0].OwnerId, Id(1));

  // A tournament's period is named by its end time, so group requests pass this along with the
  // tournament id.
  const DateTime end = *DateTime::ParseIso("2026-02-01T00:00:00Z");
  TournamentGroup group;
  ASSERT_TRUE(Get<TournamentGroup>(
      [&](auto ok, auto fail) { return Me().tournaments.GetTournamentGroup("t-cup", end, mine.Id, ok, fail); }, group));
  // The create time is the clock value set in SetUp, not the time at which the test runs.
  EXPECT_EQ(group.ToString(), "Id: " + mine.Id +
                                  ", TournamentId: t-cup, TournamentEndTime: 2026-02-01T00:00:00Z, "
                                  "CreateTime: 2026-01-15T00:00:00Z, UserIds: " +
                                  Id(0) + "," + Id(1));
  TournamentRecordsList inGroup;
  ASSERT_TRUE(Get<TournamentRecordsList>(
      [&](auto ok, auto fail) {
        // Player 2 belongs to the other group and can still read this one.
        return players[2]->tournaments.ListTournamentRecordsByGroupId("t-cup", end, mine.Id, ok, fail);
      },
      inGroup));
  ASSERT_EQ(inGroup.TournamentRecords.size(), 2u);
  EXPECT_EQ(inGroup.TournamentRecords[1].OwnerId, Id(0));
  // The rank counts within the group. Over all three scores, 70, 60 and 50, player 0 would be 3rd.
  EXPECT_EQ(inGroup.TournamentRecords[1].Rank, 2);

  // While the period runs there are no winners yet.
  TournamentWinnersList winners;
  ASSERT_TRUE(Get<TournamentWinnersList>(
      [&](auto ok, auto fail) {
        return Me().tournaments.ListTournamentWinners("t-cup", std::nullopt, std::nullopt, ok, fail);
      },
      winners));
  EXPECT_TRUE(winners.TournamentWinners.empty());

  // Exactly the end time, which already counts as outside the period: the score below is refused
  // at this very second.
  server().SetClock(kFeb01);
  // Empties the log, so that the single refusal counted below belongs to the late score.
  Refusals("");
  EXPECT_FALSE(CupScore(0, 99));  // the period is over
  EXPECT_EQ(Refusals("12003"), 1u);
  ASSERT_TRUE(Get<TournamentWinnersList>(
      [&](auto ok, auto fail) {
        return Me().tournaments.ListTournamentWinners("t-cup", std::nullopt, std::nullopt, ok, fail);
      },
      winners));
  // Player 1 wins the first group with 70 and player 2 the second with 60; the 50 of player 0 wins
  // nothing.
  ASSERT_EQ(winners.TournamentWinners.size(), 2u);  // the top of each group
  for (const auto& w : winners.TournamentWinners) {
    EXPECT_EQ(w.Rank, 1);
    EXPECT_EQ(w.TournamentEndTime, end);
  }
  EXPECT_EQ(winners.TournamentWinners[0].TournamentGroupId, mine.Id);

  TournamentWinnersList results;
  ASSERT_TRUE(Get<TournamentWinnersList>(
      [&](auto ok, auto fail) { return Me().tournaments.ListUsersTournamentResults("t-cup", std::nullopt, ok, fail); },
      results));
  ASSERT_EQ(results.TournamentWinners.size(), 1u);
  // Results differ from winners: player 0 came 2nd in the group and still gets an entry for the
  // ended period.
  EXPECT_EQ(results.TournamentWinners[0].Rank, 2);
  EXPECT_EQ(results.TournamentWinners[0].TournamentGroupId, mine.Id);
}

TEST_F(CompetitionServerTest, ClanScoresGoToTheCallersOwnClanOnly) {
  // The third player has no clan: refused, and nothing is written.
  std::vector<LeaderboardRecord> written;
  EXPECT_FALSE(Get<std::vector<LeaderboardRecord>>(
      [&](auto ok, auto fail) {
        return players[2]->leaderboards.CreateLeaderboardRecordsForUsersClan({"lb-clan"}, 5, 1, ok, fail);
      },
      written));
  EXPECT_EQ(Refusals("14001"), 1u);
  EXPECT_TRUE(Standings("lb-clan").empty());

  // The fixture request creates the clan with players 0 and 1 as members, and its reply carries
  // the id the server gave it.
  const json made = server().Control(
      "POST", "/control/fixtures", {{"groups", json::array({{{"name", "Harvesters"}, {"members", {Id(0), Id(1)}}}})}});
  const std::string clan = made.at("groups").at(0).at("group_id");
  for (int player : {0, 1})
    ASSERT_TRUE(Get<std::vector<LeaderboardRecord>>(
        [&](auto ok, auto fail) {
          return players[player]->leaderboards.CreateLeaderboardRecordsForUsersClan({"lb-clan"}, 5, 1, ok, fail);
        },
        written));
  // `written` holds the answer to the second member's request. Each member adds 5 with a sub-score
  // of 1 to the clan's one record, so it now stands at 10 and 2.
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].OwnerId, clan);
  EXPECT_EQ(written[0].Username, "Harvesters");
  EXPECT_EQ(written[0].SubScore, 2);
  EXPECT_EQ(Standings("lb-clan"), (std::vector<std::string>{clan + " 10 1"}));
  // A player's own score does not go to a clan board.
  EXPECT_FALSE(Score(0, "lb-clan", 5));

  ASSERT_TRUE(CupScore(1, 8));
  // Without a score from player 0, players 1 and 2 are the first two entrants and share a group.
  ASSERT_TRUE(CupScore(2, 9));
  TournamentRecordsList clanRecords;
  ASSERT_TRUE(Get<TournamentRecordsList>(
      [&](auto ok, auto fail) { return Me().tournaments.ListTournamentRecordsByClan("t-cup", ok, fail); },
      clanRecords));
  ASSERT_EQ(clanRecords.TournamentRecords.size(), 1u);
  EXPECT_EQ(clanRecords.TournamentRecords[0].OwnerId, Id(1));
  // Only clan members are listed, but the rank is not worked out anew among them: player 1 with 8
  // stays 2nd behind the 9 of player 2, who is not in the clan.
  EXPECT_EQ(clanRecords.TournamentRecords[0].Rank, 2);
  EXPECT_FALSE(Get<TournamentRecordsList>(
      [&](auto ok, auto fail) { return players[2]->tournaments.ListTournamentRecordsByClan("t-cup", ok, fail); },
      clanRecords));
}

// Each case names the code its refusal must log. The calls capture the output variables by
// reference, so those are declared ahead of the table and outlive it.
TEST_F(CompetitionServerTest, BadRequestsReachTheFailureCallbackAndChangeNothing) {
  ASSERT_TRUE(Score(0, "lb-best", 30));
  const std::vector<std::string> before = Standings("lb-best");
  LeaderboardRecordsList page;
  std::vector<LeaderboardRecord> written;
  std::vector<TournamentRecord> cupWritten;
  TournamentGroup group;
  struct Case {
    const char* name;
    const char* code;
    std::function<bool()> call;
  };
  const Case cases[] = {
      {"a page of 500", "12000",
       [&] {
         return Get<LeaderboardRecordsList>(
             [&](auto ok, auto fail) { return Me().leaderboards.ListLeaderboardRecords("lb-best", ok, fail, 500); },
             page);
       }},
      {"a cursor that does not read", "12001",
       [&] {
         return Get<LeaderboardRecordsList>(
             [&](auto ok, auto fail) {
               return Me().leaderboards.ListLeaderboardRecords("lb-best", ok, fail, 10, "x; DROP TABLE users");
             },
             page);
       }},
      {"an unknown board among known ones", "14000",
       [&] {
         return Get<std::vector<LeaderboardRecord>>(
             [&](auto ok, auto fail) {
               // The known board comes first with 99, which would beat the stored 30. Unchanged
               // standings therefore show that one unknown id refuses the whole request, not just
               // its own part.
               return Me().leaderboards.CreateLeaderboardRecordsForUser({"lb-best", "lb-none"}, 99, 0, ok, fail);
             },
             written);
       }},
      {"a group of another tournament period", "14000",
       [&] {
         return Get<TournamentGroup>(
             [&](auto ok, auto fail) {
               return Me().tournaments.GetTournamentGroup("t-cup", *DateTime::ParseIso("2026-03-01T00:00:00Z"), "g", ok,
                                                          fail);
             },
             group);
       }},
      {"random records of 0", "12000",
       [&] {
         return Get<std::vector<TournamentRecord>>(
             [&](auto ok, auto fail) { return Me().tournaments.CreateRandomTournamentRecords(0, ok, fail); },
             cupWritten);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what earlier cases and the standings request logged, so the count after the call
    // covers this case alone.
    Refusals("");
    EXPECT_FALSE(c.call());
    EXPECT_EQ(Refusals(c.code), 1u);
    EXPECT_EQ(Standings("lb-best"), before);
  }
}

TEST_F(CompetitionServerTest, TestOperationsMakeRecordsAndResetByPrefix) {
  std::vector<LeaderboardRecord> made;
  ASSERT_TRUE(Get<std::vector<LeaderboardRecord>>(
      [&](auto ok, auto fail) { return Me().leaderboards.CreateRandomLeaderboardRecords(3, ok, fail); }, made));
  EXPECT_EQ(made.size(), 9u);  // three on each of the three player boards
  EXPECT_EQ(Standings("lb-best").size(), 3u);
  std::vector<TournamentRecord> cup;
  ASSERT_TRUE(Get<std::vector<TournamentRecord>>(
      [&](auto ok, auto fail) { return Me().tournaments.CreateRandomTournamentRecords(7, ok, fail); }, cup));
  EXPECT_EQ(cup.size(), 7u);

  // "lb-b" fits "lb-best" but not "lb-low", whose records must survive.
  ASSERT_TRUE(Run([&](auto ok, auto fail) { return Me().leaderboards.ResetLeaderboard("lb-b", ok, fail); }));
  EXPECT_TRUE(Standings("lb-best").empty());
  EXPECT_EQ(Standings("lb-low").size(), 3u);
  // A prefix is text, not a pattern.
  ASSERT_TRUE(Run([&](auto ok, auto fail) { return Me().leaderboards.ResetLeaderboard("lb-%", ok, fail); }));
  // Read as a database wildcard, the percent sign would have matched "lb-low" and emptied it.
  EXPECT_EQ(Standings("lb-low").size(), 3u);
  EXPECT_FALSE(Run([&](auto ok, auto fail) { return Me().leaderboards.ResetLeaderboard("", ok, fail); }));
}

// Scores live in the server's database file: a restarted server ranks them as before.
TEST(CompetitionServerRestart, KeepsTheScoresOfItsDatabase) {
  // A directory of its own, because the database has to outlive the first server process and can
  // then be removed together with the config.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("isles-competitions-db-" + testing_support::RandomHex(8));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "config.json") << Config().dump();
  GameServerProcess server({"--config", (dir / "config.json").string(), "--db", (dir / "game.sqlite").string(),
                            "--token-lifetime", "400000000", "--refresh-lifetime", "400000000"});
  server.SetClock(kJan15);
  gs::ClientSettings settings;
  settings.allowInsecureLoopback = true;
  gs::Client client(server.Params(), settings);
  const gs::SessionPtr session = client.AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  ThreadDispatcherService dispatcher{nullptr};
  backend::BackendAnalytics analytics{nullptr};
  LeaderboardModule leaderboards;
  leaderboards.Init(&client, session, nullptr, &analytics, &dispatcher, true).Wait();
  int written = 0;
  // No failure callback is passed, so a refused score shows up as `written` still being 0.
  leaderboards.CreateLeaderboardRecordsForUser({"lb-best"}, 42, 1, [&](std::vector<LeaderboardRecord>) { ++written; })
      .Wait();
  dispatcher.OnUpdate();
  ASSERT_EQ(written, 1);

  server.Stop();
  server.Start();  // on a new port: a new client, the same session
  // The clock is set again after the restart, so the board is read in the same January period in
  // which the score was written.
  server.SetClock(kJan15);
  // Built from Params() after the start, since the first client still points at the old port.
  gs::Client again(server.Params(), settings);
  // The same module object is initialised a second time with the new client. The session comes
  // from before the restart, so this also needs the server to go on accepting it.
  leaderboards.Init(&again, session, nullptr, &analytics, &dispatcher, true).Wait();
  std::vector<LeaderboardRecord> read;
  leaderboards.ListLeaderboardRecords("lb-best", [&](LeaderboardRecordsList page) { read = page.LeaderboardRecords; })
      .Wait();
  dispatcher.OnUpdate();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].OwnerId, session->UserId());
  EXPECT_EQ(read[0].Score, 42);
  EXPECT_EQ(read[0].SubScore, 1);
  EXPECT_EQ(read[0].Rank, 1);
  // The server is stopped before the directory is deleted, as its database file lies in there.
  server.Stop();
  std::filesystem::remove_all(dir);
}

// A server without test control refuses the test operations with "13500".
TEST(CompetitionServerWithoutTestControl, RefusesTheTestOperations) {
  testing_support::LogCapture log;
  Dbg::isLoggable = true;
  // Runs the server inside the test process. Only the key and the config are set; test control
  // stays at its default, and the refusal checked below depends on that.
  gameserver::GameServerOptions options;
  options.serverKey = "competitions-key";
  options.config = Config();
  gameserver::GameServer server(options, [](const std::string&) {});
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  gs::ClientSettings settings;
  settings.allowInsecureLoopback = true;
  // The port is asked for after Start, when the server is listening, and the key must equal the
  // one in the options.
  gs::Client client(GameServerConnectionParams("http", "127.0.0.1", server.port(), options.serverKey), settings);
  const gs::SessionPtr session = client.AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  ThreadDispatcherService dispatcher{nullptr};
  backend::BackendAnalytics analytics{nullptr};
  TournamentModule tournaments;
  tournaments.Init(&client, session, nullptr, &analytics, &dispatcher, true).Wait();
  int failures = 0;
  // Seven is a count that the fixture's server accepts for the same operation, so the refusal here
  // comes from the server's setup and not from the argument.
  tournaments
      .CreateRandomTournamentRecords(
          7, [](std::vector<TournamentRecord>) {}, [&] { ++failures; })
      .Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(failures, 1);
  bool refused = false;
  for (const auto& line : log.lines()) refused = refused || line.text.find("Code: 13500") != std::string::npos;
  EXPECT_TRUE(refused);
  // This test has no fixture to restore the static flag, so it does so itself.
  Dbg::isLoggable = false;
  server.Stop();
}

TEST(CompetitionServerConfig, ADefinitionThatDoesNotReadStopsTheStart) {
  // One defect each: an end time is missing, the end lies before the start, the sort order is 4,
  // and the tournaments are a string where a list belongs. The third has a valid period, so the
  // sort order alone must stop it.
  const json bad[] = {
      {{"leaderboards", json::array({{{"id", "x"}, {"current_start_time", "2026-01-01T00:00:00Z"}}})}},
      {{"leaderboards", json::array({{{"id", "x"},
                                      {"current_start_time", "2026-02-01T00:00:00Z"},
                                      {"current_end_time", "2026-01-01T00:00:00Z"}}})}},
      {{"tournaments", json::array({{{"id", "x"},
                                     {"sort_order", 4},
                                     {"current_start_time", "2026-01-01T00:00:00Z"},
                                     {"current_end_time", "2026-02-01T00:00:00Z"}}})}},
      {{"tournaments", "none"}},
  };
  for (const json& config : bad) {
    SCOPED_TRACE(config.dump());
    gameserver::GameServerOptions options;
    options.serverKey = "competitions-key";
    options.config = config;
    gameserver::GameServer server(options, [](const std::string&) {});
    std::string error;
    EXPECT_FALSE(server.Start(error));
    // Checking the text as well as the result keeps a start that fails for some unrelated reason
    // from passing as a rejected config.
    EXPECT_NE(error.find("competitions config"), std::string::npos) << error;
  }
}

}  // namespace
