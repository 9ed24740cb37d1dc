#pragma once

#include <filesystem>

#include "framework/services/AbstractService.h"
#include "platform/engine/Object.h"
#include "services/engagement/notifications/GameNotificationChannel.h"
#include "services/engagement/notifications/INotification.h"

class ICorePersistenceService;
class IMonoService;
class GameNotificationsManager;
namespace engine {
class GameObject;
}

// Local notifications: the player's switch, the three channels, scheduling
// and clearing through the manager on the "Notification Manager" object.
class NotificationService final : public AbstractService, public INotification {
 public:
  static constexpr const char* kNotificationsEnabled = "is_notifications_enabled";
  static constexpr const char* kManagerObject = "Notification Manager";

  // Creates the manager's object, which survives scene changes. An empty
  // file keeps the notifications in memory.
  NotificationService(ICorePersistenceService* corePersistence, IMonoService* monoService,
                      std::filesystem::path notificationFile);

  // Reads the switch and registers the channels.
  void OnInit() override;
  // Destroys the manager's object.
  void OnDestroy() override;

  void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                        std::optional<int32_t> badgeNumber, bool reschedule, const std::string& channel,
                        const std::string& smallIcon, const std::string& largeIcon) override;
  void CancelAllNotifications() override;
  void DismissAllNotifications() override;
  void RequestNotificationPermission() override;
  bool isNotificationsEnable() override { return isNotificationsEnabled; }
  void EnableNotifications(bool enabled) override;
  GameNotificationsManager* GetNotificationManager() override;

  // The channels registered at start, in order.
  static std::vector<GameNotificationChannel> Channels();

 private:
  ICorePersistenceService* corePersistence;
  IMonoService* monoService;
  bool isNotificationsEnabled = true;
  engine::Ref<engine::GameObject> notificationManagerGO;
  engine::Ref<GameNotificationsManager> notificationManager;
};
