#pragma once

// One WebSocket connection after its upgrade, over a plain or a TLS stream:
// included only by WebSocketPlain.cpp and WebSocketTls.cpp.
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <string>
#include <utility>

#include "platform/local_services/Upgrade.h"

namespace local_services::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

template <class Stream>
class WebSocketSession : public SocketPeer,
                         public LiveConnection,
                         public std::enable_shared_from_this<WebSocketSession<Stream>> {
 public:
  WebSocketSession(Stream stream, SocketAccept accept, std::string peer, const ServeContext& context)
      : ws_(std::move(stream)), accept_(std::move(accept)), peer_(std::move(peer)), context_(context) {}

  void Run(UpgradeRequest request) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(beast::http::field::server, "isles-services"); }));
    ws_.read_message_max(context_.maxFrame);
    ws_.auto_fragment(false);
    auto held = std::make_shared<UpgradeRequest>(std::move(request));
    // Opened before the answer leaves: a client that has its answer may at
    // once cause a push to itself, which waits in the queue until then.
    if (accept_.opened) accept_.opened(this->shared_from_this());
    ws_.async_accept(*held, [self = this->shared_from_this(), held](beast::error_code ec) {
      if (ec) return self->Finish("the upgrade failed: " + ec.message());
      self->accepted_ = true;
      if (!self->queue_.empty())
        self->Write();
      else if (self->closing_)
        self->SendClose();
      self->Read();
    });
  }

  void Send(std::string text) override {
    asio::post(ws_.get_executor(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
      if (self->finished_ || self->closing_) return;
      self->queue_.push_back(std::move(text));
      if (self->accepted_ && self->queue_.size() == 1) self->Write();
    });
  }

  void Close(std::string reason) override {
    asio::post(ws_.get_executor(), [self = this->shared_from_this(), reason = std::move(reason)]() mutable {
      if (self->finished_ || self->closing_) return;
      self->closing_ = true;
      self->closeReason_ = std::move(reason);
      if (self->accepted_ && self->queue_.empty()) self->SendClose();
    });
  }

  const std::string& peer() const override { return peer_; }

  void Abort() override {
    asio::post(ws_.get_executor(), [self = this->shared_from_this()] {
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(self->ws_).close();
    });
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Finish(self->WhyEnded(ec));
      if (!self->ws_.got_text()) {
        self->buffer_.clear();
        self->Close("binary frames are not served");
      } else {
        const std::string text = beast::buffers_to_string(self->buffer_.data());
        self->buffer_.clear();
        if (self->accept_.received && !self->closing_) self->accept_.received(text);
      }
      self->Read();
    });
  }

  std::string WhyEnded(beast::error_code ec) const {
    if (ec == websocket::error::message_too_big) return "a frame over " + std::to_string(context_.maxFrame) + " bytes";
    if (ec == websocket::error::closed) {
      // The client's own words, kept to one printable line for the log.
      std::string said(ws_.reason().reason.c_str());
      for (char& c : said)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
      return said.empty() ? "closed by the client" : "closed by the client: " + said;
    }
    return closing_ ? "closed: " + closeReason_ : "the connection ended: " + ec.message();
  }

  void Write() {
    ws_.text(true);
    ws_.async_write(asio::buffer(queue_.front()), [self = this->shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Finish("a write failed: " + ec.message());
      self->queue_.pop_front();
      if (!self->queue_.empty()) return self->Write();
      if (self->closing_) self->SendClose();
    });
  }

  void SendClose() {
    ws_.async_close(websocket::close_reason(websocket::close_code::normal, closeReason_),
                    [self = this->shared_from_this()](beast::error_code) {
                      // The read loop sees the end and reports it.
                    });
  }

  void Finish(const std::string& reason) {
    if (finished_) return;
    finished_ = true;
    if (accept_.closed) accept_.closed(closing_ ? "closed: " + closeReason_ : reason);
    // The handlers may hold this peer: dropping them ends that cycle.
    accept_ = SocketAccept{};
    queue_.clear();
    context_.connections.Remove(this->shared_from_this());
  }

  websocket::stream<Stream> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  SocketAccept accept_;
  std::string peer_;
  const ServeContext& context_;
  bool closing_ = false;
  bool finished_ = false;
  bool accepted_ = false;  // writes wait until the upgrade answer has left
  std::string closeReason_;
};

template <class Stream>
void Start(Stream stream, UpgradeRequest request, SocketAccept accept, std::string peer, const ServeContext& context) {
  auto session =
      std::make_shared<WebSocketSession<Stream>>(std::move(stream), std::move(accept), std::move(peer), context);
  context.connections.Add(session);
  session->Run(std::move(request));
}

}  // namespace local_services::detail
