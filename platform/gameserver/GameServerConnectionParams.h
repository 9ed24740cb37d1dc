#pragma once

#include <cstdint>
#include <string>

// Where and how the game-server client connects: fixed at construction.
// The server key is a credential: nothing here prints it.
class GameServerConnectionParams {
 public:
  // Throws std::invalid_argument for an empty scheme or host, or a port
  // outside 1 to 65535.
  GameServerConnectionParams(std::string scheme, std::string host, int32_t port, std::string serverKey);

  const std::string& Scheme() const { return scheme_; }
  const std::string& Host() const { return host_; }
  int32_t Port() const { return port_; }
  const std::string& ServerKey() const { return serverKey_; }

 private:
  std::string scheme_;
  std::string host_;
  int32_t port_;
  std::string serverKey_;
};
