#include "app/AppServices.h"

#include "app/services/ServiceRoot.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/GameServices.h"
#include "app/audio/AudioService.h"
#include "app/services/MonoService.h"
#include "app/services/ThreadDispatcherService.h"
#include "app/user/UserService.h"
#include "framework/utils/Dbg.h"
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
#include "services/ads/mediation/MaxMediationAdapter.h"
#include "services/engagement/ab_tests/CrmService.h"
#include "services/engagement/forced_update/ForcedUpdateService.h"
#include "services/engagement/notifications/NotificationService.h"
#include "services/engagement/privacy/GdprService.h"
#include "services/engagement/rate/RateService.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"
#include "services/engagement/surveys/SurveyService.h"

namespace {

struct State {
  ServiceRoot root;
  std::unique_ptr<IMediationAdapter> mediation;
  bool isDestroyed = false;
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

void AppServices::Initialize() {
  State& s = state();
  if (s.root.locator()) {
    Dbg::LogWarning("The framework services are initialised again; the running ones are destroyed first");
    Destroy();
  }
  s.isDestroyed = false;

  auto* mono = Make<MonoService>();
  auto* firebase = Make<FirebaseService>();
  auto* database = Make<DatabaseService>();
  auto* corePersistence = Make<::CorePersistenceService>(database);
  auto* gdpr = Make<GdprService>(corePersistence, [] { GameServices::Save()->DeleteAllAndQuit(); });
  auto* att = Make<AttService>(mono, true);
  AnalyticsAdapterMap adapters;
  adapters.Add(std::make_unique<AppsflyerAnalyticsAdapter>(
      mono, corePersistence, AnalyticsEventType::Standard | AnalyticsEventType::Critical | AnalyticsEventType::Framework,
      true));
  adapters.Add(std::make_unique<ByteBrewAdapter>(
      mono, AnalyticsEventType::Basic | AnalyticsEventType::Standard | AnalyticsEventType::Critical |
                AnalyticsEventType::Framework | AnalyticsEventType::Ad));
  adapters.Add(std::make_unique<FacebookSDKAdapter>(mono, AnalyticsEventType::None));
  adapters.Add(std::make_unique<EngineAnalyticsAdapter>(AnalyticsEventType::None));
  auto* analytics = Make<AnalyticsService>(corePersistence, att, mono, std::move(adapters));
  auto* user = Make<::UserService>(corePersistence, analytics);
  auto* audio = Make<AudioService>(corePersistence);
  auto* notification = Make<NotificationService>(corePersistence);
  auto* rate = Make<RateService>(mono);
  auto* crashlytics = Make<CrashlyticsService>(firebase, user);
  auto* crm = Make<::CrmService>(corePersistence, user, analytics);
  auto* socialAuth = Make<SocialAuthService>(SocialAuthConfig(), mono, analytics);
  auto* socialSave = Make<SocialSaveService>(
      SocialSaveConfig(&SaveSyncHandlerService::GetAppVersionFallback, /*isAutoRecover=*/false,
                       /*isSaveToCloudEnabled=*/false),
      mono, user, database, analytics, corePersistence, socialAuth);
  auto* remoteConfig = Make<RemoteConfigService>(mono, firebase);
  auto* forcedUpdate = Make<ForcedUpdateService>(remoteConfig);
  auto* threadDispatcher = Make<ThreadDispatcherService>(mono);
  auto* survey = Make<SurveyService>(corePersistence, user, analytics, threadDispatcher);
  auto* redeemCode = Make<RedeemCodeService>(corePersistence, analytics);
  s.mediation = std::make_unique<MaxMediationAdapter>(corePersistence, analytics, mono);
  auto* ads = Make<AdsService>(s.mediation.get(), corePersistence, analytics, gdpr);

  ServiceLocator& locator = s.root.CreateLocator();
  locator.RegisterService<IMonoService>(mono);
  locator.RegisterService<FirebaseService>(firebase);
  locator.RegisterService<IPersistenceService>(database);
  locator.RegisterService<ICorePersistenceService>(corePersistence);
  locator.RegisterService<IUserService>(user);
  locator.RegisterService<IGdprService>(gdpr);
  locator.RegisterService<IAdsService>(ads);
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

  s.root.Start(*Mono(), OnInitialized, OnDestroyed);
}

void AppServices::Destroy() {
  State& s = state();
  if (!s.root.locator()) return;
  s.root.Destroy(Mono(), OnInitialized, OnDestroyed);
  s.isDestroyed = true;
  s.mediation.reset();
}

bool AppServices::IsDestroyed() { return state().isDestroyed; }

ServiceLocator& AppServices::Locator() { return state().root.RequireLocator("The framework services"); }

ServiceLocator* AppServices::GetLocator() { return state().root.locator(); }

IMonoService* AppServices::Mono() { return GetService<IMonoService>(); }
FirebaseService* AppServices::Firebase() { return GetService<FirebaseService>(); }
IPersistenceService* AppServices::Persistence() { return GetService<IPersistenceService>(); }
ICorePersistenceService* AppServices::CorePersistenceService() { return GetService<ICorePersistenceService>(); }
IUserService* AppServices::UserService() { return GetService<IUserService>(); }
IGdprService* AppServices::Gdpr() { return GetService<IGdprService>(); }
IAdsService* AppServices::Ads() { return GetService<IAdsService>(); }
IAttService* AppServices::Att() { return GetService<IAttService>(); }
IAnalyticsService* AppServices::Analytics() { return GetService<IAnalyticsService>(); }
IAudioService* AppServices::Audio() { return GetService<IAudioService>(); }
INotification* AppServices::Notification() { return GetService<INotification>(); }
IErrorReportingService* AppServices::ErrorReporting() { return GetService<IErrorReportingService>(); }
IRateService* AppServices::Rate() { return GetService<IRateService>(); }
ICrmService* AppServices::CrmService() { return GetService<ICrmService>(); }
ForcedUpdateService* AppServices::ForcedUpdate() { return GetService<ForcedUpdateService>(); }
SocialAuthService* AppServices::SocialAuth() { return GetService<SocialAuthService>(); }
SocialSaveService* AppServices::SocialSave() { return GetService<SocialSaveService>(); }
ThreadDispatcherService* AppServices::ThreadDispatcher() { return GetService<ThreadDispatcherService>(); }
SurveyService* AppServices::Survey() { return GetService<SurveyService>(); }
RedeemCodeService* AppServices::RedeemCode() { return GetService<RedeemCodeService>(); }
