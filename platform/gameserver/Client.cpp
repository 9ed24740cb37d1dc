/*
 * Turns calls into authorized POST requests and their replies into sessions, listings, plain text
 * or an error in the returned Task. The constructor decides once whether the address may be used
 * and keeps the reason in refusal_ if not; Send, which all requests pass through, tests that
 * before anything goes out. Requests that obtain or renew a session carry the server key as Basic
 * authorization, the others the session's token as Bearer. Replies are judged in a fixed order:
 * transport fault, protocol version, status, and only then the content.
 */
#include "platform/gameserver/Client.h"

#include <strings.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/gameserver/RealtimeJson.h"
#include "platform/gameserver/Socket.h"
#include "platform/gameserver/SocketTransport.h"
#include "platform/gameserver/Wire.h"
#include "platform/http/HttpClient.h"

namespace gs {
namespace {

using Json = nlohmann::json;

// Json as the value type lets strings, numbers and booleans stand in one list. A repeated name
// would keep its last value.
Json CredentialBody(std::initializer_list<std::pair<const char*, Json>> fields) {
  Json body = Json::object();
  for (const auto& [name, value] : fields) body[name] = value;
  return body;
}

Json GameCenterBody(const GameCenterData& d) {
  return CredentialBody({{"bundle_id", d.bundleId},
                         {"player_id", d.playerId},
                         {"public_key_url", d.publicKeyUrl},
                         {"salt", d.salt},
                         {"signature", d.signature},
                         {"timestamp", d.timestamp}});
}

// Leaves out an absent username and empty vars instead of sending null or {}: id "d1" with
// username "ann" and no vars becomes {"id":"d1","username":"ann"}. A username that is present but
// empty is still sent.
std::string AuthBody(Json credential, const std::optional<std::string>& username, const Vars& vars) {
  if (username) credential["username"] = *username;
  if (!vars.empty()) credential["vars"] = vars;
  return credential.dump();
}

// HTTP header names ignore case, so the comparison does too. The first match wins, and null means
// there is none. The pointer leads into the given list and is good only as long as that list is.
const std::string* FindHeader(const std::vector<http::Header>& headers, const char* name) {
  for (const http::Header& h : headers)
    if (strcasecmp(h.name.c_str(), name) == 0) return &h.value;
  return nullptr;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// The base class is initialized before the members, so what() is built from text before it is
// moved into message. Status 404 with "no such user" reads "game server answered 404: no such
// user".
ApiResponseError::ApiResponseError(long status, std::string text)
    : std::runtime_error("game server answered " + std::to_string(status) + ": " + text),
      statusCode(status),
      message(std::move(text)) {}

// A disallowed address does not throw here; it fills refusal_, and the calls then fail with that
// text. Loopback is matched by exact spelling, so http to "localhost" is refused even with
// allowInsecureLoopback on. Https is accepted for any host.
Client::Client(GameServerConnectionParams params, ClientSettings settings)
    : params_(std::move(params)), settings_(std::move(settings)) {
  const std::string& scheme = params_.Scheme();
  const std::string& host = params_.Host();
  const bool loopback = host == "127.0.0.1" || host == "::1";
  if (scheme == "http") {
    if (!loopback)
      refusal_ = "plain http to " + host + " is refused: only 127.0.0.1 and ::1 may go without https";
    else if (!settings_.allowInsecureLoopback)
      refusal_ = "plain http to " + host + " is refused: allowInsecureLoopback is off";
  } else if (scheme != "https") {
    refusal_ = "scheme " + scheme + " is not served: use https";
  }
  const std::string hostPart = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  base_ = scheme + "://" + hostPart + ":" + std::to_string(params_.Port());
  http::HttpSettings hs;
  hs.connectTimeoutSeconds = settings_.connectTimeoutSeconds;
  hs.timeoutSeconds = settings_.timeoutSeconds;
  // 16 MiB, or 16,777,216 bytes, the same limit the WebSocket transport sets for one incoming
  // message.
  hs.maxResponseBytes = size_t{16} << 20;
  hs.caFile = settings_.caFile;
  http_ = std::make_unique<http::HttpClient>(hs);
}

// Defined here because the header only forward-declares HttpClient, and unique_ptr needs the
// complete type to delete it.
Client::~Client() = default;

// Posts the body to base_ + path and yields the reply's body for a 2xx status. A server's error
// status becomes ApiResponseError; the other failures become TransportError. An address the
// constructor refused fails here before a request is built.
async::Task<std::string> Client::Send(std::string path, std::string body, std::string authorization) {
  if (!refusal_.empty()) return async::FromError<std::string>(TransportError(refusal_));
  http::Request request;
  request.method = http::Method::Post;
  request.url = base_ + path;
  request.headers = {{wire::kProtocolHeader, wire::kProtocolVersion},
                     {"Authorization", std::move(authorization)},
                     {"Content-Type", "application/json"}};
  request.body = std::move(body);
  async::Promise<std::string> promise;
  const std::string where = params_.Host() + ":" + std::to_string(params_.Port());
  const double timeout = settings_.timeoutSeconds;
  // The handler works from its own copies of where and timeout and does not touch the Client. Each
  // of its branches settles the promise once and then returns or falls off the end.
  http_->Send(std::move(request), [promise, where, timeout](const http::Transfer& t) mutable {
    const std::string& error = t.error();
    if (!error.empty()) {
      // The fault arrives as text, so words in it pick the message, and the order counts:
      // "Connection timed out" also contains "onnect" but must be told as a timeout. Leaving off
      // the first letter matches both "Connect" and "connect".
      if (Contains(error, "timed out") || Contains(error, "Timeout"))
        promise.SetException(
            TransportError("timed out after " + std::to_string(static_cast<int>(timeout)) + " s waiting for " + where));
      else if (Contains(error, "SSL") || Contains(error, "certificate"))
        promise.SetException(TransportError("TLS failure with " + where + ": " + error));
      else if (Contains(error, "onnect"))
        promise.SetException(TransportError("connection refused by " + where));
      else
        promise.SetException(TransportError("transport failure with " + where + ": " + error));
      return;
    }
    const std::string* version = FindHeader(t.responseHeaders(), wire::kProtocolHeader);
    const bool ok = t.statusCode() >= 200 && t.statusCode() < 300;
    // A differing version fails the call whatever the status, since the body could not be read
    // with confidence. A missing header fails only a 2xx reply: a 502 from a proxy that knows
    // nothing of the header still reaches the caller with its status.
    if ((version && *version != wire::kProtocolVersion) || (!version && ok)) {
      promise.SetException(TransportError("the server at " + where + " speaks protocol version " +
                                          (version ? *version : std::string("(none)")) +
                                          "; this client speaks version " + wire::kProtocolVersion));
      return;
    }
    if (ok) {
      promise.SetValue(t.body());
      return;
    }
    // {"message": text} is ours; anything else is handed over as it came.
    const Json parsed = Json::parse(t.body(), nullptr, false);
    // Unparsable text gives a discarded value, not an exception. So 409 with {"message": "taken"}
    // yields "taken", while 502 with the plain text "Bad Gateway" yields that text unchanged.
    const auto text = parsed.is_object() ? parsed.find("message") : parsed.end();
    promise.SetException(ApiResponseError(
        t.statusCode(),
        parsed.is_object() && text != parsed.end() && text->is_string() ? text->get<std::string>() : t.body()));
  });
  return promise.GetTask();
}

SessionPtr Client::ReadSession(const std::string& body) const {
  // The reply holds tokens: a fault names no part of it.
  const Json j = Json::parse(body, nullptr, false);
  // A missing field makes at() throw and a wrong type makes get() throw. Those exceptions and the
  // two empty TransportErrors end in the catch below, which replaces them with one message naming
  // just the host and port.
  try {
    if (!j.is_object()) throw TransportError("");
    Vars vars;
    // vars may be absent or of another type, which leaves the map empty. Entries whose value is
    // not a string are skipped and do not spoil the session.
    if (auto v = j.find("vars"); v != j.end() && v->is_object())
      for (const auto& [name, value] : v->items())
        if (value.is_string()) vars[name] = value.get<std::string>();
    auto session = std::make_shared<Session>(
        j.at("token").get<std::string>(), j.at("refresh_token").get<std::string>(), j.at("user_id").get<std::string>(),
        j.at("username").get<std::string>(), j.at("created").get<int64_t>(), j.at("expires_at").get<int64_t>(),
        j.at("refresh_expires_at").get<int64_t>(), std::move(vars), settings_.clock);
    // The fields can be present and still empty. A session without either token or the user id
    // would be useless to later calls, whereas an empty username is let through.
    if (session->AuthToken().empty() || session->RefreshToken().empty() || session->UserId().empty())
      throw TransportError("");
    return session;
  } catch (const std::exception&) {
    throw TransportError("malformed session reply from " + params_.Host() + ":" + std::to_string(params_.Port()));
  }
}

// Shared by the sign-in calls, which differ in kind and body. The create flag travels in the query
// and not in the body: "device" with false posts to /v1/auth/device?create=false.
async::Task<SessionPtr> Client::Authenticate(const std::string& kind, std::string body, bool create) {
  const std::string path = "/v1/auth/" + kind + "?create=" + (create ? "true" : "false");
  // Basic authorization takes "user:password"; the server key is the user and the password is
  // empty, so the colon has to stay. The continuation reads params_ and settings_ through this, so
  // the Client must still exist when the reply comes.
  return Send(path, std::move(body), "Basic " + wire::Base64Encode(params_.ServerKey() + ":"))
      .Then([this](std::string reply) { return ReadSession(reply); });
}

// Shared by the link and unlink calls: "link" and "email" post to /v1/link/email. The session is
// tested before its token is read, and a null one fails the Task without a request. The reply's
// text is dropped, as success is all the caller needs.
async::Task<void> Client::Credential(const std::string& action, const std::string& kind, const SessionPtr& session,
                                     std::string body) {
  if (!session) return async::FromError(TransportError("no session"));
  return Send("/v1/" + action + "/" + kind, std::move(body), "Bearer " + session->AuthToken())
      .Then([](const std::string&) {});
}

async::Task<SessionPtr> Client::AuthenticateDevice(std::string id, std::optional<std::string> username, bool create,
                                                   Vars vars) {
  return Authenticate("device", AuthBody(CredentialBody({{"id", id}}), username, vars), create);
}
async::Task<SessionPtr> Client::AuthenticateEmail(std::string email, std::string password,
                                                  std::optional<std::string> username, bool create, Vars vars) {
  return Authenticate("email", AuthBody(CredentialBody({{"email", email}, {"password", password}}), username, vars),
                      create);
}
async::Task<SessionPtr> Client::AuthenticateCustom(std::string id, std::optional<std::string> username, bool create,
                                                   Vars vars) {
  return Authenticate("custom", AuthBody(CredentialBody({{"id", id}}), username, vars), create);
}
async::Task<SessionPtr> Client::AuthenticateApple(std::string token, std::optional<std::string> username, bool create,
                                                  Vars vars) {
  return Authenticate("apple", AuthBody(CredentialBody({{"token", token}}), username, vars), create);
}
// import_friends goes out in both cases, as a JSON boolean, so the server need not assume a
// default.
async::Task<SessionPtr> Client::AuthenticateFacebook(std::string token, std::optional<std::string> username,
                                                     bool create, bool importFriends, Vars vars) {
  return Authenticate("facebook",
                      AuthBody(CredentialBody({{"token", token}, {"import_friends", importFriends}}), username, vars),
                      create);
}
// The field is named "code" here, where Apple and Facebook send "token"; LinkGoogle and
// UnlinkGoogle use the same name.
async::Task<SessionPtr> Client::AuthenticateGoogle(std::string code, std::optional<std::string> username, bool create,
                                                   Vars vars) {
  return Authenticate("google", AuthBody(CredentialBody({{"code", code}}), username, vars), create);
}
async::Task<SessionPtr> Client::AuthenticateGameCenter(GameCenterData data, std::optional<std::string> username,
                                                       bool create, Vars vars) {
  return Authenticate("gamecenter", AuthBody(GameCenterBody(data), username, vars), create);
}

// The link calls send the same credential fields as the matching sign-in, without username, vars
// or a create flag. The Bearer token tells the server which user gets the credential.
async::Task<void> Client::LinkDevice(SessionPtr s, std::string id) {
  return Credential("link", "device", s, CredentialBody({{"id", id}}).dump());
}
async::Task<void> Client::LinkEmail(SessionPtr s, std::string email, std::string password) {
  return Credential("link", "email", s, CredentialBody({{"email", email}, {"password", password}}).dump());
}
async::Task<void> Client::LinkCustom(SessionPtr s, std::string id) {
  return Credential("link", "custom", s, CredentialBody({{"id", id}}).dump());
}
async::Task<void> Client::LinkApple(SessionPtr s, std::string token) {
  return Credential("link", "apple", s, CredentialBody({{"token", token}}).dump());
}
async::Task<void> Client::LinkFacebook(SessionPtr s, std::string token, bool importFriends) {
  return Credential("link", "facebook", s,
                    CredentialBody({{"token", token}, {"import_friends", importFriends}}).dump());
}
async::Task<void> Client::LinkGoogle(SessionPtr s, std::string code) {
  return Credential("link", "google", s, CredentialBody({{"code", code}}).dump());
}
async::Task<void> Client::LinkGameCenter(SessionPtr s, GameCenterData data) {
  return Credential("link", "gamecenter", s, GameCenterBody(data).dump());
}
async::Task<void> Client::UnlinkDevice(SessionPtr s, std::string id) {
  return Credential("unlink", "device", s, CredentialBody({{"id", id}}).dump());
}
// Unlinking takes the password along with the address, just as linking does.
async::Task<void> Client::UnlinkEmail(SessionPtr s, std::string email, std::string password) {
  return Credential("unlink", "email", s, CredentialBody({{"email", email}, {"password", password}}).dump());
}
async::Task<void> Client::UnlinkCustom(SessionPtr s, std::string id) {
  return Credential("unlink", "custom", s, CredentialBody({{"id", id}}).dump());
}
async::Task<void> Client::UnlinkApple(SessionPtr s, std::string token) {
  return Credential("unlink", "apple", s, CredentialBody({{"token", token}}).dump());
}
// Unlike LinkFacebook this sends the token alone, as importing friends has no meaning when
// unlinking.
async::Task<void> Client::UnlinkFacebook(SessionPtr s, std::string token) {
  return Credential("unlink", "facebook", s, CredentialBody({{"token", token}}).dump());
}
async::Task<void> Client::UnlinkGoogle(SessionPtr s, std::string code) {
  return Credential("unlink", "google", s, CredentialBody({{"code", code}}).dump());
}
async::Task<void> Client::UnlinkGameCenter(SessionPtr s, GameCenterData data) {
  return Credential("unlink", "gamecenter", s, GameCenterBody(data).dump());
}

// Authorized by the server key, with the refresh token in the body, so the old session's auth
// token is not sent at all. Empty vars are left out. The given session object stays unchanged, and
// callers must switch to the one returned.
async::Task<SessionPtr> Client::SessionRefresh(SessionPtr session, Vars vars) {
  if (!session) return async::FromError<SessionPtr>(TransportError("no session"));
  Json body{{"refresh_token", session->RefreshToken()}};
  if (!vars.empty()) body["vars"] = vars;
  return Send("/v1/session/refresh", body.dump(), "Basic " + wire::Base64Encode(params_.ServerKey() + ":"))
      .Then([this](std::string reply) { return ReadSession(reply); });
}

// The Bearer token alone names the session to end, so the body is empty.
async::Task<void> Client::SessionLogout(SessionPtr session) {
  if (!session) return async::FromError(TransportError("no session"));
  return Send("/v1/session/logout", "", "Bearer " + session->AuthToken()).Then([](const std::string&) {});
}

async::Task<std::string> Client::Rpc(SessionPtr session, std::string id, std::optional<std::string> payload) {
  if (!session) return async::FromError<std::string>(TransportError("no session"));
  // The id is put into the URL path without escaping, so characters that would start another
  // segment, a query, a fragment or an escape are turned down, as is a space. "get_score" passes;
  // "a/b" and "get score" fail before a request is made.
  if (id.empty() || id.find_first_of("/?#% ") != std::string::npos)
    return async::FromError<std::string>(TransportError("not an RPC id: " + id));
  return Send("/v1/rpc/" + id, payload.value_or(""), "Bearer " + session->AuthToken());
}

async::Task<NotificationList> Client::ListNotifications(SessionPtr session, int limit, std::string cacheableCursor) {
  if (!session) return async::FromError<NotificationList>(TransportError("no session"));
  // An empty cursor is sent as null, not as "", which asks for a listing from the start.
  Json body{{"limit", limit}, {"cacheable_cursor", cacheableCursor.empty() ? Json() : Json(cacheableCursor)}};
  return Send("/v1/notifications", body.dump(), "Bearer " + session->AuthToken()).Then([](const std::string& reply) {
    const Json parsed = Json::parse(reply, nullptr, false);
    // Covers both text that is not JSON and JSON of another kind, such as an array; reading the
    // fields is left to ReadNotificationList.
    if (!parsed.is_object()) throw TransportError("a malformed notification listing");
    return wire::ReadNotificationList(parsed);
  });
}

async::Task<ChannelMessageList> Client::ListChannelMessages(SessionPtr session, std::string channelId, int limit,
                                                            bool forward, std::string cursor) {
  if (!session) return async::FromError<ChannelMessageList>(TransportError("no session"));
  // forward is sent even when a cursor is given. As in ListNotifications, an empty cursor becomes
  // null for the first page.
  Json body{{"channel_id", channelId},
            {"limit", limit},
            {"forward", forward},
            {"cursor", cursor.empty() ? Json() : Json(cursor)}};
  return Send("/v1/channel/messages", body.dump(), "Bearer " + session->AuthToken()).Then([](const std::string& reply) {
    const Json parsed = Json::parse(reply, nullptr, false);
    if (!parsed.is_object()) throw TransportError("a malformed message listing");
    return wire::ReadMessageList(parsed);
  });
}

// Hands the socket the same address, authorities and refusal text, so a server this Client may not
// call is marked as refused for the socket too. Any scheme but http asks for TLS; one that is
// neither http nor https already has refusal_ set. The call timeout comes from timeoutSeconds, and
// connectTimeoutSeconds is not passed on.
std::unique_ptr<Socket> Client::NewSocket() const {
  detail::SocketTarget target;
  target.host = params_.Host();
  target.port = static_cast<uint16_t>(params_.Port());
  target.tls = params_.Scheme() != "http";
  target.caFile = settings_.caFile;
  target.refusal = refusal_;
  target.callTimeoutSeconds = settings_.timeoutSeconds;
  return std::make_unique<Socket>(target);
}

}  // namespace gs
