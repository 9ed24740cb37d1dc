// The socket's transport, plain or TLS: text frames in and out, the close and the end.
#include "platform/gameserver/BeastTransport.h"

namespace gs::detail {

// The open and closing tests run inside the posted job, where every other step of the connection
// runs too. Text sent after a close began is dropped, while text queued before it still goes out.
// A queue of exactly one means no write is running, so this call starts one; otherwise the running
// write's handler picks the text up, as a stream allows one write at a time.
void BeastTransport::Send(std::string text) {
  asio::post(io_, [self = shared_from_this(), text = std::move(text)]() mutable {
    if (!self->open_ || self->closing_) return;
    self->queue_.push_back(std::move(text));
    if (self->queue_.size() == 1) self->Write();
  });
}

void BeastTransport::Close() { Stop(false); }

void BeastTransport::Abort() { Stop(true); }

// Before the upgrade is done, stopping counts as a failed connect, so `failed` is raised and not
// `closed`. Afterwards an abrupt stop closes the TCP socket, which makes the pending read fail and
// end the connection. A gentle one leaves the close frame to Write's handler while texts are still
// queued.
void BeastTransport::Stop(bool abrupt) {
  asio::post(io_, [self = shared_from_this(), abrupt] {
    if (self->ended_) return;
    if (!self->open_) {
      self->Fail(std::make_exception_ptr(TransportError("the connect to " + self->where_ + " was closed")));
      return;
    }
    self->closing_ = true;
    if (abrupt)
      self->ws_->next_layer().Tcp().close();
    else if (self->queue_.empty())
      self->SendClose();
  });
}

// Keeps one read pending by calling itself again; a read error ends the loop and the connection.
void BeastTransport::Read() {
  ws_->async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->End(self->WhyEnded(ec));
    if (self->ws_->got_text() && self->events_.text) self->events_.text(beast::buffers_to_string(self->buffer_.data()));
    // Without this the next frame would be appended to this one's text.
    self->buffer_.clear();
    self->Read();
  });
}

// The client's own close is tested first, since it also makes the read fail. A server close with
// the reason "bye" and code 1000 gives "closed by the server: bye (1000)".
std::string BeastTransport::WhyEnded(beast::error_code ec) const {
  if (closing_) return "closed by the client";
  // The server's close frame, when one came, says more than what broke after it.
  const websocket::close_reason& why = ws_->reason();
  if (ec == websocket::error::closed || why.code != websocket::close_code::none) {
    const std::string said(why.reason.c_str());
    if (why.code == websocket::close_code::too_big)
      return "closed by the server: a frame over the " + std::to_string(wire::kMaxFrameBytes) + "-byte limit (1009)";
    return "closed by the server" + (said.empty() ? std::string() : ": " + said) + " (" +
           std::to_string(static_cast<int>(why.code)) + ")";
  }
  return "the connection to " + where_ + " ended: " + ec.message();
}

void BeastTransport::Write() {
  ws_->text(true);
  // The buffer only points at the text, so it stays at the queue's front until the handler pops
  // it.
  ws_->async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
    if (ec) {
      self->queue_.clear();
      return;  // the read loop sees the end and reports it
    }
    self->queue_.pop_front();
    if (!self->queue_.empty()) return self->Write();
    if (self->closing_) self->SendClose();
  });
}

void BeastTransport::SendClose() {
  ws_->async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code ec) {
    // On success nothing is done here: the pending read reports the close.
    if (ec) self->End("closed by the client");
  });
}

uint64_t BeastTransport::After(double seconds, std::function<void()> fire) {
  const uint64_t id = ++lastTimer_;
  asio::post(io_, [self = shared_from_this(), id, seconds, fire = std::move(fire)]() mutable {
    if (self->ended_) return;
    auto timer = std::make_shared<asio::steady_timer>(self->io_,
                                                      std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
    self->timers_[id] = timer;
    timer->async_wait([self, id, fire = std::move(fire)](beast::error_code ec) {
      // Runs for a cancelled wait as well, so the map holds waiting timers only.
      self->timers_.erase(id);
      if (!ec && !self->ended_) fire();
    });
  });
  return id;
}

void BeastTransport::Cancel(uint64_t timer) {
  asio::post(io_, [self = shared_from_this(), timer] {
    if (const auto found = self->timers_.find(timer); found != self->timers_.end()) found->second->cancel();
  });
}

void BeastTransport::End(const std::string& reason) {
  if (ended_) return;
  ended_ = true;
  open_ = false;
  queue_.clear();
  // A waiting timer would keep the I/O thread alive.
  for (const auto& [id, timer] : timers_) timer->cancel();
  if (events_.closed) events_.closed(reason);
  // Drops what the callbacks captured, once the last of them has run.
  events_ = {};
}

void BeastTransport::Fail(std::exception_ptr error) {
  if (ended_) return;
  ended_ = true;
  deadline_.cancel();
  resolver_.cancel();
  for (const auto& [id, timer] : timers_) timer->cancel();
  // There is no stream yet when the TLS setup in Open threw.
  if (ws_) {
    beast::error_code ignored;
    ws_->next_layer().Tcp().socket().close(ignored);
  }
  if (events_.failed) events_.failed(std::move(error));
  events_ = {};
}

}  // namespace gs::detail
