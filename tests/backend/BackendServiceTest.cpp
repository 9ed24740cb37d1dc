/*
 * Drives BackendService against a real test server and checks the order of its start-up, its
 * modules and its shutdown. Probe modules, event handlers and a log listener all write into one
 * StartJournal, so things that happen on different threads can be compared as a single sequence.
 * Tests first call Make, then add their modules, then call OnInit, and wait for the result because
 * start-up ends after OnInit has returned. The server is shared by a suite, so a test that
 * restarts it with another configuration has to put the old one back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/core/BackendService.h"
#include "backend/core/ServerTimeService.h"
#include "platform/engine/Log.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend::AuthModule;
using backend::BackendService;
using backend::ServerModule;
using backend::TimeModule;
using backend_testing::json;
using backend_testing::SessionTest;

// What happened, in order, from any thread.
struct StartJournal {
  std::mutex mutex;
  std::vector<std::string> entries;
  void Add(std::string entry) {
    std::lock_guard lock(mutex);
    entries.push_back(std::move(entry));
  }
  // Gives a copy made under the lock, so a caller can walk through it while other threads go on
  // adding.
  std::vector<std::string> Entries() {
    std::lock_guard lock(mutex);
    return entries;
  }
  // An entry that is absent gives the size of the copy, one past its last index. An ordering check
  // such as the one for the forced update therefore fails when the entry expected first is
  // missing.
  size_t IndexOf(const std::string& entry) {
    const std::vector<std::string> all = Entries();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == entry) return i;
    return all.size();
  }
};

// A module that writes what it is given into the journal.
class StartProbe : public backend::AbstractBackendModule {
 public:
  StartProbe(StartJournal* journal, std::string id, BackendService* service)
      : journal(journal), id(std::move(id)), service(service) {}
  std::string GetModuleId() override { return id; }
  async::Task<void> OnInitialized() override {
    // One entry freezes what the module could see during its Init: availability, config, session
    // and the service's status. With the suite's configuration the first probe gives "probe Init
    // true {"k":1} session INITIALIZING".
    journal->Add(id + " Init " + (GetIsAvailable() ? "true " : "false ") + json(Config).dump() +
                 (GetSession() ? " session" : " none") +
                 (service->GetStatus() == ServiceStatus::INITIALIZING ? " INITIALIZING" : " INITIALIZED"));
    co_return;
  }
  async::Task<void> OnBackendInitialized() override {
    journal->Add(id + " OnBackendInitialized");
    co_return;
  }
  async::Task<void> OnDestroyed() override {
    journal->Add(id + " Destroy");
    co_return;
  }
  using AbstractBackendModule::GetSession;

 private:
  StartJournal* journal;
  std::string id;
  BackendService* service;
};
// A type of its own, since modules are looked up by type and adding a second StartProbe throws.
class OtherProbe final : public StartProbe {
  using StartProbe::StartProbe;
};

// The extra entries follow time and server in the order given. Ids are not checked for duplicates,
// and the restart test uses this to list "probe" twice.
json Modules(std::vector<json> extra = {}) {
  json list = json::array({{{"id", "time"}, {"is_available", true}, {"config", json::object()}},
                           {{"id", "server"}, {"is_available", true}, {"config", json::object()}}});
  for (json& e : extra) list.push_back(std::move(e));
  return list;
}

class BackendServiceTest : public SessionTest {
 protected:
  // One probe is available with a config and the other is unavailable with an empty one, so a
  // start-up shows both kinds. Versions below 2.2.0 call for a forced update.
  static json Config() {
    return {{"modules", Modules({{{"id", "probe"}, {"is_available", true}, {"config", {{"k", 1}}}},
                                 {{"id", "other"}, {"is_available", false}, {"config", json::object()}}})},
            {"forced_update", {{"below", "2.2.0"}}}};
  }
  static void SetUpTestSuite() { StartServer(Config()); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    SessionTest::SetUp();
    SetDelta(0.25);
    // The marker is stored and not the whole log line, so the journal can be compared exactly. No
    // marker is contained in another, so a line that holds one of them adds a single entry.
    listener = engine::Log::AddListener([this](engine::LogSeverity, std::string_view text) {
      for (const char* marked :
           {"Initialization of Backend Service", "[ServerConnection] Can not request new server time",
            "[ServerConnection] Request new server time"})
        if (text.find(marked) != std::string_view::npos) journal.Add(marked);
    });
  }
  void TearDown() override {
    // A test may have destroyed the service itself, and this check avoids a second OnDestroy. The
    // service goes before the base's TearDown, because it was given raw pointers to objects of the
    // fixture. The listener is removed after it, so lines logged during the shutdown still find a
    // live journal.
    if (service) {
      if (service->GetStatus() != ServiceStatus::DESTROYED) service->OnDestroy();
      service.reset();
    }
    engine::Log::RemoveListener(listener);
    SessionTest::TearDown();
  }

  // Both handlers are attached before OnInit can run, so nothing raised during start-up is missed.
  // Modules are left to the test, as their order shows in the journal.
  BackendService& Make(bool forcedUpdate = false, bool background = false) {
    service = std::make_unique<BackendService>(mono.get(), nullptr, core.get(), nullptr, dispatcher.get(),
                                               server().Params(), forcedUpdate, background, settings);
    // The status is read while the handler runs, which lets the entry prove that the service was
    // already INITIALIZED by then.
    service->AddInitializedHandler(Event<>::Handler::From([this] {
      journal.Add(std::string("OnInitialized ") +
                  (service->GetStatus() == ServiceStatus::INITIALIZED ? "INITIALIZED" : "INITIALIZING"));
    }));
    service->OnForcedUpdateCheckFailed.Subscribe(Event<backend::ForcedUpdate>::Handler::From(
        [this](backend::ForcedUpdate u) { journal.Add("ForcedUpdate " + u.CurrentVersion + " " + u.DesiredVersion); }));
    return *service;
  }
  // Asks IsInitialized and not the status, because in the background mode the status says
  // INITIALIZED before start-up is done.
  bool Initialized() {
    return WaitFor([&] { return service->IsInitialized(); });
  }

  StartJournal journal;
  std::unique_ptr<BackendService> service;
  int listener = 0;
};

TEST_F(BackendServiceTest, StartsUpInOrder) {
  BackendService& s = Make();
  auto& probe = s.AddModule(std::make_unique<StartProbe>(&journal, "probe", &s));
  s.AddModule(std::make_unique<OtherProbe>(&journal, "other", &s));
  s.OnInit();
  // OnInit returns while start-up is still under way.
  EXPECT_EQ(s.GetStatus(), ServiceStatus::INITIALIZING);
  ASSERT_TRUE(Initialized());
  // The handlers may run a little after IsInitialized turns true, so the test waits for the last
  // expected entry before it compares the whole journal.
  ASSERT_TRUE(WaitFor([&] { return journal.IndexOf("OnInitialized INITIALIZED") < journal.Entries().size(); }));
  const std::vector<std::string> expected = {
      "[ServerConnection] Can not request new server time",  // the time module's Init without a session
      "[ServerConnection] Request new server time",          // again, with the session and its entry
      "probe Init true {\"k\":1} session INITIALIZING",
      "other Init false {} session INITIALIZING",
      "Initialization of Backend Service",
      "probe OnBackendInitialized",
      "other OnBackendInitialized",
      "OnInitialized INITIALIZED",  // the host's handlers after the service's own
  };
  EXPECT_EQ(journal.Entries(), expected);
  // Login, then the health check; no forced-update check while it is off.
  std::vector<std::string> ops;
  for (const json& r : server().Requests()) ops.push_back(r.at("operation"));
  // Other requests may follow these two, so just the beginning of the list is pinned.
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[0], "auth/device");
  EXPECT_EQ(ops[1], "rpc/HealthCheck");
  EXPECT_TRUE(RequestsOf("rpc/GetForcedUpdate").empty());
  // Compares pointers: the module shares the auth module's session object.
  EXPECT_EQ(probe.GetSession(), s.GetModule<AuthModule>().GetSession());
  EXPECT_TRUE(WaitFor([&] { return s.GetModule<TimeModule>().IsTimeSynced(); }));

  // A refreshed session reaches every module but the auth module.
  const gs::SessionPtr old = probe.GetSession();
  s.GetModule<AuthModule>().RefreshSession().Wait();
  EXPECT_NE(probe.GetSession(), old);
  EXPECT_EQ(probe.GetSession(), s.GetModule<AuthModule>().GetSession());
  EXPECT_EQ(s.GetModule<TimeModule>().GetSession(), probe.GetSession());
  EXPECT_EQ(s.GetModule<ServerModule>().GetSession(), probe.GetSession());
  // Once start-up has finished, a refresh hands out the new session without asking for the health
  // check again.
  EXPECT_EQ(RequestsOf("rpc/HealthCheck").size(), 1u) << "no second start-up";
}

TEST_F(BackendServiceTest, InTheBackgroundItIsInitializedAtOnce) {
  BackendService& s = Make(false, true);
  s.OnInit();
  // The status is set at once so that the host need not wait, while IsInitialized stays false
  // until the real start-up has finished.
  EXPECT_EQ(s.GetStatus(), ServiceStatus::INITIALIZED);
  EXPECT_FALSE(s.IsInitialized());
  ASSERT_TRUE(Initialized());
}

TEST_F(BackendServiceTest, WithoutInternetItWaitsForTheWatchdog) {
  engine().application().internetReachability = engine::NetworkReachability::NotReachable;
  BackendService& s = Make();
  s.OnInit();
  // With no connection, OnInit gives up before it sends anything, which the empty request list
  // confirms.
  EXPECT_TRUE(log.Contains("[RefreshSession] Won't refresh session: Internet not reachable..."));
  EXPECT_TRUE(server().Requests().empty());
  engine().application().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // Nobody calls OnInit a second time: once the network is reachable again, running the engine is
  // enough for start-up to go through.
  RunFrames(1);
  ASSERT_TRUE(Initialized());
}

TEST_F(BackendServiceTest, ForcedUpdateIsRaisedBeforeTheInitialisedLine) {
  engine().application().version = "2.1.0";
  BackendService& s = Make(true);
  s.OnInit();
  ASSERT_TRUE(Initialized());
  // 2.1.0 is below the configured 2.2.0, so the event carries both versions. It has to come before
  // the line that announces the initialized service.
  EXPECT_LT(journal.IndexOf("ForcedUpdate 2.1.0 2.2.0"), journal.IndexOf("Initialization of Backend Service"));
  const json asked = RequestsOf("rpc/GetForcedUpdate");
  ASSERT_EQ(asked.size(), 1u);
  // The recorded body is a string holding JSON, so it is parsed first and the comparison does not
  // depend on spacing.
  EXPECT_EQ(json::parse(asked[0].at("body").get<std::string>()), (json{{"version", "2.1.0"}}));
}

TEST_F(BackendServiceTest, ANewEnoughVersionRaisesNothing) {
  // The boundary case: 2.2.0 is not below 2.2.0. The server is still asked once, but no event
  // follows.
  engine().application().version = "2.2.0";
  BackendService& s = Make(true);
  s.OnInit();
  ASSERT_TRUE(Initialized());
  EXPECT_EQ(RequestsOf("rpc/GetForcedUpdate").size(), 1u);
  for (const std::string& e : journal.Entries()) EXPECT_EQ(e.find("ForcedUpdate"), std::string::npos) << e;
}

TEST_F(BackendServiceTest, ModulesAreFoundByTypeAddedOnceAndDestroyedInOrder) {
  BackendService& s = Make();
  try {
    s.GetModule<StartProbe>();
    // Without this line the test would pass silently if the lookup did not throw.
    ADD_FAILURE() << "a module never added was found";
  } catch (const backend_base::BackendException& e) {
    EXPECT_EQ(e.Code(), "50000");
    EXPECT_EQ(e.Msg(), "Module Not Found!");
    // The detail is searched for the type's name and not compared whole, so extra text around the
    // name does no harm.
    EXPECT_NE(e.Detail().value_or("").find("StartProbe"), std::string::npos) << e.Detail().value_or("");
  }
  StartProbe& first = s.AddModule(std::make_unique<StartProbe>(&journal, "probe", &s));
  // The type decides and not the id: "second" is a new id, yet the module is refused and the first
  // one stays registered.
  EXPECT_THROW(s.AddModule(std::make_unique<StartProbe>(&journal, "second", &s)), std::invalid_argument);
  EXPECT_EQ(&s.GetModule<StartProbe>(), &first);
  EXPECT_EQ(s.GetModule<AuthModule>().GetModuleId(), "auth");
  s.AddModule(std::make_unique<OtherProbe>(&journal, "other", &s));
  s.OnInit();
  ASSERT_TRUE(Initialized());
  // Destroyed here so that the order can be read from the journal; it is the order in which the
  // modules were added. TearDown sees the DESTROYED status and does not repeat the call.
  s.OnDestroy();
  EXPECT_EQ(s.GetStatus(), ServiceStatus::DESTROYED);
  std::vector<std::string> destroyed;
  for (const std::string& e : journal.Entries())
    if (e.find("Destroy") != std::string::npos) destroyed.push_back(e);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"probe Destroy", "other Destroy"}));
  // The built-in modules let go of their context too.
  EXPECT_EQ(s.GetModule<TimeModule>().GetSession(), nullptr);
  EXPECT_EQ(s.GetModule<ServerModule>().GetSession(), nullptr);
}

TEST_F(BackendServiceTest, ServerTimeServicePassesStatusChangesOnSynchronously) {
  BackendService& s = Make();
  backend::ServerTimeService time(&s.GetModule<TimeModule>());
  time.OnInit();
  // The service counts as initialized right after its own OnInit, although the backend has not
  // started and no time is synced yet.
  EXPECT_EQ(time.GetStatus(), ServiceStatus::INITIALIZED);
  std::mutex mutex;
  // The thread is kept with each status. The two lists are equal only if the service passes on the
  // same values, in the same order and on the same threads as the module.
  std::vector<std::pair<TimeStatus, std::thread::id>> fromModule, fromService;
  s.GetModule<TimeModule>().OnTimeStatusChanged.Subscribe(Event<TimeStatus>::Handler::From([&](TimeStatus v) {
    std::lock_guard lock(mutex);
    fromModule.push_back({v, std::this_thread::get_id()});
  }));
  time.AddTimeStatusChangedListener(Event<TimeStatus>::Handler::From([&](TimeStatus v) {
    std::lock_guard lock(mutex);
    fromService.push_back({v, std::this_thread::get_id()});
  }));
  // This is 1650000000 seconds and 999 milliseconds. The expected text below shows 05:20:00, so
  // the fraction is not rounded up to the next second.
  SetServerNanos(1650000000999000000);
  clientClock = 1650000000;  // the sessions the server makes in 2022 hold for the client too
  s.OnInit();
  ASSERT_TRUE(WaitFor([&] { return time.IsTimeSynced(); }));
  {
    // The lock ends with this block, before the service is used again, because the handlers take
    // the same mutex and it is not recursive.
    std::lock_guard lock(mutex);
    EXPECT_EQ(fromService, fromModule);
    EXPECT_EQ(fromService.size(), 2u);
  }
  EXPECT_EQ(time.UtcNow().ToIsoString(), "2022-04-15T05:20:00Z");
  time.OnDestroy();
  EXPECT_EQ(time.GetStatus(), ServiceStatus::DESTROYED);
}

// A server that offers only the time and server modules.
class BackendServiceWithoutProbeTest : public BackendServiceTest {
 protected:
  // Hides the base suite's set-up, so this server starts without the probe entries and without a
  // forced-update setting.
  static void SetUpTestSuite() { StartServer({{"modules", Modules()}}); }
  static void TearDownTestSuite() { StopServer(); }
};

TEST_F(BackendServiceWithoutProbeTest, AModuleTheServerLacksStopsTheFirstStartUpUntilALaterRefresh) {
  BackendService& s = Make();
  s.AddModule(std::make_unique<StartProbe>(&journal, "probe", &s));
  s.OnInit();
  ASSERT_TRUE(WaitFor([&] { return RequestsOf("rpc/HealthCheck").size() == 1; }));
  // Waits until the time module has been given its session. The start-up has then got past the
  // health check, and the checks below show that it stopped at the module the server does not
  // list.
  ASSERT_TRUE(WaitFor(
      [&] { return journal.IndexOf("[ServerConnection] Request new server time") < journal.Entries().size(); }));
  EXPECT_EQ(s.GetStatus(), ServiceStatus::INITIALIZING);
  EXPECT_FALSE(s.IsInitialized());
  EXPECT_FALSE(log.Contains("Initialization of Backend Service"));
  for (const std::string& e : journal.Entries()) EXPECT_EQ(e.find("probe Init"), std::string::npos) << e;

  // Two entries share the id "probe" and differ in availability and config, so the Init entry
  // tells which one was used: "false {"k":2}" is the first.
  RestartServer({{"modules", Modules({{{"id", "probe"}, {"is_available", false}, {"config", {{"k", 2}}}},
                                      {{"id", "probe"}, {"is_available", true}, {"config", {{"k", 3}}}}})}});
  // Emptied so that the comparison below covers the second start-up alone.
  journal.entries.clear();
  // The first start-up never finished, so this refresh runs it again, unlike a refresh after a
  // completed one.
  s.GetModule<AuthModule>().RefreshSession().Wait();
  ASSERT_TRUE(Initialized());
  // The modules' and the handlers' news follow the status on the client's thread.
  ASSERT_TRUE(WaitFor([&] { return journal.Entries().size() >= 5; }));
  const std::vector<std::string> seen = journal.Entries();
  // Time and server again first, then probe with the first of its two entries.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "[ServerConnection] Request new server time", "probe Init false {\"k\":2} session INITIALIZING",
                      "Initialization of Backend Service", "probe OnBackendInitialized", "OnInitialized INITIALIZED"}));

  // A handler added after initialization is called during the adding itself, so the counter is 1
  // without waiting. A further refresh does not call it again.
  int late = 0;
  s.AddInitializedHandler(Event<>::Handler::From([&late] { ++late; }));
  EXPECT_EQ(late, 1);
  s.GetModule<AuthModule>().RefreshSession().Wait();
  EXPECT_EQ(late, 1);
  // Gives the suite's shared server its original module list back.
  RestartServer({{"modules", Modules()}});
}

}  // namespace
