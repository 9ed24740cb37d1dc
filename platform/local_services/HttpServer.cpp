// The only file that sees Beast and Asio: they cost seconds to parse, so the
// rest of the servers talk to them through HttpServer.h.
#include "platform/local_services/HttpServer.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace local_services {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

class Session;

// Connections alive, so a stop can close them.
struct Sessions {
  std::mutex mutex;
  std::set<std::shared_ptr<Session>> alive;
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const Router& router, size_t maxBody, Sessions& sessions)
      : stream_(std::move(socket)), router_(router), maxBody_(maxBody), sessions_(sessions) {}

  void Run() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
  }

  void Close() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
      self->stream_.close();
    });
  }

 private:
  void Read() {
    parser_.emplace();
    parser_->body_limit(maxBody_);
    stream_.expires_after(std::chrono::seconds(60));
    bhttp::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      self->OnRead(ec);
    });
  }

  void OnRead(beast::error_code ec) {
    if (ec == bhttp::error::body_limit) {
      Reply(HttpResponse::Error(413, "body too large"), false);
      return;
    }
    if (ec) return End();
    const bhttp::request<bhttp::string_body>& in = parser_->get();
    HttpRequest request;
    request.method = std::string(in.method_string());
    const std::string_view target(in.target().data(), in.target().size());
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    for (const auto& field : in) {
      std::string name(field.name_string());
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      request.headers[name] = std::string(field.value());
    }
    request.body = in.body();
    Reply(router_.Dispatch(request), in.keep_alive());
  }

  void Reply(HttpResponse answer, bool keepAlive) {
    auto out = std::make_shared<bhttp::response<bhttp::string_body>>(static_cast<bhttp::status>(answer.status), 11);
    out->set(bhttp::field::server, "isles-services");
    out->set(bhttp::field::content_type, answer.contentType);
    out->keep_alive(keepAlive);
    out->body() = std::move(answer.body);
    out->prepare_payload();
    bhttp::async_write(stream_, *out, [self = shared_from_this(), out](beast::error_code ec, size_t) {
      if (ec || !out->keep_alive()) return self->End();
      self->Read();
    });
  }

  void End() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    std::lock_guard lock(sessions_.mutex);
    sessions_.alive.erase(shared_from_this());
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  const Router& router_;
  size_t maxBody_;
  Sessions& sessions_;
};

}  // namespace

struct HttpServer::Impl {
  Router router;
  ServerOptions options;
  std::unique_ptr<asio::io_context> io;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::vector<std::thread> threads;
  Sessions sessions;
  std::atomic<uint16_t> port{0};
  std::atomic<bool> running{false};

  void Accept() {
    acceptor->async_accept(asio::make_strand(*io), [this](beast::error_code ec, tcp::socket socket) {
      if (ec) {
        if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
      } else {
        auto session = std::make_shared<Session>(std::move(socket), router, options.maxBodyBytes, sessions);
        {
          std::lock_guard lock(sessions.mutex);
          sessions.alive.insert(session);
        }
        session->Run();
      }
      Accept();
    });
  }
};

HttpServer::HttpServer(Router router, ServerOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->router = std::move(router);
  impl_->options = std::move(options);
}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(std::string& error) {
  Impl& s = *impl_;
  if (s.running) return true;
  s.io = std::make_unique<asio::io_context>(std::max(1, s.options.threads));
  beast::error_code ec;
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
  if (!ec) s.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) s.acceptor->bind(endpoint, ec);
  if (!ec) s.acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen on " + s.options.host + ":" + std::to_string(wanted) + ": " + ec.message();
    s.acceptor.reset();
    s.io.reset();
    return false;
  }
  s.port = s.acceptor->local_endpoint().port();
  s.Accept();
  for (int i = 0; i < std::max(1, s.options.threads); ++i) s.threads.emplace_back([&s] { s.io->run(); });
  s.running = true;
  return true;
}

void HttpServer::Stop() {
  Impl& s = *impl_;
  if (!s.running) return;
  asio::post(*s.io, [&s] {
    beast::error_code ignored;
    s.acceptor->close(ignored);
  });
  {
    std::lock_guard lock(s.sessions.mutex);
    for (const auto& session : s.sessions.alive) session->Close();
  }
  // Gives the closes a moment to run, then ends whatever still waits.
  s.io->stop();
  for (std::thread& thread : s.threads) thread.join();
  s.threads.clear();
  {
    std::lock_guard lock(s.sessions.mutex);
    s.sessions.alive.clear();
  }
  s.acceptor.reset();
  s.io.reset();
  s.running = false;
}

bool HttpServer::IsRunning() const { return impl_->running; }
uint16_t HttpServer::port() const { return impl_->port; }
std::string HttpServer::url() const { return "http://" + impl_->options.host + ":" + std::to_string(impl_->port); }

}  // namespace local_services
