/*
 * Checks how clan records are read and printed, then calls the clan module against a running
 * server. Some answers are staged for a single call, while others follow from the server's own
 * rules on groups made as fixtures. A failed call throws when its task is waited for, and a helper
 * turns that into short text to compare. Tests that need another role start further modules on
 * other sessions over the same client and dispatcher. What a call sent is read back from the
 * requests the server recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/BackendErrors.h"
#include "backend/modules/clan/ClanModule.h"
#include "framework/services/ThreadDispatcherService.h"
#include "tests/backend/BackendFixture.h"
#include "tests/backend/ClanFixture.h"

namespace {

using backend::clan::ClanData;
using backend::clan::ClanList;
using backend::clan::ClanModule;
using backend::clan::ClanSummary;
using backend::clan::CreateClanReq;
using backend::clan::ListClanReq;
using backend::clan::Member;
using backend::clan::MemberList;
using backend_testing::BackendServerTest;
using backend_testing::json;
using engine::LogSeverity;

// The code of the backend error a task failed with, or what else it was.
template <class T>
std::string FailureCode(async::Task<T> task) {
  // Turns the outcome into one comparable text: a backend error gives its code, such as "13000", a
  // refused request gives status and message, such as "404 not in this group". The general handler
  // stands last, so it does not take the errors the first two are there to tell apart. Success
  // gives "no failure", which shows up plainly in a failed comparison.
  try {
    task.Wait();
    return "no failure";
  } catch (const backend_base::BackendException& e) {
    return e.Code();
  } catch (const gs::ApiResponseError& e) {
    return std::to_string(e.statusCode) + " " + e.message;
  } catch (const std::exception& e) {
    return std::string("other: ") + e.what();
  }
}

// The text forms are compared only at their beginning and end, which leaves the metadata printed
// in between open.
TEST(ClanModels, TextFormsAndGroupRecords) {
  struct Case {
    const char* name;
    ClanData clan;
    const char* begins;
    const char* ends;
  };
  // Fills the fields the text form prints. EdgeCount is what appears as MemberCount: 3 members of
  // at most 50 end in "MemberCount: 3MaxMemberCount: 50", with no space between the two.
  auto clan = [](const char* id, const char* name, const char* description, const char* avatar, int minLevel,
                 int64_t score, int members, int max) {
    ClanData c;
    c.Id = id;
    c.Name = name;
    c.Description = description;
    c.AvatarUrl = avatar;
    c.Open = true;
    c.EdgeCount = members;
    c.MaxCount = max;
    // Metadata and its Stats are optionals and must be given a value before their fields are
    // assigned.
    c.Metadata.emplace();
    c.Metadata->MinLevel = minLevel;
    c.Metadata->Stats.emplace();
    c.Metadata->Stats->Score = score;
    return c;
  };
  // Only the id is set: absent texts print as nothing, absent numbers as 0, and the open flag as
  // False.
  ClanData bare;
  bare.Id = "c3";
  const Case cases[] = {
      {"c1", clan("c1", "A", "d", "u", 2, 7, 3, 50),
       "Id: c1 Name:A Description: d Avatar: u MinLevel: 2 Score: 7 Metadata: ",
       "Open: True MemberCount: 3MaxMemberCount: 50"},
      {"c2", clan("c2", "B", "e", "v", 4, 11, 5, 30),
       "Id: c2 Name:B Description: e Avatar: v MinLevel: 4 Score: 11 Metadata: ",
       "Open: True MemberCount: 5MaxMemberCount: 30"},
      {"no metadata", bare, "Id: c3 Name: Description:  Avatar:  MinLevel: 0 Score: 0 Metadata:  Open: False",
       "MemberCount: 0MaxMemberCount: 0"},
  };
  for (const Case& c : cases) {
    const std::string text = ToString(c.clan);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins so.
    EXPECT_EQ(text.rfind(c.begins, 0), 0u) << c.name << ": " << text;
    EXPECT_TRUE(text.ends_with(c.ends)) << c.name << ": " << text;
  }

  gs::ApiGroup group;
  group.Id = "g";
  // A group's metadata arrives as JSON text, which the ClanData constructor parses. Stats is not
  // in this text and stays empty.
  group.Metadata = R"({"min_level":5,"country_code":"TR"})";
  const ClanData fromGroup(group);
  ASSERT_TRUE(fromGroup.Metadata);
  EXPECT_EQ(fromGroup.Metadata->MinLevel, 5);
  EXPECT_EQ(fromGroup.Metadata->CountryCode, "TR");
  EXPECT_FALSE(fromGroup.Metadata->Stats);
  EXPECT_FALSE(fromGroup.DisableTime);
  group.Metadata = "not json";
  // Metadata that is not JSON makes the constructor throw instead of leaving the clan without
  // metadata.
  EXPECT_ANY_THROW(ClanData{group});
  EXPECT_ANY_THROW(ClanSummary("not json"));
  const ClanSummary summary(R"({"id":"s","name":"N","avatar_url":"a","score":9,"sub_score":2,"edge_count":4})");
  EXPECT_EQ(summary.Score, 9);
  EXPECT_EQ(summary.EdgeCount, 4);

  gs::ApiGroupUser entry;
  entry.State = 1;
  entry.User.Id = "u1";
  entry.User.Metadata = "{}";
  const Member member(entry);
  EXPECT_EQ(member.State, 1);
  EXPECT_EQ(member.User.Id, "u1");
  EXPECT_EQ(ToString(member).rfind("State: 1User: ", 0), 0u);

  // Unset fields are written as null rather than left out, and the limit defaults to 100. The
  // comparison is on the text, so the order of the keys counts too.
  EXPECT_EQ(backend::WriteJson(ListClanReq()),
            R"({"name":null,"lang_tag":null,"members":null,"is_open":null,"limit":100,"cursor":null})");
  EXPECT_EQ(CreateClanReq::ClanDefaultMaxMemberCount, 50);
}

// A clan module on the suite's signed-in player, with a second player, and
// clans as fixtures of the server.
class ClanModuleTest : public BackendServerTest {
 protected:
  // The base comes first, since it provides the client and session that Init takes. TearDown goes
  // the other way round, so the module is destroyed before the base is torn down.
  void SetUp() override {
    BackendServerTest::SetUp();
    clans.Init(client.get(), session, nullptr, nullptr, &dispatcher, true).Wait();
  }
  void TearDown() override {
    clans.Destroy().Wait();
    BackendServerTest::TearDown();
  }

  gs::SessionPtr NewPlayer() {
    return client->AuthenticateDevice("device-" + testing_support::RandomHex(16), {}, true, {}).Wait();
  }
  // One group; members are {user id, state}.
  std::string Group(json fields, std::vector<std::pair<std::string, int>> members) {
    return backend_testing::MakeGroup(server(), std::move(fields), members);
  }
  // Gives the recorded requests of one operation in the order the server holds them.
  std::vector<json> Requests(const std::string& operation) {
    std::vector<json> out;
    for (const json& r : server().Requests())
      if (r.at("operation") == operation) out.push_back(r);
    return out;
  }
  std::string Me() const { return session->UserId(); }

  ThreadDispatcherService dispatcher{nullptr};
  ClanModule clans;
};

// A one-letter name fails with 52000, and a name combined with a member count or an open flag
// fails with 52001. Both are decided before sending, so the server records no request and nothing
// is logged.
TEST_F(ClanModuleTest, SearchChecksComeBeforeAnythingIsSent) {
  EXPECT_EQ(FailureCode(clans.ListClans(std::string("x"))), "52000");
  EXPECT_EQ(FailureCode(clans.ListClans(std::string("abc"), std::optional<int32_t>(5), std::nullopt)), "52001");
  EXPECT_EQ(FailureCode(clans.ListClans(std::string("abd"), std::nullopt, std::optional<bool>(false))), "52001");
  EXPECT_TRUE(Requests("rpc/ListClans").empty());
  EXPECT_TRUE(log->lines().empty());

  // Searching by filters leaves the name null: 7 members, not open, at most 20 results.
  clans.ListClans(7, false, 20, std::nullopt).Wait();
  clans.ListClans(std::string("abc")).Wait();
  const auto sent = Requests("rpc/ListClans");
  ASSERT_EQ(sent.size(), 2u) << server().Requests().dump();
  EXPECT_EQ(sent[0].at("body"),
            R"({"name":null,"lang_tag":null,"members":7,"is_open":false,"limit":20,"cursor":null})");
  EXPECT_EQ(json::parse(sent[1].at("body").get<std::string>()).at("name"), "abc");

  clans.CreateClan("a", "Sent-" + testing_support::RandomHex(6), true, 3, "d", 30, "TR").Wait();
  const json created = json::parse(Requests("rpc/CreateClan").at(0).at("body").get<std::string>());
  // The country code "TR" is not sent as the language tag, which stays null. Of the numbers, 3 is
  // the minimum level and 30 the member limit.
  EXPECT_TRUE(created.at("lang_tag").is_null());
  EXPECT_EQ(created.at("max_count"), 30);
  EXPECT_EQ(created.at("min_level"), 3);
}

// Covers three ways a call fails: a reply with a failing code, an error status whose body carries
// a code, and an error status with plain text.
TEST_F(ClanModuleTest, ExchangeFailuresAndTheirLines) {
  Reply("JoinClan", R"({"ret_code":"13000","msg":"in a clan","data":null})");
  EXPECT_EQ(FailureCode(clans.JoinClan("any", true)), "13000");
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't join clan Code: 13000, Msg: in a clan"), 1u);

  // A new capture drops the line of the failure above, so the next check sees only its own call.
  log = std::make_unique<testing_support::LogCapture>();
  // The JSON body is read for its code, so the caller gets the backend error 14001 rather than
  // status 400, and no line is logged.
  ReplyError("GetClan", 400, R"({"code":"14001","msg":"no such clan","detail":"x"})");
  EXPECT_EQ(FailureCode(clans.GetClan("x", true)), "14001");
  EXPECT_TRUE(log->lines().empty());

  // This body holds no code, so the error keeps its status and text and is logged once.
  ReplyError("GetClan", 500, "plain trouble");
  EXPECT_EQ(FailureCode(clans.GetClan("x", true)), "500 plain trouble");
  EXPECT_EQ(LinesWith(LogSeverity::Error, "plain trouble"), 1u);
}

// States 0, 1 and 2 count as being in the clan; 3 and 4 do not, though the server has an entry for
// the player.
TEST_F(ClanModuleTest, UsersClanFollowsTheFirstEntrysState) {
  struct Case {
    int state;
    bool hasClan;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
    // A new player for each state, so that the group made next is the player's only one. The
    // lookup asks for a single entry and would not see a second.
    const gs::SessionPtr player = NewPlayer();
    const std::string id =
        Group({{"metadata", {{"min_level", 5}, {"country_code", "TR"}}}}, {{player->UserId(), c.state}});
    const std::optional<ClanData> clan = clans.GetUsersClan(player->UserId()).Wait();
    ASSERT_EQ(clan.has_value(), c.hasClan) << "state " << c.state;
    if (clan) {
      EXPECT_EQ(clan->Id, id);
      EXPECT_EQ(clan->Metadata->MinLevel, 5);
    }
  }
  server().ClearRequests();
  Group({}, {{Me(), 2}});
  // No user id and an empty one both stand for the signed-in player, as the two recorded bodies
  // show.
  EXPECT_TRUE(clans.GetUsersClan().Wait());
  EXPECT_TRUE(clans.GetUsersClan(std::string()).Wait());
  const auto sent = Requests("user/groups");
  ASSERT_EQ(sent.size(), 2u);
  for (const json& r : sent) {
    const json body = json::parse(r.at("body").get<std::string>());
    EXPECT_EQ(body.at("user_id"), Me());
    EXPECT_EQ(body.at("limit"), 1);
    EXPECT_EQ(body.at("cursor"), "");
    EXPECT_TRUE(body.at("state").is_null());
  }
}

// The four players hold the states 0 to 3 in one clan. Each step works on the clan as the previous
// ones left it, so the order of the calls matters.
TEST_F(ClanModuleTest, GroupCallsKeepTheServersRules) {
  const gs::SessionPtr admin = NewPlayer();
  const gs::SessionPtr member = NewPlayer();
  const gs::SessionPtr asking = NewPlayer();
  const std::string taken = "Taken-" + testing_support::RandomHex(6);
  Group({{"name", taken}}, {});
  const std::string id = Group({{"metadata", {{"min_level", 5}, {"country_code", "TR"}}}, {"open", false}},
                               {{Me(), 0}, {admin->UserId(), 1}, {member->UserId(), 2}, {asking->UserId(), 3}});

  const MemberList listed = clans.ListMembers(id).Wait();
  ASSERT_EQ(listed.Members.size(), 4u);
  EXPECT_EQ(listed.Members[0].User.Id, Me());
  EXPECT_EQ(listed.Members[3].State, 3);
  EXPECT_EQ(clans.ListMembers(id, 2).Wait().Members.size(), 1u);
  // Four entries with a limit of 3 leave one for the second page, so the first page must carry a
  // cursor.
  const MemberList first = clans.ListMembers(id, std::nullopt, 3).Wait();
  ASSERT_TRUE(first.Cursor);
  EXPECT_EQ(clans.ListMembers(id, std::nullopt, 3, *first.Cursor).Wait().Members.size(), 1u);

  // As the plain member: refused.
  ClanModule other;
  // A second module, signed in as the plain member, over the same client.
  other.Init(client.get(), member, nullptr, nullptr, &dispatcher, true).Wait();
  EXPECT_EQ(FailureCode(other.UpdateName(id, "Mine", false)), "403 only the group's admins may do this");
  EXPECT_EQ(FailureCode(other.KickMembers(id, {admin->UserId()})), "403 only the group's admins may do this");
  ClanModule deputy;
  deputy.Init(client.get(), admin, nullptr, nullptr, &dispatcher, true).Wait();
  // State 1 is enough to kick, promote and edit, but not to delete the clan.
  EXPECT_EQ(FailureCode(deputy.RemoveClan(id)), "403 only the group's super admin may delete it");
  EXPECT_EQ(FailureCode(deputy.UpdateName(id, taken, false)), "409 Group name is in use.");

  // The description alone changes; the open flag is always what was sent.
  deputy.UpdateDescription(id, "new words", true).Wait();
  const ClanData after = *clans.GetUsersClan().Wait();
  EXPECT_EQ(after.Description, "new words");
  // The fixture made the clan closed; the true sent along with the description opened it.
  EXPECT_TRUE(after.Open);

  deputy.PromoteMembers(id, {member->UserId()}).Wait();
  // State 1 now holds two players: the admin and the member just promoted.
  EXPECT_EQ(clans.ListMembers(id, 1).Wait().Members.size(), 2u);
  deputy.KickMembers(id, {asking->UserId()}).Wait();
  clans.BanMembers(id, {member->UserId()}).Wait();
  // Of four entries the request was kicked and one member banned, which leaves the owner and the
  // admin.
  EXPECT_EQ(clans.ListMembers(id).Wait().Members.size(), 2u);
  EXPECT_EQ(FailureCode(other.LeaveClan(id)), "404 not in this group");  // banned: out already
  // The clan has been open since the description changed, so it is the ban that refuses the player
  // here.
  EXPECT_EQ(FailureCode(other.JoinClan(id)), "13500");

  deputy.LeaveClan(id).Wait();
  EXPECT_FALSE(deputy.GetUsersClan().Wait());
  clans.RemoveClan(id).Wait();
  EXPECT_FALSE(clans.GetUsersClan().Wait());
  other.Destroy().Wait();
  deputy.Destroy().Wait();
}

// Goes through the clan calls with an owner and a second player, who ends up in another clan.
// Later checks rely on who is in which clan by then.
TEST_F(ClanModuleTest, ClanProceduresKeepTheServersRules) {
  const std::string name = "Harvesters-" + testing_support::RandomHex(6);
  clans.CreateClan("a", name, true, 4, "d", 2, "TR").Wait();
  const ClanData mine = *clans.GetUsersClan().Wait();
  EXPECT_EQ(mine.CreatorId, Me());
  EXPECT_EQ(clans.ListMembers(*mine.Id).Wait().Members.at(0).State, 0);
  ASSERT_TRUE(mine.Metadata && mine.Metadata->Stats);
  EXPECT_EQ(mine.Metadata->MinLevel, 4);
  EXPECT_EQ(mine.Metadata->CountryCode, "TR");
  EXPECT_EQ(FailureCode(clans.CreateClan("a", "Else-" + testing_support::RandomHex(6), true, 0, "d", 5, "TR")),
            "13000");  // already in a clan

  const gs::SessionPtr player = NewPlayer();
  ClanModule theirs;
  theirs.Init(client.get(), player, nullptr, nullptr, &dispatcher, true).Wait();
  // This player is in no clan yet, so the code can only come from the name. The same 13000 also
  // answers a player who already has a clan, as above.
  EXPECT_EQ(FailureCode(theirs.CreateClan("a", name, true, 0, "d", 5, "TR")), "13000");  // the name is taken
  const std::string closed = Group({{"open", false}}, {});
  // Room for one member: the second player fills this clan later.
  const std::string open = Group({{"open", true}, {"max_count", 1}}, {});

  // The search text lacks the first two letters, so it matches inside the name and not just at its
  // start. The random ending keeps the result to one clan.
  const ClanList found = theirs.ListClans(name.substr(2)).Wait();
  ASSERT_EQ(found.Clans.size(), 1u);
  EXPECT_EQ(found.Clans[0].Id, mine.Id);
  EXPECT_EQ(found.Clans[0].EdgeCount, 1);
  // The server may hold other clans as well, so these loops check each returned clan against the
  // filter instead of expecting a certain list.
  for (const ClanData& c : theirs.ListClans(std::nullopt, false, 100).Wait().Clans) EXPECT_FALSE(c.Open);
  for (const ClanData& c : theirs.ListClans(0, std::nullopt, 100).Wait().Clans) EXPECT_EQ(c.EdgeCount, 0);
  for (const ClanData& c : theirs.RecommendClans().Wait().Clans) {
    EXPECT_TRUE(c.Open);
    EXPECT_LT(c.EdgeCount, c.MaxCount);
  }

  theirs.JoinClan(closed).Wait();  // a join request
  EXPECT_FALSE(theirs.GetUsersClan().Wait());
  // Having asked to join gives no right to accept anyone, not even oneself. The two calls after it
  // fail alike, as the player does not belong to that clan.
  EXPECT_EQ(FailureCode(theirs.AcceptClanMember(closed, player->UserId())), "13500");
  EXPECT_EQ(FailureCode(theirs.UpdateMinLevel(*mine.Id, 9)), "13500");
  EXPECT_EQ(FailureCode(theirs.UpdateCountryCode(*mine.Id, "DE")), "13500");
  theirs.JoinClan(open).Wait();  // and the request elsewhere ends
  EXPECT_EQ(theirs.GetUsersClan().Wait()->Id, open);
  EXPECT_TRUE(theirs.ListMembers(closed).Wait().Members.empty());
  EXPECT_EQ(FailureCode(theirs.JoinClan(*mine.Id)), "13000");

  clans.UpdateMinLevel(*mine.Id, 9).Wait();
  clans.UpdateCountryCode(*mine.Id, "DE").Wait();
  // Reads the clan from the server again, since the record fetched earlier is a copy that still
  // holds the old values.
  const ClanData changed = clans.GetClan(*mine.Id).Wait();
  EXPECT_EQ(changed.Metadata->MinLevel, 9);
  EXPECT_EQ(changed.Metadata->CountryCode, "DE");
  theirs.Destroy().Wait();
}

}  // namespace
