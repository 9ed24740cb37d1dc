#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/IService.h"
#include "framework/utils/DateTime.h"

class GameNotificationsManager;

// Local notifications of the operating system.
class INotification : public virtual IService {
 public:
  // When notifications are enabled, schedules one at `deliveryTime` (local
  // time) in `channel`, or "reminder" when it is empty; otherwise nothing.
  virtual void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                                std::optional<int32_t> badgeNumber, bool reschedule, const std::string& channel,
                                const std::string& smallIcon, const std::string& largeIcon) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void DismissAllNotifications() = 0;
  virtual void RequestNotificationPermission() = 0;
  virtual bool isNotificationsEnable() = 0;
  virtual void EnableNotifications(bool enabled) = 0;
  virtual GameNotificationsManager* GetNotificationManager() = 0;
};
