/*
 * Runs the server module against a live game server process shared by the suite, with a client, a
 * device login and an initialised module made anew per test. Replies are the server's own or
 * scripted by operation name, and the tests compare the result with the recorded requests and the
 * caught log lines. The silent flag and the kind of failure together decide which lines are
 * expected.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/modules/server/ServerModule.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend::ServerModule;
using backend_testing::json;
using backend_testing::SessionTest;
using engine::LogSeverity;

class ServerModuleTest : public SessionTest {
 protected:
  static void SetUpTestSuite() {
    // The last test leans on this bound: 2.1.0 lies below 2.2.0 and gets an answer, while 2.2.0
    // itself gets none.
    StartServer({{"modules", json::array({{{"id", "time"}, {"is_available", true}, {"config", json::object()}}})},
                 {"forced_update", {{"below", "2.2.0"}}}});
  }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    SessionTest::SetUp();
    client = std::make_unique<gs::Client>(server().Params(), settings);
    module
        .Init(client.get(), client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait(), mono.get(),
              nullptr, dispatcher.get())
        .Wait();
    // Drops the traces of the login and Init, so that a test can expect an empty log.
    server().ClearRequests();
    log.Clear();
  }
  void TearDown() override {
    client.reset();
    // Must come before the base TearDown, which frees the mono and dispatcher objects whose raw
    // pointers Init was given.
    module.Destroy().Wait();
    SessionTest::TearDown();
  }
  size_t Lines(LogSeverity severity) const {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.severity == severity;
    return n;
  }

  std::unique_ptr<gs::Client> client;
  ServerModule module;
};

TEST_F(ServerModuleTest, HealthCheckGivesTheModuleList) {
  const backend::ModuleList list = module.HealthCheck().Wait();
  ASSERT_EQ(list.Modules.size(), 1u);
  EXPECT_EQ(list.Modules[0].Id, "time");
  EXPECT_TRUE(list.Modules[0].IsAvailable);
  EXPECT_EQ(RequestsOf("rpc/HealthCheck").at(0).at("body"), nullptr);
}

TEST_F(ServerModuleTest, ASilentHealthCheckWritesNoLineForAServerErrorButDoesForAFailedReply) {
  // The refusal is JSON text inside the outer body's message, and its inner code is what Code()
  // returns.
  server().Script(
      "rpc/HealthCheck",
      json::array({{{"status", 500}, {"body", json{{"message", R"({"code":"10001","msg":"down"})"}}.dump()}}}));
  try {
    module.HealthCheck(true).Wait();
    ADD_FAILURE() << "the health check passed";
  } catch (const backend_base::BackendException& e) {
    EXPECT_EQ(e.Code(), "10001");
  }
  EXPECT_TRUE(log.lines().empty());

  // No error status here, just a ret_code other than 0, which is logged as an error even when
  // silent.
  server().Script("rpc/HealthCheck", json::array({{{"body", R"({"ret_code":"2","msg":"maintenance"})"}}}));
  EXPECT_THROW(module.HealthCheck(true).Wait(), backend::BackendException);
  EXPECT_EQ(Lines(LogSeverity::Error), 1u);
  EXPECT_TRUE(log.Contains("Couldn't check status of Backend Service Code: 2, Msg: maintenance"));
}

TEST_F(ServerModuleTest, ForcedUpdateSendsTheVersionAndGivesTheServersAnswer) {
  const std::optional<backend::ForcedUpdate> below = module.GetForcedUpdate("2.1.0").Wait();
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(*below, (backend::ForcedUpdate{"2.1.0", "2.2.0"}));
  EXPECT_EQ(json::parse(RequestsOf("rpc/GetForcedUpdate").at(0).at("body").get<std::string>()),
            (json{{"version", "2.1.0"}}));
  EXPECT_FALSE(module.GetForcedUpdate("2.2.0").Wait().has_value());
  // A failure fails the task, with the quiet line when silent.
  server().Script("rpc/GetForcedUpdate", json::array({{{"drop", true}}}));
  EXPECT_ANY_THROW(module.GetForcedUpdate("2.1.0", true).Wait());
  EXPECT_TRUE(log.Contains("Couldn't get forced update "));
  EXPECT_EQ(Lines(LogSeverity::Error), 0u);
}

}  // namespace
