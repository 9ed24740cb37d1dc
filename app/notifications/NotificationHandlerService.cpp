#include "app/notifications/NotificationHandlerService.h"

#include "framework/services/IMonoService.h"
#include "services/engagement/notifications/INotification.h"

NotificationHandlerService::NotificationHandlerService(INotification* notification, IMonoService* mono,
                                                       ILocalizationService* localization)
    : notificationService(notification), monoService(mono), localizationService(localization) {}

void NotificationHandlerService::OnInit() {
  monoService->AddPauseListener(IMonoService::BoolAction(this, &NotificationHandlerService::OnPause));
  monoService->AddApplicationQuitListener(IMonoService::Action(this, &NotificationHandlerService::OnAppQuit));
  ClearAll();
  Status = ServiceStatus::INITIALIZED;
}

void NotificationHandlerService::OnDestroy() {
  monoService->RemovePauseListener(IMonoService::BoolAction(this, &NotificationHandlerService::OnPause));
  monoService->RemoveApplicationQuitListener(IMonoService::Action(this, &NotificationHandlerService::OnAppQuit));
  Status = ServiceStatus::DESTROYED;
}

void NotificationHandlerService::ClearAll() {
  notificationService->CancelAllNotifications();
  notificationService->DismissAllNotifications();
}

void NotificationHandlerService::OnPause(bool paused) {
  ClearAll();
  if (paused) SetTimedNotifications();
}

void NotificationHandlerService::OnAppQuit() {
  ClearAll();
  SetTimedNotifications();
}

void NotificationHandlerService::RequestNotifications() { notificationService->RequestNotificationPermission(); }
