/*
 * Checks the health, time and forced-update RPCs, and account linking, over real requests to a
 * test server that the whole suite shares. The suite's setup gives the server its config, and
 * every test then signs in as a new random device, so accounts don't carry over. Call() sends one
 * RPC as that session and returns the parsed reply. An error status comes out of Wait() as
 * gs::ApiResponseError, which the tests for refusals catch.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gameserver/Client.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend_testing::json;
using backend_testing::SessionTest;

// The server's answers to what a client asks first, with a config of two
// modules and a forced update below 2.2.0.
class StatusRpcsTest : public SessionTest {
 protected:
  static void SetUpTestSuite() {
    StartServer({{"modules", json::array({{{"id", "time"}, {"is_available", true}, {"config", json::object()}},
                                          {{"id", "server"}, {"is_available", false}, {"config", {{"k", 1}}}}})},
                 {"forced_update", {{"below", "2.2.0"}}}});
  }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    SessionTest::SetUp();
    client = std::make_unique<gs::Client>(server().Params(), settings);
    session = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  }
  // Without a payload argument the request carries none. The whole reply is returned, so tests
  // pick out `ret_code` or `data` themselves.
  json Call(const std::string& id, std::optional<std::string> payload = std::nullopt) {
    return json::parse(client->Rpc(session, id, std::move(payload)).Wait());
  }

  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;
};

TEST_F(StatusRpcsTest, HealthCheckAnswersTheConfiguredModules) {
  const json reply = Call("HealthCheck");
  EXPECT_EQ(reply.at("ret_code"), "0");
  // The unavailable module is listed too, with its config, and the order is that of the server's
  // config.
  EXPECT_EQ(reply.at("data").at("modules"), json::parse(R"([{"id":"time","is_available":true,"config":{}},
                            {"id":"server","is_available":false,"config":{"k":1}}])"));
}

TEST_F(StatusRpcsTest, CurrentTimeIsTheServerClockInNanoseconds) {
  SetServerNanos(1650000000999000000);
  EXPECT_EQ(Call("GetCurrentTime").at("data").get<int64_t>(), 1650000000999000000);
  // The sessions' seconds follow the same clock: the held token is refused
  // once the clock passes its expiry.
  server().SetClock(session->ExpireTime() + 1);
  EXPECT_THROW(Call("GetCurrentTime"), gs::ApiResponseError);
  // Puts the server back on real time, which makes the held token valid again for the next call.
  server().SetClock(std::nullopt);
  const int64_t now = Call("GetCurrentTime").at("data").get<int64_t>();
  // Nanoseconds divided by 1e9 give seconds; the 5 s margin covers the time the calls take.
  EXPECT_NEAR(static_cast<double>(now) / 1e9, static_cast<double>(gs::SystemClock()), 5.0);
}

TEST_F(StatusRpcsTest, ForcedUpdateOnlyBelowTheConfiguredVersion) {
  struct Case {
    const char* version;
    json data;
  };
  // Versions compare number by number, not as text: 2.10.0 is above 2.2.0 although it sorts before
  // it as a string. A missing last part counts as zero, so 2.2 equals 2.2.0. A null `data` means
  // no update is forced.
  const Case cases[] = {
      {"2.1.0", {{"current_version", "2.1.0"}, {"desired_version", "2.2.0"}}},
      {"2.1.99", {{"current_version", "2.1.99"}, {"desired_version", "2.2.0"}}},
      {"2.2", nullptr},
      {"2.2.0", nullptr},
      {"2.10.0", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Call("GetForcedUpdate", json{{"version", c.version}}.dump()).at("data"), c.data) << c.version;
  // A malformed, an empty and an absent version are each refused with status 400, not treated as
  // an old version.
  for (const char* bad : {R"({"version":"2.x"})", R"({"version":""})", R"({})"}) {
    try {
      Call("GetForcedUpdate", std::string(bad));
      ADD_FAILURE() << bad << " was answered";
    } catch (const gs::ApiResponseError& e) {
      EXPECT_EQ(e.statusCode, 400) << bad;
      EXPECT_TRUE(json::parse(e.message).at("code") == "12004" || json::parse(e.message).at("code") == "12000") << bad;
    }
  }
}

TEST_F(StatusRpcsTest, LinksAndUnlinksActOnTheBearersOwnAccountOnly) {
  const std::string customId = "custom-" + testing_support::RandomHex(12);
  // A second account that owns the credential; the session under test must be able neither to take
  // it nor to remove it.
  gs::SessionPtr other = client->AuthenticateCustom(customId, std::nullopt, true).Wait();
  ASSERT_NE(other->UserId(), session->UserId());
  try {
    client->LinkCustom(session, customId).Wait();
    ADD_FAILURE() << "another account's credential was linked";
  } catch (const gs::ApiResponseError& e) {
    EXPECT_EQ(e.statusCode, 409);
  }
  try {
    client->UnlinkCustom(session, customId).Wait();
    ADD_FAILURE() << "another account's credential was unlinked";
  } catch (const gs::ApiResponseError& e) {
    // The credential exists, but not on the caller's account, so the answer is the one for a
    // missing link.
    EXPECT_EQ(e.statusCode, 404);
  }
  // Still the other account's.
  EXPECT_EQ(client->AuthenticateCustom(customId, std::nullopt, false).Wait()->UserId(), other->UserId());
}

}  // namespace
