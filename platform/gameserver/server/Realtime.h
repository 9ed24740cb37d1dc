#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/gameserver/server/Store.h"
#include "platform/local_services/HttpServer.h"

namespace gameserver {

// The wire forms of a stored notification and message (PROTOCOL.md).
nlohmann::json NotificationJson(const NotificationRow& row);
nlohmann::json MessageJson(const MessageRow& row, bool persistent);

// The realtime side of the game server: one socket per session, the chat
// channels with who is present in each, stored messages, and notifications
// pushed to the connected sockets of their user. Frames are JSON text; see
// PROTOCOL.md.
class Realtime {
 public:
  using LogLine = std::function<void(const std::string&)>;

  Realtime(Store& store, std::mutex& storeMutex, std::function<int64_t()> now, LogLine log);
  ~Realtime();
  Realtime(const Realtime&) = delete;
  Realtime& operator=(const Realtime&) = delete;

  // The socket of a session whose token was checked. A socket of the same
  // session that is still open is closed and replaced.
  local_services::SocketAccept Accept(const std::string& sessionKey, const std::string& userId,
                                      const std::string& username, bool appearOnline);

  // Sends stored notifications to their users' open sockets, in order.
  void Push(const std::vector<NotificationRow>& rows);
  // Closes every open socket of the user; how many there were.
  int CloseUser(const std::string& userId, const std::string& reason);
  // The next acknowledgement of a socket call waits this long first.
  void DelayNextAck(int64_t milliseconds);
  // Sends a presence event to everyone in the channel; how many sockets got it.
  int InjectPresence(const nlohmann::json& event);
  int64_t OpenSockets() const;
  // Every upgrade accepted since the start.
  int64_t OpenedSockets() const;
  // Ends every socket; nothing is accepted afterwards.
  void Stop();

  static std::string IsoTime(int64_t unixSeconds);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace gameserver
