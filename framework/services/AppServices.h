#pragma once

#include "framework/services/ServiceLocator.h"
#include "framework/utils/Event.h"

class FirebaseService;
class ForcedUpdateService;
class IAdsService;
class IAnalyticsService;
class IAttService;
class IAudioService;
class ICorePersistenceService;
class ICrmService;
class IErrorReportingService;
class IGdprService;
class IMonoService;
class INotification;
class IPersistenceService;
class IRateService;
class IUserService;
class RedeemCodeService;
class SocialAuthService;
class SocialSaveService;
class SurveyService;
class ServiceRoot;
class ThreadDispatcherService;

// The typed access point to the framework services. Initialize, defined by
// the composition root (app/), builds them, registers them in one locator in
// a fixed order and starts their ordered initialisation. The access point
// owns the services; Destroy releases them and resets every static state, so
// Initialize may run again (tests, a restart).
class AppServices {
 public:
  AppServices() = delete;

  // Handlers subscribed when Initialize runs are handed to the locator; one
  // subscribed later is not called by that run.
  static inline Event<> OnInitialized;
  static inline Event<> OnDestroyed;

  static void Initialize();
  // Destroys the game services when they exist, then these in reverse
  // registration order, then releases them.
  static void Destroy();
  // True after Destroy, until the next Initialize.
  static bool IsDestroyed();

  // Every getter fails (std::out_of_range) before Initialize, after Destroy
  // or for a type the locator does not hold.
  template <class T>
  static T* GetService() {
    return Locator().GetService<T>();
  }
  static IMonoService* Mono();
  static FirebaseService* Firebase();
  static IPersistenceService* Persistence();
  static ICorePersistenceService* CorePersistenceService();
  static IUserService* UserService();
  static IGdprService* Gdpr();
  static IAdsService* Ads();
  static IAttService* Att();
  static IAnalyticsService* Analytics();
  static IAudioService* Audio();
  static INotification* Notification();
  static IErrorReportingService* ErrorReporting();
  static IRateService* Rate();
  static ICrmService* CrmService();
  static ForcedUpdateService* ForcedUpdate();
  static SocialAuthService* SocialAuth();
  static SocialSaveService* SocialSave();
  static ThreadDispatcherService* ThreadDispatcher();
  static SurveyService* Survey();
  static RedeemCodeService* RedeemCode();

  // The locator itself; null while none exists.
  static ServiceLocator* GetLocator();

 private:
  static ServiceLocator& Locator();
  static ServiceRoot& Root();
  static inline bool isDestroyed_ = false;
};
