/*
 * Serves the game's HTTP routes and socket upgrades over one store, with optional test-control
 * routes beside them. A game request goes from its route through Serve to Run, which checks the
 * protocol version and credentials, then plays a scripted reply or runs the handler in one
 * transaction, and records the outcome. Handlers refuse by throwing, and Run turns that into a
 * rollback and a JSON failure. storeMutex guards the store and the pending pushes, controlMutex
 * the scripts, the record and the stop flag; where both are held, storeMutex is taken first. RPCs
 * that need no store at registration, and endpoints, are added before Start, which builds the
 * routes, and Stop undoes Start.
 */
#include "platform/gameserver/server/GameServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/gameserver/Wire.h"
#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/Competitions.h"
#include "platform/gameserver/server/Realtime.h"
#include "platform/gameserver/server/Secrets.h"
#include "platform/gameserver/server/SocialRpcs.h"
#include "platform/gameserver/server/Store.h"
#include "platform/local_services/HttpServer.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;
using local_services::HttpRequest;
using local_services::HttpResponse;

// The one shape of error reply: an object with "message", which dump() escapes, so any valid UTF-8
// text may be passed in.
HttpResponse Failure(int status, const std::string& message) {
  return HttpResponse::Json(status, Json{{"message", message}}.dump());
}

// A request refused before anything runs.
struct Refused {
  // Not derived from std::exception, so a general catch of that type does not see it; Run catches
  // it by its own type.
  int status;
  std::string message;
};

enum class Access { ServerKey, Bearer, Control };

// What a scripted reply does in place of the handler.
struct Scripted {
  int status = 200;
  std::string body;
  // Waited out in Play, after the store's lock is released, so a slow reply does not hold up other
  // requests.
  long delayMs = 0;
  bool drop = false;
  bool empty = false;
  bool malformed = false;
  // Replaces the protocol header of the reply; when unset, Serve adds the usual one.
  std::optional<std::string> protocol;
};

// Returns the first match, without percent-decoding; a name without "=" gives an empty text, the
// same as an absent one. In "a=1&create=true" the first pair spans 0 to 3, the next starts at 4
// and ends at the text's size, 15.
std::string QueryValue(const std::string& query, const std::string& name) {
  size_t at = 0;
  while (at <= query.size()) {
    const size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    const size_t eq = pair.find('=');
    if (pair.substr(0, eq) == name) return eq == std::string::npos ? std::string() : pair.substr(eq + 1);
    at = end + 1;
  }
  return {};
}

// The unsigned char parameter matters: tolower is undefined for negative values, which plain char
// may hold for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Returns a reference into the body, or to a static empty text when the field is absent or not a
// string. The body must outlive the reference, so callers keep it in a named variable or copy the
// text before it goes.
const std::string& TextField(const Json& body, const char* field) {
  static const std::string kEmpty;
  const auto found = body.find(field);
  return found != body.end() && found->is_string() ? found->get_ref<const std::string&>() : kEmpty;
}

// The stored form of a credential: its subject, the secret to keep (a
// password hash), and the password to check when it already exists.
struct CredentialInput {
  std::string subject;
  std::string password;
};

// Providers the server cannot ask take a test form; see PROTOCOL.md.
CredentialInput ReadCredential(const std::string& kind, const Json& body) {
  // The value must be longer than its prefix: "fb:123" gives the subject "123", while "fb:" alone
  // is refused with 401.
  auto prefixed = [&](const char* field, const std::string& prefix, const char* what) {
    const std::string& value = TextField(body, field);
    if (value.size() <= prefix.size() || value.compare(0, prefix.size(), prefix) != 0)
      throw Refused{401, std::string("the ") + what + " is not valid"};
    return CredentialInput{value.substr(prefix.size()), {}};
  };
  if (kind == "device" || kind == "custom") {
    const std::string& id = TextField(body, "id");
    if (id.empty() || id.size() > 128) throw Refused{400, "an " + kind + " id of 1 to 128 characters is needed"};
    return {id, {}};
  }
  if (kind == "email") {
    // Lowered before it is used as the subject, so "Ann@x" and "ann@x" find the same account.
    // LoadFixtures lowers it in the same way.
    const std::string email = Lower(TextField(body, "email"));
    const std::string& password = TextField(body, "password");
    if (email.find('@') == std::string::npos || email.size() > 254) throw Refused{400, "not an e-mail address"};
    // The bounds count bytes, not letters. The upper one matches bcrypt, which takes no more than
    // 72 bytes of a password into account.
    if (password.size() < 8 || password.size() > 72) throw Refused{400, "a password of 8 to 72 characters is needed"};
    return {email, password};
  }
  if (kind == "apple") return prefixed("token", "apple:", "Apple identity token");
  if (kind == "facebook") return prefixed("token", "fb:", "Facebook access token");
  if (kind == "google") return prefixed("code", "g:", "Google auth code");
  if (kind == "gamecenter") {
    const std::string& player = TextField(body, "player_id");
    // The signature must repeat the player id: player "p1" needs the signature "ok:p1" and a
    // bundle id that is not empty.
    if (player.empty() || TextField(body, "bundle_id").empty() || TextField(body, "signature") != "ok:" + player)
      throw Refused{401, "the Game Center identity is not valid"};
    return {player, {}};
  }
  throw Refused{404, "no such credential kind"};
}

// AddRoutes makes an auth, a link and an unlink route for each entry. A kind added here also needs
// a branch in ReadCredential, or its routes answer 404.
const char* const kKinds[] = {"device", "email", "custom", "apple", "facebook", "google", "gamecenter"};

// Cursors are opaque to clients: a kind letter, a position and, for chat
// history, a direction, as Base64.
std::string MakeCursor(const std::string& kind, int64_t seq, std::optional<bool> forward = std::nullopt) {
  // A notification cursor at 42 encodes "n:42"; a chat cursor at 42 reading forward encodes
  // "m:42:f". ReadCursor must accept exactly these forms.
  std::string text = kind + ":" + std::to_string(seq);
  if (forward) text += *forward ? ":f" : ":b";
  return gs::wire::Base64Encode(text);
}

struct Cursor {
  int64_t seq = 0;
  bool forward = false;
};

// The kind is part of the text, so a notification cursor is refused where a chat cursor is
// expected. Kind "n" must have no direction, and other kinds must end in "f" or "b".
Cursor ReadCursor(const std::string& kind, const std::string& text) {
  const auto decoded = gs::wire::Base64Decode(text);
  Cursor cursor;
  if (decoded && decoded->rfind(kind + ":", 0) == 0) {
    const std::string rest = decoded->substr(kind.size() + 1);
    const size_t colon = rest.find(':');
    const std::string number = rest.substr(0, colon);
    const std::string direction = colon == std::string::npos ? "" : rest.substr(colon + 1);
    // At most eighteen digits pass, which always fit an int64_t, so stoll below cannot throw. The
    // digit test also rules out signs and spaces.
    if (!number.empty() && number.size() < 19 &&
        std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }) &&
        (kind == "n" ? colon == std::string::npos : direction == "f" || direction == "b")) {
      cursor.seq = std::stoll(number);
      cursor.forward = direction == "f";
      return cursor;
    }
  }
  throw Refused{400, "not a cursor"};
}

// An absent or null limit means 100. A value outside 1 to 100 is refused, not clamped, so callers
// can rely on at least one row being asked for.
int PageLimit(const Json& body) {
  const auto limit = body.find("limit");
  if (limit == body.end() || limit->is_null()) return 100;
  if (!limit->is_number_integer() || *limit < 1 || *limit > 100) throw Refused{400, "a limit is 1 to 100"};
  return limit->get<int>();
}

}  // namespace

// All the server's state, behind a pointer so the header need not show it. Route handlers capture
// this object's address, so it stays in place for as long as they can run.
struct GameServer::Impl {
  GameServerOptions options;
  LogLine log;
  RpcTable rpcs;
  // Copied into the router when Start runs AddRoutes, so an endpoint added later gets no route.
  std::vector<std::pair<std::string, RpcHandler>> endpoints;
  std::unique_ptr<Store> store;
  // Held for a whole transaction, so handlers run one at a time. It is not recursive: code running
  // inside Run or Transact must not call Transact again.
  std::mutex storeMutex;
  std::unique_ptr<local_services::HttpServer> http;
  std::unique_ptr<Realtime> realtime;
  // Notifications a handler stored, pushed once its transaction commits;
  // under storeMutex.
  std::vector<NotificationRow> pendingPushes;
  // Nanoseconds since 1970 that test control set, or INT64_MIN for the system's.
  std::atomic<int64_t> clockOverrideNs{INT64_MIN};

  std::mutex controlMutex;
  std::condition_variable stopSignal;
  // Under controlMutex, so a waiting Play cannot miss the change between testing it and going to
  // sleep.
  bool stopping = false;
  // Replies queued by operation name, such as "rpc/AddFriend" or "auth/email"; each one is used up
  // by one request.
  std::map<std::string, std::deque<Scripted>> scripts;
  std::vector<Json> recorded;

  int64_t NowNanos() const {
    const int64_t set = clockOverrideNs;
    if (set != INT64_MIN) return set;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  // Whole seconds, rounded down also before 1970.
  int64_t Now() const {
    const int64_t ns = NowNanos();
    // Integer division rounds toward zero, so negative times are turned positive, rounded up and
    // negated: -1 ns gives -1 second, and -1500000000 ns gives -2.
    return ns >= 0 ? ns / 1000000000 : -((-ns + 999999999) / 1000000000);
  }

  // --- checks -------------------------------------------------------------

  std::optional<Refused> CheckServerKey(const HttpRequest& request) const {
    const std::string header = request.Header("authorization");
    if (header.rfind("Basic ", 0) == 0) {
      const auto decoded = gs::wire::Base64Decode(header.substr(6));
      if (decoded && SameSecret(*decoded, options.serverKey + ":")) return std::nullopt;
    }
    return Refused{401, "the server key is missing or wrong"};
  }

  // The session of the bearer token, when it exists, holds and is not revoked.
  std::optional<SessionRow> Bearer(const HttpRequest& request) {
    const std::string header = request.Header("authorization");
    // Seven is the length of "Bearer ", so a header with nothing after it is refused without a
    // lookup.
    if (header.rfind("Bearer ", 0) != 0 || header.size() == 7) return std::nullopt;
    std::optional<SessionRow> session = store->FindSessionByToken(Sha256Hex(header.substr(7)));
    // The end is exclusive: a session issued at 1000 for 3600 seconds is accepted at 4599 and
    // refused at 4600. The lookup uses the token's hash, the only form IssueSession stores.
    if (!session || session->revoked || session->expiresAt <= Now()) return std::nullopt;
    return session;
  }

  // Takes the reply out of the queue under the lock, so two requests arriving together cannot get
  // the same one.
  std::optional<Scripted> TakeScript(const std::string& operation) {
    std::lock_guard lock(controlMutex);
    const auto found = scripts.find(operation);
    if (found == scripts.end() || found->second.empty()) return std::nullopt;
    Scripted next = std::move(found->second.front());
    found->second.pop_front();
    return next;
  }

  void Record(const std::string& operation, const HttpRequest& request, bool admitted, int status) {
    const std::string header = request.Header("authorization");
    // Only the scheme of the authorization header is kept, as "basic" or "bearer", or null for
    // anything else; the key or token itself stays out of the record.
    Json credentials = nullptr;
    if (header.rfind("Basic ", 0) == 0) credentials = "basic";
    if (header.rfind("Bearer ", 0) == 0) credentials = "bearer";
    Json entry{{"operation", operation},
               {"target", request.query.empty() ? request.path : request.path + "?" + request.query},
               {"credentials", credentials},
               {"body", request.body.empty() ? Json() : Json(request.body)},
               {"admitted", admitted},
               {"status", status}};
    // The entry is built before locking, so controlMutex is held only for the append.
    std::lock_guard lock(controlMutex);
    recorded.push_back(std::move(entry));
  }

  HttpResponse Play(const Scripted& script) {
    if (script.delayMs > 0) {
      std::unique_lock lock(controlMutex);
      // The wait gives up controlMutex while it sleeps, so other requests can go on recording.
      // Stop wakes it early, and the reply is then dropped instead of sent.
      stopSignal.wait_for(lock, std::chrono::milliseconds(script.delayMs), [this] { return stopping; });
      if (stopping) {
        HttpResponse dropped;
        dropped.drop = true;
        return dropped;
      }
    }
    HttpResponse answer = HttpResponse::Json(script.status, script.body);
    // The later steps override the earlier: malformed replaces the body even when empty is also
    // set, and drop goes with whatever body results.
    if (script.empty) answer.body.clear();
    // Cut off in the middle of an object, so a JSON parser must fail on it.
    if (script.malformed) answer.body = "{\"token\": ";
    answer.drop = script.drop;
    if (script.protocol) answer.headers.emplace_back(gs::wire::kProtocolHeader, *script.protocol);
    return answer;
  }

  // Every game request: the checks, then a scripted reply or the handler in
  // one transaction, then the log line.
  using Body = std::function<HttpResponse(const HttpRequest&, const std::optional<SessionRow>&)>;
  // Wraps Run so that refusals, scripted replies and handler answers are all timed and logged
  // alike. The time includes waiting for storeMutex and any scripted delay.
  HttpResponse Serve(const std::string& operation, const HttpRequest& request, Access access, const Body& body) {
    const auto started = std::chrono::steady_clock::now();
    HttpResponse answer = Run(operation, request, access, body);
    // Added only when absent, so a script that sets another protocol version keeps it.
    if (std::none_of(answer.headers.begin(), answer.headers.end(),
                     [](const auto& h) { return h.first == gs::wire::kProtocolHeader; }))
      answer.headers.emplace_back(gs::wire::kProtocolHeader, gs::wire::kProtocolVersion);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    log(operation + " " + (answer.drop ? std::string("dropped") : std::to_string(answer.status)) + " " +
        std::to_string(ms) + "ms");
    return answer;
  }

  HttpResponse Run(const std::string& operation, const HttpRequest& request, Access access, const Body& body) {
    const std::string version = request.Header(gs::wire::kProtocolHeader);
    // Checked before the store is locked and before any script is taken, so a client on another
    // version does not use up a queued reply.
    if (version != gs::wire::kProtocolVersion) {
      Record(operation, request, false, 400);
      return Failure(400, "protocol version " + (version.empty() ? std::string("(none)") : version) +
                              " is not served; this server speaks version " + gs::wire::kProtocolVersion);
    }
    std::optional<Scripted> script;
    HttpResponse answer;
    // Tells the two sources of a Refused apart: still false, the credentials failed; true, the
    // handler refused. It becomes the record's "admitted".
    bool checked = false;
    {
      std::lock_guard lock(storeMutex);
      store->Begin();
      try {
        std::optional<SessionRow> session;
        if (access == Access::ServerKey) {
          if (auto refused = CheckServerKey(request)) throw *refused;
        } else {
          session = Bearer(request);
          if (!session) throw Refused{401, "the session token is missing, unknown, expired or revoked"};
        }
        checked = true;
        // Taken only after the credential check, so a request that fails it leaves the queue
        // untouched. A script also stands in for the body before the RPC lookup, so it can answer
        // for an id that is not registered.
        script = TakeScript(operation);
        if (!script) {
          answer = body(request, session);
          std::vector<NotificationRow> pushes;
          // Emptied before the outcome is known, so nothing carries over to the next request. On a
          // failing status the local list is discarded along with the rolled-back rows.
          pushes.swap(pendingPushes);
          if (answer.status >= 400) {
            store->Rollback();
          } else {
            store->Commit();
            // Sent only after the commit, so clients are not told of notifications that a rollback
            // would remove.
            realtime->Push(pushes);
          }
          Record(operation, request, true, answer.status);
          return answer;
        }
        // A scripted reply replaces the handler, so the transaction is closed with nothing
        // written.
        store->Rollback();
      } catch (const Refused& refused) {
        pendingPushes.clear();
        store->Rollback();
        Record(operation, request, checked, refused.status);
        return Failure(refused.status, refused.message);
      } catch (const RpcRefusal& refusal) {
        // Pushes queued before the throw belong to rows that the rollback removes, so they are
        // dropped too.
        pendingPushes.clear();
        store->Rollback();
        Record(operation, request, true, refusal.status());
        return Failure(refusal.status(), refusal.Message());
      } catch (const std::exception& e) {
        pendingPushes.clear();
        store->Rollback();
        // The cause goes to the log only; the client gets a fixed text, so internal messages do
        // not leave the server.
        log(operation + " failed inside: " + e.what());
        Record(operation, request, true, 500);
        return Failure(500, "internal error");
      }
    }
    // Runs outside the block above, with storeMutex already released, which is what lets Play wait
    // without stopping the other handlers.
    Record(operation, request, true, script->status);
    return Play(*script);
  }

  // --- sessions -------------------------------------------------------------

  std::string NewUsername() {
    // Draws again until a free name turns up. The caller holds storeMutex, so the name cannot be
    // taken between this test and the insert.
    for (;;) {
      const std::string name = "player" + NewToken().substr(0, 10);
      if (!store->UsernameTaken(name)) return name;
    }
  }

  // An empty name means a generated one, while a wanted name that is taken is refused with 409 and
  // not altered.
  std::string NewUser(const std::string& wantedName) {
    if (!wantedName.empty() && store->UsernameTaken(wantedName)) throw Refused{409, "the user name is taken"};
    UserRow user{NewToken().substr(0, 32), wantedName.empty() ? NewUsername() : wantedName, Now()};
    store->AddUser(user);
    return user.id;
  }

  // The plain tokens leave only in this reply; the store gets their hashes, which Bearer and
  // Refresh look up. Vars that are not an object become "{}", so a later parse of the row yields
  // an object.
  HttpResponse IssueSession(const std::string& userId, const Json& vars) {
    const std::optional<UserRow> user = store->FindUser(userId);
    if (!user) throw std::runtime_error("a credential names no user");
    std::string token = NewToken();
    std::string refresh = NewToken();
    const int64_t now = Now();
    SessionRow row{Sha256Hex(token),
                   Sha256Hex(refresh),
                   userId,
                   vars.is_object() ? vars.dump() : "{}",
                   now,
                   now + options.tokenLifetimeSeconds,
                   now + options.refreshLifetimeSeconds,
                   false};
    store->AddSession(row);
    Json reply{{"token", token},
               {"refresh_token", refresh},
               {"user_id", userId},
               {"username", user->username},
               {"created", row.created},
               {"expires_at", row.expiresAt},
               {"refresh_expires_at", row.refreshExpiresAt},
               {"vars", Json::parse(row.vars)}};
    HttpResponse answer = HttpResponse::Json(200, reply.dump());
    std::fill(token.begin(), token.end(), '\0');
    std::fill(refresh.begin(), refresh.end(), '\0');
    return answer;
  }

  static Json ParseObject(const HttpRequest& request) {
    // The false argument makes a parse error yield a discarded value instead of an exception, and
    // is_object() turns that down together with arrays, texts and an empty body.
    Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object()) throw Refused{400, "the body is not a JSON object"};
    return body;
  }

  HttpResponse Authenticate(const std::string& kind, const HttpRequest& request) {
    const Json body = ParseObject(request);
    const CredentialInput input = ReadCredential(kind, body);
    // Only the exact text "true" counts; any other value, or none, makes an unknown credential a
    // 404.
    const bool create = QueryValue(request.query, "create") == "true";
    std::string userId;
    if (auto found = store->FindCredential(kind, input.subject)) {
      // Only e-mail keeps a secret to check. For the other kinds, what ReadCredential accepted is
      // the whole proof.
      if (kind == "email" && !PasswordMatches(input.password, found->secret))
        throw Refused{401, "wrong e-mail or password"};
      userId = found->userId;
    } else if (!create) {
      throw Refused{404, "no account has this " + kind + " credential"};
    } else {
      // The user and the credential are written in one transaction, so a failure while hashing or
      // adding the credential leaves no user without one.
      userId = NewUser(TextField(body, "username"));
      store->AddCredential(kind, input.subject, userId,
                           kind == "email" ? HashPassword(input.password, options.bcryptCost) : "");
    }
    return IssueSession(userId, body.value("vars", Json::object()));
  }

  HttpResponse Link(const std::string& kind, const HttpRequest& request, const SessionRow& session) {
    const CredentialInput input = ReadCredential(kind, ParseObject(request));
    // Linking a credential the account already holds succeeds without a change, so a client may
    // repeat the call. For e-mail the stored password stays as it was, whatever the request gave.
    if (auto found = store->FindCredential(kind, input.subject)) {
      if (found->userId != session.userId) throw Refused{409, "the credential belongs to another account"};
      return HttpResponse::Json(200, "");
    }
    store->AddCredential(kind, input.subject, session.userId,
                         kind == "email" ? HashPassword(input.password, options.bcryptCost) : "");
    return HttpResponse::Json(200, "");
  }

  HttpResponse Unlink(const std::string& kind, const HttpRequest& request, const SessionRow& session) {
    const CredentialInput input = ReadCredential(kind, ParseObject(request));
    if (kind == "email") {
      const auto found = store->FindCredential(kind, input.subject);
      // The password is tested only when the address belongs to this account. Any other address
      // falls through to RemoveCredential, whose failure gives the 404.
      if (found && found->userId == session.userId && !PasswordMatches(input.password, found->secret))
        throw Refused{401, "wrong e-mail or password"};
    }
    if (!store->RemoveCredential(kind, input.subject, session.userId))
      throw Refused{404, "this account holds no such " + kind + " credential"};
    return HttpResponse::Json(200, "");
  }

  HttpResponse Refresh(const HttpRequest& request) {
    const Json body = ParseObject(request);
    const std::optional<SessionRow> old = store->FindSessionByRefresh(Sha256Hex(TextField(body, "refresh_token")));
    if (!old || old->revoked || old->refreshExpiresAt <= Now())
      throw Refused{401, "the refresh token is unknown, expired or revoked"};
    // Each refresh token works once: its session is revoked before the new one is issued. Both
    // happen in one transaction, so if issuing fails, the old token is still good.
    store->RevokeSession(old->tokenHash);
    const auto vars = body.find("vars");
    // New vars replace the old ones as a whole and are not merged; without an object in the
    // request, the old session's vars carry over.
    return IssueSession(old->userId, vars != body.end() && vars->is_object() ? *vars : Json::parse(old->vars));
  }

  // The call refers to the store and is meant for use inside Run's transaction. Its last member
  // stores a notification at once but only queues the push, which Run sends after the commit.
  RpcCall MakeCall(const HttpRequest& request, const SessionRow& session) {
    return RpcCall{session.userId, request.body.empty() ? std::nullopt : std::optional<std::string>(request.body),
                   *store, options.testControl,
                   [this](const std::string& userId, int32_t code, const std::string& subject,
                          const std::string& content, const std::string& senderId) {
                     pendingPushes.push_back(StoreNotification(userId, code, subject, content, senderId));
                   }};
  }

  HttpResponse Rpc(const std::string& id, const HttpRequest& request, const SessionRow& session) {
    if (!rpcs.Has(id)) return Failure(404, "no RPC \"" + id + "\"");
    // The body is read by the procedure, not here. Replies outside 200 to 299 have their text
    // wrapped in the usual failure object.
    RpcReply reply = rpcs.Call(id, MakeCall(request, session));
    if (reply.status >= 200 && reply.status < 300) return HttpResponse::Json(reply.status, std::move(reply.body));
    return Failure(reply.status, reply.body);
  }

  // --- the socket, notifications and chat history ----------------------------

  local_services::SocketAccept Upgrade(const HttpRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    auto line = [&](const std::string& status) {
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
      log("socket " + status + " " + std::to_string(ms) + "ms");
    };
    auto refuse = [&](int status, const std::string& message) {
      Record("socket", request, status != 400, status);
      line(std::to_string(status));
      local_services::SocketAccept refused;
      refused.refusal = Failure(status, message);
      refused.refusal->headers.emplace_back(gs::wire::kProtocolHeader, gs::wire::kProtocolVersion);
      return refused;
    };
    const std::string version = request.Header(gs::wire::kProtocolHeader);
    if (version != gs::wire::kProtocolVersion)
      return refuse(400, "protocol version " + (version.empty() ? std::string("(none)") : version) +
                             " is not served; this server speaks version " + gs::wire::kProtocolVersion);
    std::optional<SessionRow> session;
    std::optional<UserRow> user;
    {
      // Held only for the two lookups; the socket is handed to Realtime after the lock is
      // released.
      std::lock_guard lock(storeMutex);
      session = Bearer(request);
      if (session) user = store->FindUser(session->userId);
    }
    if (!session || !user) return refuse(401, "the session token is missing, unknown, expired or revoked");
    Record("socket", request, true, 101);
    line("101");
    return realtime->Accept(session->tokenHash, session->userId, user->username,
                            QueryValue(request.query, "status") == "true");
  }

  HttpResponse ListNotifications(const HttpRequest& request, const SessionRow& session) {
    const Json body = ParseObject(request);
    const int limit = PageLimit(body);
    const std::string& cursorText = TextField(body, "cacheable_cursor");
    const int64_t after = cursorText.empty() ? 0 : ReadCursor("n", cursorText).seq;
    const std::vector<NotificationRow> rows = store->ListNotifications(session.userId, after, limit);
    Json list = Json::array();
    for (const NotificationRow& n : rows) list.push_back(NotificationJson(n));
    // Where the next listing starts: after the last one given, or where this one did.
    const int64_t last = rows.empty() ? after : rows.back().seq;
    Json reply{{"notifications", std::move(list)},
               {"cacheable_cursor", last > 0 ? Json(MakeCursor("n", last)) : Json()}};
    return HttpResponse::Json(200, reply.dump());
  }

  // The chat whose history the user may read: any room, a direct chat of
  // theirs, a group of theirs.
  void CheckReader(const std::string& channelId, const std::string& userId) {
    // A bare "room." has exactly five characters and falls through to the 404.
    if (channelId.rfind("room.", 0) == 0 && channelId.size() > 5) return;
    if (channelId.rfind("direct.", 0) == 0) {
      const std::string pair = channelId.substr(7);
      // The pair is split at its first dot: "direct.a.b" may be read by a and by b. Without a dot,
      // nobody may read it.
      const size_t dot = pair.find('.');
      if (dot != std::string::npos && (pair.substr(0, dot) == userId || pair.substr(dot + 1) == userId)) return;
      throw Refused{403, "only its two users may read a direct chat"};
    }
    if (channelId.rfind("group.", 0) == 0) {
      if (store->IsGroupMember(channelId.substr(6), userId)) return;
      throw Refused{403, "only the group's members may read its chat"};
    }
    throw Refused{404, "no such channel"};
  }

  HttpResponse ListMessages(const HttpRequest& request, const SessionRow& session) {
    const Json body = ParseObject(request);
    const std::string& channelId = TextField(body, "channel_id");
    CheckReader(channelId, session.userId);
    const int limit = PageLimit(body);
    const std::string& cursorText = TextField(body, "cursor");
    // "forward" in the body matters only for the first page; after that the cursor carries its own
    // direction.
    Cursor cursor{0, body.value("forward", false)};
    if (!cursorText.empty()) cursor = ReadCursor("m", cursorText);
    // Asks for one row more than the limit. If it arrives there is a further page, and the row is
    // dropped again: with a limit of 2 and rows 9, 8, 7, the reply holds 9 and 8 and next_cursor
    // reads backward from 8.
    std::vector<MessageRow> rows = store->ListMessages(channelId, cursor.seq, cursor.forward, limit + 1);
    const bool more = static_cast<int>(rows.size()) > limit;
    if (more) rows.pop_back();
    Json list = Json::array();
    for (const MessageRow& m : rows) list.push_back(MessageJson(m, true));
    Json reply{{"messages", std::move(list)},
               {"next_cursor", nullptr},
               {"prev_cursor", nullptr},
               {"cacheable_cursor", cursorText.empty() ? Json() : Json(cursorText)}};
    if (!rows.empty()) {
      if (more) reply["next_cursor"] = MakeCursor("m", rows.back().seq, cursor.forward);
      // The previous page starts at the first row and reads the opposite way. It is offered only
      // when the request came with a cursor, as the first page has nothing known before it.
      if (!cursorText.empty()) reply["prev_cursor"] = MakeCursor("m", rows.front().seq, !cursor.forward);
      // Rows come in reading order, so the newest is last when reading forward and first when
      // reading backward. The cacheable cursor always points forward, so using it later fetches
      // what arrived since.
      const int64_t newest = cursor.forward ? rows.back().seq : rows.front().seq;
      reply["cacheable_cursor"] = MakeCursor("m", newest, true);
    }
    return HttpResponse::Json(200, reply.dump());
  }

  // Inside the caller's transaction.
  NotificationRow StoreNotification(const std::string& userId, int32_t code, const std::string& subject,
                                    const std::string& content, const std::string& senderId) {
    // An unknown recipient throws: from a game handler that ends as a 500 with a rollback, and
    // from test control as a 400.
    if (!store->FindUser(userId)) throw std::invalid_argument("no such user");
    NotificationRow row;
    row.id = NewToken().substr(0, 32);
    row.userId = userId;
    row.subject = subject;
    row.content = content;
    row.code = code;
    row.senderId = senderId;
    row.createTime = Realtime::IsoTime(Now());
    // The store assigns the sequence number, and it has to be in the returned row because listings
    // place their cursors by it.
    row.seq = store->AddNotification(row);
    return row;
  }

  Json Notify(const Json& body) {
    const std::string userId = body.at("user_id").get<std::string>();
    const int count = body.value("count", 1);
    // At least one row is required, which the use of rows.front() below depends on.
    if (count < 1 || count > 100000) throw std::invalid_argument("a count is 1 to 100000");
    const std::string subject = body.value("subject", std::string());
    const Json content = body.value("content", Json::object());
    std::vector<NotificationRow> rows;
    // All the rows share one transaction, so an unknown user or a failed insert leaves none of
    // them behind.
    Transact([&] {
      const std::string text = content.is_string() ? content.get<std::string>() : content.dump();
      for (int i = 0; i < count; ++i) {
        std::string numbered = subject;
        // Replaces the first "{i}" only, counting from 0: "gift {i}" with a count of 3 gives "gift
        // 0" to "gift 2".
        if (const size_t at = numbered.find("{i}"); at != std::string::npos) numbered.replace(at, 3, std::to_string(i));
        rows.push_back(
            StoreNotification(userId, body.value("code", 0), numbered, text, body.value("sender_id", std::string())));
      }
      return Json::object();
    });
    // Reached only after Transact has committed; if it throws, nothing is pushed. These rows do
    // not go through pendingPushes, which belongs to Run.
    realtime->Push(rows);
    Json ids = Json::array();
    // Above 1000 rows the reply leaves the id list empty to stay small; the count is still given.
    if (count <= 1000)
      for (const NotificationRow& row : rows) ids.push_back(row.id);
    return Json{{"count", count}, {"ids", std::move(ids)}, {"create_time", rows.front().createTime}};
  }

  // --- test control ---------------------------------------------------------

  HttpResponse Control(const std::string& operation, const HttpRequest& request,
                       const std::function<Json(const Json&)>& act) {
    // The third form is an IPv4 loopback address as a dual-stack IPv6 socket reports it.
    const bool loopback = request.peer == "127.0.0.1" || request.peer == "::1" || request.peer == "::ffff:127.0.0.1";
    if (!loopback) return Failure(403, "test control answers loopback peers only");
    if (options.controlSecret.empty() || !SameSecret(request.Header("x-control-secret"), options.controlSecret)) {
      log(operation + " 401");
      return Failure(401, "the control secret is missing or wrong");
    }
    Json body = request.body.empty() ? Json::object() : Json::parse(request.body, nullptr, false);
    if (!body.is_object()) return Failure(400, "the body is not a JSON object");
    try {
      HttpResponse answer = HttpResponse::Json(200, act(body).dump());
      log(operation + " 200");
      return answer;
    } catch (const std::exception& e) {
      return Failure(400, e.what());
    }
  }

  // The counterpart of Run's transaction for test control. Any exception rolls back and is thrown
  // on, so Control can report it.
  Json Transact(const std::function<Json()>& work) {
    std::lock_guard lock(storeMutex);
    store->Begin();
    try {
      Json out = work();
      store->Commit();
      return out;
    } catch (...) {
      store->Rollback();
      throw;
    }
  }

  Json Script(const Json& body) {
    const std::string operation = body.at("operation").get<std::string>();
    // All replies are read into a local list before the lock, so one bad entry throws without
    // queuing the ones ahead of it.
    std::deque<Scripted> replies;
    for (const Json& r : body.at("replies")) {
      Scripted s;
      s.status = r.value("status", 200);
      s.body = r.value("body", std::string());
      s.delayMs = r.value("delay_ms", 0L);
      s.drop = r.value("drop", false);
      s.empty = r.value("empty", false);
      s.malformed = r.value("malformed", false);
      if (r.contains("protocol")) s.protocol = r.at("protocol").get<std::string>();
      replies.push_back(std::move(s));
    }
    std::lock_guard lock(controlMutex);
    auto& queue = scripts[operation];
    // Appended to what is already queued, so several calls build one sequence; the reply gives the
    // total still waiting.
    queue.insert(queue.end(), replies.begin(), replies.end());
    return Json{{"queued", queue.size()}};
  }

  Json LoadFixtures(const Json& body) {
    // One transaction covers the whole set, so a bad entry, such as an e-mail without a password,
    // undoes the users and groups before it.
    return Transact([&] {
      Json made = Json::array();
      for (const Json& u : body.value("users", Json::array())) {
        // The id is made here and first known from the reply, so groups and friends naming new
        // users need a second call.
        const std::string id = NewUser(u.value("username", std::string()));
        for (const char* kind : {"device", "custom"}) {
          const std::string field = std::string(kind) + "_id";
          if (u.contains(field)) store->AddCredential(kind, u.at(field).get<std::string>(), id, "");
        }
        if (u.contains("email"))
          store->AddCredential("email", Lower(u.at("email").get<std::string>()), id,
                               HashPassword(u.at("password").get<std::string>(), options.bcryptCost));
        made.push_back(Json{{"user_id", id}, {"username", store->FindUser(id)->username}});
      }
      Json groups = Json::array();
      for (const Json& g : body.value("groups", Json::array())) {
        GroupRow row;
        row.id = NewToken().substr(0, 32);
        row.name = g.value("name", std::string("group"));
        row.creatorId = g.value("creator_id", std::string());
        row.description = g.value("description", std::string());
        row.avatarUrl = g.value("avatar_url", std::string());
        row.metadata = g.value("metadata", Json::object()).dump();
        row.open = g.value("open", true);
        row.maxCount = g.value("max_count", 50);
        row.createTime = row.updateTime = Now();
        store->Clans().PutGroup(row);
        const std::string& id = row.id;
        // A member is its id (a plain member) or {"user_id", "state"}.
        for (const Json& member : g.value("members", Json::array())) {
          if (member.is_string())
            store->Clans().SetState(id, member.get<std::string>(), group_state::kMember);
          else
            store->Clans().SetState(id, member.at("user_id").get<std::string>(),
                                    member.value("state", group_state::kMember));
        }
        groups.push_back(Json{{"group_id", id}});
      }
      for (const Json& pair : body.value("friends", Json::array()))
        store->AddFriend(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
      return Json{{"users", made}, {"groups", groups}};
    });
  }

  void AddRoutes(local_services::Router& router) {
    for (const char* kindText : kKinds) {
      // Copied into a std::string that each lambda captures by value, because the handlers run
      // long after this loop has ended.
      const std::string kind = kindText;
      router.Add("POST", "/v1/auth/" + kind, [this, kind](const HttpRequest& r) {
        // Signing in and refreshing take the server key, since the client has no valid session at
        // that point. For routes with Access::Bearer, Run guarantees a session, which is why the
        // lambdas dereference it untested.
        return Serve("auth/" + kind, r, Access::ServerKey,
                     [this, kind](const HttpRequest& q, const auto&) { return Authenticate(kind, q); });
      });
      router.Add("POST", "/v1/link/" + kind, [this, kind](const HttpRequest& r) {
        return Serve("link/" + kind, r, Access::Bearer,
                     [this, kind](const HttpRequest& q, const auto& s) { return Link(kind, q, *s); });
      });
      router.Add("POST", "/v1/unlink/" + kind, [this, kind](const HttpRequest& r) {
        return Serve("unlink/" + kind, r, Access::Bearer,
                     [this, kind](const HttpRequest& q, const auto& s) { return Unlink(kind, q, *s); });
      });
    }
    router.Add("POST", "/v1/session/refresh", [this](const HttpRequest& r) {
      return Serve("session/refresh", r, Access::ServerKey,
                   [this](const HttpRequest& q, const auto&) { return Refresh(q); });
    });
    router.Add("POST", "/v1/session/logout", [this](const HttpRequest& r) {
      return Serve("session/logout", r, Access::Bearer, [this](const HttpRequest&, const auto& s) {
        store->RevokeSession(s->tokenHash);
        return HttpResponse::Json(200, "");
      });
    });
    router.AddPrefix("POST", "/v1/rpc/", [this](const HttpRequest& r) {
      // The id is the rest of the path as sent. It also forms the operation name, so each
      // procedure can be scripted and recorded separately.
      const std::string id = r.path.substr(std::string("/v1/rpc/").size());
      return Serve("rpc/" + id, r, Access::Bearer,
                   [this, id](const HttpRequest& q, const auto& s) { return Rpc(id, q, *s); });
    });
    router.Add("POST", "/v1/notifications", [this](const HttpRequest& r) {
      return Serve("notifications/list", r, Access::Bearer,
                   [this](const HttpRequest& q, const auto& s) { return ListNotifications(q, *s); });
    });
    router.Add("POST", "/v1/channel/messages", [this](const HttpRequest& r) {
      return Serve("channel/messages", r, Access::Bearer,
                   [this](const HttpRequest& q, const auto& s) { return ListMessages(q, *s); });
    });
    router.Add("POST", "/v1/friend/facebook", [this](const HttpRequest& r) {
      return Serve("friend/facebook", r, Access::Bearer, [this](const HttpRequest& q, const auto& s) {
        const Json body = ParseObject(q);
        if (auto refused = ImportFacebookFriends(*store, s->userId, TextField(body, "token"), IsoUtc(Now())))
          throw Refused{401, *refused};
        return HttpResponse::Json(200, "");
      });
    });
    for (const auto& [path, handler] : endpoints) {
      router.Add("POST", path, [this, path, handler](const HttpRequest& r) {
        // Drops the leading "/v1/", four characters, to match the other operation names: "/v1/foo"
        // is scripted and logged as "foo". Endpoint paths must start that way.
        return Serve(path.substr(4), r, Access::Bearer, [this, handler](const HttpRequest& q, const auto& s) {
          RpcReply reply = handler(MakeCall(q, *s));
          if (reply.status >= 200 && reply.status < 300) return HttpResponse::Json(reply.status, std::move(reply.body));
          return Failure(reply.status, reply.body);
        });
      });
    }
    router.AddSocket("/v1/socket", [this](const HttpRequest& r) { return Upgrade(r); });
    if (options.testControl) AddControlRoutes(router);
  }

  void AddControlRoutes(local_services::Router& router) {
    auto add = [&](const char* method, const std::string& path, std::function<Json(const Json&)> act) {
      // The path itself serves as the operation name in the log. The local helper is used only
      // during this call; each route keeps its own copy of path and act.
      router.Add(method, path, [this, path, act](const HttpRequest& r) { return Control(path, r, act); });
    };
    add("POST", "/control/script", [this](const Json& b) { return Script(b); });
    add("GET", "/control/requests", [this](const Json&) {
      // Run appends to this list from other threads, so it is copied into the reply under the
      // lock.
      std::lock_guard lock(controlMutex);
      return Json{{"requests", recorded}};
    });
    add("POST", "/control/requests/clear", [this](const Json&) {
      std::lock_guard lock(controlMutex);
      recorded.clear();
      return Json::object();
    });
    add("POST", "/control/expire", [this](const Json& b) {
      return Transact([&] {
        store->ExpireSessions(b.at("user_id").get<std::string>(), Now());
        return Json::object();
      });
    });
    add("POST", "/control/clock", [this](const Json& b) {
      // "now" in seconds or "now_ns" in nanoseconds; null or neither: the system's clock.
      const auto now = b.find("now");
      const auto nowNs = b.find("now_ns");
      // Nanoseconds win when both are given.
      if (nowNs != b.end() && !nowNs->is_null()) {
        clockOverrideNs = nowNs->get<int64_t>();
      } else if (now != b.end() && !now->is_null()) {
        const int64_t seconds = now->get<int64_t>();
        // The bounds are 9223372036 and -9223372035 seconds, so the multiplication below cannot
        // overflow or land on INT64_MIN, which would mean the system's clock.
        if (seconds > INT64_MAX / 1000000000 || seconds < INT64_MIN / 1000000000 + 1)
          throw std::invalid_argument("\"now\" is out of range");
        clockOverrideNs = seconds * 1000000000;
      } else {
        clockOverrideNs = INT64_MIN;
      }
      return Json{{"now", Now()}, {"now_ns", NowNanos()}};
    });
    add("POST", "/control/fixtures", [this](const Json& b) { return LoadFixtures(b); });
    add("POST", "/control/notify", [this](const Json& b) { return Notify(b); });
    add("POST", "/control/socket/close", [this](const Json& b) {
      return Json{{"closed", realtime->CloseUser(b.at("user_id").get<std::string>(),
                                                 b.value("reason", std::string("closed by the server")))}};
    });
    add("POST", "/control/socket/delay", [this](const Json& b) {
      // A delay outside 0 to 10000 ms is clamped to the nearer end, not refused.
      realtime->DelayNextAck(std::clamp<int64_t>(b.value("delay_ms", int64_t{0}), 0, 10000));
      return Json::object();
    });
    add("POST", "/control/presence", [this](const Json& b) {
      return Json{{"delivered", realtime->InjectPresence(b)}};
    });
    add("GET", "/control/sockets", [this](const Json&) {
      return Json{{"open", realtime->OpenSockets()}, {"opened", realtime->OpenedSockets()}};
    });
    add("GET", "/control/counts", [this](const Json&) {
      // Nothing is written here; Transact is used for its lock, so the counts are not taken in the
      // middle of another request.
      return Transact([&] {
        const Counts c = store->Count();
        return Json{{"users", c.users},     {"credentials", c.credentials},     {"sessions", c.sessions},
                    {"revoked", c.revoked}, {"notifications", c.notifications}, {"messages", c.messages}};
      });
    });
  }
};

// Only stores the options. The database and the port are opened by Start, which leaves room to add
// RPCs and endpoints in between.
GameServer::GameServer(GameServerOptions options, LogLine log) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->log = std::move(log);
}

GameServer::~GameServer() { Stop(); }

RpcTable& GameServer::rpcs() { return impl_->rpcs; }
void GameServer::AddEndpoint(std::string path, RpcHandler handler) {
  impl_->endpoints.emplace_back(std::move(path), std::move(handler));
}
int64_t GameServer::NowNanos() const { return impl_->NowNanos(); }
const nlohmann::json& GameServer::config() const { return impl_->options.config; }

// Returns false with a reason in error at the first step that fails. The order follows the
// dependencies: Realtime refers to the store, the routes use both, and the HTTP server starts last
// so no request meets a half-built server.
bool GameServer::Start(std::string& error) {
  Impl& s = *impl_;
  if (s.options.serverKey.empty()) {
    error = "no server key";
    return false;
  }
  // Without a secret Control would answer every call with 401, so the mistake is reported at start
  // instead.
  if (s.options.testControl && s.options.controlSecret.empty()) {
    error = "test control needs a control secret";
    return false;
  }
  // Needs only the config and the clock, so a bad definition is reported before the database is
  // opened.
  if (!AddCompetitionRpcs(
          s.rpcs, s.options.config, [&s] { return s.Now(); }, error))
    return false;
  try {
    s.store = OpenSqliteStore(s.options.db);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  s.realtime = std::make_unique<Realtime>(
      *s.store, s.storeMutex, [&s] { return s.Now(); }, s.log);
  local_services::Router router;
  s.AddRoutes(router);
  local_services::ServerOptions http;
  http.host = s.options.host;
  http.port = s.options.port;
  http.threads = s.options.threads;
  http.maxBodyBytes = gs::wire::kMaxBodyBytes;
  http.maxFrameBytes = gs::wire::kMaxFrameBytes;
  http.tlsCertFile = s.options.tlsCertFile;
  http.tlsKeyFile = s.options.tlsKeyFile;
  s.http = std::make_unique<local_services::HttpServer>(std::move(router), http);
  return s.http->Start(error);
}

// May be called more than once and after a failed Start: both pointers are tested, and they are
// null after the first pass. The destructor relies on this.
void GameServer::Stop() {
  Impl& s = *impl_;
  {
    std::lock_guard lock(s.controlMutex);
    s.stopping = true;
  }
  // Comes before the HTTP server is stopped, so replies waiting in Play return at once instead of
  // sitting out their delay.
  s.stopSignal.notify_all();
  if (s.realtime) s.realtime->Stop();
  if (s.http) s.http->Stop();
  // Destroyed before Realtime, because the routes it holds call into Realtime. The store stays
  // open until the whole object is destroyed.
  s.http.reset();
  s.realtime.reset();
}

// Gives 0 before Start has built the HTTP server and again after Stop.
uint16_t GameServer::port() const { return impl_->http ? impl_->http->port() : 0; }

}  // namespace gameserver
