// The platform stand-in's own rules, asked over HTTP as any client would: a
// server auth code serves once, every call wants the key, the games calls
// their session and the graph its token, and the hooks answer only when on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/signin/server/PlatformServer.h"
#include "support/LocalServer.h"

namespace {

// AskPlatform() sends one request, blocks until it has ended and returns the status with the
// parsed body, so a case reads as a list of requests and the status each must get. Both cases
// start a server of their own, so codes, armed failures and saved games do not carry over. Within
// a case the order matters: authenticating yields the session, the session yields the code, and
// the code is what the exchange uses up. The key travels in its own header and a session or graph
// token as the bearer.
struct PlatformAnswer {
  long status = 0;
  nlohmann::json body;
};

// An empty key or bearer leaves its header out altogether, which is how a case asks without that
// credential.
PlatformAnswer AskPlatform(const std::string& url, http::Method method, const std::string& path, const std::string& key,
                           const nlohmann::json& body, const std::string& bearer = {}) {
  http::HttpClient client;
  http::Request request{method, url + path, {}, body.dump()};
  if (!key.empty()) request.headers.push_back({"X-Api-Key", key});
  if (!bearer.empty()) request.headers.push_back({"Authorization", "Bearer " + bearer});
  auto transfer = client.Send(std::move(request));
  while (!transfer->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // With exceptions turned off, a body that is not JSON becomes a discarded value, so the status
  // of such an answer can still be checked.
  return {transfer->statusCode(), nlohmann::json::parse(transfer->body(), nullptr, false)};
}

TEST(PlatformServer, AnAuthCodeServesOnceAndEveryCallWantsItsCredentials) {
  LocalServer<signin_server::PlatformServer> server;
  const std::string url = server.url();
  const std::string key = server.key();
  auto post = [&](const std::string& kind, const nlohmann::json& body, const std::string& bearer = {},
                  const std::string& withKey = "") {
    // An empty `withKey` stands for the right key, so this helper cannot send a request without
    // one; a wrong key has to be some other text.
    return AskPlatform(url, http::Method::Post, "/v1/" + kind, withKey.empty() ? key : withKey, body, bearer);
  };
  EXPECT_EQ(post("games/authenticate", {{"account", "ada"}}, {}, "wrong-key").status, 401);
  const PlatformAnswer signedIn = post("games/authenticate", {{"account", "ada"}});
  // Asserted before the body is read, because indexing a const JSON object with a missing key is
  // undefined behaviour.
  ASSERT_EQ(signedIn.status, 200);
  const std::string session = signedIn.body["result"]["session"];
  const std::string player = signedIn.body["result"]["player_id"];
  EXPECT_EQ(player, server->PlayerId("ada"));

  EXPECT_EQ(post("games/server_auth_code", nlohmann::json::object()).status, 401) << "no session";
  const PlatformAnswer code = post("games/server_auth_code", nlohmann::json::object(), session);
  ASSERT_EQ(code.status, 200);
  const nlohmann::json exchange = {{"code", code.body["result"]["code"]}};
  // The exchange carries no session: the key and the code are enough. The same body is sent again
  // below and must then get 401.
  const PlatformAnswer first = post("games/exchange", exchange);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body["result"]["player_id"], player);
  EXPECT_EQ(post("games/exchange", exchange).status, 401) << "a code shown twice is a replay";

  // The session is valid here, so the 400 is about the name, which climbs out of its folder, and
  // not about credentials.
  EXPECT_EQ(post("saved/open", {{"name", "../state"}}, session).status, 400);
  EXPECT_EQ(post("saved/open", {{"name", "GameSave"}}).status, 401) << "no session";
  EXPECT_EQ(AskPlatform(url, http::Method::Get, "/graph/me?fields=id", key, {}, "not-a-token").status, 401);
}

TEST(PlatformServer, TheHooksAnswerOnlyWhenTurnedOn) {
  LocalServer<signin_server::PlatformServer> server;
  const nlohmann::json fail = {{"kind", "games/authenticate"}};
  EXPECT_EQ(AskPlatform(server.url(), http::Method::Post, "/test/fail", "", fail).status, 404);
  // This success shows that the refused hook call armed nothing: the same sign-in gets 500 once
  // the hooks are on and a failure is set.
  EXPECT_EQ(AskPlatform(server.url(), http::Method::Post, "/v1/games/authenticate", server.key(), {{"account", "ada"}})
                .status,
            200);
  server->EnableTestHooks(true);
  EXPECT_EQ(AskPlatform(server.url(), http::Method::Post, "/test/fail", "", fail).status, 200);
  EXPECT_EQ(AskPlatform(server.url(), http::Method::Post, "/v1/games/authenticate", server.key(), {{"account", "ada"}})
                .status,
            500);
  // A player's saved game, as another device would have left it.
  const nlohmann::json saved = {{"account", "ada"}, {"name", "GameSave"}, {"data", "6869"}, {"played_ms", 5000}};
  EXPECT_EQ(AskPlatform(server.url(), http::Method::Post, "/test/saved_game", "", saved).status, 200);
  // The data is hexadecimal text: the four digits "6869" are two bytes, hence a size of 2.
  EXPECT_EQ(server->SavedGame("ada", "GameSave")["size"], 2);
  EXPECT_EQ(server->SavedGame("ada", "GameSave")["played_ms"], 5000);
  nlohmann::json nobody = saved;
  nobody["account"] = "nobody";
  // The hook does not create players: "nobody" has never authenticated on this server, so there is
  // no one to give the saved game to.
  EXPECT_EQ(AskPlatform(server.url(), http::Method::Post, "/test/saved_game", "", nobody).status, 404);
}

}  // namespace
