#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/gameserver/server/Rpc.h"

namespace gameserver {

struct GameServerOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 0;            // 0: a free one
  std::string db = ":memory:";  // a SQLite file
  std::string serverKey;
  int64_t tokenLifetimeSeconds = 3600;
  int64_t refreshLifetimeSeconds = 7 * 24 * 3600;
  bool testControl = false;
  std::string controlSecret;  // needed with testControl
  int bcryptCost = 10;
  int threads = 4;
  // Both set: HTTP and the socket are served over TLS on the one port.
  std::string tlsCertFile;
  std::string tlsKeyFile;
  nlohmann::json config = nlohmann::json::object();  // the sections of --config
};

// The game server: authentication, sessions, links, the RPC table,
// notifications and chat history over HTTP, and the realtime socket at
// /v1/socket on the same port, on the local-services core, stored in SQLite. One line per request
// goes to `log` (operation, status, milliseconds), never a body or a header.
class GameServer {
 public:
  using LogLine = std::function<void(const std::string&)>;

  GameServer(GameServerOptions options, LogLine log);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Add handlers before Start.
  RpcTable& rpcs();
  // A POST endpoint at `path` for a signed-in user, outside the RPC table
  // (the groups'): the handler's status and body answer, an error's body as
  // its message; it runs in the request's transaction like an RPC.
  void AddEndpoint(std::string path, RpcHandler handler);
  const nlohmann::json& config() const;
  // The server's clock, nanoseconds since 1970: the system's unless test
  // control set it. Any thread.
  int64_t NowNanos() const;

  bool Start(std::string& error);
  // Ends held and delayed requests at once, then the server.
  void Stop();
  uint16_t port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
