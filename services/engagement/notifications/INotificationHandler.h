#pragma once

// What the screens ask of the game's notification handler, handed out
// through the game services' locator.
class INotificationHandler {
 public:
  virtual ~INotificationHandler() = default;

  // Asks the operating system for the notification permission.
  virtual void RequestNotifications() = 0;
};
