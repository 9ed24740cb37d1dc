#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/utils/DateTime.h"

// A notification as the game fills it in, before and after it is scheduled.
class IGameNotification {
 public:
  virtual ~IGameNotification() = default;

  std::optional<int32_t> Id;
  std::string Title;
  std::string Body;
  std::string Subtitle;
  std::string Data;
  std::string Group;
  std::optional<int32_t> BadgeNumber;
  bool ShouldAutoCancel = false;
  std::optional<DateTime> DeliveryTime;  // local time
  std::string SmallIcon;
  std::string LargeIcon;

  bool Scheduled() const { return scheduled_; }

 private:
  friend class GameNotificationsManager;
  bool scheduled_ = false;
};
