#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/notifications/INotification.h"

class ICorePersistenceService;

// Local notifications. It keeps the player's switch; scheduling, cancelling
// and the permission request reach the operating system once the
// notification stand-in exists, and do nothing until then.
class NotificationService final : public AbstractService, public INotification {
 public:
  static constexpr const char* kNotificationsEnabled = "is_notifications_enabled";

  explicit NotificationService(ICorePersistenceService* corePersistence);

  void OnInit() override;
  void OnDestroy() override;

  void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                        std::optional<int32_t> badgeNumber, bool reschedule, const std::string& channel,
                        const std::string& smallIcon, const std::string& largeIcon) override;
  void CancelAllNotifications() override {}
  void DismissAllNotifications() override {}
  void RequestNotificationPermission() override {}
  bool isNotificationsEnable() override { return notificationsEnabled; }
  void EnableNotifications(bool enabled) override;

 private:
  ICorePersistenceService* corePersistence;
  bool notificationsEnabled = true;
};
