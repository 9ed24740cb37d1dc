/*
 * Checks the life cycle of the GameServices root on a headless engine: the order its services are
 * registered and destroyed in, when it counts as initialized, what its getters do after Destroy,
 * and whether it can be built a second time. The fixture starts AppServices first and leaves
 * GameServices::Initialize to each test, so that listeners can be attached and the state before it
 * observed. Two further tests follow what the root connects while it lives: the tutorial's flow
 * events to the UI, and the player level to the cloud save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTestFixture.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "tests/game/tasks/tutorial/TutorialTestFlows.h"
#include "ui/system/TutorialFlows.h"

namespace {

using testing_support::ServicesTest;

// Concrete class names in the exact order of registration. The list is compared whole, forwards
// for creation and backwards for destruction, so adding, removing or moving a service means
// changing it here as well.
const std::vector<std::string> kGameServicesRegistrationOrder = {
    "DatabaseHandlerService",
    "LocalizationService",
    "ViewServiceWithPool",
    "DataService",
    "SaveService",
    "SceneService",
    "ActionQueueService",
    "EffectHandlerService",
    "NotificationHandlerService",
    "AnalyticsHandlerService",
    "RateHandlerService",
    "TutorialService",
    "TutorialManager",
    "VFXService",
    "SaveSyncHandlerService",
    "FirebaseAuthService",
    "FirebaseStorageService",
    "FirebaseSaveSyncService",
    "FirebaseSaveSyncHandlerService",
    "ForcedUpdateHandlerService",
    "AdRevenueEventHandlerService",
    "TimeService",
    "AdsHandlerService",
    "StoreHandlerService",
    "RedeemCodeHandlerService",
    "SurveyHandlerService",
    "InviteService",
};

class GameServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The shipped settings hold start-up only for the frame the advert SDK
    // takes to start.
    AppServices::Initialize();
    RunFrames(2);
  }
};

TEST_F(GameServicesTest, RegistersInTableOrderAndDestroysInReverse) {
  int destroyed = 0;
  GameServices::OnDestroyed += engine::Action::From([&] { ++destroyed; });
  GameServices::Initialize();
  ASSERT_NE(GameServices::GetLocator(), nullptr);
  // Has to come before DestroyOrder, which inserts its own spy services into the same live list.
  EXPECT_EQ(Names(GameServices::GetLocator()->GetServices()), kGameServicesRegistrationOrder);

  // The root is destroyed inside this call, while the spies note each service as its status turns
  // to DESTROYED.
  const std::vector<std::string> order = DestroyOrder(*GameServices::GetLocator(), [] { GameServices::Destroy(); });
  EXPECT_EQ(order,
            std::vector<std::string>(kGameServicesRegistrationOrder.rbegin(), kGameServicesRegistrationOrder.rend()));
  EXPECT_EQ(order.front(), "InviteService");
  EXPECT_EQ(order.back(), "DatabaseHandlerService");
  EXPECT_EQ(destroyed, 1);
}

// Initialize finishes within the call: the frame counter has not moved, yet the root is ready and
// its event has been raised once. A root that was never built also reports itself as destroyed.
TEST_F(GameServicesTest, IsInitializedFromTheFrameInitializeRunsUntilDestroy) {
  int initialized = 0;
  GameServices::OnInitialized += engine::Action::From([&] { ++initialized; });
  EXPECT_FALSE(GameServices::IsInitialized());
  EXPECT_TRUE(GameServices::IsDestroyed());
  const int64_t frame = engine().time().frameCount;

  GameServices::Initialize();
  EXPECT_EQ(engine().time().frameCount, frame);
  EXPECT_TRUE(GameServices::IsInitialized());
  EXPECT_FALSE(GameServices::IsDestroyed());
  EXPECT_EQ(initialized, 1);

  GameServices::Destroy();
  EXPECT_FALSE(GameServices::IsInitialized());
  EXPECT_TRUE(GameServices::IsDestroyed());
}

TEST_F(GameServicesTest, EveryGetterFailsAfterDestroy) {
  GameServices::Initialize();
  // Wrapped in functions so that the same list can run before and after Destroy. The first pass
  // shows that each getter works, so the exceptions in the second can only come from the teardown;
  // callers get std::out_of_range then, not a null pointer.
  const std::vector<std::function<void()>> getters = {
      [] { GameServices::View(); },
      [] { GameServices::Data(); },
      [] { GameServices::Time(); },
      [] { GameServices::Scene(); },
      [] { GameServices::Save(); },
      [] { GameServices::ActionQueue(); },
      [] { GameServices::EffectHandler(); },
      [] { GameServices::RateHandler(); },
      [] { GameServices::Tutorial(); },
      [] { GameServices::AnalyticsHandler(); },
      [] { GameServices::VFX(); },
      [] { GameServices::SaveSyncHandler(); },
      [] { GameServices::FirebaseAuth(); },
      [] { GameServices::FirebaseStorage(); },
      [] { GameServices::FirebaseSaveSyncService(); },
      [] { GameServices::FirebaseSaveSyncHandler(); },
      [] { GameServices::Localization(); },
      [] { GameServices::AdsHandler(); },
      [] { GameServices::SurveyHandler(); },
      [] { GameServices::Invite(); },
      [] { GameServices::NotificationHandler(); },
  };
  for (size_t i = 0; i < getters.size(); ++i) EXPECT_NO_THROW(getters[i]()) << "getter " << i;

  GameServices::Destroy();
  for (size_t i = 0; i < getters.size(); ++i) EXPECT_THROW(getters[i](), std::out_of_range) << "getter " << i;
}

TEST_F(GameServicesTest, TheTutorialsFlowsReachTheUIWhileItsServiceLives) {
  EXPECT_EQ(TutorialFlows::Installed(), nullptr);
  GameServices::Initialize();
  TutorialService* tutorial = GameServices::Tutorial();
  ASSERT_EQ(TutorialFlows::Installed(), static_cast<ITutorialFlows*>(tutorial));
  std::vector<std::string> flows;
  // One handler listens to both events and does not record which one called it, so a complete run
  // of a flow shows up as its id twice.
  auto note = [&](TutorialService* sender, const FlowEventArgs& args) {
    EXPECT_EQ(sender, tutorial);
    flows.push_back(args.flowId);
  };
  const ITutorialFlows::FlowEvent::Handler handler = ITutorialFlows::FlowEvent::Handler::From(note);
  TutorialFlows::Installed()->FlowStartedEvent() += handler;
  TutorialFlows::Installed()->FlowEndedEvent() += handler;
  // The order matters: the flows must be known before a checkpoint can name one, loading the
  // checkpoint starts "harvest", and clearing the current flow ends it.
  tutorial->InitializeFlows(TestFlows(OneStepFlow("harvest")));
  tutorial->SetCheckpoint("harvest", "harvest_1");
  tutorial->LoadCheckpoint();
  tutorial->ClearCurrentFlow();
  EXPECT_EQ(flows, (std::vector<std::string>{"harvest", "harvest"}));
  GameServices::Destroy();
  // Destroying the root also withdraws the flows, so the UI is not left with a pointer to a dead
  // service.
  EXPECT_EQ(TutorialFlows::Installed(), nullptr);
}

// As a game reload does: both roots torn down and built again.
TEST_F(GameServicesTest, InitializesAgainAfterBothRootsAreDestroyed) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // SetUp has already started the app root for the first pass; only the second has to do it
    // again, including the two frames of waiting.
    if (run > 0) {
      AppServices::Initialize();
      RunFrames(2);
    }
    GameServices::Initialize();
    EXPECT_EQ(GameServices::GetLocator()->GetServices().size(), kGameServicesRegistrationOrder.size());
    for (IService* s : GameServices::GetLocator()->GetServices()) EXPECT_EQ(s->GetStatus(), ServiceStatus::INITIALIZED);
    // The game root goes first, as in the fixture's Reset. The extra frame afterwards gives a
    // routine that outlived its services the chance to fail, which the log check after the loop
    // would catch.
    GameServices::Destroy();
    AppServices::Destroy();
    RunFrames(1);
  }
  EXPECT_FALSE(log.Contains("Routine stopped with an error"));
}

TEST_F(GameServicesTest, CloudSavePlayerLevelIsMinusOneUntilThePlayerHasALevel) {
  Contexts::sharedInstance().Reset();
  GameServices::Initialize();
  // A reference into the service's own list, as is `playerLevel` below, so the root must stay
  // alive until the last call.
  const auto& payload = GameServices::FirebaseSaveSyncService()->GetAppPayloadFunctions();
  ASSERT_EQ(payload.size(), 1u);
  ASSERT_EQ(payload.front().first, "player_level");
  const auto& playerLevel = payload.front().second;
  EXPECT_EQ(playerLevel(), Json(-1));
  // Read at each call, from the meta context captured at initialisation.
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Adding, replacing and removing the component gives 7, 8 and -1 in turn, so the function
  // neither caches a level nor fails without one.
  meta.SetPlayerLevel(7);
  EXPECT_EQ(playerLevel(), Json(7));
  meta.ReplacePlayerLevel(8);
  EXPECT_EQ(playerLevel(), Json(8));
  meta.RemovePlayerLevel();
  EXPECT_EQ(playerLevel(), Json(-1));
  Contexts::sharedInstance().Reset();
}

}  // namespace
