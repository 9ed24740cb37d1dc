#include "app/GameServices.h"

#include "app/services/ServiceRoot.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/AppServices.h"
#include "app/config/DataService.h"
#include "app/effects/EffectHandlerService.h"
#include "app/engagement/ForcedUpdateHandlerService.h"
#include "app/engagement/RateHandlerService.h"
#include "app/engagement/SurveyHandlerService.h"
#include "app/notifications/NotificationHandlerService.h"
#include "app/redeem_codes/RedeemCodeHandlerService.h"
#include "app/scenes/SceneService.h"
#include "app/services/IMonoService.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/core/action_queue/ActionQueueService.h"
#include "game/core/vfx/VFXService.h"
#include "game/core/views/ViewServiceWithPool.h"
#include "game/tasks/tutorial/TutorialAnalytics.h"
#include "game/tasks/tutorial/TutorialManager.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "save/SaveService.h"
#include "save/database/DatabaseHandlerService.h"
#include "save/database/DatabaseService.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncHandlerService.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "services/accounts/firebase/FirebaseStorageService.h"
#include "services/ads/AdRevenueEventHandlerService.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/invites/FirebaseInviteAdapter.h"
#include "services/engagement/invites/InviteService.h"
#include "services/engagement/time/TimeService.h"
#include "ui/localization/LocalizationService.h"

namespace {

// Addresses of the cloud project; the local cloud stand-in answers for them.
constexpr const char* kStorageBucket = "isles-local.storage";
constexpr const char* kRealtimeDatabase = "isles-local.database";

struct State {
  ServiceRoot root;
  std::unique_ptr<IInviteAdapter> inviteAdapter;
};

State& state() {
  static State s;
  return s;
}

template <class T, class... Args>
T* Make(Args&&... args) {
  return state().root.Make<T>(std::forward<Args>(args)...);
}

}  // namespace

void GameServices::Initialize() {
  State& s = state();
  if (s.root.locator()) {
    Dbg::LogWarning("The game services are initialised again; the running ones are destroyed first");
    Destroy();
  }
  IMonoService* mono = AppServices::Mono();
  ICorePersistenceService* corePersistence = AppServices::CorePersistenceService();
  IAnalyticsService* analytics = AppServices::Analytics();
  ThreadDispatcherService* threadDispatcher = AppServices::ThreadDispatcher();
  auto* database = dynamic_cast<DatabaseService*>(AppServices::Persistence());

  auto* databaseHandler = Make<DatabaseHandlerService>(AppServices::Persistence(), AppServices::ErrorReporting());
  auto* saveSyncHandler = Make<SaveSyncHandlerService>(AppServices::SocialAuth(), AppServices::SocialSave());
  auto* time = Make<TimeService>(mono);
  auto* localization = Make<LocalizationService>(corePersistence);
  auto* firebaseAuth = Make<FirebaseAuthService>(mono, corePersistence, AppServices::UserService(), time, analytics,
                                                 AppServices::Firebase(), threadDispatcher, /*verbose=*/false);
  auto* firebaseStorage = Make<FirebaseStorageService>(firebaseAuth, threadDispatcher, CompressionType::SevenZip,
                                                       kStorageBucket, /*verbose=*/false);
  MetaContext* meta = &Contexts::sharedInstance().meta();
  ::FirebaseSaveSyncService::AppPayload payload;
  // The player-level component of the meta context does not exist yet; once
  // it does, this is its currentLevel when the context has one.
  payload["player_level"] = [meta] {
    (void)meta;
    return Json(-1);
  };
  auto* firebaseSaveSync = Make<::FirebaseSaveSyncService>(mono, time, corePersistence, database, analytics,
                                                           firebaseAuth, firebaseStorage, threadDispatcher,
                                                           Serializer::Protobuf, std::move(payload), /*verbose=*/false);
  auto* firebaseSaveSyncHandler = Make<FirebaseSaveSyncHandlerService>(firebaseSaveSync);

  ServiceLocator& locator = s.root.CreateLocator();
  locator.RegisterService<DatabaseHandlerService>(databaseHandler);
  locator.RegisterService<ILocalizationService>(localization);
  locator.RegisterService<IViewService>(Make<ViewServiceWithPool>());
  locator.RegisterService<DataService>(Make<DataService>());
  locator.RegisterService<SaveService>(Make<SaveService>(AppServices::Persistence()));
  locator.RegisterService<ISceneService>(Make<SceneService>());
  locator.RegisterService<ActionQueueService>(Make<ActionQueueService>());
  locator.RegisterService<EffectHandlerService>(Make<EffectHandlerService>(AppServices::Audio(), mono));
  locator.RegisterService<NotificationHandlerService>(
      Make<NotificationHandlerService>(AppServices::Notification(), mono, localization));
  locator.RegisterService<AnalyticsHandlerService>(Make<AnalyticsHandlerService>(analytics));
  locator.RegisterService<RateHandlerService>(Make<RateHandlerService>(AppServices::Rate()));
  locator.RegisterService<TutorialService>(Make<TutorialService>(std::make_unique<TutorialPersistency>(),
                                                                 std::make_unique<TutorialAnalytics>(analytics)));
  locator.RegisterService<TutorialManager>(Make<TutorialManager>());
  locator.RegisterService<VFXService>(Make<VFXService>());
  locator.RegisterService<SaveSyncHandlerService>(saveSyncHandler);
  locator.RegisterService<FirebaseAuthService>(firebaseAuth);
  locator.RegisterService<FirebaseStorageService>(firebaseStorage);
  locator.RegisterService<::FirebaseSaveSyncService>(firebaseSaveSync);
  locator.RegisterService<FirebaseSaveSyncHandlerService>(firebaseSaveSyncHandler);
  locator.RegisterService<ForcedUpdateHandlerService>(Make<ForcedUpdateHandlerService>(AppServices::ForcedUpdate()));
  locator.RegisterService<AdRevenueEventHandlerService>(Make<AdRevenueEventHandlerService>(analytics));
  locator.RegisterService<ITimeService>(time);
  locator.RegisterService<AdsHandlerService>(
      Make<AdsHandlerService>(AppServices::Ads(), locator.GetService<TutorialService>()));
  locator.RegisterService<RedeemCodeHandlerService>(Make<RedeemCodeHandlerService>(AppServices::RedeemCode()));
  locator.RegisterService<SurveyHandlerService>(Make<SurveyHandlerService>(corePersistence, AppServices::Survey()));

  ITimeService* registeredTime = locator.GetService<ITimeService>();
  s.inviteAdapter = std::make_unique<FirebaseInviteAdapter>(firebaseAuth, registeredTime, kRealtimeDatabase);
  AppsflyerMono* attributionHost = analytics->GetAdapter<AppsflyerAnalyticsAdapter>()->GetAppsflyerMono();
  locator.RegisterService<IInviteService>(Make<InviteService>(mono, AppServices::UserService(), corePersistence,
                                                              analytics, attributionHost, registeredTime,
                                                              s.inviteAdapter.get()));

  s.root.Start(*mono, OnInitialized, OnDestroyed);
}

void GameServices::Destroy() {
  State& s = state();
  if (!s.root.locator()) return;
  // The bridge is gone when the framework services were destroyed first.
  IMonoService* mono = AppServices::GetLocator() ? AppServices::Mono() : nullptr;
  s.root.Destroy(mono, OnInitialized, OnDestroyed);
  s.inviteAdapter.reset();
}

bool GameServices::IsInitialized() { return state().root.locator() != nullptr; }

ServiceLocator& GameServices::Locator() { return state().root.RequireLocator("The game services"); }

ServiceLocator* GameServices::GetLocator() { return state().root.locator(); }

IViewService* GameServices::View() { return GetService<IViewService>(); }
DataService* GameServices::Data() { return GetService<DataService>(); }
ITimeService* GameServices::Time() { return GetService<ITimeService>(); }
ISceneService* GameServices::Scene() { return GetService<ISceneService>(); }
SaveService* GameServices::Save() { return GetService<SaveService>(); }
ActionQueueService* GameServices::ActionQueue() { return GetService<ActionQueueService>(); }
EffectHandlerService* GameServices::EffectHandler() { return GetService<EffectHandlerService>(); }
RateHandlerService* GameServices::RateHandler() { return GetService<RateHandlerService>(); }
TutorialService* GameServices::Tutorial() { return GetService<TutorialService>(); }
AnalyticsHandlerService* GameServices::AnalyticsHandler() { return GetService<AnalyticsHandlerService>(); }
VFXService* GameServices::VFX() { return GetService<VFXService>(); }
SaveSyncHandlerService* GameServices::SaveSyncHandler() { return GetService<SaveSyncHandlerService>(); }
FirebaseAuthService* GameServices::FirebaseAuth() { return GetService<FirebaseAuthService>(); }
FirebaseStorageService* GameServices::FirebaseStorage() { return GetService<FirebaseStorageService>(); }
FirebaseSaveSyncService* GameServices::FirebaseSaveSyncService() { return GetService<::FirebaseSaveSyncService>(); }
FirebaseSaveSyncHandlerService* GameServices::FirebaseSaveSyncHandler() {
  return GetService<FirebaseSaveSyncHandlerService>();
}
ILocalizationService* GameServices::Localization() { return GetService<ILocalizationService>(); }
AdsHandlerService* GameServices::AdsHandler() { return GetService<AdsHandlerService>(); }
SurveyHandlerService* GameServices::SurveyHandler() { return GetService<SurveyHandlerService>(); }
IInviteService* GameServices::Invite() { return GetService<IInviteService>(); }
NotificationHandlerService* GameServices::NotificationHandler() { return GetService<NotificationHandlerService>(); }
