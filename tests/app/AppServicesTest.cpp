/*
 * Drives AppServices through whole runs, from Initialize through simulated frames to Destroy, and
 * checks the service order, the consent hold and what survives into the next run. Resources,
 * stored preferences and handlers are set up before Initialize, since they decide how start-up
 * goes. Start-up passes from service to service, so an unanswered consent question keeps
 * AdsService from starting and OnInitialized from being raised.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServicesTestFixture.h"
#include "framework/services/IMonoService.h"
#include "framework/services/IUserService.h"
#include "save/persistence/CorePersistenceService.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/engagement/privacy/IGdprService.h"

namespace {

using testing_support::ServicesTest;

// The tests depend on positions here: the first five services come before GdprService and are
// ready even while consent is awaited. A service added or moved in the registration has to be
// changed here too.
const std::vector<std::string> kRegistrationOrder = {
    "MonoService",         "FirebaseService",   "DatabaseService",   "CorePersistenceService",
    "UserService",         "GdprService",       "AdsService",        "StoreService",
    "AttService",          "AnalyticsService",  "AudioService",      "NotificationService",
    "CrashlyticsService",  "RateService",       "CrmService",        "RemoteConfigService",
    "ForcedUpdateService", "SocialAuthService", "SocialSaveService", "ThreadDispatcherService",
    "SurveyService",       "RedeemCodeService",
};

// With these settings start-up waits for SetConsent unless an earlier consent is stored.
constexpr const char* kCustomPopup = R"({"initType": "CUSTOM_POPUP"})";

class AppServicesTest : public ServicesTest {
 protected:
  int initialized = 0;
  // Kept as a member, so the same action can be both added and removed.
  engine::Action countInitialized = engine::Action::From([this] { ++initialized; });
};

TEST_F(AppServicesTest, RegistersInTableOrderAndDestroysInReverse) {
  int destroyed = 0;
  AppServices::OnDestroyed += engine::Action::From([&] { ++destroyed; });
  AppServices::Initialize();
  ASSERT_NE(AppServices::GetLocator(), nullptr);
  // Compared as a whole, so a missing, extra or swapped service fails.
  EXPECT_EQ(Names(AppServices::GetLocator()->GetServices()), kRegistrationOrder);
  IMonoService* mono = AppServices::Mono();
  EXPECT_TRUE(mono->IsMonoControllerAlive());

  const std::vector<std::string> order = DestroyOrder(*AppServices::GetLocator(), [] { AppServices::Destroy(); });
  // Built from the same list read backwards, so a service goes before the ones registered ahead of
  // it.
  EXPECT_EQ(order, std::vector<std::string>(kRegistrationOrder.rbegin(), kRegistrationOrder.rend()));
  EXPECT_EQ(order.front(), "RedeemCodeService");
  EXPECT_EQ(order.back(), "MonoService");
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(AppServices::IsDestroyed());
  EXPECT_EQ(AppServices::GetLocator(), nullptr);
}

// Whether the consent service holds start-up: its settings asset, and the
// consent an earlier run stored.
struct ConsentCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::optional<std::string> gdprSettings;  // none: the shipped assets
  // Replaces the resources with an empty set, so the settings asset is not found.
  bool missingSettings;
  bool consentedBefore;
  // The expected outcome: whether start-up is still waiting after three frames.
  bool held;
};

class ConsentHoldTest : public AppServicesTest, public testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentHoldTest, ConsentServiceHoldsStartupOnlyUntilConsentIsKnown) {
  const ConsentCase& c = GetParam();
  if (c.gdprSettings) UseResources({{"VelkGdprSettings", *c.gdprSettings}});
  if (c.missingSettings) UseResources({});
  // Written straight to the preferences before Initialize, as if an earlier run had saved it. The
  // stored record also makes the user service report an old install.
  if (c.consentedBefore) engine().prefs().SetString(CorePersistenceService::kRecordKey, R"({"is_accepted": true})");
  AppServices::OnInitialized += countInitialized;

  AppServices::Initialize();
  RunFrames(3);

  const std::vector<IService*> services = AppServices::GetLocator()->GetServices();
  ASSERT_EQ(services.size(), kRegistrationOrder.size());
  // Stops short of index 5, GdprService, the first one that can be held.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(services[i]->GetStatus(), ServiceStatus::INITIALIZED) << kRegistrationOrder[i];
  EXPECT_EQ(AppServices::Gdpr()->GetStatus(), c.held ? ServiceStatus::INITIALIZING : ServiceStatus::INITIALIZED);
  EXPECT_EQ(AppServices::Ads()->GetStatus(), c.held ? ServiceStatus::INITIALIZING : ServiceStatus::INITIALIZED);
  // The log shows that a held AdsService was not even begun, which its status alone could not
  // tell.
  EXPECT_EQ(log.Contains("Initializing => [AdsService]"), !c.held);
  EXPECT_EQ(initialized, c.held ? 0 : 1);
  EXPECT_EQ(AppServices::UserService()->IsNewInstall(), !c.consentedBefore);
  // The rest answers the consent question, which only the held cases still have open.
  if (!c.held) return;

  AppServices::Gdpr()->SetConsent(true);
  RunFrames(1);
  EXPECT_EQ(initialized, 1);
  for (IService* s : AppServices::GetLocator()->GetServices()) EXPECT_EQ(s->GetStatus(), ServiceStatus::INITIALIZED);
  // The same key that the consented case plants, so this checks the record a later run would read.
  EXPECT_TRUE(AppServices::CorePersistenceService()->Get("is_accepted", false));
}

// The two unheld cases pass for different reasons: the shipped settings do not wait, while the
// popup settings find a stored consent. A missing asset holds start-up just as an unanswered popup
// does.
INSTANTIATE_TEST_SUITE_P(Cases, ConsentHoldTest,
                         testing::Values(ConsentCase{"ShippedSettings", std::nullopt, false, false, false},
                                         ConsentCase{"OwnPopupConsentedBefore", kCustomPopup, false, true, false},
                                         ConsentCase{"OwnPopupNeverAnswered", kCustomPopup, false, false, true},
                                         ConsentCase{"NoSettingsAsset", std::nullopt, true, false, true}),
                         [](const testing::TestParamInfo<ConsentCase>& p) { return std::string(p.param.name); });

// Start-up is still held when the second handler is added, so being late means after Initialize,
// not after the event.
TEST_F(AppServicesTest, HandlerSubscribedAfterInitializeIsNeverCalled) {
  UseResources({{"VelkGdprSettings", kCustomPopup}});
  int late = 0;
  AppServices::OnInitialized += countInitialized;
  AppServices::Initialize();
  AppServices::OnInitialized += engine::Action::From([&] { ++late; });

  // A refusal is an answer too and lets start-up finish.
  AppServices::Gdpr()->SetConsent(false);
  RunFrames(2);

  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(late, 0);
}

TEST_F(AppServicesTest, DestroyWhileConsentIsUnansweredStopsTheChainForGood) {
  UseResources({{"VelkGdprSettings", kCustomPopup}});
  AppServices::OnInitialized += countInitialized;
  AppServices::Initialize();
  RunFrames(1);
  AppServices::Destroy();
  // Frames run after Destroy would show a chain that was still moving.
  RunFrames(3);

  EXPECT_EQ(initialized, 0);
  EXPECT_FALSE(log.Contains("Initializing => [AdsService]"));
}

TEST_F(AppServicesTest, InitializesAgainAfterDestroyAndGettersFailInBetween) {
  for (int run = 0; run < 2; ++run) {
    // Names the run in a failure message, since both runs share the same checks.
    SCOPED_TRACE(run);
    initialized = 0;
    AppServices::OnInitialized += countInitialized;
    AppServices::Initialize();
    EXPECT_FALSE(AppServices::IsDestroyed());
    // Every service is ready inside Initialize but the ads service, which
    // without stored consent waits for its SDK's start, on the next frame.
    EXPECT_EQ(initialized, 0);
    RunFrames(2);
    EXPECT_EQ(initialized, 1);
    EXPECT_NE(AppServices::Mono(), nullptr);

    AppServices::Destroy();
    // Taken off after each run; left on, it would be subscribed twice in the second run and could
    // count 2 instead of 1.
    AppServices::OnInitialized -= countInitialized;
    EXPECT_TRUE(AppServices::IsDestroyed());
    EXPECT_THROW(AppServices::Mono(), std::out_of_range);
    EXPECT_THROW(AppServices::Analytics(), std::out_of_range);
    RunFrames(1);
  }
}

TEST_F(AppServicesTest, ConsentAndUserIdentityPersistAcrossRunsThroughCorePersistence) {
  UseResources({{"VelkGdprSettings", kCustomPopup}});
  AppServices::Initialize();
  const std::string firstId = AppServices::UserService()->GetUserId();
  EXPECT_EQ(firstId.size(), 36u);
  AppServices::Gdpr()->SetConsent(true);
  // Saved before Destroy, so the second run has the consent and the user id to read.
  AppServices::CorePersistenceService()->Save(true);
  AppServices::Destroy();

  AppServices::Initialize();
  // Checked without running a frame: with stored consent the service is ready inside Initialize.
  EXPECT_EQ(AppServices::Gdpr()->GetStatus(), ServiceStatus::INITIALIZED);
  EXPECT_FALSE(AppServices::UserService()->IsNewInstall());
  EXPECT_EQ(AppServices::UserService()->GetUserId(), firstId);
}

}  // namespace
