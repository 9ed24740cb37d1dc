// One HTTP/1.1 connection with keep-alive, over a plain or a TLS stream:
// Beast's reading and writing, compiled once over the one stream type.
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

#include "platform/local_services/Connection.h"
#include "platform/local_services/HttpServer.h"
#include "platform/local_services/Upgrade.h"

namespace local_services {

namespace detail {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

// Takes unsigned char because tolower is undefined for negative values, which a plain char may
// hold.
inline std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Runs as a loop: Run, Read, OnRead, Reply, then Read again while the connection is kept alive, or
// End. Each pending operation captures a shared pointer to the session, which keeps it alive until
// the handler has run; that is why it must be created by make_shared.
class HttpSession : public LiveConnection, public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(netio::AnyStream stream, const ServeContext& context)
      : stream_(std::move(stream)), executor_(stream_.get_executor()), context_(context) {}

  void Run() {
    // Moves the work onto the connection's executor, where its later handlers run too, so the
    // members need no lock.
    asio::dispatch(executor_, [self = this->shared_from_this()] {
      // TLS: the handshake first; plain streams have none.
      self->stream_.Tcp().expires_after(std::chrono::seconds(15));
      // The 15-second limit set above covers this step; a client that stalls fails with an error
      // and ends here.
      self->stream_.async_handshake(true, [self](beast::error_code ec) {
        if (ec) return self->End();
        self->Read();
      });
    });
  }

  void Abort() override {
    // May be called from another thread, so the socket is touched only on the session's executor.
    // Closing it makes pending reads and writes finish with an error, which leads them to End.
    asio::post(executor_, [self = this->shared_from_this()] {
      if (!self->stream_) return;  // handed over to a WebSocket
      beast::error_code ignored;
      self->stream_.Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
      self->stream_.Tcp().close();
    });
  }

 private:
  void Read() {
    // A Beast parser reads a single message, so each request gets a new one. buffer_ is kept, as
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(context_.maxBody);
    // Covers both the idle wait for a request and its reading. It is not renewed before the reply,
    // so the write runs against the same deadline.
    stream_.Tcp().expires_after(std::chrono::seconds(60));
    bhttp::async_read(stream_, buffer_, *parser_,
                      [self = this->shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec == bhttp::error::body_limit) {
      // The rest of the body is still unread and would be taken for the next request, so the
      // connection cannot be kept.
      Reply(HttpResponse::Error(413, "body too large"), false);
      return;
    }
    // Also the normal way out: a client that closes between requests arrives here as end of
    // stream, and gets no answer.
    if (ec) return End();
    const bhttp::request<bhttp::string_body>& in = parser_->get();
    HttpRequest request;
    request.method = std::string(in.method_string());
    const std::string_view target(in.target().data(), in.target().size());
    const size_t question = target.find('?');
    // "/v1/events?x=1" gives path "/v1/events" and query "x=1". Without a "?" the position is npos
    // and substr takes the whole target. Percent escapes stay as sent.
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    // Lower-case keys are what HttpRequest::Header looks up. When a name is repeated, the last
    // value stays.
    for (const auto& field : in) request.headers[Lower(std::string(field.name_string()))] = std::string(field.value());
    request.body = in.body();
    beast::error_code peerError;
    const tcp::endpoint peer = stream_.Tcp().socket().remote_endpoint(peerError);
    if (!peerError) request.peer = peer.address().to_string();
    if (Lower(request.Header("upgrade")) == "websocket") {
      // An upgrade request for a path without a socket falls through to the ordinary routes.
      if (const SocketHandler* handler = context_.router.FindSocket(request.path)) {
        SocketAccept accept = (*handler)(request);
        if (accept.refusal) return Reply(std::move(*accept.refusal), false);
        // The request's 60-second deadline would otherwise still run and cut the WebSocket off.
        stream_.Tcp().expires_never();
        // From here stream_ is moved from, so the session must neither reply nor call End; it only
        // takes itself off the list.
        StartWebSocket(std::move(stream_), parser_->release(), std::move(accept), request.peer, context_);
        context_.connections.Remove(this->shared_from_this());
        return;
      }
    }
    Reply(context_.router.Dispatch(request), in.keep_alive());
  }

  void Reply(HttpResponse answer, bool keepAlive) {
    if (answer.drop) return CutOff();
    // async_write uses the message until it completes, so the handler shares its ownership. 11
    // means HTTP/1.1.
    auto out = std::make_shared<bhttp::response<bhttp::string_body>>(static_cast<bhttp::status>(answer.status), 11);
    out->set(bhttp::field::server, "isles-services");
    out->set(bhttp::field::content_type, answer.contentType);
    // set replaces, so a handler's own header overrides the server name or content type above.
    for (const auto& [name, value] : answer.headers) out->set(name, value);
    out->keep_alive(keepAlive);
    out->body() = std::move(answer.body);
    // Sets Content-Length from the body, so it has to follow the body's assignment.
    out->prepare_payload();
    bhttp::async_write(stream_, *out, [self = this->shared_from_this(), out](beast::error_code ec, size_t) {
      if (ec || !out->keep_alive()) return self->End();
      self->Read();
    });
  }

  // The start of an answer and then the end of the connection, as a server
  // that died mid-reply: a client cannot take it for an idle connection that
  // closed, and sends nothing again.
  void CutOff() {
    // Promises 64 bytes and sends one, so the client sees the body break off.
    auto start = std::make_shared<std::string>("HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n{");
    asio::async_write(stream_, asio::buffer(*start),
                      [self = this->shared_from_this(), start](beast::error_code, size_t) { self->End(); });
  }

  // Starts no new operation, so the session is freed once the last pointer to it goes. The
  // shutdown may fail because the client has already left, which changes nothing here.
  void End() {
    beast::error_code ignored;
    stream_.Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
    context_.connections.Remove(this->shared_from_this());
  }

  netio::AnyStream stream_;
  // Abort needs it after the stream has been handed over.
  asio::any_io_executor executor_;  // kept: the stream moves on at an upgrade
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  const ServeContext& context_;
};

}  // namespace detail

void Serve(netio::AnyStream stream, const ServeContext& context) {
  auto connection = std::make_shared<detail::HttpSession>(std::move(stream), context);
  // Listed before it runs, so its own Remove at the end cannot come before the Add.
  context.connections.Add(connection);
  connection->Run();
}

}  // namespace local_services
