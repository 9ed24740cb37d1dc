/*
 * Gives typed access to the framework services through one shared root. A getter goes through
 * GetService and Locator to Root, so each call looks the service up afresh and fails while no
 * locator exists. Destroy takes the game services down first, then hands the root the bridge and
 * both events, and finally sets the destroyed flag.
 */
#include "framework/services/AppServices.h"

#include "framework/services/GameServices.h"
#include "framework/services/ServiceRoot.h"

// The function-local static is built on first use, so callers don't depend on the initialisation
// order of globals in other source files.
ServiceRoot& AppServices::Root() {
  static ServiceRoot root;
  return root;
}

void AppServices::Destroy() {
  ServiceRoot& root = Root();
  // Without a locator nothing happens: a repeated call passes no events on and leaves the
  // destroyed flag as it was.
  if (!root.locator()) return;
  // The game services hold pointers into these; they go first, whoever asks
  // (a failed start-up initialises the framework services again).
  GameServices::Destroy();
  // Mono() is looked up as an argument, while the locator still exists; after the teardown the
  // same lookup would fail.
  root.Destroy(Mono(), OnInitialized, OnDestroyed);
  // Set last, so code that runs during the teardown does not yet see IsDestroyed change.
  isDestroyed_ = true;
}

bool AppServices::IsDestroyed() { return isDestroyed_; }

ServiceLocator& AppServices::Locator() { return Root().RequireLocator("The framework services"); }

// Returns null where Locator() would fail, so callers can test whether the services exist.
ServiceLocator* AppServices::GetLocator() { return Root().locator(); }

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
