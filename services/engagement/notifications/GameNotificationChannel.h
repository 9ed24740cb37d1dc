/*
 * Describes a notification channel in the game's own terms, with the channel ids as constants.
 * GameNotificationsManager copies each description into the platform's channel type when it is
 * initialized.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The manager casts these values straight to the channel's importance, so the numbers matter and
// must not be reassigned.
enum class NotificationStyle : int32_t { None = 0, NoSound = 2, Default = 3, Popup = 4 };
// Also passed on by its number, as the lock screen visibility.
enum class PrivacyMode : int32_t { Secret = -1, Private = 0, Public = 1 };

// A notification channel as the game registers it with the system.
struct GameNotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  bool ShowsBadge = true;
  bool ShowLights = false;
  bool Vibrates = true;
  bool HighPriority = false;
  NotificationStyle Style = NotificationStyle::Popup;
  PrivacyMode Privacy = PrivacyMode::Public;
  // Unset means that no pattern was given, which differs from a pattern without steps; the manager
  // passes a pattern on only when this is set.
  std::optional<std::vector<int32_t>> VibrationPattern;

  // A badge, no lights, vibration, pops up, shown on the lock screen.
  GameNotificationChannel(std::string id, std::string name, std::string description)
      : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}
  // The pattern's steps are kept as 32-bit values.
  GameNotificationChannel(std::string id, std::string name, std::string description, bool showsBadge, bool showLights,
                          bool vibrates, bool highPriority, NotificationStyle style, PrivacyMode privacy,
                          const std::optional<std::vector<int64_t>>& vibrationPattern)
      : Id(std::move(id)),
        Name(std::move(name)),
        Description(std::move(description)),
        ShowsBadge(showsBadge),
        ShowLights(showLights),
        Vibrates(vibrates),
        HighPriority(highPriority),
        Style(style),
        Privacy(privacy) {
    if (!vibrationPattern) return;
    // Set before the loop, so a given but empty pattern stays distinct from none. Steps 0, 250 and
    // 100 are kept as they are; a step must fit into 32 bits to keep its value.
    VibrationPattern.emplace();
    for (int64_t step : *vibrationPattern) VibrationPattern->push_back(static_cast<int32_t>(step));
  }
};

namespace NotificationServiceConstants {
inline constexpr const char* ChannelId = "default";
inline constexpr const char* NewsChannelId = "news";
inline constexpr const char* ReminderChannelId = "reminder";
}  // namespace NotificationServiceConstants
