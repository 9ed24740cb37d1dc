/*
 * Takes a connection from a target to an open WebSocket through a chain of asynchronous steps:
 * resolve, connect, TLS handshake, upgrade, then the read loop. Open builds the stream and starts
 * the one thread that runs io_; each later step is started there by the handler of the step
 * before. A single deadline covers the whole chain. The step handlers check ended_ first, since a
 * timeout or an early close may have called Fail while they were pending.
 */
#pragma once

// BeastTransport's members for resolving, connecting, the TLS and WebSocket handshakes.
#include "platform/gameserver/BeastTransport.h"

namespace gs::detail {

template <class Next>
void BeastTransport<Next>::Open(TransportTarget target, TransportEvents events) {
  target_ = std::move(target);
  events_ = std::move(events);
  // Brackets keep an IPv6 host's colons apart from the port's: ::1 with port 443 gives
  // "[::1]:443". Upgrade sends the same text as the Host header.
  where_ = (target_.host.find(':') != std::string::npos ? "[" + target_.host + "]" : target_.host) + ":" +
           std::to_string(target_.port);
  try {
    // No thread runs yet, so on a fault Fail calls events_.failed on the caller's thread, before
    // Open returns.
    tls_.Make(ws_, io_, target_);
  } catch (const std::exception& e) {
    Fail(std::make_exception_ptr(TransportError("TLS setup for " + where_ + " failed: " + e.what())));
    return;
  }
  if constexpr (!kTls) ws_.emplace(io_);
  // Start has to be posted before the thread runs io_: run() returns at once when there is no
  // work, and nothing would connect.
  asio::post(io_, [self = this->shared_from_this()] { self->Start(); });
  thread_ = std::thread([self = this->shared_from_this()] {
    async::MarkIoThread();
    self->io_.run();
  });
}

template <class Next>
void BeastTransport<Next>::Start() {
  if (ended_) return;
  deadline_.expires_after(std::chrono::milliseconds(static_cast<int64_t>(target_.timeoutSeconds * 1000)));
  deadline_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
    // A timer that expired just before its cancel still gets here without an error, hence the test
    // of open_ and ended_.
    if (ec || self->open_ || self->ended_) return;
    self->Fail(std::make_exception_ptr(TransportError("timed out after " +
                                                      std::to_string(static_cast<int>(self->target_.timeoutSeconds)) +
                                                      " s connecting the socket to " + self->where_)));
  });
  resolver_.async_resolve(target_.host, std::to_string(target_.port),
                          [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type found) {
                            if (self->ended_) return;
                            if (ec)
                              return self->Fail(std::make_exception_ptr(
                                  TransportError("cannot resolve " + self->where_ + ": " + ec.message())));
                            self->Connect(found);
                          });
}

template <class Next>
void BeastTransport<Next>::Connect(const tcp::resolver::results_type& found) {
  beast::get_lowest_layer(*ws_).async_connect(
      found, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
        if (self->ended_) return;
        if (ec)
          return self->Fail(std::make_exception_ptr(
              TransportError((ec == asio::error::connection_refused ? "connection refused by " : "cannot connect to ") +
                             self->where_ + (ec == asio::error::connection_refused ? "" : ": " + ec.message()))));
        // Calls and their answers are small: each goes out at once.
        beast::error_code ignored;
        beast::get_lowest_layer(*self->ws_).socket().set_option(tcp::no_delay(true), ignored);
        self->tls_.Handshake(*self->ws_, self->target_.host, [self](beast::error_code tlsError) {
          if (self->ended_) return;
          if (tlsError)
            return self->Fail(std::make_exception_ptr(
                TransportError("TLS handshake with " + self->where_ + " failed: " + tlsError.message())));
          self->Upgrade();
        });
      });
}

template <class Next>
void BeastTransport<Next>::Upgrade() {
  ws_->set_option(websocket::stream_base::decorator([headers = target_.headers](websocket::request_type& request) {
    request.set(beast::http::field::user_agent, "isles");
    for (const auto& [name, value] : headers) request.set(name, value);
  }));
  // The server's pushes come one per frame: far below this.
  ws_->read_message_max(size_t{16} << 20);
  // Keeps each message in one frame instead of splitting it by the write buffer's size.
  ws_->auto_fragment(false);
  ws_->async_handshake(response_, where_, target_.path, [self = this->shared_from_this()](beast::error_code ec) {
    if (self->ended_) return;
    if (ec) return self->Fail(self->Refusal(ec));
    self->deadline_.cancel();
    self->ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    self->open_ = true;
    // The first read starts after this callback, so no text can be delivered before opened has
    // run.
    if (self->events_.opened) self->events_.opened();
    self->Read();
  });
}

template <class Next>
std::exception_ptr BeastTransport<Next>::Refusal(beast::error_code ec) const {
  // The server answered over HTTP instead of switching protocols, so its status is kept: 401 with
  // {"message": "expired"} gives ApiResponseError(401, "expired"). A body that is not JSON parses
  // to a discarded value without a throw and gets the general text.
  if (ec == websocket::error::upgrade_declined && response_.result_int() != 101) {
    const nlohmann::json body = nlohmann::json::parse(response_.body(), nullptr, false);
    const auto text = body.is_object() ? body.find("message") : body.end();
    return std::make_exception_ptr(ApiResponseError(response_.result_int(), text != body.end() && text->is_string()
                                                                                ? text->get<std::string>()
                                                                                : "the upgrade was refused"));
  }
  return std::make_exception_ptr(TransportError("the socket upgrade at " + where_ + " failed: " + ec.message()));
}

}  // namespace gs::detail
