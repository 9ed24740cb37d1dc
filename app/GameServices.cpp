/*
 * Builds the game's services on top of the app services and registers them in the game's locator.
 * Initialize first creates the services that others need as constructor arguments, then opens the
 * locator, registers those together with the remaining ones, and finally starts the root. The
 * order of the lines follows the dependencies: a service is made only after the ones it takes, and
 * a lookup in the locator comes after the matching registration. Where two objects cannot both
 * come first, the link is set afterwards through a field or an event.
 */
#include "framework/services/GameServices.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/LocalServices.h"
#include "app/config/DataService.h"
#include "app/engagement/ForcedUpdateHandlerService.h"
#include "app/engagement/RateHandlerService.h"
#include "app/engagement/SurveyHandlerService.h"
#include "app/notifications/NotificationHandlerService.h"
#include "app/redeem_codes/RedeemCodeHandlerService.h"
#include "app/reload/FirebaseReloadHelper.h"
#include "app/scenes/SceneService.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/vfx/VFXService.h"
#include "core/views/ViewServiceWithPool.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/services/ServiceRoot.h"
#include "framework/utils/Dbg.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "game/shop/store/StoreHandlerService.h"
#include "game/tasks/tutorial/TutorialAnalytics.h"
#include "game/tasks/tutorial/TutorialManager.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "platform/cloud/Analytics.h"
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
#include "services/ads/ads_service/IAdsService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/mediation/MaxMediationAdapter.h"
#include "services/effects/EffectHandlerService.h"
#include "services/engagement/invites/FirebaseInviteAdapter.h"
#include "services/engagement/invites/InviteService.h"
#include "services/engagement/time/TimeService.h"
#include "services/store/IStoreService.h"
#include "ui/localization/LocalizationService.h"

namespace {

// Addresses of the cloud project; the local cloud stand-in answers for them.
constexpr const char* kStorageBucket = "isles-local.storage";
constexpr const char* kRealtimeDatabase = "isles-local.database";

}  // namespace

// The game services are built and registered here; their accessors live
// with the locator.

void GameServices::Initialize() {
  // The app services must be up by now, as their pointers are read here and passed on to the
  // constructors below.
  ServiceRoot& root = Root();
  // An existing locator is the sign of an earlier run. That can happen in normal use: a startup
  // that failed goes back to the app services and then passes through this step again.
  if (root.locator()) {
    Dbg::LogWarning("The game services are initialised again; the running ones are destroyed first");
    Destroy();
  }
  IMonoService* mono = AppServices::Mono();
  ICorePersistenceService* corePersistence = AppServices::CorePersistenceService();
  IAnalyticsService* analytics = AppServices::Analytics();
  ThreadDispatcherService* threadDispatcher = AppServices::ThreadDispatcher();
  // The cast gives null when the persistence service is of another type; that null is then passed
  // on to the database handler and the cloud save.
  auto* database = dynamic_cast<DatabaseService*>(AppServices::Persistence());

  // Made before the locator exists, so these first services are reachable only through the local
  // pointers until they are registered further down.
  auto* databaseHandler = root.Make<DatabaseHandlerService>(database, AppServices::ErrorReporting());
  auto* saveSyncHandler = root.Make<SaveSyncHandlerService>(AppServices::SocialAuth(), AppServices::SocialSave());
  saveSyncHandler->reloadGame = &FirebaseReloadHelper::StartReloadGame;
  // Needed early because authentication, cloud save and the save service take it in their
  // constructors. Its registration under ITimeService follows much later.
  auto* time = root.Make<TimeService>(mono);
  auto* localization = root.Make<LocalizationService>(corePersistence);
  auto* firebaseAuth =
      root.Make<FirebaseAuthService>(mono, corePersistence, AppServices::UserService(), time, analytics,
                                     AppServices::Firebase(), threadDispatcher, /*verbose=*/false);
  firebaseAuth->SetGoogleAccount(LocalServices::GoogleAccount());
  auto* firebaseStorage = root.Make<FirebaseStorageService>(firebaseAuth, threadDispatcher, CompressionType::SevenZip,
                                                            kStorageBucket, /*verbose=*/false);
  // The lambda below keeps this pointer, so the shared contexts have to outlive the cloud save
  // service.
  MetaContext* meta = &Contexts::sharedInstance().meta();
  ::FirebaseSaveSyncService::AppPayload payload;
  // The level is read each time the function is called, not now, so the payload carries the level
  // of that moment. A level of 12 gives 12, and no level yet gives -1.
  payload.emplace_back("player_level",
                       [meta] { return Json(PlayerLevelExtensions::CurrentLevel(*meta).value_or(-1)); });
  // The payload is moved in, so further entries have to be added above this line. Authentication
  // and storage must already exist too.
  auto* firebaseSaveSync = root.Make<::FirebaseSaveSyncService>(
      mono, time, corePersistence, database, analytics, firebaseAuth, firebaseStorage, threadDispatcher,
      Serializer::Protobuf, std::move(payload), /*verbose=*/false);

  // From here on a second call to Initialize sees a locator and destroys the running services
  // first.
  ServiceLocator& locator = root.CreateLocator();
  locator.RegisterService<DatabaseHandlerService>(databaseHandler);
  locator.RegisterService<ILocalizationService>(localization);
  locator.RegisterService<IViewService>(root.Make<ViewServiceWithPool>());
  locator.RegisterService<DataService>(root.Make<DataService>());
  // Kept in a local pointer because both sync handlers and the store handler are given it below.
  auto* save =
      root.Make<SaveService>(AppServices::Persistence(), corePersistence, mono, time, AppServices::ErrorReporting());
  // Filled by position: meta, world, map. Swapping two entries would assign the wrong offline time
  // without any visible sign here.
  save->offlineTime = {&OfflineTimeExtensions::MetaOfflineTime, &OfflineTimeExtensions::WorldOfflineTime,
                       &OfflineTimeExtensions::MapOfflineTime};
  locator.RegisterService<SaveService>(save);
  // The handler was made before the save service existed, so it receives it through this field
  // instead of its constructor.
  saveSyncHandler->saveService = save;
  auto* firebaseSaveSyncHandler = root.Make<FirebaseSaveSyncHandlerService>(firebaseSaveSync, save);
  firebaseSaveSyncHandler->reloadGame = &FirebaseReloadHelper::StartReloadGame;
  locator.RegisterService<ISceneService>(root.Make<SceneService>());
  locator.RegisterService<ActionQueueService>(root.Make<ActionQueueService>());
  locator.RegisterService<EffectHandlerService>(root.Make<EffectHandlerService>(AppServices::Audio(), mono));
  locator.RegisterService<NotificationHandlerService>(
      root.Make<NotificationHandlerService>(AppServices::Notification(), mono, localization));
  // Publishes the same object a second time, under its interface, so both lookups reach one
  // instance. The registration above must come first, since the pointer is taken from the locator.
  // The rate, tutorial and survey services follow the same pattern.
  locator.RegisterInterface<INotificationHandler>(locator.GetService<NotificationHandlerService>());
  locator.RegisterService<AnalyticsHandlerService>(root.Make<AnalyticsHandlerService>(analytics));
  locator.RegisterService<RateHandlerService>(root.Make<RateHandlerService>(AppServices::Rate()));
  locator.RegisterInterface<IRateHandler>(locator.GetService<RateHandlerService>());
  // The tutorial service takes over both helpers through unique_ptr, so the root does not track
  // them separately.
  locator.RegisterService<TutorialService>(root.Make<TutorialService>(std::make_unique<TutorialPersistency>(),
                                                                      std::make_unique<TutorialAnalytics>(analytics)));
  locator.RegisterInterface<ITutorialService>(locator.GetService<TutorialService>());
  locator.RegisterService<TutorialManager>(root.Make<TutorialManager>());
  locator.RegisterService<VFXService>(root.Make<VFXService>(mono));
  locator.RegisterService<SaveSyncHandlerService>(saveSyncHandler);
  locator.RegisterService<FirebaseAuthService>(firebaseAuth);
  locator.RegisterService<FirebaseStorageService>(firebaseStorage);
  locator.RegisterService<::FirebaseSaveSyncService>(firebaseSaveSync);
  locator.RegisterService<FirebaseSaveSyncHandlerService>(firebaseSaveSyncHandler);
  locator.RegisterService<ForcedUpdateHandlerService>(
      root.Make<ForcedUpdateHandlerService>(AppServices::ForcedUpdate(), localization));
  // Null in two cases: there is no ads service, or its mediation is of another type. The ad
  // revenue handler below then gets a null client.
  auto* mediation =
      AppServices::Ads() != nullptr ? dynamic_cast<MaxMediationAdapter*>(AppServices::Ads()->GetMediation()) : nullptr;
  // Not registered in the locator; the root owns it so that the raw pointer given to the ad
  // revenue handler stays valid.
  auto* cloudAnalytics = root.Own(std::make_unique<cloud::Analytics>(LocalServices::Clients().cloud));
  locator.RegisterService<AdRevenueEventHandlerService>(root.Make<AdRevenueEventHandlerService>(
      analytics, mediation != nullptr ? mediation->client() : nullptr, cloudAnalytics));
  locator.RegisterService<ITimeService>(time);
  // Looks up the tutorial service by its interface, so it has to stay below that registration.
  locator.RegisterService<AdsHandlerService>(root.Make<AdsHandlerService>(
      AppServices::Ads(), locator.GetService<ITutorialService>(), AppServices::UserService(), mono));
  auto* storeHandler =
      root.Make<StoreHandlerService>(AppServices::GetService<IStoreService>(), save, /*afterStartup=*/true);
  locator.RegisterService<StoreHandlerService>(storeHandler);
  // The core does not reach the shop: a purchase's upload points come this way.
  storeHandler->PurchaseSucceeded.Subscribe(Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler::From(
      [firebaseSaveSyncHandler](StoreHandlerService*, const StorePurchaseArgs&) {
        // Neither the sender nor the purchase details are used; the fact that a purchase succeeded
        // is enough. The captured handler must live as long as the subscription.
        firebaseSaveSyncHandler->PurchaseSucceeded();
      },
      firebaseSaveSyncHandler));
  locator.RegisterService<RedeemCodeHandlerService>(root.Make<RedeemCodeHandlerService>(AppServices::RedeemCode()));
  locator.RegisterService<SurveyHandlerService>(
      root.Make<SurveyHandlerService>(corePersistence, AppServices::Survey()));
  locator.RegisterInterface<ISurveyHandler>(locator.GetService<SurveyHandlerService>());

  // Has to follow the registration of the time service above, as it is fetched back under the
  // interface.
  ITimeService* registeredTime = locator.GetService<ITimeService>();
  // Owned by the root, while the invite service below only receives a raw pointer to it.
  auto* inviteAdapter = root.Own(
      std::make_unique<FirebaseInviteAdapter>(firebaseAuth, registeredTime, kRealtimeDatabase, threadDispatcher));
  // There is no null test in this chain, so the analytics service must already hold an AppsFlyer
  // adapter.
  AppsflyerMono* attributionHost = analytics->GetAdapter<AppsflyerAnalyticsAdapter>()->GetAppsflyerMono();
  locator.RegisterService<IInviteService>(root.Make<InviteService>(
      mono, AppServices::UserService(), corePersistence, analytics, attributionHost, registeredTime, inviteAdapter));

  // Started last, when the services above are built, linked and registered.
  root.Start(*mono, OnInitialized, OnDestroyed);
}
