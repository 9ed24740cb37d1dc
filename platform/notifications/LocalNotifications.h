#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace notifications {

// A channel as the system keeps it: how loudly its notifications arrive.
struct Channel {
  std::string id;
  std::string name;
  std::string description;
  int32_t importance = 0;  // 0 none, 2 silent, 3 default, 4 high (pops up)
  bool badge = true;
  bool lights = false;
  bool vibration = true;
  bool bypassDoNotDisturb = false;
  int32_t lockScreenVisibility = 1;  // -1 secret, 0 private, 1 public
  std::optional<std::vector<int64_t>> vibrationPattern;
};

// One notification, pending or shown. Its delivery time is the local time
// the game gave, in 100 ns ticks from the year 1, and as text.
struct Notification {
  std::optional<int32_t> id;
  std::string title;
  std::string body;
  std::string subtitle;
  std::string data;
  std::string group;
  std::string channel;
  std::optional<int32_t> badge;
  bool autoCancel = false;
  int64_t deliveryTicks = 0;
  std::string deliveryTime;
  std::string smallIcon;
  std::string largeIcon;
};

// What the next posts do instead of the usual, for tests.
struct Hooks {
  // Post without numbering, as a system that hands back no id.
  bool numberNothing = false;
};

// The system's local notifications, our own: this desktop build raises no
// notification of the system. It keeps the channels and the pending and shown
// notifications in one file of the data folder, rewritten whole through a
// temporary file after every change, and moves the pending ones that fall due
// to the shown ones.
class LocalNotifications {
 public:
  using Warn = std::function<void(const std::string&)>;

  // Reads the file; one that does not read is warned of once, moved aside as
  // "<name>.corrupt" and taken as empty. An empty path keeps all in memory.
  LocalNotifications(std::filesystem::path file, Warn warn);

  void SetDefaultChannel(const std::string& id) { defaultChannel_ = id; }
  const std::string& defaultChannel() const { return defaultChannel_; }
  // A channel of the same id is replaced.
  void RegisterChannel(const Channel& channel);

  // Posts in the default channel with the notification's own id, else the
  // next free number; returns the id it holds, none when it numbers nothing.
  std::optional<int32_t> Schedule(Notification notification);
  // Gives the last posted notification that has none its id.
  void AssignLastId(int32_t id);
  void Cancel(int32_t id);
  void Dismiss(int32_t id);
  void CancelAll();
  void DismissAll();
  // Moves every pending notification due at or before the local time to the
  // shown ones, telling the receiver of each.
  void Deliver(int64_t localNowTicks);
  // Focus steps of the system; nothing happens on this desktop.
  void OnForeground() {}
  void OnBackground() {}

  const std::vector<Channel>& channels() const { return channels_; }
  const std::vector<Notification>& scheduled() const { return scheduled_; }
  bool hasPending() const { return !scheduled_.empty(); }
  const std::vector<Notification>& shown() const { return shown_; }
  const std::filesystem::path& file() const { return file_; }

  std::function<void(const Notification&)> onReceived;
  Hooks hooks;

  // While one is alive the changes wait in memory, and the file is written
  // once when the last ends: a whole schedule sent at a pause is one write,
  // not one per notification.
  class Batch {
   public:
    explicit Batch(LocalNotifications* notifications);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LocalNotifications* notifications_;
  };

 private:
  void Read();
  void Write();
  void WriteNow();

  std::filesystem::path file_;
  Warn warn_;
  std::string defaultChannel_;
  std::vector<Channel> channels_;
  std::vector<Notification> scheduled_;
  std::vector<Notification> shown_;
  int32_t nextId_ = 1;
  // The earliest pending delivery, so the per-frame check is one compare.
  int64_t nextDue_ = INT64_MAX;
  int batches_ = 0;
  bool unwritten_ = false;
};

}  // namespace notifications
