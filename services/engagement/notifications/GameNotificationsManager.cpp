/*
 * Translates the game's channels and notifications into those of the local notification platform
 * and passes its calls on. Initialize must run once before notifications are created, scheduled,
 * cancelled or dismissed, as those calls throw std::logic_error until then; Update and
 * OnApplicationFocus simply do nothing on the platform before that. Delivery depends on Update
 * being called regularly, and it compares times in device local time.
 */
#include "services/engagement/notifications/GameNotificationsManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "framework/utils/Dbg.h"
#include "framework/utils/TextHash.h"
#include "services/engagement/time/TimeService.h"

namespace {

// "yyMMddHHmmssffffff": two-digit year, month, day, hours, minutes, seconds
// and millionths of a second.
std::string HashText(DateTime local) {
  using namespace std::chrono;
  // The day index counts from DateTime's own first day, so the epoch's index is subtracted to get
  // the days since 1970 that sys_days expects.
  const std::chrono::year_month_day day{sys_days{days{local.DayIndex() - DateTime::kUnixEpochDay}}};
  const int64_t into = local.TicksIntoDay();
  const int64_t seconds = into / DateTime::kTicksPerSecond;
  // Ten ticks make a microsecond. On 5 March 2024, 50829 s and 1234560 ticks into the day give
  // 14:07:09 and 123456, so the text is "240305140709123456".
  const int64_t micros = (into % DateTime::kTicksPerSecond) / 10;
  char text[128];
  std::snprintf(text, sizeof text, "%02d%02u%02u%02lld%02lld%02lld%06lld", static_cast<int>(day.year()) % 100,
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60), static_cast<long long>(micros));
  return text;
}

// 0 stands for a notification without a delivery time.
int64_t Ticks(const std::optional<DateTime>& time) { return time ? time->ticks : 0; }

engine::Routine OneFrame() { co_await engine::NextFrame{}; }

}  // namespace

int32_t GameNotificationsManager::FallbackId(DateTime localNow) {
  // Widened first, so the smallest hash has an absolute value too; that one
  // alone does not fit and is kept as the largest id.
  const int64_t hash = std::llabs(static_cast<int64_t>(TextHash::Seed(HashText(localNow))));
  return hash > INT32_MAX ? INT32_MAX : static_cast<int32_t>(hash);
}

void GameNotificationsManager::Require() const {
  if (!initialized_) throw std::logic_error(kNotInitialized);
}

void GameNotificationsManager::Initialize(const std::vector<GameNotificationChannel>& channels) {
  // A second call throws before anything changes, so the existing platform object and what it has
  // pending survive.
  if (initialized_) throw std::logic_error(kAlreadyInitialized);
  initialized_ = true;
  platform_ = std::make_unique<notifications::LocalNotifications>(
      file, [](const std::string& warning) { Dbg::LogWarning(warning); });
  // The first channel in the list becomes the default, so the order the caller passes matters.
  if (!channels.empty()) platform_->SetDefaultChannel(channels.front().Id);
  for (const GameNotificationChannel& c : channels) {
    notifications::Channel channel;
    channel.id = c.Id;
    channel.name = c.Name;
    channel.description = c.Description;
    channel.importance = static_cast<int32_t>(c.Style);
    channel.badge = c.ShowsBadge;
    channel.lights = c.ShowLights;
    channel.vibration = c.Vibrates;
    channel.bypassDoNotDisturb = c.HighPriority;
    channel.lockScreenVisibility = static_cast<int32_t>(c.Privacy);
    if (c.VibrationPattern) channel.vibrationPattern.emplace(c.VibrationPattern->begin(), c.VibrationPattern->end());
    platform_->RegisterChannel(channel);
  }
  // Received notifications get an empty handler: the manager does nothing of its own with them.
  platform_->onReceived = [](const notifications::Notification&) {};
  platform_->OnForeground();
}

std::unique_ptr<IGameNotification> GameNotificationsManager::CreateNotification() {
  Require();
  return std::make_unique<IGameNotification>();
}

// Copies the notification into the platform's type and schedules it. On return n has an id and is
// marked as scheduled.
void GameNotificationsManager::ScheduleNotification(IGameNotification& n) {
  Require();
  notifications::Notification post;
  post.id = n.Id;
  post.title = n.Title;
  post.body = n.Body;
  post.subtitle = n.Subtitle;
  post.data = n.Data;
  post.group = n.Group;
  post.badge = n.BadgeNumber;
  post.autoCancel = n.ShouldAutoCancel;
  post.deliveryTicks = Ticks(n.DeliveryTime);
  post.deliveryTime = n.DeliveryTime ? n.DeliveryTime->ToIsoString() : std::string();
  // The text names local time: no zone mark.
  if (!post.deliveryTime.empty() && post.deliveryTime.back() == 'Z') post.deliveryTime.pop_back();
  post.smallIcon = n.SmallIcon;
  post.largeIcon = n.LargeIcon;
  const std::optional<int32_t> id = platform_->Schedule(std::move(post));
  // An id set by the caller is kept; the platform's id only fills a gap.
  if (!n.Id) n.Id = id;
  n.scheduled_ = true;
  if (!n.Id) {
    // Reached when neither the caller nor the platform gave an id. The one made from the clock is
    // also handed to the platform, so that both sides know the notification by the same number.
    n.Id = FallbackId(TimeService::DeviceLocalNow());
    platform_->AssignLastId(*n.Id);
  }
  // Copied last, so the copy carries the final id and the scheduled mark; later changes to n do
  // not reach it.
  last_ = n;
}

void GameNotificationsManager::CancelNotification(int32_t id) {
  Require();
  platform_->Cancel(id);
}

void GameNotificationsManager::DismissNotification(int32_t id) {
  Require();
  platform_->Dismiss(id);
}

void GameNotificationsManager::CancelAllNotifications() {
  Require();
  platform_->CancelAll();
}

void GameNotificationsManager::DismissAllNotifications() {
  Require();
  platform_->DismissAll();
}

const IGameNotification* GameNotificationsManager::GetLastNotification() {
  Require();
  // Points into the manager's own copy, which the next ScheduleNotification overwrites, so callers
  // should not hold on to it.
  return last_ ? &*last_ : nullptr;
}

engine::Routine GameNotificationsManager::RequestNotificationPermission() {
  // This function is not a coroutine itself, so the check throws at the call and not when the
  // routine is first resumed. The routine only waits one frame.
  Require();
  return OneFrame();
}

void GameNotificationsManager::Update() {
  // The local clock is read only while something waits.
  if (platform_ && platform_->hasPending()) platform_->Deliver(TimeService::DeviceLocalNow().ticks);
}

void GameNotificationsManager::OnApplicationFocus(bool focused) {
  inForeground_ = focused;
  // Focus changes can come before Initialize; the state is then noted and nothing is forwarded.
  if (!platform_) return;
  if (focused)
    platform_->OnForeground();
  else
    platform_->OnBackground();
}
