/*
 * Sends queued text frames one at a time, reads incoming ones in a loop and brings the connection
 * to its end. Send and Stop post their work onto io_, so the queue and the state flags change in
 * its handlers without a lock. An open connection ends through End, one that never opened through
 * Fail; ended_ lets just one of them report, once.
 */
#pragma once

// BeastTransport's members for text frames in and out, the close and the end.
#include "platform/gameserver/BeastTransport.h"

namespace gs::detail {

template <class Next>
void BeastTransport<Next>::Send(std::string text) {
  asio::post(io_, [self = this->shared_from_this(), text = std::move(text)]() mutable {
    if (!self->open_ || self->closing_) return;
    self->queue_.push_back(std::move(text));
    // The front frame stays queued while it is being written, so a size of 1 means no write is
    // under way. A second frame makes it 2 and waits for Write's handler, because Beast allows one
    // async_write at a time.
    if (self->queue_.size() == 1) self->Write();
  });
}

template <class Next>
void BeastTransport<Next>::Close() {
  Stop(false);
}

template <class Next>
void BeastTransport<Next>::Abort() {
  Stop(true);
}

template <class Next>
void BeastTransport<Next>::Stop(bool abrupt) {
  asio::post(io_, [self = this->shared_from_this(), abrupt] {
    if (self->ended_) return;
    if (!self->open_) {
      self->Fail(std::make_exception_ptr(TransportError("the connect to " + self->where_ + " was closed")));
      return;
    }
    // From here on Send drops new text, but frames already queued still go out and Write's handler
    // sends the close after the last. An abrupt stop closes the socket under the pending read,
    // which then fails into End.
    self->closing_ = true;
    if (abrupt)
      beast::get_lowest_layer(*self->ws_).close();
    else if (self->queue_.empty())
      self->SendClose();
  });
}

template <class Next>
void BeastTransport<Next>::Read() {
  ws_->async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->End(self->WhyEnded(ec));
    if (self->ws_->got_text() && self->events_.text) self->events_.text(beast::buffers_to_string(self->buffer_.data()));
    self->buffer_.clear();
    self->Read();
  });
}

template <class Next>
std::string BeastTransport<Next>::WhyEnded(beast::error_code ec) const {
  if (closing_) return "closed by the client";
  // The server's close frame, when one came, says more than what broke after it.
  const websocket::close_reason& why = ws_->reason();
  if (ec == websocket::error::closed || why.code != websocket::close_code::none) {
    const std::string said(why.reason.c_str());
    if (why.code == websocket::close_code::too_big)
      return "closed by the server: a frame over the " + std::to_string(wire::kMaxFrameBytes) + "-byte limit (1009)";
    // Code 1000 with the reason "bye" gives "closed by the server: bye (1000)"; with no reason,
    // "closed by the server (1000)".
    return "closed by the server" + (said.empty() ? std::string() : ": " + said) + " (" +
           std::to_string(static_cast<int>(why.code)) + ")";
  }
  return "the connection to " + where_ + " ended: " + ec.message();
}

template <class Next>
void BeastTransport<Next>::Write() {
  ws_->text(true);
  ws_->async_write(asio::buffer(queue_.front()), [self = this->shared_from_this()](beast::error_code ec, size_t) {
    if (ec) {
      self->queue_.clear();
      return;  // the read loop sees the end and reports it
    }
    self->queue_.pop_front();
    if (!self->queue_.empty()) return self->Write();
    if (self->closing_) self->SendClose();
  });
}

template <class Next>
void BeastTransport<Next>::SendClose() {
  ws_->async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code ec) {
    // After a clean close the pending read completes with an error and calls End, so only a failed
    // close reports from here.
    if (ec) self->End("closed by the client");
  });
}

template <class Next>
void BeastTransport<Next>::End(const std::string& reason) {
  if (ended_) return;
  ended_ = true;
  open_ = false;
  queue_.clear();
  if (events_.closed) events_.closed(reason);
  events_ = {};
}

template <class Next>
void BeastTransport<Next>::Fail(std::exception_ptr error) {
  if (ended_) return;
  ended_ = true;
  deadline_.cancel();
  resolver_.cancel();
  if (ws_) {
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).socket().close(ignored);
  }
  if (events_.failed) events_.failed(std::move(error));
  events_ = {};
}

}  // namespace gs::detail
