// The game-server client against the real isles-gameserver over loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/gameserver/Client.h"
#include "platform/gameserver/Wire.h"
#include "platform/http/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/GameServerProcess.h"

namespace {

using nlohmann::json;
using testing_support::GameServerProcess;
using testing_support::RandomHex;

// Settings for clients made without NewClient: they consent to plain HTTP on a loopback address,
// which a client with default settings refuses, and keep the default clock instead of the
// fixture's.
gs::ClientSettings Loopback() {
  gs::ClientSettings settings;
  settings.allowInsecureLoopback = true;
  return settings;
}

// One server process serves the whole suite, so accounts made by one test are still there in the
// next. Tests stay apart by random identifiers, and each builds its own clients. A test that
// changes the server itself, such as its clock, has to put it back.
class GameServerWire : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A token lives 60 s and a refresh token 120 s. The expiry tests count on both numbers, for
    // instance with a clock moved 61 s on, so changing them here means changing those tests.
    server_ = new GameServerProcess({"--token-lifetime", "60", "--refresh-lifetime", "120"});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // Tests that count requests need a record without the calls of earlier tests.
  void SetUp() override { server().ClearRequests(); }

  static GameServerProcess& server() { return *server_; }

  // Consent and clock are overwritten whatever the caller passes; other settings, such as a
  // time-out, are kept. The clock captures the fixture, so the client must not outlive the test
  // object.
  std::unique_ptr<gs::Client> NewClient(gs::ClientSettings settings = {}) {
    settings.allowInsecureLoopback = true;
    settings.clock = [this] { return now_.load(); };
    return std::make_unique<gs::Client>(server().Params(), std::move(settings));
  }
  static std::string FreshId() { return "device-" + RandomHex(16); }

  // Each call makes a new user, since the id is fresh and create is true. The empty country_code
  // is sent on purpose: the refresh test checks that it is still there in the next session.
  gs::SessionPtr Login(gs::Client& c) {
    return c.AuthenticateDevice(FreshId(), {}, true, {{"country_code", ""}}).Wait();
  }

  // The status of the API error the task fails with; 0 for any other end.
  template <class T>
  static long ApiStatus(const async::Task<T>& task, std::string* message = nullptr) {
    // Success, a transport error and any other exception all give 0, so a test that expects 401
    // fails on each of them. The message is written only for an API error and otherwise keeps what
    // the caller put there.
    try {
      task.Wait();
    } catch (const gs::ApiResponseError& e) {
      if (message) *message = e.message;
      return e.statusCode;
    } catch (...) {
    }
    return 0;
  }
  // Gives text for each way a task can end, so a case can search it without a try block of its
  // own. Another exception gets a prefix, which lets a case demand that "not a transport" is
  // absent.
  template <class T>
  static std::string TransportText(const async::Task<T>& task) {
    try {
      task.Wait();
    } catch (const gs::TransportError& e) {
      return e.what();
    } catch (const std::exception& e) {
      return std::string("not a transport error: ") + e.what();
    }
    return "no error";
  }

  // Starts at the real time and then stands still until a test stores another value. It is atomic
  // so that a client may read it from another thread while the test changes it.
  std::atomic<int64_t> now_{gs::SystemClock()};
  static GameServerProcess* server_;
};

GameServerProcess* GameServerWire::server_ = nullptr;

// Both logins allow creation, but the second must find the account made by the first: the user id
// stays the same and only the tokens are new.
TEST_F(GameServerWire, DeviceLoginTwiceIsOneUserWithTwoSessions) {
  auto client = NewClient();
  const std::string id = FreshId();
  const gs::SessionPtr first = client->AuthenticateDevice(id, {}, true, {{"country_code", ""}}).Wait();
  const gs::SessionPtr second = client->AuthenticateDevice(id, {}, true, {{"country_code", ""}}).Wait();
  EXPECT_EQ(first->UserId(), second->UserId());
  EXPECT_FALSE(first->UserId().empty());
  EXPECT_NE(first->AuthToken(), second->AuthToken());
  EXPECT_NE(first->RefreshToken(), second->RefreshToken());
  // at() throws when the variable is missing, so this tells an empty value that was kept from one
  // that was dropped.
  EXPECT_EQ(second->Vars().at("country_code"), "");
  EXPECT_FALSE(first->Username().empty());
}

TEST_F(GameServerWire, AuthenticationRefusalsCarryTheStatus) {
  auto client = NewClient();
  const std::string email = "p" + RandomHex(8) + "@example.test";
  // The account has to exist before the cases run, so that the wrong password is what gets refused
  // and not an unknown address.
  client->AuthenticateEmail(email, "right-password", {}, true).Wait();
  struct Case {
    const char* name;
    async::Task<gs::SessionPtr> task;
    long status;
  };
  // All the calls are made while this array is built; the loop below only waits for each in turn
  // and compares the status.
  Case cases[] = {
      {"unknown custom id without create", client->AuthenticateCustom("custom-" + RandomHex(8), {}, false), 404},
      {"wrong e-mail password", client->AuthenticateEmail(email, "wrong-password", {}, false), 401},
      {"Google code outside the test form", client->AuthenticateGoogle("4/real-looking-code", {}, true), 401},
      {"Game Center signature that fails", client->AuthenticateGameCenter({"b", "pl", "u", "s", "bad", 1}, {}, true),
       401},
      {"Apple token outside the test form", client->AuthenticateApple("eyJhbGciOi", {}, true), 401},
      {"unknown Google subject without create", client->AuthenticateGoogle("g:" + RandomHex(8), {}, false), 404},
  };
  for (Case& c : cases) EXPECT_EQ(ApiStatus(c.task), c.status) << c.name;
}

TEST_F(GameServerWire, EveryKindAuthenticatesLinksAndUnlinks) {
  auto client = NewClient();
  const gs::SessionPtr owner = Login(*client);
  // One random suffix serves every identifier in this test, which keeps them clear of credentials
  // that other tests leave on the shared server.
  const std::string s = RandomHex(8);
  // Link, login and unlink all pass this same data. The signature has the form "ok:" plus the
  // player id, which this server accepts, while the refusal test above sends "bad" and gets 401.
  const gs::GameCenterData center{"isles.bundle", "player-" + s, "https://k", "salt", "ok:player-" + s, 7};
  // Each: link to the owner, then a login without create finds the owner.
  struct Kind {
    const char* name;
    std::function<async::Task<void>()> link;
    std::function<async::Task<gs::SessionPtr>()> login;
    std::function<async::Task<void>()> unlink;
  };
  // The e-mail login writes the domain as "X.test" although "x.test" was linked, so the row also
  // checks that the server ignores that difference in case.
  const Kind kinds[] = {
      {"custom", [&] { return client->LinkCustom(owner, "custom-" + s); },
       [&] { return client->AuthenticateCustom("custom-" + s, {}, false); },
       [&] { return client->UnlinkCustom(owner, "custom-" + s); }},
      {"email", [&] { return client->LinkEmail(owner, s + "@x.test", "canary-pass"); },
       [&] { return client->AuthenticateEmail(s + "@X.test", "canary-pass", {}, false); },
       [&] { return client->UnlinkEmail(owner, s + "@x.test", "canary-pass"); }},
      {"apple", [&] { return client->LinkApple(owner, "apple:" + s); },
       [&] { return client->AuthenticateApple("apple:" + s, {}, false); },
       [&] { return client->UnlinkApple(owner, "apple:" + s); }},
      {"facebook", [&] { return client->LinkFacebook(owner, "fb:" + s); },
       [&] { return client->AuthenticateFacebook("fb:" + s, {}, false); },
       [&] { return client->UnlinkFacebook(owner, "fb:" + s); }},
      {"google", [&] { return client->LinkGoogle(owner, "g:" + s); },
       [&] { return client->AuthenticateGoogle("g:" + s, {}, false); },
       [&] { return client->UnlinkGoogle(owner, "g:" + s); }},
      {"gamecenter", [&] { return client->LinkGameCenter(owner, center); },
       [&] { return client->AuthenticateGameCenter(center, {}, false); },
       [&] { return client->UnlinkGameCenter(owner, center); }},
      {"device", [&] { return client->LinkDevice(owner, "second-device-" + s); },
       [&] { return client->AuthenticateDevice("second-device-" + s, {}, false); },
       [&] { return client->UnlinkDevice(owner, "second-device-" + s); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    k.link().Wait();
    // Login is called without create, so it can succeed only through the link just made, and the
    // user id shows that the link leads to the owner.
    EXPECT_EQ(k.login().Wait()->UserId(), owner->UserId());
    k.unlink().Wait();
    // After the unlink the credential belongs to nobody: a login without create finds no account,
    // and a second unlink finds nothing to remove. The owner can still be used for the next kind,
    // as its session is untouched.
    EXPECT_EQ(ApiStatus(k.login()), 404);
    EXPECT_EQ(ApiStatus(k.unlink()), 404);
  }
  // A credential another account holds is not taken over.
  const gs::SessionPtr other = Login(*client);
  client->LinkCustom(other, "taken-" + s).Wait();
  EXPECT_EQ(ApiStatus(client->LinkCustom(owner, "taken-" + s)), 409);
}

TEST_F(GameServerWire, SessionExpiryFollowsTheInjectedClock) {
  auto client = NewClient();
  const gs::SessionPtr session = Login(*client);
  const int64_t created = session->CreateTime();
  // The 60 and 120 are the lifetimes given to the server process in SetUpTestSuite.
  EXPECT_EQ(session->ExpireTime(), created + 60);
  EXPECT_EQ(session->RefreshExpireTime(), created + 120);
  struct Case {
    int64_t after;
    bool expired;
    bool refreshExpired;
  };
  // The end is exclusive: at 59 s the token is still good, at 60 s it is expired, and the refresh
  // token changes over in the same way between 119 s and 120 s.
  for (const Case c : {Case{59, false, false}, Case{60, true, false}, Case{119, true, false}, Case{120, true, true}}) {
    // The same session object is asked again after each change, so its answer has to come from the
    // clock at the time of asking and not from a value fixed at login.
    now_ = created + c.after;
    EXPECT_EQ(session->IsExpired(), c.expired) << c.after;
    EXPECT_EQ(session->IsRefreshExpired(), c.refreshExpired) << c.after;
  }
}

TEST_F(GameServerWire, RefreshSpendsTheOldRefreshTokenAndLogoutEndsBoth) {
  auto client = NewClient();
  const gs::SessionPtr first = Login(*client);
  const gs::SessionPtr second = client->SessionRefresh(first).Wait();
  EXPECT_EQ(second->UserId(), first->UserId());
  EXPECT_NE(second->AuthToken(), first->AuthToken());
  EXPECT_NE(second->RefreshToken(), first->RefreshToken());
  EXPECT_EQ(second->Vars().at("country_code"), "");
  // A refresh token works once. The refresh above used up the first session's token, so trying it
  // again is refused like an unknown one.
  EXPECT_EQ(ApiStatus(client->SessionRefresh(first)), 401);

  // The new token works: an unknown RPC is a 404, not a 401.
  EXPECT_EQ(ApiStatus(client->Rpc(second, "no_such_rpc")), 404);
  client->SessionLogout(second).Wait();
  // The same call gave 404 before the logout. That it now gives 401 shows that the token is
  // checked before the RPC is looked up.
  EXPECT_EQ(ApiStatus(client->Rpc(second, "no_such_rpc")), 401);
  EXPECT_EQ(ApiStatus(client->SessionRefresh(second)), 401);
}

TEST_F(GameServerWire, ServerExpiresSessionsAndFollowsItsClock) {
  auto client = NewClient();
  const gs::SessionPtr session = Login(*client);
  // The sessions end on the server alone. The client is not told and its own clock has not moved,
  // so it still sends the tokens and the refusal comes from the server.
  server().Control("POST", "/control/expire", {{"user_id", session->UserId()}});
  EXPECT_EQ(ApiStatus(client->Rpc(session, "x")), 401);
  EXPECT_EQ(ApiStatus(client->SessionRefresh(session)), 401);

  const gs::SessionPtr fresh = Login(*client);
  // 61 s is past the token's 60 s but within the refresh token's 120 s, so the RPC is refused
  // while the refresh still succeeds.
  server().SetClock(fresh->CreateTime() + 61);
  EXPECT_EQ(ApiStatus(client->Rpc(fresh, "x")), 401);
  const gs::SessionPtr refreshed = client->SessionRefresh(fresh).Wait();
  // The new session is stamped with the time set on the server, not with the real time or the
  // client's clock.
  EXPECT_EQ(refreshed->CreateTime(), fresh->CreateTime() + 61);
  // The process is shared by the suite, so a clock left 61 s ahead would carry over into later
  // tests.
  server().SetClock(std::nullopt);
}

TEST_F(GameServerWire, CallsWithoutAValidTokenAreRefusedAndChangeNothing) {
  auto client = NewClient();
  const gs::SessionPtr revoked = Login(*client);
  client->SessionLogout(revoked).Wait();
  // Two sessions built by hand, without a login: one with empty tokens and one with random tokens
  // that the server did not issue. The logged-out session adds tokens that were once valid.
  const auto none = std::make_shared<gs::Session>("", "", "u", "n", 0, 0, 0, gs::Vars{}, nullptr);
  const auto madeUp =
      std::make_shared<gs::Session>(RandomHex(64), RandomHex(64), "u", "n", 0, 0, 0, gs::Vars{}, nullptr);
  // The login and logout above have been recorded too; without clearing them the count of 12 below
  // would be wrong.
  server().ClearRequests();
  const json before = server().Counts();
  for (const gs::SessionPtr& s : {gs::SessionPtr(none), gs::SessionPtr(madeUp), revoked}) {
    EXPECT_EQ(ApiStatus(client->Rpc(s, "anything", "{}")), 401);
    EXPECT_EQ(ApiStatus(client->LinkCustom(s, "c-" + RandomHex(8))), 401);
    EXPECT_EQ(ApiStatus(client->UnlinkDevice(s, "d")), 401);
    EXPECT_EQ(ApiStatus(client->SessionLogout(s)), 401);
  }
  // Each loop turn tries to link, unlink and log out, so equal counts show that a refused call
  // left nothing behind.
  EXPECT_EQ(server().Counts(), before);
  const json requests = server().Requests();
  // Three sessions with four calls each make 12. The two Counts calls fall within the same span,
  // so control calls are not part of the record.
  EXPECT_EQ(requests.size(), 12u);
  for (const json& r : requests) EXPECT_FALSE(r.at("admitted").get<bool>()) << r.dump();
}

TEST_F(GameServerWire, OversizedBodyIsRefusedAndTheServerGoesOn) {
  auto client = NewClient();
  const gs::SessionPtr session = Login(*client);
  // One byte over the limit is enough. No RPC named "big" is set up here, yet the answer is 413
  // and not 404, so size is judged before the name.
  EXPECT_EQ(ApiStatus(client->Rpc(session, "big", std::string(gs::wire::kMaxBodyBytes + 1, 'x'))), 413);
  std::string message;
  EXPECT_EQ(ApiStatus(client->Rpc(session, "after_big"), &message), 404);
  // The message names this call's RPC, so the answer belongs to this request and not to anything
  // left over from the oversized one.
  EXPECT_NE(message.find("after_big"), std::string::npos);
}

TEST_F(GameServerWire, RpcPayloadsAndRepliesPassExactly) {
  auto client = NewClient();
  const gs::SessionPtr session = Login(*client);
  // A two-byte UTF-8 character followed by spaces and a line break. Parsing and printing the JSON
  // again, or trimming it, would change these bytes, so an exact match shows that the reply is
  // passed on untouched.
  const std::string odd = "{\"x\":\"\xc3\xa9\"}  \n ";
  // Calls take the scripted replies in order: the three "ok" go to the loop below and the fourth,
  // the odd text, to the call after it.
  server().Script("rpc/echo", json::array({{{"body", "ok"}}, {{"body", "ok"}}, {{"body", "ok"}}, {{"body", odd}}}));
  struct Case {
    const char* name;
    std::optional<std::string> payload;
    json recorded;
  };
  // A missing payload is recorded as JSON null, while the payload text null is recorded as the
  // string "null". The two must stay distinct, because a handler could treat them differently.
  const Case cases[] = {{"no payload", std::nullopt, nullptr},
                        {"object with null", "{\"a\":null}", "{\"a\":null}"},
                        {"null", "null", "null"}};
  for (const Case& c : cases) {
    server().ClearRequests();
    EXPECT_EQ(client->Rpc(session, "echo", c.payload).Wait(), "ok") << c.name;
    const json requests = server().Requests();
    // Stops the test here if the record is not exactly one request, since the next line reads its
    // first entry.
    ASSERT_EQ(requests.size(), 1u) << c.name;
    EXPECT_EQ(requests[0].at("body"), c.recorded) << c.name;
  }
  EXPECT_EQ(client->Rpc(session, "echo").Wait(), odd);

  struct Failure {
    int status;
    std::string message;
  };
  // The first message is itself JSON text. It travels as a string inside the "message" field, so
  // the client must unwrap one level only and hand back the inner text unparsed.
  for (const Failure& f : {Failure{500, "{\"code\":\"10000\",\"msg\":\"m\"}"}, Failure{502, "gateway down"}}) {
    server().Script("rpc/fails", json::array({{{"status", f.status}, {"body", json{{"message", f.message}}.dump()}}}));
    std::string message;
    EXPECT_EQ(ApiStatus(client->Rpc(session, "fails"), &message), f.status);
    EXPECT_EQ(message, f.message);
  }
  std::string message;
  EXPECT_EQ(ApiStatus(client->Rpc(session, "never_added"), &message), 404);
  EXPECT_NE(message.find("never_added"), std::string::npos);
}

TEST_F(GameServerWire, FailuresAreClearTransportErrors) {
  auto client = NewClient();
  const gs::SessionPtr session = Login(*client);
  gs::ClientSettings impatient = Loopback();
  // Half a second against a reply held back for 3 s. The limit belongs to a second client, so the
  // other calls are not cut short by it.
  impatient.timeoutSeconds = 0.5;
  auto quick = NewClient(impatient);
  server().Script("rpc/slow", json::array({{{"delay_ms", 3000}, {"body", "late"}}}));
  server().Script("rpc/dropped", json::array({{{"drop", true}}}));
  server().Script("rpc/newer", json::array({{{"protocol", "2"}, {"body", "x"}}}));
  // Scripted only after the Login above, which would otherwise take the first of these replies.
  server().Script("auth/device", json::array({{{"body", "{\"token\":\"tok-canary\",\"user_id\":\"u\"}"}},
                                              {{"malformed", true}},
                                              {{"empty", true}}}));
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> holds;
    // Text that the error must not repeat, such as the token from an incomplete session reply,
    // which would otherwise end up wherever the error is logged.
    std::vector<std::string> lacks;
  };
  const std::string where = "127.0.0.1:" + std::to_string(server().port());
  // Braced initialisers are evaluated in order and TransportText waits for each call. The three
  // logins therefore take their three scripted replies in the order above: missing fields, not
  // JSON, empty.
  const Case cases[] = {
      {"delay past the time-out", TransportText(quick->Rpc(session, "slow")), {"timed out", where}, {}},
      {"dropped connection", TransportText(client->Rpc(session, "dropped")), {where}, {"not a transport"}},
      {"newer protocol", TransportText(client->Rpc(session, "newer")), {"version 2", "version 1"}, {}},
      {"session reply missing fields",
       TransportText(client->AuthenticateDevice(FreshId())),
       {"malformed session reply"},
       {"tok-canary"}},
      {"session reply not JSON",
       TransportText(client->AuthenticateDevice(FreshId())),
       {"malformed session reply"},
       {"{"}},
      {"empty session reply", TransportText(client->AuthenticateDevice(FreshId())), {"malformed session reply"}, {}},
  };
  for (const Case& c : cases) {
    for (const std::string& part : c.holds) EXPECT_NE(c.text.find(part), std::string::npos) << c.name << ": " << c.text;
    for (const std::string& part : c.lacks) EXPECT_EQ(c.text.find(part), std::string::npos) << c.name << ": " << c.text;
  }
  // The client's state survives all of it: the session still works.
  EXPECT_EQ(ApiStatus(client->Rpc(session, "still_here")), 404);

  // The server names both versions to an older or newer client.
  http::HttpClient raw;
  async::Promise<std::pair<long, std::string>> answer;
  http::Request request;
  request.method = http::Method::Post;
  request.url = "http://" + where + "/v1/auth/device?create=true";
  // The request is built by hand so that it can claim protocol version 7.
  request.headers = {{gs::wire::kProtocolHeader, "7"}};
  request.body = "{}";
  // The callback owns a copy of the promise that shares its state with the one here, so setting
  // the value through the copy ends the wait below.
  raw.Send(std::move(request), [answer](const http::Transfer& t) mutable {
    answer.SetValue({t.statusCode(), t.body()});
  });
  const auto [status, body] = answer.GetTask().Wait();
  EXPECT_EQ(status, 400);
  EXPECT_NE(body.find("version 7"), std::string::npos) << body;
  EXPECT_NE(body.find("version 1"), std::string::npos) << body;
}

TEST_F(GameServerWire, StoppedServerIsConnectionRefused) {
  // A process of its own, because stopping the suite's server would break the other tests.
  GameServerProcess gone;
  // Address and port are taken while the server runs and used after it has gone, so the client
  // meets a port where nobody listens any more.
  const GameServerConnectionParams params = gone.Params();
  EXPECT_EQ(gone.Stop(), 0);
  gs::Client client(params, Loopback());
  const std::string text = TransportText(client.AuthenticateDevice(FreshId()));
  EXPECT_NE(text.find("connection refused"), std::string::npos) << text;
  EXPECT_NE(text.find("127.0.0.1:" + std::to_string(params.Port())), std::string::npos) << text;
}

TEST_F(GameServerWire, CredentialsTravelOnlyInTheirHeaders) {
  auto client = NewClient();
  const gs::SessionPtr session = client->AuthenticateDevice(FreshId()).Wait();
  const gs::SessionPtr refreshed = client->SessionRefresh(session).Wait();
  client->LinkCustom(refreshed, "c-" + RandomHex(8)).Wait();
  // The RPC is unknown and fails with 404. The result is ignored, as only the recorded request
  // matters, but ApiStatus still waits, which keeps the logout after this call.
  ApiStatus(client->Rpc(refreshed, "nothing", "{}"));
  client->SessionLogout(refreshed).Wait();
  const json requests = server().Requests();
  // Login, refresh, link, RPC and logout. The exact number makes sure that the loop below really
  // sees both kinds of credentials.
  ASSERT_EQ(requests.size(), 5u);
  for (const json& r : requests) {
    const std::string op = r.at("operation");
    // Logins and the refresh are sent with basic credentials, everything else with the session's
    // bearer token. rfind with position 0 tests for a prefix.
    const bool withKey = op.rfind("auth/", 0) == 0 || op == "session/refresh";
    EXPECT_EQ(r.at("credentials"), withKey ? "basic" : "bearer") << op;
    const std::string target = r.at("target");
    for (const std::string& secret :
         {server().key(), session->AuthToken(), session->RefreshToken(), refreshed->AuthToken()})
      EXPECT_EQ(target.find(secret), std::string::npos) << target;
  }
}

TEST_F(GameServerWire, PlainHttpNeedsLoopbackAndConsent) {
  server().ClearRequests();
  const GameServerConnectionParams params = server().Params();
  gs::Client strict(params);
  EXPECT_NE(TransportText(strict.AuthenticateDevice(FreshId())).find("allowInsecureLoopback"), std::string::npos);
  for (const char* host : {"localhost", "10.0.0.7", "isles.example"}) {
    gs::Client remote({"http", host, params.Port(), params.ServerKey()}, Loopback());
    EXPECT_NE(TransportText(remote.AuthenticateDevice(FreshId())).find("is refused"), std::string::npos) << host;
  }
  // The refusals come before anything is sent: the strict client and "localhost" both point at
  // this server's port, so a request from them would have been recorded.
  EXPECT_TRUE(server().Requests().empty());
}

TEST_F(GameServerWire, CompletionsRunOffTheCallingThreadWhereWaitIsRefused) {
  auto client = NewClient();
  const gs::SessionPtr session = Login(*client);
  // The reply waits, so the continuation is attached before the call completes.
  server().Script("rpc/where", json::array({{{"delay_ms", 200}, {"body", "here"}}}));
  const std::thread::id caller = std::this_thread::get_id();
  // Nobody fulfils this promise, so a wait on it can only end by being refused. That is what the
  // continuation below tests.
  async::Promise<void> never;
  const std::string seen = client->Rpc(session, "where")
                               .Then([&](std::string body) {
                                 // Run inline on this thread, the wait below would never end.
                                 if (std::this_thread::get_id() == caller) return std::string("ran on the caller");
                                 try {
                                   never.GetTask().Wait();
                                   return std::string("waited");
                                 } catch (const std::logic_error&) {
                                   // Waiting inside a completion throws instead of blocking the
                                   // thread that delivers completions. Keeping the body in the
                                   // result also shows that the reply reached the continuation.
                                   return body + ", wait refused";
                                 }
                               })
                               .Wait();
  EXPECT_EQ(seen, "here, wait refused");
}

TEST_F(GameServerWire, ControlNeedsItsSecretAndFixturesMakeUsersThatSignIn) {
  for (const char* secret : {"", "wrong-secret"}) {
    http::HttpClient raw;
    http::Request request;
    request.url = "http://127.0.0.1:" + std::to_string(server().port()) + "/control/counts";
    // The empty entry sends no header at all, the other a wrong value; both must end in 401.
    if (*secret) request.headers = {{"X-Control-Secret", secret}};
    async::Promise<long> status;
    raw.Send(std::move(request), [status](const http::Transfer& t) mutable { status.SetValue(t.statusCode()); });
    EXPECT_EQ(status.GetTask().Wait(), 401) << secret;
  }
  const std::string s = RandomHex(8);
  const json made =
      server().Control("POST", "/control/fixtures",
                       {{"users", json::array({{{"username", "fixture-" + s}, {"device_id", "fixture-device-" + s}},
                                               {{"email", s + "@fixture.test"}, {"password", "fixture-pass"}}})}});
  ASSERT_EQ(made.at("users").size(), 2u);
  auto client = NewClient();
  // Create is false here and in the e-mail login below, so both succeed only if the fixture call
  // really made the accounts.
  const gs::SessionPtr byDevice = client->AuthenticateDevice("fixture-device-" + s, {}, false).Wait();
  EXPECT_EQ(byDevice->Username(), "fixture-" + s);
  // The reply lists the users in the order of the request, the device user first.
  EXPECT_EQ(byDevice->UserId(), made["users"][0]["user_id"]);
  const gs::SessionPtr byEmail = client->AuthenticateEmail(s + "@fixture.test", "fixture-pass", {}, false).Wait();
  EXPECT_EQ(byEmail->UserId(), made["users"][1]["user_id"]);
}

TEST(GameServerProcessLife, SigtermDuringASlowRequestEndsCleanlyAndTheDatabaseStays) {
  const std::filesystem::path db =
      std::filesystem::temp_directory_path() / ("isles-gameserver-db-" + RandomHex(8) + ".sqlite");
  // The database is a named file so that the second Start can open what the first run wrote.
  GameServerProcess server({"--db", db.string()});
  const std::string device = "device-" + RandomHex(12);
  std::string userId;
  {
    gs::Client client(server.Params(), Loopback());
    const gs::SessionPtr session = client.AuthenticateDevice(device).Wait();
    userId = session->UserId();
    // The reply is held for 20 s, ten times what Stop waits before it kills, so an exit code of 0
    // cannot come from waiting the reply out.
    server.Script("rpc/slow", nlohmann::json::array({{{"delay_ms", 20000}}}));
    async::Task<std::string> slow = client.Rpc(session, "slow");
    for (int i = 0; i < 500 && server.Requests().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.Stop(), 0);  // -1 would be the kill after 2 s
    EXPECT_THROW(slow.Wait(), gs::TransportError);
  }

  server.Start();
  // Built from parameters read after the restart, not from those of the first run.
  gs::Client client(server.Params(), Loopback());
  // Without create, the login finds the user only if the account outlived the restart in the
  // database file.
  EXPECT_EQ(client.AuthenticateDevice(device, {}, false).Wait()->UserId(), userId);
  server.Stop();
  std::filesystem::remove(db);
}

TEST(GameServerProcessLife, NoSecretReachesAnyLog) {
  // Installed before the client exists, so that its log lines are captured from the start.
  testing_support::LogCapture log;
  // One marker goes into the password, the provider tokens, the player id and the salt. A single
  // search then finds a leak of any of them.
  const std::string canary = "CANARY" + RandomHex(10);
  GameServerProcess server({}, canary.substr(0, 16));
  gs::Client client(server.Params(), Loopback());
  const gs::SessionPtr session = client.AuthenticateDevice("device-" + RandomHex(8), {}, true).Wait();
  client.LinkEmail(session, "c" + RandomHex(6) + "@x.test", canary + "pw").Wait();
  client.LinkGoogle(session, "g:" + canary + "google").Wait();
  const gs::GameCenterData center{"b", canary + "player", "u", canary + "salt", "ok:" + canary + "player", 1};
  client.LinkGameCenter(session, center).Wait();
  client.LinkFacebook(session, "fb:" + canary + "fb").Wait();
  const gs::SessionPtr refreshed = client.SessionRefresh(session).Wait();
  server.Script("rpc/any", nlohmann::json::array({{{"body", "{}"}}}));
  client.Rpc(refreshed, "any", "{}").Wait();
  // A failing call too: its error text must stay clean.
  try {
    client.AuthenticateEmail("nobody@x.test", canary + "pw", {}, false).Wait();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).find(canary), std::string::npos);
  }
  client.SessionLogout(refreshed).Wait();
  server.Stop();
  const std::string output = server.Output();
  // Checked before the searches below: an empty output would hold no secret either and would let
  // them pass for nothing.
  EXPECT_NE(output.find("session/logout 200"), std::string::npos) << output;
  // Each secret is looked for in the server process's output and in the lines logged on this side.
  // The tokens are listed one by one because the server issues them and they do not carry the
  // marker.
  for (const std::string& secret : {canary, session->AuthToken(), session->RefreshToken(), refreshed->AuthToken(),
                                    refreshed->RefreshToken(), canary.substr(0, 16)}) {
    EXPECT_EQ(output.find(secret), std::string::npos);
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
