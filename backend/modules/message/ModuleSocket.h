#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/gameserver/Socket.h"

namespace backend {
class AuthModule;
}

namespace backend::message {

// The steps of a module's own realtime socket, shared by mail and chat:
// connecting and closing, each followed by polls until the socket says so,
// and getting it connected on demand. The polls give up after the connect
// time-out, counted in polls rather than read off a clock.
class ModuleSocket {
 public:
  static constexpr std::chrono::seconds TimeOut{30};

  // `name` in the lines, as "message" or "chat".
  explicit ModuleSocket(std::string name);

  void Reset(std::unique_ptr<gs::Socket> socket) { socket_ = std::move(socket); }
  gs::Socket* get() const { return socket_.get(); }
  explicit operator bool() const { return socket_ != nullptr; }
  bool IsConnected() const { return socket_ && socket_->IsConnected(); }
  bool IsConnecting() const { return socket_ && socket_->IsConnecting(); }
  void SetPollInterval(std::chrono::milliseconds interval) { pollInterval_ = interval; }

  // Fails when there is no socket yet, when the connect call fails, or when
  // the socket is still not connected after the time-out.
  async::Task<void> Connect(gs::SessionPtr session);
  // Nothing without a socket.
  async::Task<void> Close();
  // Connects with `session` first when the socket is not connected.
  async::Task<gs::Socket*> Get(gs::SessionPtr session);
  // On a resume: the auth module holds a live session, no logout came after
  // it, and the socket is neither connected nor connecting.
  bool ShouldReconnectOnResume(const AuthModule& auth) const;

 private:
  int64_t MaxPolls() const;

  std::string lower_;
  std::string title_;
  std::unique_ptr<gs::Socket> socket_;
  std::chrono::milliseconds pollInterval_{1000};
};

}  // namespace backend::message
