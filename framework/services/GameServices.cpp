/*
 * Gives typed access to the game services through a root of their own, separate from the framework
 * one. Getters go through GetService and Locator to that root and fail while it has no locator.
 * Teardown borrows the engine-loop bridge from AppServices, which is why AppServices::Destroy
 * calls Destroy here before it releases its own services.
 */
#include "framework/services/GameServices.h"

#include "framework/services/AppServices.h"
#include "framework/services/ServiceRoot.h"

// Built on first use and shared by every static member, so Destroy and the getters act on the same
// locator.
ServiceRoot& GameServices::Root() {
  static ServiceRoot root;
  return root;
}

void GameServices::Destroy() {
  ServiceRoot& root = Root();
  // Makes a second call harmless, for example when the game services were destroyed on their own
  // and AppServices::Destroy then calls this again.
  if (!root.locator()) return;
  // The bridge is gone when the framework services were destroyed first.
  IMonoService* mono = AppServices::GetLocator() ? AppServices::Mono() : nullptr;
  // The bridge pointer may be null here, as chosen above; the locator test comes first because
  // AppServices::Mono() fails without one.
  root.Destroy(mono, OnInitialized, OnDestroyed);
}

// Derived from the locator instead of a separate flag, so the two cannot disagree.
bool GameServices::IsInitialized() { return Root().locator() != nullptr; }

ServiceLocator& GameServices::Locator() { return Root().RequireLocator("The game services"); }

ServiceLocator* GameServices::GetLocator() { return Root().locator(); }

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
// The leading :: is needed: inside this class the plain name means the member function, which
// hides the service type of the same name.
FirebaseSaveSyncService* GameServices::FirebaseSaveSyncService() { return GetService<::FirebaseSaveSyncService>(); }
FirebaseSaveSyncHandlerService* GameServices::FirebaseSaveSyncHandler() {
  return GetService<FirebaseSaveSyncHandlerService>();
}
ILocalizationService* GameServices::Localization() { return GetService<ILocalizationService>(); }
AdsHandlerService* GameServices::AdsHandler() { return GetService<AdsHandlerService>(); }
SurveyHandlerService* GameServices::SurveyHandler() { return GetService<SurveyHandlerService>(); }
IInviteService* GameServices::Invite() { return GetService<IInviteService>(); }
NotificationHandlerService* GameServices::NotificationHandler() { return GetService<NotificationHandlerService>(); }
