/*
 * Stands up the world a panel test runs in: two loopback servers, a core store, an analytics chain
 * and a user with a fixed id, all built in SetUp in the order they depend on one another. The
 * parts hand each other raw pointers while the fixture owns them, so the order of building, of
 * teardown and of the member declarations all matter. Events go from a service through
 * AnalyticsService and its adapter to the event client, then over the wire to the collector, where
 * Sent reads them back. A test seeds the panel, starts the service under test, and turns frames
 * with FramesUntil until an answer has been taken in.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/services/IUserService.h"
#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/local_services/StandIn.h"
#include "platform/panel/server/PanelServer.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/analytics/ByteBrewAdapter.h"
#include "services/ads/att/AttService.h"
#include "services/engagement/ab_tests/CrmService.h"
#include "services/engagement/panel/HttpClient.h"
#include "services/engagement/panel/JsonSerializationOption.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace panel_testing {

// The install as the user service tells of it: a new one, with its id.
class InstallUser final : public AbstractService, public IUserService {
 public:
  // The status is set directly because this user has nothing to load; its answers are the
  // constants below unless a test calls SetUserId.
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  bool IsNewInstall() override { return true; }
  std::string GetUserId() override { return userId; }
  void SetUserId(const std::string& id) override { userId = id; }
  DateTime GetInstallTime() override { return DateTime(); }
  std::string userId = "0b7a2c1e-5d4f-4e3a-9c8b-7a6f5e4d3c2b";
};

// A key of the panel's form; the host makes its own for every run.
inline const std::string kKey = "Test_key*0123456789";

// The panel stand-in on loopback with its clock at the engine's, the
// framework's analytics sending to the event collector, and a core store
// over the data folder: the A/B-test service and the panel client driven
// over the wire.
class PanelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The flag is static and outlives the test, so its old value is kept for TearDown. It is
    // raised before the services are built so that what they log from the start can be checked.
    loggable_ = Dbg::isLoggable;
    Dbg::isLoggable = true;
    panel->SetClock(engine().wallClock().Now());
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    database = std::make_unique<DatabaseService>();
    persistence = std::make_unique<CorePersistenceService>(database.get());
    eventSdk = std::make_unique<analytics_sdk::EventSdkClient>(
        analytics_sdk::EventSdkSettings{collector.url(), collector.key(), dataDir() / "sdk", {}});
    // Adapters are collected first and then moved into the analytics service, which owns them
    // afterwards. The adapter itself holds plain pointers to mono and eventSdk.
    AnalyticsAdapterMap adapters;
    adapters.Add(std::make_unique<ByteBrewAdapter>(mono.get(),
                                                   AnalyticsEventType::Basic | AnalyticsEventType::Standard |
                                                       AnalyticsEventType::Critical | AnalyticsEventType::Framework |
                                                       AnalyticsEventType::Ad,
                                                   eventSdk.get()));
    analytics = std::make_unique<AnalyticsService>(persistence.get(), &att, mono.get(), std::move(adapters));
    analytics->OnInit();
    user = std::make_unique<InstallUser>();
    user->OnInit();
    RunFrames(1);
  }
  // Users go before what they use: crm points at persistence, user, analytics and mono, and the
  // adapter inside analytics points at eventSdk. The store, database and mono stay until the
  // fixture itself is destroyed.
  void TearDown() override {
    crm.reset();
    client.reset();
    user.reset();
    analytics.reset();
    eventSdk.reset();
    Dbg::isLoggable = loggable_;
    EngineTest::TearDown();
  }

  // The default key is the one the panel member is built with, so passing another makes a client
  // whose key the panel was not given.
  PanelSettings Settings(std::string key = kKey) const { return PanelSettings{panel.url(), std::move(key)}; }
  // A/B-test service as the framework builds it, initialised.
  CrmService& StartCrm(PanelSettings settings) {
    // On a second call the new service is constructed before the assignment destroys the old one,
    // and references returned earlier then dangle.
    crm = std::make_unique<CrmService>(persistence.get(), user.get(), analytics.get(), mono.get(), std::move(settings));
    crm->OnInit();
    return *crm;
  }
  CrmService& StartCrm() { return StartCrm(Settings()); }
  backend_http::HttpClient& Client() {
    // Made on first use and kept, so repeated calls in a test share one client.
    if (!client)
      client = std::make_unique<backend_http::HttpClient>(std::make_unique<backend_http::JsonSerializationOption>(),
                                                          mono.get());
    return *client;
  }

  // Runs frames until the condition holds; false when it never did.
  bool FramesUntil(const std::function<bool()>& done, double seconds = 60) {
    // Measured on the steady clock, so neither the engine's clock nor a change of system time can
    // shorten or stretch the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      // Checked before a frame is run, so a condition that already holds costs no frame.
      if (done()) return true;
      RunFrames(1);
      // Gives the server and worker threads real time to make progress; frames alone could spin
      // past them.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A last look, since the condition may have come true in the final frame before the deadline.
    return done();
  }

  // The collector's events of that name, once every event was sent.
  std::vector<local_services::LoggedEvent> Sent(const std::string& name) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in this
    // function. After a time-out the events that did arrive are still returned.
    EXPECT_TRUE(eventSdk->WaitUntilSent(10));
    std::vector<local_services::LoggedEvent> found;
    for (const auto& event : collector.Events())
      if (event.name == name) found.push_back(event);
    return found;
  }

  // Seeds the panel with started tests: {key, test percent, variants as
  // {key, percentage, data}, test data, expression}.
  struct SeedVariant {
    // Left implicit so that nested braces such as {"a", 50} build a variant. The data defaults to
    // an empty object, which is written as {}, while a default json would be written as null.
    SeedVariant(std::string k, int p = 100, nlohmann::json d = nlohmann::json::object())
        : key(std::move(k)), percentage(p), data(std::move(d)) {}
    std::string key;
    int percentage;
    nlohmann::json data;
  };
  struct SeedTest {
    SeedTest(std::string k, int p, std::vector<SeedVariant> v, nlohmann::json d = nlohmann::json::object(),
             std::string e = {})
        : key(std::move(k)), percent(p), variants(std::move(v)), data(std::move(d)), expression(std::move(e)) {}
    std::string key;
    int percent;
    std::vector<SeedVariant> variants;
    nlohmann::json data;
    std::string expression;
  };
  void Seed(const std::vector<SeedTest>& tests) {
    // Begun as an array so that an empty list is sent as [] and not as null; the variants below
    // need the same.
    nlohmann::json seed = nlohmann::json::array();
    for (const SeedTest& t : tests) {
      nlohmann::json variants = nlohmann::json::array();
      for (const SeedVariant& v : t.variants)
        variants.push_back({{"id", "v-" + v.key}, {"key", v.key}, {"percentage", v.percentage}, {"data", v.data}});
      // Ids are derived from keys: test "x" gets "t-x" and variant "a" gets "v-a". Two tests that
      // both have a variant "a" therefore share that variant id.
      seed.push_back({{"id", "t-" + t.key},
                      {"app_id", "org.isles.game"},
                      {"name", t.key},
                      {"key", t.key},
                      {"test_percent", t.percent},
                      {"status", 1},
                      {"expression", t.expression},
                      {"variants", variants},
                      {"data", t.data}});
    }
    panel->SetSeed(seed.dump());
  }

  // Members are destroyed in reverse order, so the servers, declared first, outlast the clients
  // that talk to them. A new member belongs after whatever it points at.
  LocalServer<panel_server::PanelServer> panel{kKey};
  LocalServer<local_services::AnalyticsCollector> collector;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  std::unique_ptr<analytics_sdk::EventSdkClient> eventSdk;
  AttService att{nullptr, false};
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<InstallUser> user;
  std::unique_ptr<CrmService> crm;
  std::unique_ptr<backend_http::HttpClient> client;

 private:
  bool loggable_ = false;
};

}  // namespace panel_testing
