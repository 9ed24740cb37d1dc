/*
 * Builds the framework services in dependency order, publishes them in a service locator and then
 * starts them. The pointer that comes back from making one service is passed to the constructors
 * of later ones, so the order of the calls is the dependency order and a line can move up only as
 * far as the last pointer it uses. The shared ServiceRoot makes or takes over each object, and the
 * local pointers here are plain references to them. Registration begins once construction is
 * finished, and the start comes after the last registration. A second call first tears down the
 * running set.
 */
#include "framework/services/AppServices.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/LocalServices.h"
#include "app/audio/AudioService.h"
#include "app/user/UserService.h"
#include "devtools/console/VelkConsoleLogger.h"
#include "framework/services/GameServices.h"
#include "framework/services/MonoService.h"
#include "framework/services/ServiceRoot.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "platform/ads/MediationClient.h"
#include "platform/engine/Engine.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "services/accounts/crash_reporting/CrashlyticsService.h"
#include "services/accounts/firebase/FirebaseService.h"
#include "services/accounts/remote_config/RemoteConfigService.h"
#include "services/accounts/social/SocialAuthService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "services/ads/ads_service/AdsService.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/ByteBrewAdapter.h"
#include "services/ads/analytics/EngineAnalyticsAdapter.h"
#include "services/ads/analytics/FacebookSDKAdapter.h"
#include "services/ads/att/AttService.h"
#include "services/ads/mediation/AdSimulatorAdapter.h"
#include "services/ads/mediation/MaxMediationAdapter.h"
#include "services/engagement/ab_tests/CrmService.h"
#include "services/engagement/forced_update/ForcedUpdateService.h"
#include "services/engagement/notifications/NotificationService.h"
#include "services/engagement/privacy/GdprService.h"
#include "services/engagement/rate/RateService.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"
#include "services/engagement/surveys/SurveyService.h"
#include "services/store/StoreService.h"

// The framework services are built and registered here, the one place that
// knows every concrete class; their accessors live with the locator.

void AppServices::Initialize() {
  ServiceRoot& root = Root();
  // The locator is created only after the last service is made, so finding one means that an
  // earlier start got past construction.
  if (root.locator()) {
    Dbg::LogWarning("The framework services are initialised again; the running ones are destroyed first");
    Destroy();
  }
  // Set after the possible Destroy() above, so the flag reads false for the new run whatever the
  // teardown left in it.
  isDestroyed_ = false;
  // The console's text is made before any service writes to it, and mirrors
  // the engine's messages from the first frame on; the start-up does nothing
  // more with the console.
  VelkConsole::Logger();

  // Made first because AttachMono and many of the constructors below take it.
  auto* mono = root.Make<MonoService>();
  LocalServices::AttachMono(mono);
  // One record supplies the cloud, attribution, event, panel and ad-network values used below, so
  // services that share a value, such as the two given the panel settings, agree on it.
  const LocalServiceClients clients = LocalServices::Clients();
  auto* firebase = root.Make<FirebaseService>(clients.cloud);
  auto* database = root.Make<DatabaseService>();
  // The leading :: picks the global class, because inside AppServices the plain name finds the
  // accessor AppServices::CorePersistenceService().
  auto* corePersistence = root.Make<::CorePersistenceService>(database);
  // The lambda runs later, if at all, so it looks the save up at that moment instead of capturing
  // it. IsInitialized() is tested first and the && keeps Save() from being called before the game
  // services are up. The quit request follows on both paths, so the engine is told to stop even
  // when there is no save to delete.
  auto* gdpr = root.Make<GdprService>(corePersistence, [] {
    if (GameServices::IsInitialized() && GameServices::Save() != nullptr) GameServices::Save()->DeleteAllAndQuit();
    engine::Engine::Current().Quit();
  });
  auto* att = root.Make<AttService>(mono, true);
  // The map owns the adapters until it is moved into the analytics service. Each adapter gets its
  // event types as or-ed flags: Basic and Ad are set only for ByteBrew, while Standard, Critical
  // and Framework are set for both Appsflyer and ByteBrew.
  AnalyticsAdapterMap adapters;
  adapters.Add(std::make_unique<AppsflyerAnalyticsAdapter>(
      mono, corePersistence,
      AnalyticsEventType::Standard | AnalyticsEventType::Critical | AnalyticsEventType::Framework, true,
      clients.attribution));
  adapters.Add(std::make_unique<ByteBrewAdapter>(mono,
                                                 AnalyticsEventType::Basic | AnalyticsEventType::Standard |
                                                     AnalyticsEventType::Critical | AnalyticsEventType::Framework |
                                                     AnalyticsEventType::Ad,
                                                 clients.eventSdk));
  // None is an empty set of event types, yet this adapter and the next still go into the map.
  adapters.Add(std::make_unique<FacebookSDKAdapter>(mono, AnalyticsEventType::None));
  adapters.Add(std::make_unique<EngineAnalyticsAdapter>(AnalyticsEventType::None));
  // The move hands the adapters over, so a new one has to be added above this line.
  auto* analytics = root.Make<AnalyticsService>(corePersistence, att, mono, std::move(adapters));
  auto* user = root.Make<::UserService>(corePersistence, analytics);
  auto* audio = root.Make<AudioService>(corePersistence);
  // Without a data folder the notifications and review records live only as long as the run.
  const std::filesystem::path dataFolder = engine::Engine::Current().config().dataDir;
  // An empty folder is passed on unchanged. Joined with the file name it would give the relative
  // path notifications.json, a file in the working directory, where a folder /data gives
  // /data/notifications.json.
  auto* notification = root.Make<NotificationService>(
      corePersistence, mono, dataFolder.empty() ? dataFolder : dataFolder / "notifications.json");
  auto* rate = root.Make<RateService>(mono, dataFolder.empty() ? dataFolder : dataFolder / "store_reviews.json");
  auto* crashlytics = root.Make<CrashlyticsService>(firebase, user);
  auto* crm = root.Make<::CrmService>(corePersistence, user, analytics, mono,
                                      PanelSettings{clients.panelUrl, clients.panelKey});
  auto* socialAuth = root.Make<SocialAuthService>(SocialAuthConfig(), mono, analytics);
  // Takes socialAuth, so the sign-in service has to be made before it.
  auto* socialSave = root.Make<SocialSaveService>(
      SocialSaveConfig(&SaveSyncHandlerService::GetAppVersionFallback, /*isAutoRecover=*/false,
                       /*isSaveToCloudEnabled=*/false),
      mono, user, database, analytics, corePersistence, socialAuth);
  auto* remoteConfig = root.Make<RemoteConfigService>(mono, firebase);
  // Depends on the remote configuration, which in turn depends on Firebase; the three have to stay
  // in this order.
  auto* forcedUpdate = root.Make<ForcedUpdateService>(remoteConfig);
  auto* threadDispatcher = root.Make<ThreadDispatcherService>(mono);
  auto* survey = root.Make<SurveyService>(corePersistence, user, analytics, threadDispatcher, mono,
                                          PanelSettings{clients.panelUrl, clients.panelKey});
  auto* redeemCode = root.Make<RedeemCodeService>(corePersistence, analytics);
  // Made with each start, so a later start begins with a fresh SDK.
  auto* adSdk = root.Own(std::make_unique<ads::MediationClient>(ads::MediationSettings{clients.adNetworkUrl}));
  // One arm is cast to the interface so that the two different adapter pointers have a common
  // type. Only the chosen adapter is constructed, and from here on the code sees nothing but
  // IMediationAdapter.
  IMediationAdapter* mediation =
      LocalServices::AdSimulatorChosen()
          ? static_cast<IMediationAdapter*>(root.Own(std::make_unique<AdSimulatorAdapter>(mono)))
          : root.Own(std::make_unique<MaxMediationAdapter>(corePersistence, analytics, mono, adSdk));
  auto* ads = root.Make<AdsService>(mediation, corePersistence, analytics, gdpr);
  engine::Engine& engine = engine::Engine::Current();
  // Without a data folder the receipts live only as long as the run.
  const std::filesystem::path dataDir = engine.config().dataDir;
  // The catalogue's path lies under the engine's resources and the receipts' path under the data
  // folder, so the two files can have different roots.
  auto* store = root.Make<StoreService>(mono, engine.resources().root() / "Store/Catalogue.json",
                                        dataDir.empty() ? dataDir : dataDir / "store_receipts.json");

  // Created after construction, so the constructors above get their dependencies as arguments and
  // not from this locator.
  ServiceLocator& locator = root.CreateLocator();
  // The template argument is the type a service is registered under. Many go in under an
  // interface, such as the database under IPersistenceService, and others, such as Firebase, under
  // their own class; changing the argument changes what callers have to ask for.
  locator.RegisterService<IMonoService>(mono);
  locator.RegisterService<FirebaseService>(firebase);
  locator.RegisterService<IPersistenceService>(database);
  locator.RegisterService<ICorePersistenceService>(corePersistence);
  locator.RegisterService<IUserService>(user);
  locator.RegisterService<IGdprService>(gdpr);
  locator.RegisterService<IAdsService>(ads);
  locator.RegisterService<IStoreService>(store);
  locator.RegisterService<IAttService>(att);
  locator.RegisterService<IAnalyticsService>(analytics);
  locator.RegisterService<IAudioService>(audio);
  locator.RegisterService<INotification>(notification);
  locator.RegisterService<IErrorReportingService>(crashlytics);
  locator.RegisterService<IRateService>(rate);
  locator.RegisterService<ICrmService>(crm);
  locator.RegisterService<RemoteConfigService>(remoteConfig);
  locator.RegisterService<ForcedUpdateService>(forcedUpdate);
  locator.RegisterService<SocialAuthService>(socialAuth);
  locator.RegisterService<SocialSaveService>(socialSave);
  locator.RegisterService<ThreadDispatcherService>(threadDispatcher);
  locator.RegisterService<SurveyService>(survey);
  locator.RegisterService<RedeemCodeService>(redeemCode);

  // Comes last so that a service looking up another while it starts finds the locator filled.
  root.Start(*Mono(), OnInitialized, OnDestroyed);
}
