#include "services/engagement/notifications/NotificationService.h"

#include "save/persistence/ICorePersistenceService.h"

NotificationService::NotificationService(ICorePersistenceService* persistence) : corePersistence(persistence) {}

void NotificationService::OnInit() {
  notificationsEnabled = corePersistence->Get(kNotificationsEnabled, true);
  Status = ServiceStatus::INITIALIZED;
}

void NotificationService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void NotificationService::SendNotification(const std::string&, const std::string&, DateTime, std::optional<int32_t>,
                                           bool, const std::string&, const std::string&, const std::string&) {}

void NotificationService::EnableNotifications(bool enabled) {
  notificationsEnabled = enabled;
  corePersistence->Set(kNotificationsEnabled, enabled);
}
