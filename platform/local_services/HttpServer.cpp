// The listener. Asio and Beast stay in this file, HttpSession.cpp and the
// WebSocket* units: they cost seconds to parse, so the rest of the servers see
// only HttpServer.h.
#include "platform/local_services/HttpServer.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/strand.hpp>
#include <boost/system/error_code.hpp>
#include <thread>
#include <utility>

#include "platform/asio/AnyStream.h"
#include "platform/local_services/Connection.h"

namespace local_services {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

}  // namespace

// Holds all that the threads and handlers reach through a raw pointer, so it must stay in place
// until Stop has joined the threads. The acceptor and the sessions' sockets depend on io, which
// therefore goes last.
struct HttpServer::Impl {
  Router router;
  ServerOptions options;
  std::unique_ptr<asio::io_context> io;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::vector<std::thread> threads;
  Connections connections;
  std::unique_ptr<asio::ssl::context> tls;
  std::unique_ptr<ServeContext> context;
  std::atomic<uint16_t> port{0};
  std::atomic<bool> running{false};

  void Accept() {
    // Each accepted socket gets its own strand, so the handlers of one connection never overlap
    // even when several threads run io. The next accept is started only from this handler, so just
    // one is pending at a time.
    acceptor->async_accept(asio::make_strand(*io), [this](error_code ec, tcp::socket socket) {
      if (ec) {
        if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
      } else {
        // Small answers and pushes go out at once, not after a delayed ACK.
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        boost::beast::tcp_stream tcp(std::move(socket));
        // The choice depends on the server's options, not on what the client sends, so one port
        // speaks either TLS or plain HTTP, never both.
        Serve(tls ? netio::TlsServerStream(std::move(tcp), *tls) : netio::PlainStream(std::move(tcp)), *context);
      }
      // Reached after a failed accept too, so a connection that breaks while being accepted does
      // not end the listening.
      Accept();
    });
  }
};

HttpServer::HttpServer(Router router, ServerOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->router = std::move(router);
  impl_->options = std::move(options);
}

HttpServer::~HttpServer() { Stop(); }

// Calling it on a running server changes nothing and returns true. Otherwise TLS files and address
// are checked before the port is touched, and running is set only once the threads exist, so a
// failed start can be tried again.
bool HttpServer::Start(std::string& error) {
  Impl& s = *impl_;
  if (s.running) return true;
  s.tls.reset();
  if (!s.options.tlsCertFile.empty() || !s.options.tlsKeyFile.empty()) {
    // A lone certificate or key is refused; going on would mean serving plain HTTP to someone who
    // asked for TLS.
    if (s.options.tlsCertFile.empty() || s.options.tlsKeyFile.empty()) {
      error = "TLS needs both a certificate and a key";
      return false;
    }
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    // With these versions off, TLS 1.2 is the oldest a client can negotiate.
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    error_code tlsError;
    tls->use_certificate_chain_file(s.options.tlsCertFile, tlsError);
    if (tlsError) {
      error = "cannot read the TLS certificate " + s.options.tlsCertFile + ": " + tlsError.message();
      return false;
    }
    // The key's own text never reaches an error message.
    tls->use_private_key_file(s.options.tlsKeyFile, asio::ssl::context::pem, tlsError);
    if (tlsError) {
      error = "cannot use the TLS key " + s.options.tlsKeyFile + ": " + tlsError.message();
      return false;
    }
    s.tls = std::move(tls);
  }
  s.context = std::make_unique<ServeContext>(
      ServeContext{s.router, s.options.maxBodyBytes, s.options.maxFrameBytes, s.connections});
  s.io = std::make_unique<asio::io_context>(std::max(1, s.options.threads));
  error_code ec;
  const asio::ip::address address = asio::ip::make_address(s.options.host, ec);
  if (ec) {
    error = "not an address: " + s.options.host;
    return false;
  }
  // A restart takes the port it had, so clients find it again.
  const uint16_t wanted = s.options.port != 0 ? s.options.port : s.port.load();
  const tcp::endpoint endpoint(address, wanted);
  s.acceptor = std::make_unique<tcp::acceptor>(*s.io);
  s.acceptor->open(endpoint.protocol(), ec);
  // Must come before bind to have effect: it lets a restart bind while old connections on the port
  // are still in TIME_WAIT. Each step runs only if the one before succeeded, so ec keeps the first
  // failure for the message.
  if (!ec) s.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) s.acceptor->bind(endpoint, ec);
  if (!ec) s.acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen on " + s.options.host + ":" + std::to_string(wanted) + ": " + ec.message();
    s.acceptor.reset();
    s.io.reset();
    return false;
  }
  // With port 0 the system picks one, say 49152. It is stored here and outlives Stop, so the next
  // Start asks for 49152 again.
  s.port = s.acceptor->local_endpoint().port();
  // The first accept is queued before any thread starts; run() returns at once when io has no
  // work.
  s.Accept();
  for (int i = 0; i < std::max(1, s.options.threads); ++i) s.threads.emplace_back([&s] { s.io->run(); });
  s.running = true;
  return true;
}

// Must not be called from a handler: it would run on one of the threads joined below. It also
// waits for handlers still running, since stopping io does not interrupt them.
void HttpServer::Stop() {
  Impl& s = *impl_;
  if (!s.running) return;
  asio::post(*s.io, [&s] {
    error_code ignored;
    s.acceptor->close(ignored);
  });
  s.connections.CloseAll();
  // Gives the closes a moment to run, then ends whatever still waits.
  s.io->stop();
  for (std::thread& thread : s.threads) thread.join();
  s.threads.clear();
  // Only after the join is no handler using a session. The sessions' sockets belong to io, so they
  // are let go before it is destroyed.
  s.connections.Clear();
  s.acceptor.reset();
  s.io.reset();
  s.running = false;
}

bool HttpServer::IsRunning() const { return impl_->running; }
uint16_t HttpServer::port() const { return impl_->port; }
std::string HttpServer::url() const {
  return (impl_->tls ? "https://" : "http://") + impl_->options.host + ":" + std::to_string(impl_->port);
}

}  // namespace local_services
