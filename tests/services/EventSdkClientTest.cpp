// The event SDK client against the real collector on loopback: what it sends
// arrives once, and a collector that is down, failing or answering nonsense
// costs nothing but time.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/EventSdkClient.h"
#include "platform/engine/Concat.h"
#include "services/SdkTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace {

using analytics_sdk::EventSdkClient;
using local_services::AnalyticsCollector;
using local_services::Fault;
using services_testing::DataFolder;
using services_testing::kPatience;
using testing_support::LogCapture;

// An empty key means the collector's own, so only the wrong-key test needs to pass one. Clients
// given the same folder share a queue file, which is how the tests below play a restart.
std::unique_ptr<EventSdkClient> MakeClient(const LocalServer<AnalyticsCollector>& collector,
                                           const std::filesystem::path& dir, std::string key = "") {
  return std::make_unique<EventSdkClient>(
      analytics_sdk::EventSdkSettings{collector.url(), key.empty() ? collector.key() : key, dir, {}});
}

// Numbers start at 0: Numbered("e", 250) gives e0 to e249. As the names show their order,
// comparing whole lists catches lost, repeated and reordered events at once.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Counts the non-empty lines, one per waiting event. A file that does not exist cannot be read and
// counts as 0, the same as an emptied one.
size_t QueueLines(const std::filesystem::path& dir) {
  std::ifstream in(dir / "event_sdk_queue.jsonl");
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) lines += !line.empty();
  return lines;
}

TEST(EventSdkClient, SendsEachEventOnceWithItsNameAndTextMap) {
  LocalServer<AnalyticsCollector> collector;
  DataFolder data;
  auto client = MakeClient(collector, data.path());
  client->CustomEvent("before_init", {});  // waits for Init
  client->Init();
  client->CustomEvent("box_open", {{"box_id", "gold_box"}, {"rewards", "{\"gold\":5}"}, {"x", "7.00"}});
  for (const std::string& name : Numbered("e", 250)) client->CustomEvent(name, {{"i", name}});
  // Must come before the collector is read, since CustomEvent only queues and the sending happens
  // later.
  ASSERT_TRUE(client->WaitUntilSent(kPatience));

  const auto events = collector.Events();
  // One event before Init, one box_open and 250 numbered ones make 252.
  ASSERT_EQ(events.size(), 252u);
  EXPECT_EQ(events[0].name, "before_init");
  EXPECT_EQ(events[1].destination, "event_sdk");
  EXPECT_EQ(events[1].name, "box_open");
  EXPECT_EQ(events[1].fields,
            (std::map<std::string, std::string>{{"box_id", "gold_box"}, {"rewards", "{\"gold\":5}"}, {"x", "7.00"}}));
  EXPECT_EQ(events.back().name, "e249");
  // What the collector took has left the file too, so a later run has nothing to send again.
  EXPECT_EQ(QueueLines(data.path()), 0u);
}

// The collector down or failing: nothing is lost or sent twice, the events
// wait in the queue file, and they go once it answers again.
TEST(EventSdkClient, EventsWaitWhileTheCollectorIsDownOrFailing) {
  struct Case {
    const char* name;
    bool down;
    Fault fault;
    int faults;
  } cases[] = {
      {"down", true, Fault::ServerError, 0},
      {"5xx", false, Fault::ServerError, 3},
      {"malformed reply", false, Fault::Malformed, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    LocalServer<AnalyticsCollector> collector;
    DataFolder data;
    if (c.down) collector.Stop();
    // For the "down" row the count is 0, so no fault is armed and the stopped collector is the
    // only trouble.
    collector->FailNext(c.fault, c.faults);
    auto client = MakeClient(collector, data.path());
    client->Init();
    for (const std::string& name : Numbered("a", 150)) client->CustomEvent(name, {});
    if (c.down) {
      // The first tries have failed and the file holds every event.
      EXPECT_FALSE(client->WaitUntilSent(1.5));
      EXPECT_EQ(client->PendingCount(), 150u);
      EXPECT_EQ(QueueLines(data.path()), 150u);
      collector.Start();
    }
    // These queue behind the first 150, so the final list also shows that an outage does not let
    // newer events overtake older ones.
    for (const std::string& name : Numbered("b", 50)) client->CustomEvent(name, {});
    client->Flush();
    ASSERT_TRUE(client->WaitUntilSent(kPatience));
    std::vector<std::string> expected = Numbered("a", 150);
    for (const std::string& name : Numbered("b", 50)) expected.push_back(name);
    EXPECT_EQ(collector.Names(), expected);
    // Three failed tries in a row still log one warning, so a long outage does not flood the log.
    EXPECT_EQ(log.Count("did not take a batch"), 1u);
    EXPECT_EQ(QueueLines(data.path()), 0u);
  }
}

// The worker stuck in a batch the collector does not answer: the caller's
// events still only queue, and go once it answers.
TEST(EventSdkClient, ACollectorThatDoesNotAnswerHoldsNoCaller) {
  LocalServer<AnalyticsCollector> collector;
  // Exactly one request is held. The loop below waits until the collector has it, so the 500
  // events that follow are queued while a batch is under way.
  collector->FailNext(Fault::Hang, 1);
  DataFolder data;
  auto client = MakeClient(collector, data.path());
  client->Init();
  client->CustomEvent("first", {});
  while (collector->Hanging() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (const std::string& name : Numbered("while_held_", 500)) client->CustomEvent(name, {});
  // 500 queued plus "first": an event in an unanswered batch still counts as pending, and leaves
  // only when the collector has taken it.
  EXPECT_EQ(client->PendingCount(), 501u);
  collector->Release();
  ASSERT_TRUE(client->WaitUntilSent(kPatience));
  std::vector<std::string> expected{"first"};
  for (const std::string& name : Numbered("while_held_", 500)) expected.push_back(name);
  // "first" appears once, so the held batch was not sent a second time after the release.
  EXPECT_EQ(collector.Names(), expected);
}

TEST(EventSdkClient, TheQueueFileKeepsWhatIsUnsentAcrossARestart) {
  LocalServer<AnalyticsCollector> collector;
  collector.Stop();
  DataFolder data;
  {
    // The inner scope ends the client while the collector is down, which stands for the end of a
    // run. The events must be in the file by then.
    auto client = MakeClient(collector, data.path());
    client->Init();
    for (const std::string& name : Numbered("first_run_", 30)) client->CustomEvent(name, {{"run", "1"}});
  }
  EXPECT_EQ(QueueLines(data.path()), 30u);
  // A run that ends before its Init keeps its own events beside the earlier ones.
  MakeClient(collector, data.path())->CustomEvent("before_init", {});
  EXPECT_EQ(QueueLines(data.path()), 31u);

  collector.Start();
  auto client = MakeClient(collector, data.path());
  // Queued before Init, yet expected after the 31 events from the file: earlier runs go first,
  // whatever the order of calls in this one.
  client->CustomEvent("second_run", {{"run", "2"}});
  client->Init();
  ASSERT_TRUE(client->WaitUntilSent(kPatience));
  std::vector<std::string> expected = Numbered("first_run_", 30);
  expected.push_back("before_init");
  expected.push_back("second_run");
  EXPECT_EQ(collector.Names(), expected);
  // The field map survives the trip through the file as well as the name.
  EXPECT_EQ(collector.Events()[0].fields.at("run"), "1");
}

// Over 10,000 events or 4 MiB, the oldest go, with one warning that counts them.
TEST(EventSdkClient, AFullQueueDropsTheOldestWithOneWarning) {
  // The first row passes the count limit: 10,050 events leave 10,000, so 50 go. The second passes
  // the size limit instead, with 1,500 fields of 4,000 bytes, or 6,000,000 bytes against
  // 4,194,304.
  struct Case {
    const char* name;
    int events;
    size_t fieldBytes;
    size_t dropped;
  } cases[] = {
      {"10,000 events", 10050, 0, 50}, {"4 MiB", 1500, 4000, 0},  // 0: as many as the bytes ask
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    LocalServer<AnalyticsCollector> collector;
    collector.Stop();
    DataFolder data;
    auto client = MakeClient(collector, data.path());
    client->Init();
    const std::string filler(c.fieldBytes, 'x');
    for (const std::string& name : Numbered("q", c.events)) client->CustomEvent(name, {{"f", filler}});
    size_t dropped = c.dropped;
    if (dropped == 0) {
      // Each line holds the filler and under 60 bytes besides.
      dropped = client->DroppedCount();
      const size_t kept = c.events - dropped;
      EXPECT_LE(kept * (c.fieldBytes + 40), size_t{4} << 20);
      // The two bounds together allow 1,033 to 1,038 kept events: 1,038 × 4,040 still fits in 4
      // MiB, while 1,034 × 4,060 no longer does. Dropping too few breaks the first check, dropping
      // too many this one.
      EXPECT_GT((kept + 1) * (c.fieldBytes + 60), size_t{4} << 20);
    }
    EXPECT_EQ(client->DroppedCount(), dropped);
    EXPECT_EQ(client->PendingCount(), c.events - dropped);
    collector.Start();
    client->Flush();
    ASSERT_TRUE(client->WaitUntilSent(kPatience));
    const auto names = collector.Names();
    ASSERT_EQ(names.size(), c.events - dropped);
    // Names count from 0, so with 50 dropped the first survivor is q50. This is what shows that
    // the oldest went and not the newest.
    EXPECT_EQ(names.front(), engine::Concat("q", std::to_string(dropped)));
    EXPECT_EQ(names.back(), engine::Concat("q", std::to_string(c.events - 1)));
    EXPECT_EQ(log.Count("queue is full"), 1u);
    // The single warning carries the final total, so it cannot be written at the first drop. It
    // has to wait until the number is known.
    EXPECT_TRUE(log.Contains("dropped the " + std::to_string(dropped) + " oldest events"));
  }
}

TEST(EventSdkClient, AWrongKeyKeepsTheEventsAndNoKeyIsLogged) {
  LogCapture log;
  LocalServer<AnalyticsCollector> collector;
  DataFolder data;
  // Distinct enough that finding it in a log line can only mean that the key was logged.
  const std::string wrongKey = "wrong-key-5f2a9c";
  {
    auto client = MakeClient(collector, data.path(), wrongKey);
    client->Init();
    client->CustomEvent("login", {});
    EXPECT_FALSE(client->WaitUntilSent(1.5));
    // A refused key is treated like an outage: the event stays queued and is not thrown away.
    EXPECT_EQ(client->PendingCount(), 1u);
  }
  EXPECT_TRUE(collector.Events().empty());
  // Same folder, right key: "login" comes out of the file the first client left behind.
  auto client = MakeClient(collector, data.path());
  client->Init();
  ASSERT_TRUE(client->WaitUntilSent(kPatience));
  EXPECT_EQ(collector.Names(), std::vector<std::string>{"login"});
  // Covers both clients, as the capture began before either was made.
  for (const std::string& line : log.texts()) {
    EXPECT_EQ(line.find(wrongKey), std::string::npos) << line;
    EXPECT_EQ(line.find(collector.key()), std::string::npos) << line;
  }
}

}  // namespace
