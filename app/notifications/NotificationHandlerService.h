#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/notifications/INotificationHandler.h"

class ILocalizationService;
class IMonoService;
class INotification;

// Decides the game's local notifications: none while the game runs; the
// whole schedule afresh when it goes to the background or quits. The
// schedule reads the game's worlds, boosters, events and offers, and comes
// with those features; until then none is sent.
class NotificationHandlerService final : public AbstractService, public INotificationHandler {
 public:
  NotificationHandlerService(INotification* notificationService, IMonoService* monoService,
                             ILocalizationService* localizationService);

  // Listens to pause and quit, then clears every notification.
  void OnInit() override;
  // Stops listening, so no callback reaches a destroyed service.
  void OnDestroy() override;

  void OnPause(bool paused);
  void OnAppQuit();
  void SetNotifications() { SetTimedNotifications(); }
  void SetTimedNotifications() {}
  // Asks the operating system for the notification permission.
  void RequestNotifications() override;

 private:
  void ClearAll();

  INotification* notificationService;
  IMonoService* monoService;
  ILocalizationService* localizationService;
};
