#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/gameserver/Realtime.h"
#include "platform/gameserver/Session.h"

namespace gs {

using SessionPtr = std::shared_ptr<const Session>;

// Handlers that can be added and removed from any thread; raising one
// without handlers does nothing. A handler runs outside the list's lock, so
// it may add or remove handlers itself.
template <class... Args>
class SocketEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  int Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[++last_] = std::make_shared<Handler>(std::move(handler));
    return last_;
  }
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    handlers_.erase(id);
  }
  void Raise(const Args&... args) const {
    std::vector<std::shared_ptr<Handler>> now;
    {
      std::lock_guard lock(mutex_);
      for (const auto& [id, handler] : handlers_) now.push_back(handler);
    }
    for (const auto& handler : now) (*handler)(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::map<int, std::shared_ptr<Handler>> handlers_;
  int last_ = 0;
};

namespace detail {
struct SocketTarget;
}

// The game server's realtime socket, made by Client::NewSocket: one
// WebSocket on an I/O thread of its own, where every event is raised and
// every task completes. It never reconnects by itself.
class Socket {
 public:
  explicit Socket(const detail::SocketTarget& target);
  // Ends the connection at once and waits for the I/O thread; no event is
  // raised from then on, and calls still waiting fail.
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  // Completes once connected; fails with TransportError within the
  // time-out, or ApiResponseError when the server refuses the session. A
  // second call while one is under way joins it; one when connected is done.
  async::Task<void> Connect(SessionPtr session, bool appearOnline = false, int timeoutSeconds = 30,
                            std::string langTag = "en");
  // Completes once closed; at once when not connected.
  async::Task<void> Close();
  bool IsConnected() const;
  bool IsConnecting() const;

  SocketEvent<>& Connected();
  SocketEvent<std::string>& Closed();  // why it closed
  SocketEvent<Notification>& ReceivedNotification();
  SocketEvent<ChannelMessage>& ReceivedChannelMessage();
  SocketEvent<ChannelPresenceEvent>& ReceivedChannelPresence();

  // Calls complete on the server's acknowledgement, or fail with its error
  // (ApiResponseError); on a socket that is not connected they fail at once.
  // One that has no answer within the client's call time-out
  // (ClientSettings::timeoutSeconds) fails with TransportError, and the
  // socket stays open.
  async::Task<Channel> JoinChat(std::string target, ChannelType type, bool persistence = true, bool hidden = false);
  async::Task<void> LeaveChat(std::string channelId);
  // `content` is a JSON object as text.
  async::Task<ChannelMessageAck> WriteChatMessage(std::string channelId, std::string content);
  async::Task<ChannelMessageAck> RemoveChatMessage(std::string channelId, std::string messageId);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace gs
