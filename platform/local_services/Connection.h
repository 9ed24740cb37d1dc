#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

namespace netio {
class AnyStream;
}

namespace local_services {

class Router;

// A connection, HTTP or WebSocket, that a stop can end.
class LiveConnection {
 public:
  virtual ~LiveConnection() = default;
  virtual void Abort() = 0;
};

// The connections alive, so a stop can close them.
struct Connections {
  std::mutex mutex;
  std::set<std::shared_ptr<LiveConnection>> alive;

  void Add(std::shared_ptr<LiveConnection> connection);
  void Remove(const std::shared_ptr<LiveConnection>& connection);
  void CloseAll();
  void Clear();
};

// What every connection of one server shares; it outlives them all.
struct ServeContext {
  const Router& router;
  size_t maxBody;
  size_t maxFrame;
  Connections& connections;
};

// Serves the accepted stream, plain or TLS (after its handshake), until the
// peer or a stop closes it.
void Serve(netio::AnyStream stream, const ServeContext& context);

}  // namespace local_services
