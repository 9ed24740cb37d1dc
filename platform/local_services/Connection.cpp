// One HTTP/1.1 connection with keep-alive: Beast's reading and writing,
// apart from the listener so that neither file passes one unit's budget.
#include "platform/local_services/Connection.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/local_services/HttpServer.h"

namespace local_services {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, const Router& router, size_t maxBody, Connections& connections)
      : stream_(std::move(socket)), router_(router), maxBody_(maxBody), connections_(connections) {}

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
    bhttp::async_read(stream_, buffer_, *parser_,
                      [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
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
    beast::error_code peerError;
    const tcp::endpoint peer = stream_.socket().remote_endpoint(peerError);
    if (!peerError) request.peer = peer.address().to_string();
    Reply(router_.Dispatch(request), in.keep_alive());
  }

  void Reply(HttpResponse answer, bool keepAlive) {
    if (answer.drop) return CutOff();
    auto out = std::make_shared<bhttp::response<bhttp::string_body>>(static_cast<bhttp::status>(answer.status), 11);
    out->set(bhttp::field::server, "isles-services");
    out->set(bhttp::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers) out->set(name, value);
    out->keep_alive(keepAlive);
    out->body() = std::move(answer.body);
    out->prepare_payload();
    bhttp::async_write(stream_, *out, [self = shared_from_this(), out](beast::error_code ec, size_t) {
      if (ec || !out->keep_alive()) return self->End();
      self->Read();
    });
  }

  // The start of an answer and then the end of the connection, as a server
  // that died mid-reply: a client cannot take it for an idle connection that
  // closed, and sends nothing again.
  void CutOff() {
    auto start = std::make_shared<std::string>("HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n{");
    asio::async_write(stream_, asio::buffer(*start),
                      [self = shared_from_this(), start](beast::error_code, size_t) { self->End(); });
  }

  void End() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    std::lock_guard lock(connections_.mutex);
    connections_.alive.erase(shared_from_this());
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  const Router& router_;
  size_t maxBody_;
  Connections& connections_;
};

void Serve(tcp::socket socket, const Router& router, size_t maxBody, Connections& connections) {
  auto connection = std::make_shared<Connection>(std::move(socket), router, maxBody, connections);
  {
    std::lock_guard lock(connections.mutex);
    connections.alive.insert(connection);
  }
  connection->Run();
}

void Connections::CloseAll() {
  std::lock_guard lock(mutex);
  for (const auto& connection : alive) connection->Close();
}

void Connections::Clear() {
  std::lock_guard lock(mutex);
  alive.clear();
}

}  // namespace local_services
