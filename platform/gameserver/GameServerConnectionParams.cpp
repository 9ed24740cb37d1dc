/*
 * Checks the connection's parts as they are stored, so an object that exists has a scheme, a host
 * and a port in range; the server key is accepted even when empty.
 */
#include "platform/gameserver/GameServerConnectionParams.h"

#include <stdexcept>
#include <utility>

GameServerConnectionParams::GameServerConnectionParams(std::string scheme, std::string host, int32_t port,
                                                       std::string serverKey)
    : scheme_(std::move(scheme)), host_(std::move(host)), port_(port), serverKey_(std::move(serverKey)) {
  // The checks read the members, because the string parameters have been moved from by now.
  if (scheme_.empty()) throw std::invalid_argument("Game-server connection: the scheme is empty");
  if (host_.empty()) throw std::invalid_argument("Game-server connection: the host is empty");
  if (port_ < 1 || port_ > 65535)
    throw std::invalid_argument("Game-server connection: port " + std::to_string(port_) + " is outside 1 to 65535");
}
