// A WebSocket connection's upgrade answer, its writes and its close.
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <utility>

#include "platform/local_services/WebSocketSession.h"

namespace local_services {
namespace detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// `context` is held by reference, so it must outlive the session. Nothing here may call
// shared_from_this: no shared_ptr owns the object until construction has finished.
WebSocketSession::WebSocketSession(netio::AnyStream stream, SocketAccept accept, std::string peer,
                                   const ServeContext& context)
    : ws_(std::move(stream)), accept_(std::move(accept)), peer_(std::move(peer)), context_(context) {}

// Starts the session once. The stream options come before async_accept because they shape the
// handshake and the reads after it.
void WebSocketSession::Run(UpgradeRequest request) {
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(beast::http::field::server, "isles-services"); }));
  ws_.read_message_max(context_.maxFrame);
  // Each queued text goes out as one frame rather than being split.
  ws_.auto_fragment(false);
  // async_accept only refers to the request, so the handler shares ownership and keeps it alive
  // until the answer is done.
  auto held = std::make_shared<UpgradeRequest>(std::move(request));
  // Opened before the answer leaves: a client that has its answer may at
  // once cause a push to itself, which waits in the queue until then.
  if (accept_.opened) accept_.opened(this->shared_from_this());
  ws_.async_accept(*held, [self = this->shared_from_this(), held](beast::error_code ec) {
    if (ec) return self->Finish("the upgrade failed: " + ec.message());
    // From here Send and Close may start writes themselves. What they left before this point is
    // picked up now: queued texts first, then a pending close.
    self->accepted_ = true;
    if (!self->queue_.empty())
      self->Write();
    else if (self->closing_)
      self->SendClose();
    self->Read();
  });
}

void WebSocketSession::Send(std::string text) {
  // Posting to the stream's executor lets other threads call this; queue and flags are touched
  // there.
  asio::post(ws_.get_executor(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
    if (self->finished_ || self->closing_) return;
    self->queue_.push_back(std::move(text));
    // The text being written stays at the front, so size 1 after the push means no write is
    // running. At size 2 the running write's handler takes the next.
    if (self->accepted_ && self->queue_.size() == 1) self->Write();
  });
}

void WebSocketSession::Close(std::string reason) {
  asio::post(ws_.get_executor(), [self = this->shared_from_this(), reason = std::move(reason)]() mutable {
    if (self->finished_ || self->closing_) return;
    // Later sends are refused, but texts already queued still go out before the close frame.
    self->closing_ = true;
    self->closeReason_ = std::move(reason);
    if (self->accepted_ && self->queue_.empty()) self->SendClose();
  });
}

// Drops the socket without a closing handshake; pending operations then complete with an error,
// which leads to Finish.
void WebSocketSession::Abort() {
  asio::post(ws_.get_executor(), [self = this->shared_from_this()] {
    beast::error_code ignored;
    beast::tcp_stream& tcp = self->ws_.next_layer().Tcp();
    tcp.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    tcp.close();
  });
}

void WebSocketSession::Write() {
  ws_.text(true);
  ws_.async_write(asio::buffer(queue_.front()), [self = this->shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->Finish("a write failed: " + ec.message());
    // Popped only now because async_write reads from this string's memory.
    self->queue_.pop_front();
    if (!self->queue_.empty()) return self->Write();
    if (self->closing_) self->SendClose();
  });
}

void WebSocketSession::SendClose() {
  ws_.async_close(websocket::close_reason(websocket::close_code::normal, closeReason_),
                  [self = this->shared_from_this()](beast::error_code) {
                    // The read loop sees the end and reports it.
                  });
}

}  // namespace detail

void StartWebSocket(netio::AnyStream stream, UpgradeRequest request, SocketAccept accept, std::string peer,
                    const ServeContext& context) {
  auto session =
      std::make_shared<detail::WebSocketSession>(std::move(stream), std::move(accept), std::move(peer), context);
  // Registered before Run, so that a Finish during the upgrade finds an entry to remove.
  context.connections.Add(session);
  session->Run(std::move(request));
}

}  // namespace local_services
