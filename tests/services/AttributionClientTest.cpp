// The attribution SDK client against the real attribution server on
// loopback: the install's id, issued once and kept, and its events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/attribution/AttributionClient.h"
#include "services/SdkTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace {

using attribution::AttributionClient;
using local_services::AttributionServer;
using local_services::Fault;
using services_testing::DataFolder;
using services_testing::kPatience;
using services_testing::MainThread;

// Clients made with the same folder stand for launches of one install, since the id is kept there.
// Handlers go through the poster and run when the test drains the main thread.
std::unique_ptr<AttributionClient> MakeClient(const LocalServer<AttributionServer>& server,
                                              const std::filesystem::path& dir, MainThread& main) {
  return std::make_unique<AttributionClient>(
      attribution::AttributionSettings{server.url(), server.key(), dir, main.poster(), {}});
}

TEST(AttributionClient, TheFirstLaunchGetsAnIdThatLaterLaunchesKeep) {
  testing_support::LogCapture log;
  LocalServer<AttributionServer> server;
  DataFolder data;
  MainThread main;
  std::string first;
  {
    // This client lives in its own block, so the first launch is over before the server restarts
    // and the second begins.
    auto client = MakeClient(server, data.path(), main);
    std::vector<std::string> heard;
    client->OnAttributionId([&](const std::string& id) { heard.push_back(id); });
    client->Init();
    EXPECT_EQ(client->AttributionId(), "");
    // Logged before Start, when there is neither an id nor a connection; the event has to be held
    // until both exist.
    client->LogEvent("install", {});
    client->Start();
    ASSERT_TRUE(client->WaitUntilSent(kPatience));
    first = client->AttributionId();
    ASSERT_EQ(first.size(), 32u);
    // The handler runs on the main thread, once.
    EXPECT_TRUE(heard.empty());
    // Exactly one posted call: the handler hears of the id once.
    EXPECT_EQ(main.Drain(), 1);
    EXPECT_EQ(heard, std::vector<std::string>{first});
  }
  // A later launch, against a server that forgot everything, keeps the id.
  server.Stop();
  server.Start();
  auto client = MakeClient(server, data.path(), main);
  client->Init();
  // Known right after Init, before Start, so it comes from the data folder and not from the
  // server.
  EXPECT_EQ(client->AttributionId(), first);
  std::string late;
  // Registered when the id is already known, the handler is still told of it.
  client->OnAttributionId([&](const std::string& id) { late = id; });
  client->Start();
  client->LogEvent("level_completed_20", {});
  ASSERT_TRUE(client->WaitUntilSent(kPatience));
  main.Drain();
  EXPECT_EQ(late, first);
  // One id issued over both launches: the second did not ask for another.
  EXPECT_EQ(server->IssuedCount(), 1u);

  const auto events = server.Events();
  // One event from each launch, and both must carry the same id.
  ASSERT_EQ(events.size(), 2u);
  for (const auto& event : events) {
    EXPECT_EQ(event.destination, "attribution");
    EXPECT_EQ(event.attributionId, first);
  }
  // The server's key must not appear in a log line.
  for (const std::string& line : log.texts()) EXPECT_EQ(line.find(server.key()), std::string::npos) << line;
}

TEST(AttributionClient, AFailedLaunchIsTriedAgainAndEventsWaitForIt) {
  LocalServer<AttributionServer> server;
  // Two different failures are queued, an error answer and an unreadable one; the client has to
  // get past both by itself.
  server->FailNext(Fault::ServerError, 1);
  server->FailNext(Fault::Malformed, 1);
  DataFolder data;
  MainThread main;
  auto client = MakeClient(server, data.path(), main);
  client->Init();
  client->Start();
  client->LogEvent("install", {});
  ASSERT_TRUE(client->WaitUntilSent(kPatience));
  ASSERT_FALSE(client->AttributionId().empty());
  const auto events = server.Events();
  // The retries neither lose the waiting event nor send it twice.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].attributionId, client->AttributionId());
  EXPECT_EQ(server->IssuedCount(), 1u);
}

TEST(AttributionClient, AdRevenueGoesAsOneRecordWithItsNetworksAndAmount) {
  LocalServer<AttributionServer> server;
  DataFolder data;
  MainThread main;
  auto client = MakeClient(server, data.path(), main);
  client->Init();
  client->Start();
  client->LogAdRevenue({"network_a", "mediation_b", "USD", 0.0125, {{"placement", "rewarded"}}});
  ASSERT_TRUE(client->WaitUntilSent(kPatience));
  const auto events = server.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ad_revenue");
  // The caller's own placement entry sits beside the named fields in one flat map, and the amount
  // travels as text, 0.0125 without padding or rounding.
  EXPECT_EQ(events[0].fields, (std::map<std::string, std::string>{{"currency", "USD"},
                                                                  {"mediation_network", "mediation_b"},
                                                                  {"monetization_network", "network_a"},
                                                                  {"placement", "rewarded"},
                                                                  {"revenue", "0.0125"}}));
}

}  // namespace
