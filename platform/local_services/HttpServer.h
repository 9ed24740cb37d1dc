#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace local_services {

struct HttpRequest {
  std::string method;                          // "GET", "POST" ...
  std::string path;                            // without the query
  std::string query;                           // what follows "?", empty when none
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string peer;  // the client's address, as "127.0.0.1"

  // The header's value, empty when absent; the name in any case.
  std::string Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // more to send
  bool drop = false;                                         // cut the connection off mid-answer

  static HttpResponse Json(int status, std::string body);
  // {"error": message}
  static HttpResponse Error(int status, std::string_view message);
};

// Runs on one of the server's threads; it may be called on several at once
// when the server has more than one.
using Handler = std::function<HttpResponse(const HttpRequest&)>;

// A WebSocket connection after its upgrade. Safe to use from any thread.
class SocketPeer {
 public:
  virtual ~SocketPeer() = default;
  // Queues a text frame; frames go out in the order they were queued.
  virtual void Send(std::string text) = 0;
  // Sends what is queued, then a close frame with the reason.
  virtual void Close(std::string reason) = 0;
  // The client's address, as "127.0.0.1".
  virtual const std::string& peer() const = 0;
};

// An upgrade handler's answer: a refusal sent in place of the upgrade, or
// what runs on the socket. `received` gets one text frame at a time, after
// `opened`; `closed` comes once, with why the socket ended.
struct SocketAccept {
  std::optional<HttpResponse> refusal;
  std::function<void(std::shared_ptr<SocketPeer>)> opened;
  std::function<void(const std::string& text)> received;
  std::function<void(const std::string& reason)> closed;
};
using SocketHandler = std::function<SocketAccept(const HttpRequest&)>;

// Routes by method and exact path, or by the start of the path for a prefix
// route: an unknown path answers 404, a known path asked with another method
// 405.
class Router {
 public:
  void Add(std::string method, std::string path, Handler handler);
  // Every path that starts with `prefix` and names no exact route.
  void AddPrefix(std::string method, std::string prefix, Handler handler);
  HttpResponse Dispatch(const HttpRequest& request) const;
  // A WebSocket upgrade at exactly `path`, on the same port as the rest.
  void AddSocket(std::string path, SocketHandler handler);
  // Null when no socket is served at the path.
  const SocketHandler* FindSocket(const std::string& path) const;

 private:
  struct Route {
    std::string method;
    std::string path;
    Handler handler;
    bool prefix = false;
  };
  std::vector<Route> routes_;
  std::map<std::string, SocketHandler> sockets_;
};

struct ServerOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 0;  // 0: a free one, kept across a stop and start
  int threads = 1;
  size_t maxBodyBytes = size_t{8} << 20;
  // A larger WebSocket frame closes its socket with close code 1009.
  size_t maxFrameBytes = size_t{1} << 20;
  // Both set: every connection on the port is TLS, HTTP and sockets alike.
  std::string tlsCertFile;  // PEM, the chain
  std::string tlsKeyFile;   // PEM
};

// An HTTP/1.1 server with keep-alive on its own threads. A handler that
// throws answers 500.
class HttpServer {
 public:
  explicit HttpServer(Router router, ServerOptions options = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts serving; false with the reason when it cannot.
  bool Start(std::string& error);
  // Closes the listener and every connection, and joins the threads.
  void Stop();
  bool IsRunning() const;
  uint16_t port() const;
  // http://host:port, or https:// with TLS
  std::string url() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace local_services
