/*
 * Starts or closes the socket, then looks at its flags again and again until they show the new
 * state. Connect and Close share this scheme: await the socket's own call, test the flags, pause,
 * and throw once the polls run out. Get goes through Connect when the socket is down. Without a
 * socket, Connect and Get throw while Close just returns.
 */
#include "backend/modules/message/ModuleSocket.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/auth/AuthModule.h"
#include "framework/utils/Dbg.h"

namespace backend::message {
namespace {

std::string Said(bool value) { return value ? "True" : "False"; }
void SocketLine(const std::string& text) { Dbg::LogAsync(text, AbstractBackendModule::LogColor); }

}  // namespace

// title_ is copied from lower_, so lower_ must stay declared first in the class. The name "chat"
// gives the title "Chat".
ModuleSocket::ModuleSocket(std::string name) : lower_(std::move(name)), title_(lower_) {
  if (!title_.empty()) title_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title_[0])));
}

// The time-out divided by the pause, rounded down: 30 s at 1000 ms gives 30 polls, at 400 ms 75.
// An interval of zero or less counts as 1 ms here, so the division cannot fail, and one longer
// than the time-out, such as 60 s, gives 0, which is raised to 1.
int64_t ModuleSocket::MaxPolls() const {
  return std::max<int64_t>(1,
                           std::chrono::milliseconds(TimeOut) / std::max(pollInterval_, std::chrono::milliseconds(1)));
}

async::Task<void> ModuleSocket::Connect(gs::SessionPtr session) {
  if (!socket_) throw std::logic_error("The " + lower_ + " module has no socket yet");
  SocketLine("Connecting game-server " + lower_ + " socket.");
  co_await socket_->Connect(std::move(session), false, static_cast<int>(TimeOut.count()), "en");
  int64_t polls = 0;
  const int64_t maxPolls = MaxPolls();
  while (socket_->IsConnecting() || !socket_->IsConnected()) {
    SocketLine(title_ + " Socket is being connected. IsConnecting: " + Said(socket_->IsConnecting()) +
               ", IsConnected: " + Said(socket_->IsConnected()));
    // Counting before the wait allows maxPolls pauses: with 30, the first 30 looks each wait and
    // the 31st throws.
    if (++polls > maxPolls) throw std::runtime_error("The " + lower_ + " socket did not connect within its time-out");
    co_await async::Delay(static_cast<long>(pollInterval_.count()));
  }
  SocketLine("Game-server " + title_ + " Socket connected.");
}

async::Task<void> ModuleSocket::Close() {
  if (!socket_) co_return;
  SocketLine("Closing game-server " + lower_ + " socket.");
  co_await socket_->Close();
  int64_t polls = 0;
  const int64_t maxPolls = MaxPolls();
  while (socket_->IsConnected()) {
    SocketLine(title_ + " Socket is being closed. IsConnecting: " + Said(socket_->IsConnecting()) +
               ", IsConnected: " + Said(socket_->IsConnected()));
    if (++polls > maxPolls) throw std::runtime_error("The " + lower_ + " socket did not close within its time-out");
    co_await async::Delay(static_cast<long>(pollInterval_.count()));
  }
  SocketLine("Game-server " + title_ + " Socket closed.");
}

async::Task<gs::Socket*> ModuleSocket::Get(gs::SessionPtr session) {
  if (!socket_) throw std::logic_error("The " + lower_ + " module has no socket yet");
  if (!socket_->IsConnected()) {
    SocketLine(title_ + " GetSocket => IsConnected: " + Said(socket_->IsConnected()) +
               ", IsConnecting: " + Said(socket_->IsConnecting()));
    co_await Connect(std::move(session));
  }
  // The pointer is borrowed: the socket stays owned here, and Reset destroys it.
  co_return socket_.get();
}

bool ModuleSocket::ShouldReconnectOnResume(const AuthModule& auth) const {
  if (!socket_) return false;
  // After a logout the old session is still held, but nothing reconnects on it.
  const gs::SessionPtr session = auth.GetSession();
  if (!session || session->IsExpired() || auth.IsLoggedOut()) return false;
  return !socket_->IsConnected() && !socket_->IsConnecting();
}

}  // namespace backend::message
