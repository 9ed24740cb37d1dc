// The socket's transport, plain or TLS: resolving, connecting, the TLS and WebSocket handshakes.
#include "platform/gameserver/BeastTransport.h"

namespace gs::detail {

// Sets up the stream, then starts the I/O thread. From there each step starts the next from its
// completion handler: Start resolves, Connect does TCP and TLS, Upgrade the WebSocket handshake,
// and Read takes over. Any step that goes wrong calls Fail, and later handlers return on seeing
// ended_.
void BeastTransport::Open(TransportTarget target, TransportEvents events) {
  target_ = std::move(target);
  events_ = std::move(events);
  // An IPv6 address needs brackets to set its colons apart from the port's: host ::1 with port
  // 8080 gives [::1]:8080.
  where_ = (target_.host.find(':') != std::string::npos ? "[" + target_.host + "]" : target_.host) + ":" +
           std::to_string(target_.port);
  try {
    if (tls_) {
      context_.emplace(asio::ssl::context::tls_client);
      context_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                            asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                            asio::ssl::context::no_tlsv1_1);
      // A CA file replaces the system's authorities and does not add to them. One that cannot be
      // loaded throws and ends in the catch below.
      if (target_.caFile.empty())
        context_->set_default_verify_paths();
      else
        context_->load_verify_file(target_.caFile);
      context_->set_verify_mode(asio::ssl::verify_peer);
      ws_.emplace(netio::TlsClientStream(beast::tcp_stream(io_), *context_, target_.host));
    } else {
      ws_.emplace(netio::PlainStream(beast::tcp_stream(io_)));
    }
  } catch (const std::exception& e) {
    // No thread has been started at this point, and none will be.
    Fail(std::make_exception_ptr(TransportError("TLS setup for " + where_ + " failed: " + e.what())));
    return;
  }
  // Posted before the thread starts, because run() returns at once when it finds no work.
  asio::post(io_, [self = shared_from_this()] { self->Start(); });
  // The captured pointer keeps the transport alive for as long as the thread runs.
  thread_ = std::thread([self = shared_from_this()] {
    async::MarkIoThread();
    self->io_.run();
  });
}

void BeastTransport::Start() {
  if (ended_) return;
  // One deadline covers resolving, connecting and both handshakes together; it is not restarted
  // between steps.
  deadline_.expires_after(std::chrono::milliseconds(static_cast<int64_t>(target_.timeoutSeconds * 1000)));
  deadline_.async_wait([self = shared_from_this()](beast::error_code ec) {
    // An error means the timer was cancelled. The expiry may also be queued already when the
    // upgrade completes, hence the test of open_.
    if (ec || self->open_ || self->ended_) return;
    self->Fail(std::make_exception_ptr(TransportError("timed out after " +
                                                      std::to_string(static_cast<int>(self->target_.timeoutSeconds)) +
                                                      " s connecting the socket to " + self->where_)));
  });
  // The port is a number passed as text, as the resolver takes a service name or number.
  resolver_.async_resolve(target_.host, std::to_string(target_.port),
                          [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type found) {
                            if (self->ended_) return;
                            if (ec)
                              return self->Fail(std::make_exception_ptr(
                                  TransportError("cannot resolve " + self->where_ + ": " + ec.message())));
                            self->Connect(found);
                          });
}

void BeastTransport::Connect(const tcp::resolver::results_type& found) {
  // Tries the resolved endpoints in turn, so the error is reported only when none of them accepts.
  ws_->next_layer().Tcp().async_connect(found, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
    if (self->ended_) return;
    if (ec)
      return self->Fail(std::make_exception_ptr(
          TransportError((ec == asio::error::connection_refused ? "connection refused by " : "cannot connect to ") +
                         self->where_ + (ec == asio::error::connection_refused ? "" : ": " + ec.message()))));
    // Calls and their answers are small: each goes out at once.
    beast::error_code ignored;
    // A failure here costs only some delay, so it does not end the connect.
    self->ws_->next_layer().Tcp().socket().set_option(tcp::no_delay(true), ignored);
    // TLS: the handshake, with the peer and its host name verified; plain streams have none.
    self->ws_->next_layer().async_handshake(false, [self](beast::error_code tlsError) {
      if (self->ended_) return;
      if (tlsError)
        return self->Fail(std::make_exception_ptr(
            TransportError("TLS handshake with " + self->where_ + " failed: " + tlsError.message())));
      self->Upgrade();
    });
  });
}

void BeastTransport::Upgrade() {
  // Options must be set before the handshake that uses them. The target's headers come after the
  // user agent, so one of the same name replaces it.
  ws_->set_option(websocket::stream_base::decorator([headers = target_.headers](websocket::request_type& request) {
    request.set(beast::http::field::user_agent, "isles");
    for (const auto& [name, value] : headers) request.set(name, value);
  }));
  // The server's pushes come one per frame: far below this.
  ws_->read_message_max(size_t{16} << 20);
  // Each text goes out as a single frame, however long.
  ws_->auto_fragment(false);
  ws_->async_handshake(response_, where_, target_.path, [self = shared_from_this()](beast::error_code ec) {
    if (self->ended_) return;
    if (ec) return self->Fail(self->Refusal(ec));
    self->deadline_.cancel();
    // Set only now, so that the deadline alone limits the connect; from here the stream's own
    // limits apply, such as the one on the close handshake.
    self->ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    self->open_ = true;
    // Raised before the first read, so no text can arrive ahead of it.
    if (self->events_.opened) self->events_.opened();
    self->Read();
  });
}

// Tells an HTTP answer other than 101 from a broken connection. Status 401 with the body
// {"message": "expired"} becomes ApiResponseError(401, "expired"). The parse does not throw: a
// body that is not a JSON object, or has no text message, gives the fixed wording.
std::exception_ptr BeastTransport::Refusal(beast::error_code ec) const {
  if (ec == websocket::error::upgrade_declined && response_.result_int() != 101) {
    const nlohmann::json body = nlohmann::json::parse(response_.body(), nullptr, false);
    const auto text = body.is_object() ? body.find("message") : body.end();
    return std::make_exception_ptr(ApiResponseError(response_.result_int(), text != body.end() && text->is_string()
                                                                                ? text->get<std::string>()
                                                                                : "the upgrade was refused"));
  }
  return std::make_exception_ptr(TransportError("the socket upgrade at " + where_ + " failed: " + ec.message()));
}

std::shared_ptr<Transport> MakePlainTransport() { return std::make_shared<BeastTransport>(false); }
std::shared_ptr<Transport> MakeTlsTransport() { return std::make_shared<BeastTransport>(true); }

}  // namespace gs::detail
