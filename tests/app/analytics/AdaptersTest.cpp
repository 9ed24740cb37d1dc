/*
 * Starts analytics adapters one at a time inside a real AnalyticsService and checks what they
 * report through callbacks, the log and the engine's objects; one test does the same for the
 * tracking authorization service. Start gives the adapter to the service and hands back a raw
 * pointer for the test to use. Adapters may finish initializing some frames after Start returns,
 * so tests run frames before checking callbacks. Logging is switched on for the fixture because
 * several checks count log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/GameObject.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/EngineAnalyticsAdapter.h"
#include "services/ads/analytics/FacebookSDKAdapter.h"
#include "services/ads/att/AttService.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

class AdaptersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::EngineAnalytics::Shared().Reset();
    Dbg::isLoggable = true;
    mono = std::make_unique<MonoService>();
    database = std::make_unique<DatabaseService>();
    persistence = std::make_unique<CorePersistenceService>(database.get());
  }
  void TearDown() override {
    // The service goes first, while the mono and persistence services it points to are alive;
    // those are members and last until the fixture is destroyed.
    analytics.reset();
    engine::EngineAnalytics::Shared().Reset();
    // A static flag, put back so that it does not leak into tests of other fixtures.
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }

  // The game's analytics service with only the adapter under test.
  template <class T>
  T* Start(std::unique_ptr<T> adapter) {
    // Taken before the move empties `adapter`. The pointer is good only as long as the service
    // that ends up owning the adapter.
    T* raw = adapter.get();
    AnalyticsAdapterMap adapters;
    adapters.Add(std::move(adapter));
    // The new service is fully built before the assignment destroys an earlier one, which ends the
    // life of the adapter returned by a previous Start.
    analytics = std::make_unique<AnalyticsService>(persistence.get(), nullptr, mono.get(), std::move(adapters));
    analytics->OnInit();
    return raw;
  }

  std::unique_ptr<MonoService> mono;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  std::unique_ptr<AnalyticsService> analytics;
};

TEST_F(AdaptersTest, TheSocialSdkIsReadyOnALaterTurnAndALateSubscriberHearsAtOnce) {
  auto* social = Start(std::make_unique<FacebookSDKAdapter>(mono.get(), AnalyticsEventType::None));
  int early = 0, late = 0;
  social->AddOnFacebookInitialized(FacebookSDKAdapter::Handler::From([&] { ++early; }));
  EXPECT_FALSE(social->IsFacebookInitialized()) << "not within the init call";
  RunFrames(2);
  EXPECT_TRUE(social->IsFacebookInitialized());
  EXPECT_EQ(early, 1);
  EXPECT_EQ(social->Sdk().activations(), 1);
  EXPECT_TRUE(social->Sdk().advertiserTracking());
  social->AddOnFacebookInitialized(FacebookSDKAdapter::Handler::From([&] { ++late; }));
  RunFrames(2);
  EXPECT_EQ(late, 1);
  // Still 1: the late subscription runs only its own handler and does not raise the event again
  // for earlier ones.
  EXPECT_EQ(early, 1);

  social->Initialize(analytics.get());  // a second start only reports the activation
  EXPECT_EQ(social->Sdk().activations(), 2);
}

TEST_F(AdaptersTest, TheEngineServicesAnnounceThemselvesUnlessConsentRefusesThem) {
  // `raised` is how often the handler must have run after two frames, and `line` is log text that
  // must appear exactly once. In the refused row, for example, the handler never runs and the
  // consent error is logged instead.
  struct Case {
    const char* name;
    std::optional<std::string> consentRefusal;
    std::optional<std::string> failure;
    int raised;
    const char* line;
  };
  for (const Case& c : {Case{"ready", {}, {}, 1, "The engine's analytics services are initialized"},
                        Case{"consent refused", "no consent given", {}, 0, "Consent error: no consent given"},
                        Case{"other failure", {}, "disk full", 0, "failed to start: disk full"}}) {
    SCOPED_TRACE(c.name);
    // The engine's analytics object is shared by all rows, so each row resets it and then arranges
    // its own outcome before the adapter starts.
    engine::EngineAnalytics::Shared().Reset();
    engine::EngineAnalytics::Shared().SetConsentRefusal(c.consentRefusal);
    engine::EngineAnalytics::Shared().SetStartFailure(c.failure);
    auto adapter = std::make_unique<EngineAnalyticsAdapter>(AnalyticsEventType::None);
    int raised = 0;
    // Subscribed before Start, which takes the adapter away and leaves this pointer null.
    adapter->AddOnInitialized(EngineAnalyticsAdapter::Handler::From([&] { ++raised; }));
    log.Clear();
    Start(std::move(adapter));
    EXPECT_EQ(raised, 0) << "asynchronous";
    RunFrames(2);
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(log.Count(c.line), 1u);
  }
}

TEST_F(AdaptersTest, TrackingIsAuthorizedOnceTheRoutinesFirstStepRan) {
  AttService att(mono.get(), true);
  att.OnInit();
  // No frames run between OnInit and these checks, so the routine's first step has to happen
  // inside OnInit.
  EXPECT_EQ(att.GetStatus(), ServiceStatus::INITIALIZED);
  EXPECT_EQ(att.GetAuthorizationTrackingStatus(), AttStatus::AUTHORIZED);
}

TEST_F(AdaptersTest, TheAttributionHostIsOnePersistentObjectAndItsPointerStaysValid) {
  auto* attribution = Start(std::make_unique<AppsflyerAnalyticsAdapter>(
      mono.get(), persistence.get(), AnalyticsEventType::Standard, /*logAdRevenue=*/false));
  AppsflyerMono* host = attribution->GetAppsflyerMono();
  engine::GameObject* object = engine().Find("Appsflyer");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<AppsflyerMono>(), host);
  EXPECT_TRUE(host->IsInitialized());
  // This line marks a real start of the host. It is expected here and, after the log is cleared,
  // must be absent when the second service starts.
  EXPECT_TRUE(log.Contains("Appsflyer id is missing"));
  EXPECT_EQ(analytics->GetAppPayload().front().first, "appsflyer_id");

  engine().scenes().Register("Next", [](engine::Scene&) {});
  ASSERT_NE(engine().scenes().Load("Next"), nullptr);
  RunFrames(1);
  EXPECT_EQ(engine().Find("Appsflyer"), object) << "kept across scene changes";
  EXPECT_EQ(attribution->GetAppsflyerMono(), host);

  // A second service over the same engine takes the host as it is.
  log.Clear();
  // Replacing the service also ends the first adapter, so `attribution` must not be used from here
  // on. `host` belongs to the engine object and remains valid.
  auto* again = Start(
      std::make_unique<AppsflyerAnalyticsAdapter>(mono.get(), persistence.get(), AnalyticsEventType::Standard, false));
  EXPECT_EQ(again->GetAppsflyerMono(), host);
  EXPECT_FALSE(log.Contains("Appsflyer id is missing")) << "not started twice";

  RunFrames(60);
  // Sixty frames add up to 1.0, so one frame counts as about 1/60.
  EXPECT_NEAR(again->GetTimer(), 1.0f, 1e-3);
  // This adapter was built with ad revenue logging off, so the call leaves the log line checked
  // next.
  again->LogAdRevenue("network", "mediation", 0.01, "USD", {});
  EXPECT_EQ(log.Count("AppsFlyerAdRevenue logging is not enabled."), 1u);
}

}  // namespace
