/*
 * Keeps notification channels, pending notifications and shown ones in memory and mirrors them to
 * one JSON file. The constructor reads the file, and each change passes through Write, which saves
 * the whole state at once or leaves it to the outermost open Batch. Nothing fires by itself: the
 * owner calls Deliver with the current time, which moves due notifications from pending to shown
 * and then tells the listener. Times are compared as plain tick counts, so `deliveryTicks` and the
 * time given to Deliver must share one scale.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/engine/KeepAside.h"
#include "platform/engine/WholeFile.h"

namespace notifications {

namespace {

using nlohmann::json;

json ToJson(const Channel& c) {
  json out = {{"id", c.id},
              {"name", c.name},
              {"description", c.description},
              {"importance", c.importance},
              {"badge", c.badge},
              {"lights", c.lights},
              {"vibration", c.vibration},
              {"bypassDoNotDisturb", c.bypassDoNotDisturb},
              {"lockScreenVisibility", c.lockScreenVisibility}};
  // Optional values are left out when unset rather than written as null; the readers test for the
  // key.
  if (c.vibrationPattern) out["vibrationPattern"] = *c.vibrationPattern;
  return out;
}

// A missing key or wrong type throws, and Read then gives up the whole file. A field added here
// without a `contains` test therefore makes older files unreadable.
Channel ChannelFrom(const json& in) {
  Channel c;
  c.id = in.at("id").get<std::string>();
  c.name = in.at("name").get<std::string>();
  c.description = in.at("description").get<std::string>();
  c.importance = in.at("importance").get<int32_t>();
  c.badge = in.at("badge").get<bool>();
  c.lights = in.at("lights").get<bool>();
  c.vibration = in.at("vibration").get<bool>();
  c.bypassDoNotDisturb = in.at("bypassDoNotDisturb").get<bool>();
  c.lockScreenVisibility = in.at("lockScreenVisibility").get<int32_t>();
  if (in.contains("vibrationPattern")) c.vibrationPattern = in.at("vibrationPattern").get<std::vector<int64_t>>();
  return c;
}

json ToJson(const Notification& n) {
  json out = {{"title", n.title},
              {"body", n.body},
              {"subtitle", n.subtitle},
              {"data", n.data},
              {"group", n.group},
              {"channel", n.channel},
              {"autoCancel", n.autoCancel},
              {"deliveryTicks", n.deliveryTicks},
              {"deliveryTime", n.deliveryTime},
              {"smallIcon", n.smallIcon},
              {"largeIcon", n.largeIcon}};
  // No key means the notification has no id, which differs from id 0.
  if (n.id) out["id"] = *n.id;
  if (n.badge) out["badge"] = *n.badge;
  return out;
}

Notification NotificationFrom(const json& in) {
  Notification n;
  if (in.contains("id")) n.id = in.at("id").get<int32_t>();
  n.title = in.at("title").get<std::string>();
  n.body = in.at("body").get<std::string>();
  n.subtitle = in.at("subtitle").get<std::string>();
  n.data = in.at("data").get<std::string>();
  n.group = in.at("group").get<std::string>();
  n.channel = in.at("channel").get<std::string>();
  if (in.contains("badge")) n.badge = in.at("badge").get<int32_t>();
  n.autoCancel = in.at("autoCancel").get<bool>();
  n.deliveryTicks = in.at("deliveryTicks").get<int64_t>();
  n.deliveryTime = in.at("deliveryTime").get<std::string>();
  n.smallIcon = in.at("smallIcon").get<std::string>();
  n.largeIcon = in.at("largeIcon").get<std::string>();
  return n;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, Warn warn)
    : file_(std::move(file)), warn_(std::move(warn)) {
  Read();
}

void LocalNotifications::Read() {
  // No file yet is a normal first start and gives no warning; an empty path means nothing is
  // stored.
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  std::string problem;
  try {
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open it");
    std::stringstream text;
    text << in.rdbuf();
    const json stored = json::parse(text.str());
    // Filled apart from the members, so an entry that throws halfway leaves no partly loaded
    // lists.
    std::vector<Channel> channels;
    std::vector<Notification> scheduled, shown;
    for (const json& c : stored.at("channels")) channels.push_back(ChannelFrom(c));
    for (const json& n : stored.at("scheduled")) scheduled.push_back(NotificationFrom(n));
    for (const json& n : stored.at("shown")) shown.push_back(NotificationFrom(n));
    defaultChannel_ = stored.at("defaultChannel").get<std::string>();
    // Numbering starts at 1 or above: a stored 0 or -5 becomes 1.
    nextId_ = std::max<int32_t>(1, stored.at("nextId").get<int32_t>());
    channels_ = std::move(channels);
    scheduled_ = std::move(scheduled);
    shown_ = std::move(shown);
    // The earliest delivery is not stored, so it is worked out again from the pending list.
    for (const Notification& n : scheduled_) nextDue_ = std::min(nextDue_, n.deliveryTicks);
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  std::error_code error;
  // An empty result means the move failed, with the cause in `error`. The unreadable file is moved
  // away so that the next write does not replace it.
  const std::filesystem::path aside = engine::KeepAside(file_, {}, error);
  std::string message = "The notification file " + file_.string() + " does not read (" + problem + "); ";
  message += aside.empty() ? "it could not be moved aside: " + error.message() + "; starting empty"
                           : "kept as " + aside.filename().string() + ", starting empty";
  if (warn_) warn_(message);
  // A file that could not be moved aside is not overwritten.
  if (aside.empty()) file_.clear();
}

LocalNotifications::Batch::Batch(LocalNotifications* notifications) : notifications_(notifications) {
  // Batches nest by counting; a null pointer makes the batch do nothing.
  if (notifications_ != nullptr) ++notifications_->batches_;
}

LocalNotifications::Batch::~Batch() {
  // The decrement sits inside the condition and runs for each non-null batch. With two nested
  // batches around three schedules, the inner end lowers the count from 2 to 1 and writes nothing;
  // the outer end reaches 0 and writes once.
  if (notifications_ == nullptr || --notifications_->batches_ > 0 || !notifications_->unwritten_) return;
  notifications_->WriteNow();
}

void LocalNotifications::Write() {
  if (batches_ > 0) {
    unwritten_ = true;
    return;
  }
  WriteNow();
}

void LocalNotifications::WriteNow() {
  unwritten_ = false;
  if (file_.empty()) return;
  json out = {{"defaultChannel", defaultChannel_},
              {"nextId", nextId_},
              {"channels", json::array()},
              {"scheduled", json::array()},
              {"shown", json::array()}};
  for (const Channel& c : channels_) out["channels"].push_back(ToJson(c));
  for (const Notification& n : scheduled_) out["scheduled"].push_back(ToJson(n));
  for (const Notification& n : shown_) out["shown"].push_back(ToJson(n));
  std::string error;
  // A failure is only warned about and memory keeps its state; the next change writes everything
  // again.
  if (!engine::WriteFileWhole(file_, out.dump(1), error) && warn_) warn_(error);
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
  // An id occurs once in the list: registering it again overwrites the channel in place and keeps
  // its position.
  auto same = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channel.id; });
  if (same != channels_.end())
    *same = channel;
  else
    channels_.push_back(channel);
  Write();
}

std::optional<int32_t> LocalNotifications::Schedule(Notification notification) {
  // Whatever channel the caller set is replaced by the default one.
  notification.channel = defaultChannel_;
  if (!notification.id && !hooks.numberNothing) {
    notification.id = nextId_;
    // After 2147483647 numbering restarts at 1, avoiding signed overflow.
    nextId_ = nextId_ == INT32_MAX ? 1 : nextId_ + 1;
  }
  // A post under an id already pending replaces it, as the system does.
  if (notification.id) std::erase_if(scheduled_, [&](const Notification& n) { return n.id == notification.id; });
  nextDue_ = std::min(nextDue_, notification.deliveryTicks);
  // Copied first because the notification is moved from on the next line.
  const std::optional<int32_t> id = notification.id;
  scheduled_.push_back(std::move(notification));
  Write();
  return id;
}

// Gives an id afterwards to the newest pending notification, if Schedule left it without one;
// otherwise it does nothing.
void LocalNotifications::AssignLastId(int32_t id) {
  if (scheduled_.empty() || scheduled_.back().id) return;
  scheduled_.back().id = id;
  Write();
}

void LocalNotifications::Cancel(int32_t id) {
  // A notification without an id matches no number, so it can't be cancelled this way. The file is
  // written only if something was removed.
  if (std::erase_if(scheduled_, [&](const Notification& n) { return n.id == id; }) > 0) Write();
}

void LocalNotifications::Dismiss(int32_t id) {
  if (std::erase_if(shown_, [&](const Notification& n) { return n.id == id; }) > 0) Write();
}

void LocalNotifications::CancelAll() {
  // INT64_MAX stands for nothing pending, so Deliver returns at its first test.
  nextDue_ = INT64_MAX;
  if (scheduled_.empty()) return;
  scheduled_.clear();
  Write();
}

void LocalNotifications::DismissAll() {
  if (shown_.empty()) return;
  shown_.clear();
  Write();
}

void LocalNotifications::Deliver(int64_t localNowTicks) {
  // A cheap way out for frequent calls, without walking the list.
  if (localNowTicks < nextDue_) return;
  std::vector<Notification> due;
  std::vector<Notification> waiting;
  nextDue_ = INT64_MAX;
  for (Notification& n : scheduled_) {
    // A delivery time equal to now counts as due. With deliveries at 100 and 200 and now at 150,
    // the first is shown and `nextDue_` becomes 200.
    if (n.deliveryTicks <= localNowTicks) {
      due.push_back(std::move(n));
    } else {
      nextDue_ = std::min(nextDue_, n.deliveryTicks);
      waiting.push_back(std::move(n));
    }
  }
  if (due.empty()) return;
  scheduled_ = std::move(waiting);
  // Copied rather than moved, since the listener calls below still need `due`.
  for (Notification& n : due) shown_.push_back(n);
  Write();
  // Listeners run last and over a local list, so one that schedules or dismisses notifications
  // sees the updated state and doesn't disturb this loop.
  if (onReceived)
    for (const Notification& n : due) onReceived(n);
}

}  // namespace notifications
