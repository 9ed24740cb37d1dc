#pragma once

#include "framework/services/ServiceLocator.h"
#include "framework/utils/Event.h"

class ActionQueueService;
class AdsHandlerService;
class AnalyticsHandlerService;
class DataService;
class EffectHandlerService;
class FirebaseAuthService;
class FirebaseSaveSyncHandlerService;
class FirebaseSaveSyncService;
class FirebaseStorageService;
class IInviteService;
class ILocalizationService;
class ISceneService;
class ITimeService;
class IViewService;
class NotificationHandlerService;
class RateHandlerService;
class SaveService;
class SaveSyncHandlerService;
class ServiceRoot;
class SurveyHandlerService;
class TutorialService;
class VFXService;

// The typed access point to the game services, which the composition root
// (app/) builds once every framework service has initialised. Like
// AppServices it owns its services, and Destroy resets every static state,
// so Initialize may run again.
class GameServices {
 public:
  GameServices() = delete;

  // Handlers subscribed when Initialize runs are handed to the locator; one
  // subscribed later is not called by that run.
  static inline Event<> OnInitialized;
  static inline Event<> OnDestroyed;

  static void Initialize();
  // Destroys the services in reverse registration order, then releases them.
  static void Destroy();
  // True while the game locator exists: from inside Initialize, before any
  // game service has initialised, until Destroy.
  static bool IsInitialized();
  // True while no game locator exists, before Initialize and after Destroy.
  static bool IsDestroyed() { return !IsInitialized(); }

  // Every getter fails (std::out_of_range) while no game locator exists or
  // for a type the locator does not hold.
  template <class T>
  static T* GetService() {
    return Locator().GetService<T>();
  }
  static IViewService* View();
  static DataService* Data();
  static ITimeService* Time();
  static ISceneService* Scene();
  static SaveService* Save();
  static ActionQueueService* ActionQueue();
  static EffectHandlerService* EffectHandler();
  static RateHandlerService* RateHandler();
  static TutorialService* Tutorial();
  static AnalyticsHandlerService* AnalyticsHandler();
  static VFXService* VFX();
  static SaveSyncHandlerService* SaveSyncHandler();
  static FirebaseAuthService* FirebaseAuth();
  static FirebaseStorageService* FirebaseStorage();
  static ::FirebaseSaveSyncService* FirebaseSaveSyncService();
  static FirebaseSaveSyncHandlerService* FirebaseSaveSyncHandler();
  static ILocalizationService* Localization();
  static AdsHandlerService* AdsHandler();
  static SurveyHandlerService* SurveyHandler();
  static IInviteService* Invite();
  static NotificationHandlerService* NotificationHandler();

  // The locator itself; null while none exists.
  static ServiceLocator* GetLocator();

 private:
  static ServiceLocator& Locator();
  static ServiceRoot& Root();
};
