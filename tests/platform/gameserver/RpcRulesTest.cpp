// The rules module handlers keep, on a server in-process with handlers of
// its own, driven by the client over loopback.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/gameserver/Client.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/Rpc.h"

namespace {

using nlohmann::json;

// A server in this process with three small handlers, and a client already signed in to it. The
// flag decides whether RPCs registered as test-only are served.
struct RulesServer {
  explicit RulesServer(bool testControl) {
    gameserver::GameServerOptions options;
    options.serverKey = "rules-key-0123456";
    options.testControl = testControl;
    options.controlSecret = "control";
    server = std::make_unique<gameserver::GameServer>(options, [](const std::string&) {});
    auto& rpcs = server->rpcs();
    // The order of the checks shows in the answers: text that is not JSON is refused before the
    // caller is looked at, and "{}" is refused for its missing user_id before the limit matters.
    rpcs.Add("page", [](const gameserver::RpcCall& call) {
      const json payload = gameserver::rpc_rules::ParsePayload(call);
      gameserver::rpc_rules::RequireCaller(call, payload, "user_id");
      return gameserver::RpcReply{200, json{{"limit", gameserver::rpc_rules::PageLimit(payload, 100)}}.dump()};
    });
    rpcs.Add("make", [](const gameserver::RpcCall& call) {
      const int count = gameserver::rpc_rules::Count(gameserver::rpc_rules::ParsePayload(call));
      return gameserver::RpcReply{200, std::to_string(count)};
    });
    // Registered whatever the flag says; the refusal comes when it is called, which the last case
    // and the second server below compare.
    rpcs.AddTestOnly("reset", [](const gameserver::RpcCall&) { return gameserver::RpcReply{200, "reset"}; });
    std::string error;
    EXPECT_TRUE(server->Start(error)) << error;
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    // The port is read only after Start.
    client = std::make_unique<gs::Client>(
        GameServerConnectionParams("http", "127.0.0.1", server->port(), options.serverKey), settings);
    session = client->AuthenticateDevice("rules-device").Wait();
  }
  // Members are destroyed in reverse order, so the session and the client go before the server
  // they talk to.
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;
};

// The reply's text, or the API error's status and message.
std::string Outcome(const async::Task<std::string>& task) {
  // Joins both endings into one string that a table can compare. Other exceptions, such as a
  // transport error, pass through and fail the test.
  try {
    return task.Wait();
  } catch (const gs::ApiResponseError& e) {
    return std::to_string(e.statusCode) + " " + e.message;
  }
}

TEST(RpcRules, HandlersActForTheCallerWithinBoundsAndRefuseInTheirForm) {
  RulesServer s(false);
  const std::string me = s.session->UserId();
  // Builds the text Outcome gives for a refusal: the status, then the message, which is itself
  // JSON. Both sides must print the keys in the same order, as the comparison is by text.
  const auto refusal = [](const char* code, const char* msg, const char* detail) {
    return "400 " + json{{"code", code}, {"msg", msg}, {"detail", detail}}.dump();
  };
  struct Case {
    const char* id;
    std::string payload;
    std::string outcome;
  };
  // An absent or null limit means the maximum, 100. The bounds 1 and 100 pass, while 0, 101 and
  // the string "5" are refused rather than clamped or converted. The count has no such default, so
  // leaving it out is refused.
  const Case cases[] = {
      {"page", json{{"user_id", me}}.dump(), "{\"limit\":100}"},
      {"page", json{{"user_id", me}, {"limit", nullptr}}.dump(), "{\"limit\":100}"},
      {"page", json{{"user_id", me}, {"limit", 1}}.dump(), "{\"limit\":1}"},
      {"page", json{{"user_id", me}, {"limit", 100}}.dump(), "{\"limit\":100}"},
      {"page", json{{"user_id", me}, {"limit", 0}}.dump(),
       refusal("12000", "\"limit\" must be a whole number from 1 to 100", "")},
      {"page", json{{"user_id", me}, {"limit", 101}}.dump(),
       refusal("12000", "\"limit\" must be a whole number from 1 to 100", "")},
      {"page", json{{"user_id", me}, {"limit", "5"}}.dump(),
       refusal("12000", "\"limit\" must be a whole number from 1 to 100", "")},
      {"page", json{{"user_id", "someone-else"}}.dump(), refusal("13500", "not the caller's own", "user_id")},
      {"page", "{}", refusal("13500", "not the caller's own", "user_id")},
      {"page", "not json", refusal("12000", "the payload is not JSON", "")},
      {"make", json{{"count", 100}}.dump(), "100"},
      {"make", json{{"count", 0}}.dump(), refusal("12000", "\"count\" must be a whole number from 1 to 100", "")},
      {"make", "{}", refusal("12000", "\"count\" must be a whole number from 1 to 100", "")},
      {"reset", "{}", refusal("13500", "served only to tests", "reset")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Outcome(s.client->Rpc(s.session, c.id, c.payload)), c.outcome) << c.id << " " << c.payload;

  // The same "reset" that was refused above is answered once test control is on.
  RulesServer withControl(true);
  EXPECT_EQ(Outcome(withControl.client->Rpc(withControl.session, "reset")), "reset");
}

}  // namespace
