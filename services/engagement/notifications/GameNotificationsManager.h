#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/engagement/notifications/GameNotificationChannel.h"
#include "services/engagement/notifications/IGameNotification.h"

// The engine object's side of local notifications: it owns the platform
// layer, hands it the game's channels and notifications, and delivers the
// due ones each frame. Every operation but Initialize throws
// std::logic_error before Initialize.
class GameNotificationsManager final : public engine::Behaviour {
 public:
  static constexpr const char* kNotInitialized = "Must call Initialize() first.";
  static constexpr const char* kAlreadyInitialized = "NotificationsManager already initialized.";

  // Where the platform keeps its file; empty: in memory. Set before Initialize.
  std::filesystem::path file;

  // The first channel is the default one, the channel of every notification.
  void Initialize(const std::vector<GameNotificationChannel>& channels);
  std::unique_ptr<IGameNotification> CreateNotification();
  // Posts it and marks it scheduled; one the system numbers nothing gets the
  // id of the local time's text hash.
  void ScheduleNotification(IGameNotification& notification);
  void CancelNotification(int32_t id);
  void DismissNotification(int32_t id);
  void CancelAllNotifications();
  void DismissAllNotifications();
  // The last notification scheduled in this run, or null.
  const IGameNotification* GetLastNotification();
  // One frame, with no prompt of the system.
  engine::Routine RequestNotificationPermission();

  // The id of a notification the system left unnumbered: the text hash of
  // the local time written as "yyMMddHHmmssffffff", never negative.
  static int32_t FallbackId(DateTime localNow);

  notifications::LocalNotifications* Platform() const { return platform_.get(); }
  bool Initialized() const { return initialized_; }
  bool inForeground() const { return inForeground_; }

  // Delivers the due notifications.
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Require() const;

  std::unique_ptr<notifications::LocalNotifications> platform_;
  bool initialized_ = false;
  bool inForeground_ = true;
  std::optional<IGameNotification> last_;
};
