// A WebSocket connection's reads and its end.
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <string>

#include "platform/local_services/WebSocketSession.h"

namespace local_services::detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Keeps one read pending at a time by calling itself from the handler, until an error ends the
// loop through Finish.
void WebSocketSession::Read() {
  ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->Finish(self->WhyEnded(ec));
    if (!self->ws_.got_text()) {
      self->buffer_.clear();
      // Close only posts its work, so the loop reads on and later sees the close complete.
      self->Close("binary frames are not served");
    } else {
      const std::string text = beast::buffers_to_string(self->buffer_.data());
      // async_read appends, so the next message would otherwise follow this one.
      self->buffer_.clear();
      if (self->accept_.received && !self->closing_) self->accept_.received(text);
    }
    self->Read();
  });
}

std::string WebSocketSession::WhyEnded(beast::error_code ec) const {
  if (ec == websocket::error::message_too_big) return "a frame over " + std::to_string(context_.maxFrame) + " bytes";
  if (ec == websocket::error::closed) {
    // The client's own words, kept to one printable line for the log.
    std::string said(ws_.reason().reason.c_str());
    // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and so
    // below 0x20. "bye\n" becomes "bye ".
    for (char& c : said)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return said.empty() ? "closed by the client" : "closed by the client: " + said;
  }
  return closing_ ? "closed: " + closeReason_ : "the connection ended: " + ec.message();
}

// Both a failed read and a failed write can arrive here; the first one reports, and a reason given
// to Close wins over the error's.
void WebSocketSession::Finish(const std::string& reason) {
  if (finished_) return;
  finished_ = true;
  if (accept_.closed) accept_.closed(closing_ ? "closed: " + closeReason_ : reason);
  // The handlers may hold this peer: dropping them ends that cycle.
  accept_ = SocketAccept{};
  queue_.clear();
  context_.connections.Remove(this->shared_from_this());
}

}  // namespace local_services::detail
