/*
 * Checks the tournament and leaderboard modules by staging the server's reply to each call and
 * looking at what was sent, what was logged and which callback ran. A call's task completes once
 * its reply has been read, but the success or failure callback is only queued and runs on the next
 * dispatcher update, so the tests wait for the task, update, and then compare. A reply that cannot
 * be read does not throw out of the task; it ends in the failure callback. The remaining tests
 * need no server: they cover a group's text form and when a competition counts as started or
 * expired, including by the engine's own clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/core/BackendAnalytics.h"
#include "backend/modules/leaderboard/LeaderboardModule.h"
#include "backend/modules/tournament/TournamentModule.h"
#include "framework/services/ThreadDispatcherService.h"
#include "services/backend_base/Country.h"
#include "support/EngineFixture.h"
#include "tests/backend/BackendFixture.h"

namespace {

using backend::leaderboard::Leaderboard;
using backend::leaderboard::LeaderboardInfo;
using backend::leaderboard::LeaderboardList;
using backend::leaderboard::LeaderboardModule;
using backend::leaderboard::LeaderboardRecord;
using backend::leaderboard::LeaderboardRecordsList;
using backend::tournament::Tournament;
using backend::tournament::TournamentGroup;
using backend::tournament::TournamentInfo;
using backend::tournament::TournamentList;
using backend::tournament::TournamentModule;
using backend::tournament::TournamentRecord;
using backend::tournament::TournamentRecordsList;
using backend::tournament::TournamentWinnersList;
using backend_testing::BackendServerTest;
using backend_testing::json;
using engine::LogSeverity;

// The text must be a valid ISO date: the optional is dereferenced unchecked.
DateTime At(const char* iso) { return *DateTime::ParseIso(iso); }

// Wraps data in the form of a successful reply, with the code "0". The data goes in as raw JSON,
// so a string value has to bring its own quotes.
std::string Ok(const std::string& data) { return R"({"ret_code":"0","msg":null,"data":)" + data + "}"; }

class CompetitionModulesTest : public BackendServerTest {
 protected:
  // The base provides the client and session, so it goes first. Both modules get the same
  // dispatcher, which puts their callbacks into one queue.
  void SetUp() override {
    BackendServerTest::SetUp();
    tournaments.Init(client.get(), session, nullptr, &analytics, &dispatcher, true).Wait();
    leaderboards.Init(client.get(), session, nullptr, &analytics, &dispatcher, true).Wait();
  }

 public:
  // These members are public because the case tables' lambdas reach them through a
  // CompetitionModulesTest reference. From inside a test, which is a derived class, protected
  // members could not be used through a reference to the base.
  ThreadDispatcherService dispatcher{nullptr};
  backend::BackendAnalytics analytics{nullptr};
  TournamentModule tournaments;
  LeaderboardModule leaderboards;
};

// What a call ended in, once the dispatcher ran: "failure", or what the
// success callback saw of the data.
struct Heard {
  std::vector<std::string> lines;
  // The callback holds a pointer to this object, so the object must live until the dispatcher has
  // run it.
  std::function<void()> Failure() {
    return [this] { lines.push_back("failure"); };
  }
};

// Each row stages one reply and expects exactly one line, either "failure" or what the success
// callback read. The rows come in groups that differ in a single field, to show which values may
// be null or absent and which may not.
TEST_F(CompetitionModulesTest, RepliesThatBreakAReadingRuleReachTheFailureCallback) {
  struct Case {
    const char* name;
    const char* rpc;
    std::string data;
    std::function<async::Task<void>(CompetitionModulesTest&, Heard&)> call;
    std::string heard;
  };
  // Reads the first record of a page. An absent expiry and a null one both give "no expiry", while
  // a null score makes the whole page fail.
  auto recordsPage = [](CompetitionModulesTest& t, Heard& h) {
    return t.tournaments.ListTournamentRecords(
        "t",
        [&h](TournamentRecordsList page) {
          const TournamentRecord& r = page.TournamentRecords.at(0);
          h.lines.push_back(r.ExpiryTime ? "expires " + r.ExpiryTime->ToIsoString() : "no expiry");
        },
        h.Failure());
  };
  // The sub-score is optional in the same way: absent or null gives "no sub-score", and -4 gives
  // "sub -4". A null rank is a failure.
  auto leaderboardPage = [](CompetitionModulesTest& t, Heard& h) {
    return t.leaderboards.ListLeaderboardRecords(
        "l",
        [&h](LeaderboardRecordsList page) {
          const LeaderboardRecord& r = page.LeaderboardRecords.at(0);
          h.lines.push_back(r.SubScore ? "sub " + std::to_string(*r.SubScore) : "no sub-score");
        },
        h.Failure());
  };
  // Takes the id and the country out of the first tournament, so the row with code QZ ends in "cup
  // QZ Nulle part". A null start time or a null truth value fails instead.
  auto tournamentList = [](CompetitionModulesTest& t, Heard& h) {
    return t.tournaments.ListTournamentsForUser(
        [&h](TournamentList list) {
          const Tournament& x = list.Tournaments.at(0);
          h.lines.push_back(x.Id + " " + x.Country.Code + " " + x.Country.LocalizedName);
        },
        h.Failure());
  };
  // Fields without the surrounding braces, so that a row can add one more and close the object
  // itself. Both texts hold valid values, which leaves the added field as the only possible cause
  // of a failure.
  const std::string record = R"("tournament_id":"t","owner_id":"o","score":3,"create_time":"2026-01-01T00:00:00Z")";
  const std::string lbRecord = R"("leaderboard_id":"l","owner_id":"o","score":3,"rank":1)";
  const Case cases[] = {
      {"winner with a null end time", "ListTournamentWinners",
       R"({"tournament_winners":[{"tournament_id":"t","tournament_end_time":null,"rank":1}]})",
       [](CompetitionModulesTest& t, Heard& h) {
         // A winner's end time is required: null fails the call, where a record's null expiry is
         // accepted.
         return t.tournaments.ListTournamentWinners(
             "t", std::nullopt, std::nullopt, [&h](TournamentWinnersList) { h.lines.push_back("winners"); },
             h.Failure());
       },
       "failure"},
      {"winner with an end time", "ListTournamentWinners",
       R"({"tournament_winners":[{"tournament_id":"t","tournament_end_time":"2026-02-01T00:00:00Z","rank":1}]})",
       [](CompetitionModulesTest& t, Heard& h) {
         return t.tournaments.ListTournamentWinners(
             "t", std::nullopt, std::nullopt,
             [&h](TournamentWinnersList w) {
               h.lines.push_back(w.TournamentWinners.at(0).TournamentEndTime.ToIsoString());
             },
             h.Failure());
       },
       "2026-02-01T00:00:00Z"},
      {"tournament record with an object as metadata", "ListTournamentRecords",
       R"({"tournament_records":[{)" + record + R"(,"metadata":{"a":1}}]})", recordsPage, "failure"},
      {"tournament record with a JSON text as metadata, no expiry", "ListTournamentRecords",
       R"({"tournament_records":[{)" + record + R"(,"metadata":"{\"a\":1}"}]})", recordsPage, "no expiry"},
      {"tournament record with a null expiry", "ListTournamentRecords",
       R"({"tournament_records":[{)" + record + R"(,"expiry_time":null}]})", recordsPage, "no expiry"},
      {"tournament record with an expiry", "ListTournamentRecords",
       R"({"tournament_records":[{)" + record + R"(,"expiry_time":"2026-03-01T12:00:00Z"}]})", recordsPage,
       "expires 2026-03-01T12:00:00Z"},
      {"tournament record with a null score", "ListTournamentRecords",
       R"({"tournament_records":[{"tournament_id":"t","score":null}]})", recordsPage, "failure"},
      {"tournament with an object as metadata and a country", "ListTournamentsForUser",
       R"({"tournaments":[{"id":"cup","metadata":{"a":1},"country":{"name":"Nowhere","localized_name":"Nulle part","code":"QZ"}}]})",
       tournamentList, "cup QZ Nulle part"},
      {"tournament with a null start time", "ListTournamentsForUser",
       R"({"tournaments":[{"id":"cup","current_start_time":null}]})", tournamentList, "failure"},
      {"tournament with a null truth value", "ListTournamentsForUser", R"({"tournaments":[{"id":"cup","is_on":null}]})",
       tournamentList, "failure"},
      {"leaderboard record without a sub-score", "ListLeaderboardRecords",
       R"({"leaderboard_records":[{)" + lbRecord + "}]}", leaderboardPage, "no sub-score"},
      {"leaderboard record with a null sub-score", "ListLeaderboardRecords",
       R"({"leaderboard_records":[{)" + lbRecord + R"(,"sub_score":null}]})", leaderboardPage, "no sub-score"},
      {"leaderboard record with a sub-score", "ListLeaderboardRecords",
       R"({"leaderboard_records":[{)" + lbRecord + R"(,"sub_score":-4}]})", leaderboardPage, "sub -4"},
      {"leaderboard record with a null rank", "ListLeaderboardRecords",
       R"({"leaderboard_records":[{"leaderboard_id":"l","rank":null}]})", leaderboardPage, "failure"},
      {"leaderboard record with an object as metadata", "ListLeaderboardRecords",
       R"({"leaderboard_records":[{)" + lbRecord + R"(,"metadata":{}}]})", leaderboardPage, "failure"},
      {"leaderboard with an object as metadata", "ListLeaderboardsForUser",
       R"({"leaderboards":[{"id":"l","metadata":{"deep":{"x":[1]}},"sort_order":1,"operator":2}]})",
       [](CompetitionModulesTest& t, Heard& h) {
         // A leaderboard may carry an object as metadata, however deep, and so may a tournament.
         // Their records may not: there an object is a failure, while JSON wrapped in a string is
         // accepted for a tournament's record.
         return t.leaderboards.ListLeaderboardsForUser(
             [&h](LeaderboardList list) {
               const Leaderboard& l = list.Leaderboards.at(0);
               // The enums arrive as numbers and are printed as such, so a sort order of 1 and an
               // operator of 2 give "l 1 2".
               h.lines.push_back(l.Id + " " + std::to_string(static_cast<int>(l.SortOrder)) + " " +
                                 std::to_string(static_cast<int>(l.Operator)));
             },
             h.Failure());
       },
       "l 1 2"},
      {"group with an end time in no date form", "GetTournamentGroup",
       R"({"id":"g","tournament_id":"t","tournament_end_time":"whenever","create_time":null,"user_ids":["x"]})",
       [](CompetitionModulesTest& t, Heard& h) {
         // A group keeps its end time as text, so "whenever" passes through unread, where a
         // winner's end time has to be a date. The null create time prints as nothing.
         return t.tournaments.GetTournamentGroup(
             "t", At("2026-02-01T00:00:00Z"), "g", [&h](TournamentGroup g) { h.lines.push_back(g.ToString()); },
             h.Failure());
       },
       "Id: g, TournamentId: t, TournamentEndTime: whenever, CreateTime: , UserIds: x"},
      {"infos: a tournament with its group and records", "ListTournamentInfosForUser",
       R"([{"tournament":{"id":"cup"},"tournament_group":{"id":"g"},"tournament_records_list":{"tournament_records":[{"owner_id":"o","rank":2}],"cursor":"n"}}])",
       [](CompetitionModulesTest& t, Heard& h) {
         // The data of this reply is a bare array, and each element nests a tournament, its group
         // and a page of records. Rank 2 and cursor n give "cup g 2 n".
         return t.tournaments.ListTournamentInfosForUser(
             [&h](std::vector<TournamentInfo> infos) {
               const TournamentInfo& i = infos.at(0);
               h.lines.push_back(i.Tournament.Id + " " + i.TournamentGroup.Id + " " +
                                 std::to_string(i.TournamentRecordsList.TournamentRecords.at(0).Rank) + " " +
                                 i.TournamentRecordsList.Cursor.value_or("-"));
             },
             h.Failure());
       },
       "cup g 2 n"},
      {"infos: a leaderboard with its records", "ListLeaderboardInfosForUser",
       R"([{"leaderboard":{"id":"l"},"leaderboard_records_list":{"leaderboard_records":[],"cursor":null}}])",
       [](CompetitionModulesTest& t, Heard& h) {
         return t.leaderboards.ListLeaderboardInfosForUser(
             [&h](std::vector<LeaderboardInfo> infos) {
               const LeaderboardInfo& i = infos.at(0);
               // An empty page is not a failure: no records and a null cursor give "l 0 -".
               h.lines.push_back(i.Leaderboard.Id + " " +
                                 std::to_string(i.LeaderboardRecordsList.LeaderboardRecords.size()) + " " +
                                 i.LeaderboardRecordsList.Cursor.value_or("-"));
             },
             h.Failure());
       },
       "l 0 -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply(c.rpc, Ok(c.data));
    // Declared inside the loop, ahead of the call, and still alive when the update below runs the
    // callbacks that point to it.
    Heard heard;
    // A reply that cannot be read must not throw here, since the caller learns of it through the
    // callback.
    EXPECT_NO_THROW(c.call(*this, heard).Wait());
    // The reply has been handled by now, but the callback must still be waiting for the update.
    EXPECT_TRUE(heard.lines.empty());
    dispatcher.OnUpdate();
    // One line exactly, so a row also fails if both callbacks ran or one ran twice.
    EXPECT_EQ(heard.lines, std::vector<std::string>{c.heard});
  }
  // A country read from a reply is a plain record: the table does not learn it.
  EXPECT_EQ(backend_base::Country::Find("QZ"), nullptr);
}

// Each call must send a single request whose body matches letter for letter. Optional values left
// out are sent as null, and the limit is 100 unless the caller says otherwise.
TEST_F(CompetitionModulesTest, RequestsAreWrittenWholeInTheirOrder) {
  struct Case {
    const char* name;
    const char* rpc;
    std::function<async::Task<void>(CompetitionModulesTest&)> call;
    // A string here stays a JSON string and is not parsed, so the comparison covers the order of
    // the keys and the spacing. A row with nullptr expects a request without any body, which is
    // not the same as an empty object.
    json body;  // the text the server got; null: no payload at all
  };
  const Case cases[] = {
      {"records of a tournament", "ListTournamentRecords",
       [](CompetitionModulesTest& t) { return t.tournaments.ListTournamentRecords("t"); },
       R"({"tournament_id":"t","tournament_end_time":null,"limit":100,"cursor":null})"},
      {"winners with an absent limit", "ListTournamentWinners",
       [](CompetitionModulesTest& t) {
         // An explicitly absent limit is sent as null. The next row leaves the argument out and
         // gets the default of 100, so the two are not interchangeable.
         return t.tournaments.ListTournamentWinners("t", std::nullopt, std::nullopt, {}, {}, true, std::nullopt);
       },
       R"({"tournament_id":"t","tournament_end_time":null,"rank_limit":null,"limit":null,"cursor":null})"},
      {"winners with the default limit", "ListTournamentWinners",
       [](CompetitionModulesTest& t) { return t.tournaments.ListTournamentWinners("t"); },
       R"({"tournament_id":"t","tournament_end_time":null,"rank_limit":null,"limit":100,"cursor":null})"},
      {"results with an absent limit and a rank limit", "ListUsersTournamentResults",
       [](CompetitionModulesTest& t) {
         // 1 shifted left by 40 is 1099511627776, which does not fit into 32 bits, so the rank
         // limit has to stay 64 bits wide all the way to the request.
         return t.tournaments.ListUsersTournamentResults("t", int64_t{1} << 40, {}, {}, true, std::nullopt, "c");
       },
       R"({"tournament_id":"t","rank_limit":1099511627776,"limit":null,"cursor":"c"})"},
      {"records of a group", "ListTournamentRecordsByGroupId",
       [](CompetitionModulesTest& t) {
         // The moment is written back in the form it was read from, in universal time with a Z and
         // without fractions.
         return t.tournaments.ListTournamentRecordsByGroupId("t", At("2026-02-01T00:00:00Z"), "g");
       },
       R"({"tournament_id":"t","tournament_end_time":"2026-02-01T00:00:00Z","tournament_group_id":"g","limit":100,"cursor":null})"},
      {"records of users", "ListTournamentRecordsByUserIds",
       [](CompetitionModulesTest& t) {
         // The end time follows the callbacks in the argument list but stands second in the body,
         // so the order of the arguments says nothing about the order of the keys.
         return t.tournaments.ListTournamentRecordsByUserIds("t", {"a"}, {}, {}, At("2026-02-01T00:00:00Z"), 5, "c");
       },
       R"({"tournament_id":"t","tournament_end_time":"2026-02-01T00:00:00Z","user_ids":["a"],"limit":5,"cursor":"c"})"},
      {"records of friends", "ListTournamentRecordsByFriends",
       [](CompetitionModulesTest& t) { return t.tournaments.ListTournamentRecordsByFriends("t"); },
       R"({"tournament_id":"t","tournament_end_time":null,"limit":100,"cursor":null})"},
      {"records of a clan", "ListTournamentRecordsByClanId",
       [](CompetitionModulesTest& t) { return t.tournaments.ListTournamentRecordsByClanId("t", "k"); },
       R"({"tournament_id":"t","tournament_end_time":null,"clan_id":"k","limit":100,"cursor":null})"},
      {"records of the own clan", "ListTournamentRecordsByClan",
       [](CompetitionModulesTest& t) { return t.tournaments.ListTournamentRecordsByClan("t"); },
       R"({"tournament_id":"t","tournament_end_time":null,"limit":100,"cursor":null})"},
      {"a group", "GetTournamentGroup",
       [](CompetitionModulesTest& t) { return t.tournaments.GetTournamentGroup("t", At("2026-02-01T10:30:00Z"), "g"); },
       R"({"tournament_id":"t","tournament_end_time":"2026-02-01T10:30:00Z","tournament_group_id":"g"})"},
      {"a tournament score", "CreateTournamentRecordsForUser",
       [](CompetitionModulesTest& t) {
         // The ids are sent as one list, so a single request scores in both tournaments.
         return t.tournaments.CreateTournamentRecordsForUser({"t", "u"}, 5, 1);
       },
       R"({"tournament_ids":["t","u"],"score":5,"sub_score":1})"},
      {"random tournament records", "CreateRandomTournamentRecords",
       [](CompetitionModulesTest& t) { return t.tournaments.CreateRandomTournamentRecords(7); }, R"({"count":7})"},
      {"a tournament reset", "ResetTournament",
       [](CompetitionModulesTest& t) { return t.tournaments.ResetTournament("cup-"); },
       R"({"tournament_id_prefix":"cup-"})"},
      {"the user's tournaments", "ListTournamentsForUser",
       [](CompetitionModulesTest& t) { return t.tournaments.ListTournamentsForUser(); }, nullptr},
      {"the user's tournament infos", "ListTournamentInfosForUser",
       [](CompetitionModulesTest& t) { return t.tournaments.ListTournamentInfosForUser(); }, nullptr},
      {"records of a leaderboard", "ListLeaderboardRecords",
       [](CompetitionModulesTest& t) { return t.leaderboards.ListLeaderboardRecords("l"); },
       R"({"leaderboard_id":"l","limit":100,"cursor":null})"},
      {"leaderboard records of users", "ListLeaderboardRecordsByUserIds",
       [](CompetitionModulesTest& t) {
         // The user ids keep the order they were given in.
         return t.leaderboards.ListLeaderboardRecordsByUserIds("l", {"a", "b"});
       },
       R"({"leaderboard_id":"l","user_ids":["a","b"],"limit":100,"cursor":null})"},
      {"leaderboard records of friends", "ListLeaderboardRecordsByFriends",
       [](CompetitionModulesTest& t) { return t.leaderboards.ListLeaderboardRecordsByFriends("l", {}, {}, 3, "c"); },
       R"({"leaderboard_id":"l","limit":3,"cursor":"c"})"},
      {"a leaderboard score", "CreateLeaderboardRecordsForUser",
       [](CompetitionModulesTest& t) { return t.leaderboards.CreateLeaderboardRecordsForUser({"l"}, 5, 1); },
       R"({"leaderboard_ids":["l"],"score":5,"sub_score":1})"},
      {"a leaderboard score for the clan", "CreateLeaderboardRecordsForUsersClan",
       [](CompetitionModulesTest& t) { return t.leaderboards.CreateLeaderboardRecordsForUsersClan({"l"}, 5, 1); },
       R"({"leaderboard_ids":["l"],"score":5,"sub_score":1})"},
      {"random leaderboard records", "CreateRandomLeaderboardRecords",
       [](CompetitionModulesTest& t) { return t.leaderboards.CreateRandomLeaderboardRecords(5); }, R"({"count":5})"},
      {"a leaderboard reset", "ResetLeaderboard",
       [](CompetitionModulesTest& t) { return t.leaderboards.ResetLeaderboard("l-"); },
       R"({"leaderboard_id_prefix":"l-"})"},
      {"the user's leaderboards", "ListLeaderboardsForUser",
       [](CompetitionModulesTest& t) { return t.leaderboards.ListLeaderboardsForUser(); }, nullptr},
      {"the user's leaderboard infos", "ListLeaderboardInfosForUser",
       [](CompetitionModulesTest& t) { return t.leaderboards.ListLeaderboardInfosForUser(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the request matters here. No callbacks are passed, so what a call makes of null data
    // has no effect on the row.
    Reply(c.rpc, Ok("null"));
    // Drops the requests of the rows before, so the single one expected below belongs to this
    // call.
    server().ClearRequests();
    c.call(*this).Wait();
    const json requests = server().Requests();
    // Stops the test on any other count, since the lines below read the first entry.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("operation"), std::string("rpc/") + c.rpc);
    EXPECT_EQ(requests[0].at("body"), c.body);
  }
  // Runs the actions the calls left in the queue, while the modules and the fixture are still
  // alive.
  dispatcher.OnUpdate();
}

// The flag for silence changes only how a failure is logged. Loud or not, the failure callback
// runs once and the success callback not at all.
TEST_F(CompetitionModulesTest, AFailingCodeIsLoggedAsTheCallerAskedAndReachesTheFailureCallback) {
  const std::string refused = R"({"ret_code":"10000","msg":"broken"})";
  // `severity` is where the failure's line is expected, and `coloured` is how many Info lines
  // carry the text FF0000. A loud call gives an Error line and 0 of those; the default gives an
  // Info line and 1.
  struct Case {
    const char* name;
    bool loud;  // isSilent false; else the default
    LogSeverity severity;
    size_t coloured;
  };
  const Case cases[] = {
      {"loud", true, LogSeverity::Error, 0},
      {"by default", false, LogSeverity::Info, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply("ListTournamentsForUser", refused);
    // The capture lasts for the whole test, so the lines of the row before have to go before
    // counting.
    log->Clear();
    // The callbacks count through references to these, which is sound because the update runs
    // within the same pass of the loop.
    int failures = 0, successes = 0;
    auto onSuccess = [&](TournamentList) { ++successes; };
    auto onFailure = [&] { ++failures; };
    // The second form leaves the last argument out instead of passing true, so the row checks the
    // default itself.
    async::Task<void> task = c.loud ? tournaments.ListTournamentsForUser(onSuccess, onFailure, false)
                                    : tournaments.ListTournamentsForUser(onSuccess, onFailure);
    EXPECT_NO_THROW(task.Wait());
    dispatcher.OnUpdate();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    // Both rows expect the same text, with the failing procedure, the code and the message; only
    // the severity differs.
    EXPECT_EQ(LinesWith(c.severity, "Couldn't send rpc id: ListTournamentsForUser, Error: Code: 10000, Msg: broken"),
              1u);
    EXPECT_EQ(LinesWith(LogSeverity::Info, "FF0000"), c.coloured);
    EXPECT_EQ(LinesWith(LogSeverity::Error, ""), c.severity == LogSeverity::Error ? 1u : 0u);
  }
}

// A reset reads nothing from the data, so the reply's code alone decides. Callbacks are optional
// on success as well as on failure.
TEST_F(CompetitionModulesTest, AResetSucceedsWhateverItsDataAndACallWithoutCallbacksStillCompletes) {
  // Null, an object and a bare number: three kinds of data that must all end in success.
  for (const char* data : {"null", R"({"gone":3})", "3"}) {
    SCOPED_TRACE(data);
    Reply("ResetLeaderboard", Ok(data));
    int successes = 0, failures = 0;
    leaderboards
        .ResetLeaderboard(
            "l", [&] { ++successes; }, [&] { ++failures; })
        .Wait();
    // The counters are local to this pass, so the update has to run before it ends.
    dispatcher.OnUpdate();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
  }
  // Without callbacks, on success and on failure alike: the task completes
  // and its queued action does nothing.
  Reply("ResetTournament", Ok("{}"));
  EXPECT_NO_THROW(tournaments.ResetTournament("t").Wait());
  // A failing code without message or data, to a call with no failure callback: the task must
  // complete without throwing all the same.
  Reply("ListLeaderboardRecords", R"({"ret_code":"14000"})");
  EXPECT_NO_THROW(leaderboards.ListLeaderboardRecords("l").Wait());
  Reply("ListTournamentRecords", Ok(R"({"tournament_records":[]})"));
  EXPECT_NO_THROW(tournaments.ListTournamentRecords("t").Wait());
  EXPECT_NO_THROW(dispatcher.OnUpdate());
}

// Three calls over two modules, each waited for before the next, so their callbacks are queued in
// a known order. The second reply is a failure, to show that both kinds of callback share one
// queue.
TEST_F(CompetitionModulesTest, CallbacksRunAtTheNextUpdateOnTheUpdatingThreadInQueueOrder) {
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  // Records the thread along with the text, so the order and the place of a callback are checked
  // from the same run.
  auto note = [&](const std::string& what) {
    order.push_back(what);
    threads.push_back(std::this_thread::get_id());
  };
  Reply("ListLeaderboardRecords", Ok(R"({"leaderboard_records":[{"owner_id":"a","rank":1}]})"));
  leaderboards
      .ListLeaderboardRecords(
          "l", [&](LeaderboardRecordsList p) { note(p.LeaderboardRecords.at(0).OwnerId); }, [&] { note("failure 1"); })
      .Wait();
  // The failing code makes this call queue "failure 2", between the two successes.
  Reply("ListTournamentRecords", R"({"ret_code":"14000"})");
  tournaments
      .ListTournamentRecords(
          "t", [&](TournamentRecordsList) { note("records"); }, [&] { note("failure 2"); })
      .Wait();
  Reply("ResetTournament", Ok("null"));
  tournaments
      .ResetTournament(
          "t", [&] { note("reset"); }, [&] { note("failure 3"); })
      .Wait();
  // Every reply is in, read on the client's threads, and nothing has run.
  EXPECT_TRUE(order.empty());
  // A single update runs everything that was queued, in the order the calls finished.
  dispatcher.OnUpdate();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "failure 2", "reset"}));
  // No callback may have run on a thread of the client: all have to report the thread that called
  // the update.
  for (const std::thread::id& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// The ids are joined by bare commas, while the fields are separated by a comma and a space, so x,
// y and z give "UserIds: x,y,z".
TEST(CompetitionRecords, AGroupPrintsItsUsersJoinedWithoutSpaces) {
  TournamentGroup group;
  group.Id = "g";
  group.TournamentId = "t";
  group.TournamentEndTime = "2026-02-01T00:00:00Z";
  group.CreateTime = "c";
  group.UserIds = {"x", "y", "z"};
  EXPECT_EQ(group.ToString(),
            "Id: g, TournamentId: t, TournamentEndTime: 2026-02-01T00:00:00Z, CreateTime: c, UserIds: x,y,z");
  // Without users the label stays and nothing follows it.
  group.UserIds.clear();
  const std::string none = group.ToString();
  // Cuts as many characters off the end as the label has, which compares the ending alone.
  EXPECT_EQ(none.substr(none.size() - std::string(", UserIds: ").size()), ", UserIds: ");
  EXPECT_EQ(TournamentGroup{}.ToString(), "Id: , TournamentId: , TournamentEndTime: , CreateTime: , UserIds: ");
}

// A competition has started from the very moment of its start, and has expired from the very
// moment of its end. Tournaments and leaderboards must agree on this.
TEST(CompetitionRecords, PeriodsAreStartedAndExpiredFromTheirEdgesOn) {
  const DateTime start = At("2026-02-01T00:00:00Z");
  const DateTime end = At("2026-02-08T00:00:00Z");
  Tournament t;
  t.CurrentStartTime = start;
  t.CurrentEndTime = end;
  Leaderboard l;
  l.CurrentStartTime = start;
  l.CurrentEndTime = end;
  // The rows lie on each edge and one second before it. At the end both flags hold: an expired
  // competition still counts as started, so a caller who wants a running one has to ask for both.
  struct Case {
    DateTime now;
    bool started, expired;
  };
  const Case cases[] = {
      {start.AddSeconds(-1), false, false},
      {start, true, false},
      {end.AddSeconds(-1), true, false},
      {end, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.ToIsoString());
    EXPECT_EQ(t.IsStarted(c.now), c.started);
    EXPECT_EQ(t.IsExpired(c.now), c.expired);
    EXPECT_EQ(l.IsStarted(c.now), c.started);
    EXPECT_EQ(l.IsExpired(c.now), c.expired);
  }
  // A period that ends where it starts is both at once.
  t.CurrentEndTime = start;
  // With start and end equal there is no moment at which the competition is started and not yet
  // expired.
  EXPECT_TRUE(t.IsStarted(start) && t.IsExpired(start));
}

// Runs the engine in a time zone far from universal time, so that a mix-up of local and universal
// time shows. TZ belongs to the whole process, so TearDown has to put it back for the tests that
// follow.
class CompetitionClock : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is set. An empty optional means that TZ was not set at all, which differs from
    // being set to nothing.
    savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    // Fourteen hours ahead of universal time, without a zone database.
    setenv("TZ", "ISL-14", 1);
    // Makes the C library take up the new zone before the engine starts.
    tzset();
    EngineTest::SetUp();
  }
  void TearDown() override {
    // The engine is shut down first, still in the zone it was started in, and only then is the old
    // value restored.
    EngineTest::TearDown();
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> savedTz_;
};

// Called without a moment, IsStarted and IsExpired take the engine's wall clock. The period lasts
// one hour from now, so the fourteen hours to local time would put it long past its end.
TEST_F(CompetitionClock, WithoutAMomentTheEnginesUniversalTimeIsUsed) {
  const DateTime now = At("2026-02-01T00:00:00Z");
  // Sets the clock by hand, so the comparisons do not depend on how long the test takes.
  engine().wallClock().SetManual(now.ToUnixSeconds());
  Tournament t;
  Leaderboard l;
  t.CurrentStartTime = l.CurrentStartTime = now;
  t.CurrentEndTime = l.CurrentEndTime = now.AddSeconds(3600);
  EXPECT_TRUE(t.IsStarted());
  EXPECT_TRUE(l.IsStarted());
  // Local time is fourteen hours on: by it the hour would be over.
  EXPECT_FALSE(t.IsExpired());
  EXPECT_FALSE(l.IsExpired());
  // 3600 seconds lead exactly to the end, and the end itself already counts as expired.
  engine().wallClock().Advance(3600);
  EXPECT_TRUE(t.IsExpired());
  EXPECT_TRUE(l.IsExpired());
}

}  // namespace
