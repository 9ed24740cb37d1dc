#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/async/Task.h"
#include "platform/gameserver/ApiGroup.h"
#include "platform/gameserver/GameServerConnectionParams.h"
#include "platform/gameserver/Realtime.h"
#include "platform/gameserver/Session.h"

namespace http {
class HttpClient;
}

namespace gs {

// The server answered with a status outside 2xx; `message` is its error text.
struct ApiResponseError : std::runtime_error {
  ApiResponseError(long statusCode, std::string message);
  long statusCode;
  std::string message;
};

// No usable answer: refused, timed out, dropped, malformed, or another
// protocol version. The text never holds a credential.
struct TransportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ClientSettings {
  // Plain http, to 127.0.0.1 or ::1 only; everything else needs https.
  bool allowInsecureLoopback = false;
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 30;  // the whole call; a socket call's wait for its answer
  Clock clock;                 // for the sessions' expiry tests; the system's when empty
  // A PEM file of the authorities that calls and sockets trust in place of
  // the system's; empty: the system's.
  std::string caFile;
};

using Vars = std::map<std::string, std::string>;
using SessionPtr = std::shared_ptr<const Session>;
class Socket;

struct GameCenterData {
  std::string bundleId;
  std::string playerId;
  std::string publicKeyUrl;
  std::string salt;
  std::string signature;
  int64_t timestamp = 0;
};

// The game server's client. Calls go out on the HTTP worker and complete
// there, never on the main thread; no call is retried.
class Client {
 public:
  Client(GameServerConnectionParams params, ClientSettings settings = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  const GameServerConnectionParams& params() const { return params_; }

  async::Task<SessionPtr> AuthenticateDevice(std::string id, std::optional<std::string> username = {},
                                             bool create = true, Vars vars = {});
  async::Task<SessionPtr> AuthenticateEmail(std::string email, std::string password,
                                            std::optional<std::string> username = {}, bool create = true,
                                            Vars vars = {});
  async::Task<SessionPtr> AuthenticateCustom(std::string id, std::optional<std::string> username = {},
                                             bool create = true, Vars vars = {});
  async::Task<SessionPtr> AuthenticateApple(std::string token, std::optional<std::string> username = {},
                                            bool create = true, Vars vars = {});
  async::Task<SessionPtr> AuthenticateFacebook(std::string token, std::optional<std::string> username = {},
                                               bool create = true, bool importFriends = true, Vars vars = {});
  async::Task<SessionPtr> AuthenticateGoogle(std::string code, std::optional<std::string> username = {},
                                             bool create = true, Vars vars = {});
  async::Task<SessionPtr> AuthenticateGameCenter(GameCenterData data, std::optional<std::string> username = {},
                                                 bool create = true, Vars vars = {});

  async::Task<void> LinkDevice(SessionPtr session, std::string id);
  async::Task<void> LinkEmail(SessionPtr session, std::string email, std::string password);
  async::Task<void> LinkCustom(SessionPtr session, std::string id);
  async::Task<void> LinkApple(SessionPtr session, std::string token);
  async::Task<void> LinkFacebook(SessionPtr session, std::string token, bool importFriends = true);
  async::Task<void> LinkGoogle(SessionPtr session, std::string code);
  async::Task<void> LinkGameCenter(SessionPtr session, GameCenterData data);
  async::Task<void> UnlinkDevice(SessionPtr session, std::string id);
  async::Task<void> UnlinkEmail(SessionPtr session, std::string email, std::string password);
  async::Task<void> UnlinkCustom(SessionPtr session, std::string id);
  async::Task<void> UnlinkApple(SessionPtr session, std::string token);
  async::Task<void> UnlinkFacebook(SessionPtr session, std::string token);
  async::Task<void> UnlinkGoogle(SessionPtr session, std::string code);
  async::Task<void> UnlinkGameCenter(SessionPtr session, GameCenterData data);

  // A new session from the refresh token; the old one's refresh is spent.
  async::Task<SessionPtr> SessionRefresh(SessionPtr session, Vars vars = {});
  // Ends the session: its token and refresh token are refused afterwards.
  async::Task<void> SessionLogout(SessionPtr session);
  // The reply's payload text. No payload sends no body, unlike "null".
  async::Task<std::string> Rpc(SessionPtr session, std::string id, std::optional<std::string> payload = {});

  // The session user's notifications, oldest first; the cacheable cursor of
  // one page fetches what came after it.
  async::Task<NotificationList> ListNotifications(SessionPtr session, int limit = 100,
                                                  std::string cacheableCursor = {});
  // A page of a chat's stored messages: forward, oldest first; else newest
  // first. A cursor carries its own direction.
  async::Task<ChannelMessageList> ListChannelMessages(SessionPtr session, std::string channelId, int limit = 100,
                                                      bool forward = false, std::string cursor = {});

  // Adds the social network's friends of the token's account as the
  // session user's friends; `reset` first drops the earlier imported ones.
  async::Task<void> ImportFacebookFriends(SessionPtr session, std::string token, bool reset = false);
  // Groups (clans). A user's groups, every state; a cursor of "" is the
  // first page.
  async::Task<ApiUserGroupList> ListUserGroups(SessionPtr session, std::string userId,
                                               std::optional<int32_t> state = std::nullopt, int limit = 100,
                                               std::string cursor = {});
  async::Task<ApiGroupUserList> ListGroupUsers(SessionPtr session, std::string groupId,
                                               std::optional<int32_t> state = std::nullopt, int limit = 100,
                                               std::string cursor = {});
  async::Task<void> UpdateGroup(SessionPtr session, std::string groupId, GroupUpdate update);
  async::Task<void> PromoteGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> userIds);
  async::Task<void> DemoteGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> userIds);
  async::Task<void> KickGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> userIds);
  async::Task<void> BanGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> userIds);
  async::Task<void> LeaveGroup(SessionPtr session, std::string groupId);
  async::Task<void> DeleteGroup(SessionPtr session, std::string groupId);

  // A realtime socket to the same server, with the same rules for plain
  // connections and the same trusted authorities.
  std::unique_ptr<Socket> NewSocket() const;

 private:
  async::Task<SessionPtr> Authenticate(const std::string& kind, std::string body, bool create);
  async::Task<void> Credential(const std::string& action, const std::string& kind, const SessionPtr& session,
                               std::string body);
  async::Task<std::string> Send(std::string path, std::string body, std::string authorization);
  SessionPtr ReadSession(const std::string& body) const;
  async::Task<std::string> SendAs(const SessionPtr& session, std::string path, std::string body);

  GameServerConnectionParams params_;
  ClientSettings settings_;
  std::string base_;
  std::string refusal_;  // why no call may go out, when the address is not allowed
  std::unique_ptr<http::HttpClient> http_;
};

}  // namespace gs
