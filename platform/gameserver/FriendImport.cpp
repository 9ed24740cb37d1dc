/*
 * Sends a Facebook token and the reset flag under the session's bearer token, then drops the reply
 * text; a null session gives a failed task before anything is sent.
 */
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/gameserver/Client.h"
#include "platform/gameserver/Wire.h"

namespace gs {

async::Task<void> Client::ImportFacebookFriends(SessionPtr session, std::string token, bool reset) {
  if (!session) return async::FromError(TransportError("no session"));
  const nlohmann::json body{{"token", std::move(token)}, {"reset", reset}};
  return Send("/v1/friend/facebook", body.dump(), "Bearer " + session->AuthToken()).Then([](const std::string&) {});
}

}  // namespace gs
