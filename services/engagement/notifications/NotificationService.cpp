/*
 * Puts the player's notification switch in front of an engine object that does the scheduling. The
 * constructor builds that object and sets its file, OnInit loads the switch and registers the
 * channels, and OnDestroy takes the object down. Sending, cancelling and dismissing belong between
 * the last two, because the manager throws std::logic_error until it is initialised. The switch
 * gates sending only, and forwarding is skipped when the manager's reference is null.
 */
#include "services/engagement/notifications/NotificationService.h"

#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/engagement/notifications/GameNotificationsManager.h"

NotificationService::NotificationService(ICorePersistenceService* persistence, IMonoService* mono,
                                         std::filesystem::path notificationFile)
    : corePersistence(persistence), monoService(mono) {
  engine::GameObject* object = engine::GameObject::Create(kManagerObject);
  engine::Engine::Current().scenes().DontDestroyOnLoad(object);
  auto* manager = object->AddComponent<GameNotificationsManager>();
  // Must be in place before OnInit, because Initialize runs there and the manager expects its file
  // by then.
  manager->file = std::move(notificationFile);
  notificationManagerGO = object;
  notificationManager = manager;
}

std::vector<GameNotificationChannel> NotificationService::Channels() {
  // Order matters: the manager takes the first entry as its default channel.
  return {{NotificationServiceConstants::ChannelId, "Default Game Channel", "Generic notifications"},
          {NotificationServiceConstants::NewsChannelId, "News Channel", "News feed notifications"},
          {NotificationServiceConstants::ReminderChannelId, "Reminder Channel", "Reminder notifications"}};
}

void NotificationService::OnInit() {
  isNotificationsEnabled = corePersistence->Get(kNotificationsEnabled, true);
  if (GameNotificationsManager* manager = notificationManager.get()) manager->Initialize(Channels());
  Status = ServiceStatus::INITIALIZED;
}

void NotificationService::OnDestroy() {
  if (engine::GameObject* object = notificationManagerGO.get()) engine::Engine::Current().DestroyImmediate(object);
  Status = ServiceStatus::DESTROYED;
}

GameNotificationsManager* NotificationService::GetNotificationManager() { return notificationManager.get(); }

void NotificationService::SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                                           std::optional<int32_t> badgeNumber, bool /*reschedule*/,
                                           const std::string& channel, const std::string& smallIcon,
                                           const std::string& largeIcon) {
  if (!isNotificationsEnabled) return;
  Dbg::Log("Set Notification title: " + title + ", body: " + body + ". deliveryTime: " + deliveryTime.ToIsoString());
  GameNotificationsManager* manager = notificationManager.get();
  if (manager == nullptr) return;
  std::unique_ptr<IGameNotification> notification = manager->CreateNotification();
  if (!notification) return;
  notification->Title = title;
  notification->Body = body;
  // An empty channel falls back to the reminder channel, not to the default one registered first.
  notification->Group = channel.empty() ? NotificationServiceConstants::ReminderChannelId : channel;
  notification->DeliveryTime = deliveryTime;
  notification->SmallIcon = smallIcon;
  notification->LargeIcon = largeIcon;
  // Without a badge number the field stays unset, which is distinct from a badge of 0.
  if (badgeNumber) notification->BadgeNumber = *badgeNumber;
  manager->ScheduleNotification(*notification);
}

// Not gated by the switch: EnableNotifications(false) relies on this, as the flag is already off
// when it calls here.
void NotificationService::CancelAllNotifications() {
  Dbg::Log("Cancel all notifications!");
  if (GameNotificationsManager* manager = notificationManager.get()) manager->CancelAllNotifications();
}

void NotificationService::DismissAllNotifications() {
  Dbg::Log("Dismiss all notifications!");
  if (GameNotificationsManager* manager = notificationManager.get()) manager->DismissAllNotifications();
}

void NotificationService::RequestNotificationPermission() {
  GameNotificationsManager* manager = notificationManager.get();
  // Checking Initialized here means a request made before OnInit is dropped instead of throwing.
  if (manager == nullptr || !manager->Initialized() || monoService == nullptr) return;
  monoService->AttachRoutine(manager->RequestNotificationPermission());
}

void NotificationService::EnableNotifications(bool enabled) {
  isNotificationsEnabled = enabled;
  // Stored before the cancelling, so the choice is already handed over if the manager throws.
  // Switching on again later does not bring cancelled notifications back.
  corePersistence->Set(kNotificationsEnabled, enabled);
  if (!enabled) CancelAllNotifications();
  Dbg::Log(enabled ? "Enable Notifications" : "Disable Notifications");
}
