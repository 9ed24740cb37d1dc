/*
 * Wires the save sync to the saved-games service, the platform sign-in and the user's data, then
 * initialises and destroys the two together. The sync receives the address of the saved-games
 * member and borrowed pointers, so the services passed in must outlive this object.
 */
#include "services/accounts/social/SocialSaveService.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "framework/utils/TypeName.h"
#include "platform/engine/Log.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/accounts/cloud_save/SaveSyncServiceGooglePlay.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/signin/SignInServiceGooglePlay.h"
#include "services/accounts/social/SocialAuthService.h"

SocialSaveService::SocialSaveService(SocialSaveConfig saveConfig, IMonoService* mono, IUserService* user,
                                     DatabaseService* database, IAnalyticsService* analytics,
                                     CorePersistenceService* persistence, SocialAuthService* socialAuth)
    : config(std::move(saveConfig)),
      monoService(mono),
      userService(user),
      databaseService(database),
      analyticsService(analytics),
      corePersistence(persistence),
      socialAuthService(socialAuth) {
  // Gives null when the platform's sign-in is of another type, and the sync is then created
  // without a Google Play sign-in.
  auto* signIn = dynamic_cast<SignInServiceGooglePlay*>(socialAuth->GetSignInServicePlatform());
  AuthenticationHandlerService* handler = socialAuth->GetAuthenticationHandlerService();
  // The lambda asks the handler at each call, so the sync sees the current sign-in state and not
  // the one at construction; a null handler counts as signed out. The settings are read from the
  // member because the parameter has been moved from.
  saveSyncService = NewSaveSyncService(
      mono, user, database, analytics, persistence, signIn, &googlePlaySaveService,
      [handler] { return handler != nullptr && handler->IsSocialSignedIn(); }, config.GetAppVersionFallback,
      config.IsAutoRecover, config.IsSaveToCloudEnabled);
}

SocialSaveService::~SocialSaveService() = default;

namespace {

void InitializeLogged(AbstractService& service) {
  // For a reference to a polymorphic object, typeid gives the actual class, so the log names the
  // concrete service and not AbstractService.
  const std::string name = SimpleTypeName(typeid(service));
  engine::Log::Info("[ServiceLocator] Initializing => [" + name + "]");
  service.OnInit();
  engine::Log::Info("[ServiceLocator] Initialized => [" + name + "]");
}

}  // namespace

void SocialSaveService::OnInit() {
  // The saved-games service comes first because the sync is built on it.
  InitializeLogged(googlePlaySaveService);
  InitializeLogged(*saveSyncService);
  Status = ServiceStatus::INITIALIZED;
}

void SocialSaveService::OnDestroy() {
  googlePlaySaveService.OnDestroy();
  saveSyncService->OnDestroy();
  Status = ServiceStatus::DESTROYED;
}
