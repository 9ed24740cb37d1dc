/*
 * Drives the clan handler service against a running game server and checks the events it raises
 * together with the clan it keeps cached. A player bundles a session, a clan module and the
 * service over that module. An operation's task is waited for first; its events then sit in the
 * fixture's dispatcher until Drain runs an update, which turns them into text lines that are
 * compared in order. The cached clan is read through the service's queries. The last test runs
 * operations from several threads at once while the test thread keeps reading and updating.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/modules/clan/ClanHandlerService.h"
#include "tests/backend/BackendFixture.h"
#include "tests/backend/ClanFixture.h"

namespace {

using backend::clan::ClanData;
using backend::clan::ClanHandlerServiceInterface;
using backend::clan::ClanModule;
using backend::clan::MemberList;
using backend::clan::MemberState;
using backend_testing::BackendServerTest;
using backend_testing::json;

// These overloads turn an event's arguments into the words of its line, so OnClanUpdated with the
// id c1 and false reads "OnClanUpdated c1 false". They must be declared before Hear: for plain and
// standard types a template finds only the overloads already visible where it is written.
std::string Describe(const std::string& v) { return v; }
// Without its own overload a bool would be promoted to an integer and print as 1 or 0.
std::string Describe(bool v) { return v ? "true" : "false"; }
// Enums print as their number, which is how a failure reason appears as 0 or 1 in the expected
// lines.
template <class E>
requires std::is_enum_v<E> std::string Describe(E v) { return std::to_string(static_cast<int>(v)); }
std::string Describe(int32_t v) { return std::to_string(v); }
// An absent clan reads "none", and a clan without an id reads "?", so the two stay apart in a
// failed comparison.
std::string Describe(const std::optional<ClanData>& clan) { return clan ? clan->Id.value_or("?") : "none"; }
std::string Describe(const MemberList& list) { return std::to_string(list.Members.size()) + " members"; }
std::string Describe(const backend::clan::ClanList& list) { return std::to_string(list.Clans.size()) + " clans"; }

// A player with a clan module and the handler service over it; every event
// it raises is written down with its values and whether it ran on this thread.
class ClanHandlerTest : public BackendServerTest {
 protected:
  // Members are destroyed in reverse order, so the service goes before the module it was given a
  // raw pointer to.
  struct Player {
    gs::SessionPtr session;
    std::unique_ptr<ClanModule> module;
    std::unique_ptr<ClanHandlerServiceInterface> service;
  };

  // A random device id gives a new account on each call. The events of all players made here land
  // in the one shared list without a player's name, so a test that makes several has to know whose
  // service it is driving.
  Player NewPlayer() {
    Player p;
    p.session = client->AuthenticateDevice("device-" + testing_support::RandomHex(16), {}, true, {}).Wait();
    p.module = std::make_unique<ClanModule>();
    p.module->Init(client.get(), p.session, nullptr, nullptr, &dispatcher, true).Wait();
    // The module lives behind a unique_ptr, so its address stays the same when the Player is moved
    // and the service's pointer to it stays valid.
    p.service = std::make_unique<ClanHandlerServiceInterface>(p.module.get(), &dispatcher);
    Listen(*p.service);
    return p;
  }

  // Subscribes a recorder to an event of any signature. The fold appends the arguments from left
  // to right, each after a space: an event without arguments leaves just its name, and an empty
  // string leaves a trailing space, as in "OnClanJoinFailed 1 ".
  template <class... Args>
  void Hear(Event<Args...>& event, std::string name) {
    event += Event<Args...>::Handler::From([this, name](Args... args) {
      std::string line = name;
      ((line += " " + Describe(args)), ...);
      // The suffix makes the line differ from the expected one, so an event raised on the wrong
      // thread fails the ordinary comparison.
      if (std::this_thread::get_id() != mainThread) line += " off-main";
      std::lock_guard lock(heardMutex);
      heard.push_back(line);
    });
  }
  // An event missing from this list is never recorded, and the exact comparisons could not notice
  // it. A new event of the service needs its line here.
  void Listen(ClanHandlerServiceInterface& s) {
    Hear(s.OnClanCreate, "OnClanCreate");
    Hear(s.OnClanJoin, "OnClanJoin");
    Hear(s.OnClanLeave, "OnClanLeave");
    Hear(s.OnClanUpdated, "OnClanUpdated");
    Hear(s.OnClanListRetrieved, "OnClanListRetrieved");
    Hear(s.OnClanMembersUpdated, "OnClanMembersUpdated");
    Hear(s.OnClanMemberPromote, "OnClanMemberPromote");
    Hear(s.OnClanNameChanged, "OnClanNameChanged");
    Hear(s.OnClanTypeChanged, "OnClanTypeChanged");
    Hear(s.OnClanMinLevelChanged, "OnClanMinLevelChanged");
    Hear(s.OnClanMemberDemote, "OnClanMemberDemote");
    Hear(s.OnClanGetFailed, "OnClanGetFailed");
    Hear(s.OnClanCreateFailed, "OnClanCreateFailed");
    Hear(s.OnClanJoinFailed, "OnClanJoinFailed");
    Hear(s.OnClanLeaveFailed, "OnClanLeaveFailed");
    Hear(s.OnClanNameChangeFailed, "OnClanNameChangeFailed");
    Hear(s.OnClanMinLevelChangeFailed, "OnClanMinLevelChangeFailed");
  }
  // Events of the next update only.
  std::vector<std::string> Drain() {
    {
      // Nothing may have been recorded since the last drain, because events have to wait for an
      // update. Clearing keeps an early event out of the lines returned below.
      std::lock_guard lock(heardMutex);
      EXPECT_TRUE(heard.empty()) << "an event ran before the dispatcher's update: " << heard.front();
      heard.clear();
    }
    // The lock is released before the update, since the handlers take the same non-recursive mutex
    // on this thread.
    dispatcher.OnUpdate();
    std::lock_guard lock(heardMutex);
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }

  // The group is made on the server directly, so a service keeps its old cache until it refreshes.
  std::string Group(json fields, std::vector<std::pair<std::string, int>> members) {
    return backend_testing::MakeGroup(server(), std::move(fields), members);
  }
  // Counts what the server recorded since the last ClearRequests; each comparison adds 0 or 1.
  size_t Sent(const std::string& operation) {
    size_t n = 0;
    for (const json& r : server().Requests()) n += r.at("operation") == operation;
    return n;
  }

  ThreadDispatcherService dispatcher{nullptr};
  // Taken while the fixture is constructed, on the thread that runs the test and calls the
  // dispatcher's update.
  std::thread::id mainThread = std::this_thread::get_id();
  std::mutex heardMutex;
  std::vector<std::string> heard;
};

// Each row gets a fresh player, puts it in the wanted clan, runs one operation and then checks the
// exact list of events and the state left behind.
TEST_F(ClanHandlerTest, EachOperationEndsInItsEventsAndKeepsTheCacheRight) {
  const std::string takenName = "Taken-" + testing_support::RandomHex(6);
  Player owner = NewPlayer();
  const std::string taken = Group({{"name", takenName}}, {{owner.session->UserId(), 0}});
  const std::string open = Group({{"open", true}}, {});
  const std::string closed = Group({{"open", false}}, {});
  // Drops whatever the set-up queued, so the first row starts with an empty queue.
  Drain();

  // An empty id in `before` asks for a new group with the player in the given state. With `taken`
  // the player joins that clan instead, and the state in the pair is not used.
  struct Case {
    const char* situation;
    // The player's clan before: none, or {id, state}.
    std::optional<std::pair<std::string, int>> before;
    std::function<async::Task<void>(ClanHandlerServiceInterface&)> act;
    std::function<std::vector<std::string>(const std::string& player)> events;
    std::function<void(ClanHandlerServiceInterface&, const Player&)> after;
  };
  const std::vector<Case> cases = {
      {"CreateClan with a taken name", std::nullopt,
       [&](auto& s) { return s.CreateClan("a", takenName, true, 1, "d", 10, "TR"); },
       [&](const std::string&) { return std::vector<std::string>{"OnClanCreateFailed 1 " + takenName}; },
       [&](auto& s, const Player&) {
         EXPECT_FALSE(s.GetUsersClan());
         EXPECT_EQ(Sent("user/groups"), 0u) << "no refresh";
       }},
      {"JoinClan of an open clan", std::nullopt, [&](auto& s) { return s.JoinClan(open); },
       [&](const std::string&) {
         // The refresh comes first, so a listener of OnClanJoin already finds the joined clan in
         // the cache.
         return std::vector<std::string>{"OnClanUpdated " + open + " false", "OnClanJoin"};
       },
       [&](auto& s, const Player&) {
         EXPECT_EQ(s.GetUsersClan()->Id, open);
         EXPECT_TRUE(s.HasClanApplication()) << "IsMember as before";
       }},
      {"JoinClan while in a clan", std::make_pair(taken, 2), [&](auto& s) { return s.JoinClan(open); },
       [&](const std::string&) { return std::vector<std::string>{"OnClanJoinFailed 1 "}; },
       [&](auto& s, const Player&) { EXPECT_EQ(s.GetUsersClan()->Id, taken); }},
      {"JoinClan of a closed clan", std::nullopt, [&](auto& s) { return s.JoinClan(closed); },
       [&](const std::string&) {
         // Joining a closed clan only leaves a request. The refresh finds no clan, hence "none",
         // yet OnClanJoin is still raised: by itself it does not mean membership.
         return std::vector<std::string>{"OnClanUpdated none false", "OnClanJoin"};
       },
       [&](auto& s, const Player&) { EXPECT_FALSE(s.GetUsersClan()); }},
      {"LeaveClan with no clan cached", std::nullopt, [&](auto& s) { return s.LeaveClan(); },
       [&](const std::string&) { return std::vector<std::string>{"OnClanLeaveFailed"}; },
       [&](auto& s, const Player&) {
         EXPECT_FALSE(s.GetUsersClan());
         // With no clan cached there is no id to leave, so the operation fails without a request.
         EXPECT_EQ(Sent("group/leave"), 0u);
       }},
      {"ChangeName to a taken name", std::make_pair("", 0), [&](auto& s) { return s.ChangeName(takenName); },
       [&](const std::string&) { return std::vector<std::string>{"OnClanNameChangeFailed 1 Group name is in use."}; },
       [&](auto& s, const Player&) { EXPECT_NE(s.GetUsersClan()->Name, takenName); }},
      {"ChangeName by a plain member", std::make_pair("", 2), [&](auto& s) { return s.ChangeName("Mine"); },
       [&](const std::string&) {
         // The number is the reason and the rest is the server's message: 0 for this refusal, 1
         // for a name in use.
         return std::vector<std::string>{"OnClanNameChangeFailed 0 only the group's admins may do this"};
       },
       [&](auto& s, const Player&) { EXPECT_NE(s.GetUsersClan()->Name, "Mine"); }},
      {"ChangeMinimumLevel by a plain member", std::make_pair("", 2), [&](auto& s) { return s.ChangeMinimumLevel(30); },
       [&](const std::string&) { return std::vector<std::string>{"OnClanMinLevelChangeFailed"}; },
       [&](auto& s, const Player& p) {
         // Asks the server rather than the cache, which would show the old level even if the
         // change had gone through. 5 is the level the fixture wrote.
         EXPECT_EQ(p.module->GetClan(*s.GetUsersClan()->Id).Wait().Metadata->MinLevel, 5);
       }},
      {"SearchClans with one letter", std::nullopt, [&](auto& s) { return s.SearchClans("q"); },
       [&](const std::string&) { return std::vector<std::string>{"OnClanGetFailed"}; },
       [&](auto& s, const Player&) { EXPECT_FALSE(s.GetUsersClan()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    Player p = NewPlayer();
    if (c.before) {
      const std::string id = c.before->first.empty() ? Group({{"metadata", {{"min_level", 5}, {"country_code", "TR"}}}},
                                                             {{p.session->UserId(), c.before->second}})
                                                     : c.before->first;
      if (c.before->first == taken) p.module->JoinClan(taken).Wait();  // an open clan: a member
      // Joining through the module or making a fixture does not reach the service's cache; this
      // refresh fills it, and the drain after it removes the refresh's own event.
      p.service->RefreshClan(false).Wait();
      Drain();
      // Stops here if the cache is empty, because the checks of these rows dereference the clan.
      ASSERT_TRUE(p.service->GetUsersClan()) << id;
    }
    // From here on Sent counts only the requests of the row's operation.
    server().ClearRequests();
    c.act(*p.service).Wait();
    EXPECT_EQ(Drain(), c.events(p.session->UserId()));
    c.after(*p.service, p);
  }
}

}  // namespace

namespace {

// One player's service goes through all the steps, and each step relies on the cache and the clan
// as the earlier ones left them.
TEST_F(ClanHandlerTest, MemberListingsQueriesAndWhatEventsReadWhenTheyRun) {
  Player p = NewPlayer();
  const std::string me = p.session->UserId();
  ClanHandlerServiceInterface& s = *p.service;
  // Nothing cached.
  EXPECT_EQ(s.GetMemberState(), MemberState::NotMember);
  EXPECT_TRUE(s.IsMyClan(std::nullopt));
  EXPECT_FALSE(s.IsMyClan(std::string("x")));

  const Player other = NewPlayer();
  const std::string theirs = Group({}, {{other.session->UserId(), 0}});
  // The creator id is what lets HasClan answer true after the refresh, before any member list has
  // been read.
  const std::string mine =
      Group({{"metadata", {{"min_level", 5}, {"country_code", "TR"}}}, {"open", false}, {"creator_id", me}},
            {{me, 0}, {other.session->UserId(), 3}});
  s.RefreshClan(true).Wait();
  EXPECT_EQ(Drain(), std::vector<std::string>{"OnClanUpdated " + mine + " true"});
  EXPECT_TRUE(s.HasClan(me)) << "the creator, though not yet a member by the cache";

  // Another clan's listing: Me replaced (none, not listed), members kept.
  s.ListClanMembers(mine, me).Wait();
  Drain();
  EXPECT_EQ(s.GetMemberState(), MemberState::SuperAdmin);
  EXPECT_TRUE(s.IsSuperAdmin());
  // Being listed is enough: the other player is in this clan's list with state 3.
  EXPECT_TRUE(s.IsInMyClan(other.session->UserId()));
  s.ListClanMembers(theirs, me).Wait();
  EXPECT_EQ(Drain(), std::vector<std::string>{"OnClanMembersUpdated " + theirs + " 1 members"});
  EXPECT_EQ(s.GetMemberState(), MemberState::NotMember);
  ASSERT_TRUE(s.GetClanMembers());
  // Two is the size of the own clan's list; the other clan has one member. State 3 below tells the
  // same, as that player has state 0 in the other clan.
  EXPECT_EQ(s.GetClanMembers()->Members.size(), 2u);
  EXPECT_EQ(s.GetMemberInfo(other.session->UserId())->State, 3);
  s.ListClanMembers(mine, me).Wait();
  Drain();
  EXPECT_TRUE(s.IsAdmin());
  EXPECT_FALSE(s.HasClanApplication());

  // The type change reaches the cache only with a refresh: a rename before
  // it sends the old flag.
  server().ClearRequests();
  s.ChangeClanType(true).Wait();
  s.ChangeName("Renamed-" + testing_support::RandomHex(6)).Wait();
  const auto updates = [&] {
    std::vector<json> out;
    for (const json& r : server().Requests())
      if (r.at("operation") == "group/update") out.push_back(json::parse(r.at("body").get<std::string>()));
    return out;
  }();
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].at("open"), true);
  // The cache still holds the closed flag from the fixture, so the rename sends false and closes
  // the clan again. The join request further down depends on that.
  EXPECT_EQ(updates[1].at("open"), false);
  EXPECT_EQ(Drain().size(), 2u);

  // A promotion's event reads the cached id when it runs: here the clan is
  // gone by then.
  const Player third = NewPlayer();
  third.module->JoinClan(mine).Wait();  // closed: a join request
  server().ClearRequests();
  // No drain between the promotion and the removal: the event is queued while the clan is cached
  // and runs after it is gone. The id is then empty, which gives the two spaces in the expected
  // line.
  s.PromoteClanMember(third.session->UserId()).Wait();
  s.RemoveClan().Wait();
  const std::vector<std::string> heardNow = Drain();
  ASSERT_FALSE(heardNow.empty());
  EXPECT_EQ(heardNow.front(), "OnClanMemberPromote  " + third.session->UserId());
  EXPECT_FALSE(s.GetUsersClan());

  // A refresh while the server is down keeps the clan.
  const std::string again = Group({}, {{me, 0}});
  s.RefreshClan(false).Wait();
  Drain();
  // The server does not come back in this test, so this has to be the last step.
  server().Stop();
  s.RefreshClan(false).Wait();
  EXPECT_EQ(Drain(), std::vector<std::string>{"OnClanGetFailed"});
  EXPECT_EQ(s.GetUsersClan()->Id, again);
}

// Overlapping operations from worker threads while this thread reads the
// cache; meant for the thread-sanitized build.
TEST_F(ClanHandlerTest, OverlappingOperationsAndQueriesShareTheCacheSafely) {
  Player p = NewPlayer();
  const std::string me = p.session->UserId();
  const std::string mine = Group({}, {{me, 0}});
  std::vector<async::Task<void>> running;
  std::vector<std::thread> threads;
  std::mutex runningMutex;
  // Five threads start ten operations each. The sum of both counters picks the kind, so the
  // threads begin with different ones: thread 0 refreshes first, thread 1 lists members, thread 2
  // changes the type.
  for (int t = 0; t < 5; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        async::Task<void> task = (i + t) % 3 == 0   ? p.service->RefreshClan(false)
                                 : (i + t) % 3 == 1 ? p.service->ListClanMembers(mine, me)
                                                    : p.service->ChangeClanType(i % 2 == 0);
        // The lock covers only the vector. The operation is started outside it, so that operations
        // can overlap.
        std::lock_guard lock(runningMutex);
        running.push_back(std::move(task));
      }
    });
  size_t reads = 0;
  for (int i = 0; i < 200; ++i) {
    reads += p.service->IsMyClan(mine) + p.service->IsAdmin() + p.service->HasClan(me);
    // Events are raised here while the workers are still starting operations.
    dispatcher.OnUpdate();
  }
  // After the joins no thread appends to `running`, so it can be read without the lock. The last
  // update comes after all the tasks, when their events are queued.
  for (std::thread& t : threads) t.join();
  for (async::Task<void>& task : running) task.Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(running.size(), 50u);
  // None of the three operations changes membership, so the clan and the player's rank must hold
  // however the threads interleaved.
  EXPECT_EQ(p.service->GetUsersClan()->Id, mine);
  EXPECT_TRUE(p.service->IsSuperAdmin());
  (void)reads;
}

}  // namespace
