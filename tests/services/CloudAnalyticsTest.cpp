#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/cloud/Analytics.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "services/SdkTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace {

using cloud::TaskResult;

// The cloud's analytics over the wire: the client's typed events, and what
// the endpoint refuses.
class CloudAnalyticsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cloud::CloudSettings settings{server.url(), server.key(), {}, main.poster()};
    settings.timeoutSeconds = 5;
    client = std::make_unique<cloud::CloudClient>(std::move(settings));
  }
  void TearDown() override {
    // The client goes first, while the server and the main thread it posts to still exist.
    client.reset();
    EngineTest::TearDown();
  }
  TaskResult Call(const nlohmann::json& body) {
    std::optional<TaskResult> result;
    // The completion writes to a local by reference, so the loop below stays here until it has run
    // or 30 seconds are up.
    client->Call("analytics/log_event", body, [&](const TaskResult& r) { result = r; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!result && std::chrono::steady_clock::now() < until) {
      main.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(result.has_value());
    // After a timeout the cancelled result also fails the caller's IsFaulted check, so a missing
    // answer cannot pass as a refusal.
    return result.value_or(TaskResult::Cancel());
  }

  LocalServer<cloud_server::CloudServer> server;
  services_testing::MainThread main;
  std::unique_ptr<cloud::CloudClient> client;
};

TEST_F(CloudAnalyticsTest, AnEventKeepsItsParametersTypedAndItsFileIsPrivate) {
  cloud::Analytics analytics(client.get());
  analytics.LogEvent("ad_impression", {{"value", 0.0125}, {"currency", std::string("USD")}});
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server->AnalyticsEvents().empty() && std::chrono::steady_clock::now() < until) {
    main.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto events = server->AnalyticsEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "ad_impression");
  EXPECT_DOUBLE_EQ(events[0]["params"][0]["double"].get<double>(), 0.0125);
  EXPECT_EQ(events[0]["params"][1]["string"], "USD");
  struct stat info {};
  ASSERT_EQ(::stat((server->stateDir() / "analytics_events.jsonl").c_str(), &info), 0);
  // The mask strips the file type bits, leaving owner read and write alone.
  EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(CloudAnalyticsTest, AMalformedEventIsRefusedWithItsReasonAndKeepsNothing) {
  const std::string longText(101, 'x');
  const nlohmann::json cases[] = {
      {{"name", "Ad Impression"}, {"params", nlohmann::json::array()}},
      {{"name", "ad_impression"}},
      {{"name", "ad_impression"}, {"params", {{{"name", "value"}}}}},
      {{"name", "ad_impression"}, {"params", {{{"name", "value"}, {"double", 1}, {"string", "1"}}}}},
      {{"name", "ad_impression"}, {"params", {{{"name", "note"}, {"string", longText}}}}},
  };
  // Every row must be refused with 400. The fourth gives one parameter both a number and a string,
  // and the last carries 101 characters of text.
  for (const nlohmann::json& body : cases) {
    SCOPED_TRACE(body.dump());
    const TaskResult result = Call(body);
    ASSERT_TRUE(result.IsFaulted());
    ASSERT_NE(result.Error(), nullptr);
    EXPECT_EQ(result.Error()->code, 400);
    EXPECT_FALSE(result.Error()->message.empty());
  }
  EXPECT_TRUE(server->AnalyticsEvents().empty());
}

}  // namespace
