// Crash reporting against the real cloud server: the start handler's tags,
// custom keys, the first unhandled exception, and records that wait while
// the cloud is not ready or down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cloud/CloudServiceFixture.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Json.h"
#include "platform/engine/LogCallback.h"
#include "services/accounts/crash_reporting/CrashlyticsService.h"

namespace {

// The user id is what the crash reporter reads of the user service.
class FixedUser final : public AbstractService, public IUserService {
 public:
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  bool IsNewInstall() override { return false; }
  std::string GetUserId() override { return "user-7"; }
  void SetUserId(const std::string&) override {}
  DateTime GetInstallTime() override { return {}; }
};

// Runs the crash reporter on top of the cloud services and reads back what the server received.
// Records travel in the background, so a case waits with Settle, which also drains the main queue
// that the start handler needs, or with Sent once that handler has run. Named and KeyValues then
// turn the server's records into short strings in order of arrival.
class CrashlyticsServiceTest : public cloud_testing::CloudServiceTest {
 protected:
  // The base goes first because the reporter is built on its `firebase`.
  void StartServices() override {
    CloudServiceTest::StartServices();
    crashlytics = std::make_unique<CrashlyticsService>(firebase.get(), &user);
    crashlytics->OnInit();
  }
  void StopServices() override {
    // The reporter goes before the base destroys the `firebase` it was given. The null check lets
    // this run twice, as when a case stops the services itself and TearDown does so again.
    if (crashlytics) crashlytics->OnDestroy();
    crashlytics.reset();
    CloudServiceTest::StopServices();
  }
  void StartAndWaitUntilTagged() {
    StartServices();
    // The start handler writes its log after the tags, so one log record at the server means that
    // the tags are there too.
    ASSERT_TRUE(Settle([&] { return Named("log").size() == 1; }));
  }
  void Sent() { ASSERT_TRUE(crashlytics->Reporter()->WaitUntilSent(60)); }
  // The records of one name, as "key=value" for custom keys and the message otherwise.
  std::vector<std::string> Named(const std::string& name) {
    std::vector<std::string> out;
    for (const nlohmann::json& record : server->CrashRecords()) {
      if (record["name"] != name) continue;
      const nlohmann::json& fields = record["fields"];
      if (name == "custom_key")
        out.push_back(fields["key"].get<std::string>() + "=" + fields["value"].get<std::string>());
      else if (name == "user_id")
        out.push_back(fields["user_id"]);
      else
        out.push_back(fields["message"]);
    }
    return out;
  }
  std::vector<std::string> KeyValues(const std::string& key) {
    std::vector<std::string> values;
    for (const std::string& pair : Named("custom_key"))
      if (pair.starts_with(key + "=")) values.push_back(pair.substr(key.size() + 1));
    return values;
  }

  // Declared before the reporter, which keeps its address, so it is destroyed after it.
  FixedUser user;
  std::unique_ptr<CrashlyticsService> crashlytics;
};

TEST_F(CrashlyticsServiceTest, ReadinessTagsTheRunWithTheUserAndLogsItsStart) {
  StartAndWaitUntilTagged();
  const auto custom = Named("custom_key");
  ASSERT_GE(custom.size(), 2u);
  // The clock counts seconds and the tag milliseconds. The engine's set clock makes an exact
  // comparison possible.
  EXPECT_EQ(custom[0], "init_timestamp=" + std::to_string(static_cast<int64_t>(engine().wallClock().Now() * 1000)));
  EXPECT_EQ(custom[1], "user_id=user-7");
  EXPECT_EQ(Named("user_id"), std::vector<std::string>{"user-7"});
  EXPECT_EQ(Named("log"), std::vector<std::string>{"App initialized"});
}

TEST_F(CrashlyticsServiceTest, ALogSetsEveryKeyAndWritesThemUnderItsMessage) {
  StartAndWaitUntilTagged();
  const Json keys = {{"a", 1}, {"b", 2}};
  crashlytics->Log("m", &keys);
  Sent();
  EXPECT_EQ(KeyValues("a"), std::vector<std::string>{"1"});
  EXPECT_EQ(KeyValues("b"), std::vector<std::string>{"2"});
  EXPECT_EQ(KeyValues("last_timestamp").size(), 2u);  // "App initialized" and "m"
  // In the raw string \n is a backslash and an n, which is how the log holds line breaks.
  EXPECT_TRUE(log.Contains(R"(m\nKeys:\n\na=1\nb=2)"));
  crashlytics->Log("bare", nullptr);
  // Without keys the heading is still written, with nothing under it.
  EXPECT_TRUE(log.Contains(R"(bare\nKeys:\n)"));
}

TEST_F(CrashlyticsServiceTest, OnlyTheFirstUnhandledExceptionSendsTheFirstExceptionRecords) {
  StartAndWaitUntilTagged();
  engine::Log::Exception("boom", "at Frame");
  // Placed between the two exceptions to show that an error neither raises the count nor sends a
  // record.
  engine::Log::Error("an error is no exception");
  engine::Log::Exception("again", "at Frame");
  Sent();
  // Every exception raises the count, but the log and exception records below come from the first
  // alone.
  EXPECT_EQ(KeyValues("numberOfExceptions"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Named("log"), (std::vector<std::string>{"App initialized",
                                                    "First exception in session.\nLog: boom\nStacktrace: at Frame"}));
  const auto exceptions = Named("exception");
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0], "First exception in session.\nLog: boom | Stacktrace: at Frame");
}

TEST_F(CrashlyticsServiceTest, TheTextFormReportsTheCallersStack) {
  StartAndWaitUntilTagged();
  const Json keys = {{"where", "test"}};
  crashlytics->Exception("handled fault", &keys);
  crashlytics->Exception(std::runtime_error("thrown fault"), nullptr);
  Sent();
  // Read directly because Named gives only the message, and the stack is needed here.
  const auto records = server->CrashRecords();
  std::vector<nlohmann::json> exceptions;
  for (const auto& record : records)
    if (record["name"] == "exception") exceptions.push_back(record["fields"]);
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_EQ(exceptions[0]["message"], "handled fault");
  const std::string stack = exceptions[0]["stack_trace"];
  // Without exported symbols the frames are addresses; either way the
  // reporter's own two frames are gone.
  EXPECT_FALSE(stack.empty());
  EXPECT_EQ(stack.find("CrashlyticsService::"), std::string::npos) << stack;
  EXPECT_EQ(stack.find("CurrentStackTrace"), std::string::npos) << stack;
  EXPECT_EQ(exceptions[1]["message"], "thrown fault");
  EXPECT_EQ(KeyValues("where"), std::vector<std::string>{"test"});
  EXPECT_TRUE(log.Contains("handled fault\\nStackTrace:\\n"));
}

TEST(CrashlyticsStack, TheReportedStackStartsAtTheCaller) {
  const struct {
    // The first two lines are dropped in each case, so "t0\nt1" leaves nothing. After that, a
    // blank line followed by more text marks the caller's start. Without one, a leading reporter
    // frame is dropped, as in the "::" case, and any other third line is kept.
    const char* stack;
    const char* reported;
  } cases[] = {
      {"t0\nt1\nCrashlyticsService.Exception\n\nCaller.Run\nMain", "Caller.Run\nMain"},
      {"t0\nt1\nCrashlyticsService.Exception\n\n", "CrashlyticsService.Exception\n\n"},  // nothing else: from the third
      {"t0\nt1\nCaller.Run", "Caller.Run"},
      {"t0\nt1", ""},
      {"t0\nt1\nCrashlyticsService::Exception(a)\nCaller::Run()", "Caller::Run()"},
  };
  for (const auto& c : cases) EXPECT_EQ(CrashlyticsService::CallerStack(c.stack), c.reported) << c.stack;
}

TEST_F(CrashlyticsServiceTest, RecordsBeforeReadinessAndWhileTheServerIsDownArriveInOrder) {
  StartServices();
  crashlytics->Log("before readiness", nullptr);  // the start handler has not reached the main thread
  EXPECT_TRUE(server->CrashRecords().empty());
  // Draining the main queue lets the start handler run. The early record has waited and still
  // arrives ahead of the handler's own.
  ASSERT_TRUE(Settle([&] { return Named("log").size() == 2; }));
  EXPECT_EQ(Named("log"), (std::vector<std::string>{"before readiness", "App initialized"}));

  server.Stop();
  for (const char* message : {"down 1", "down 2", "down 3"}) crashlytics->Log(message, nullptr);
  // Gives the sender time to try and fail, so the records counted next are held back by the
  // stopped server.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_GT(crashlytics->Reporter()->PendingCount(), 0u);
  server.Start();
  Sent();
  // The server keeps its records over the restart, so the full list shows that nothing was lost,
  // repeated or reordered.
  EXPECT_EQ(Named("log"),
            (std::vector<std::string>{"before readiness", "App initialized", "down 1", "down 2", "down 3"}));
}

TEST_F(CrashlyticsServiceTest, UnsentRecordsWaitInTheQueueFileForTheNextRun) {
  server.Stop();
  StartServices();
  // Readiness comes even with the server stopped, so the start handler can run and queue its
  // records.
  ASSERT_TRUE(Settle([&] { return firebase->IsFirebaseReady(); }));
  // Lets the start handler finish first, which puts "App initialized" ahead of "kept" in the
  // queue.
  SettleQuiet();
  crashlytics->Log("kept", nullptr);
  StopServices();
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "crash_queue.jsonl"));
  server.Start();
  StartServices();
  // Three logs are two from the first run's file and one from the second run's start. The older
  // ones are sent first.
  ASSERT_TRUE(Settle([&] { return Named("log").size() == 3; }));
  EXPECT_EQ(Named("log"), (std::vector<std::string>{"App initialized", "kept", "App initialized"}));
}

}  // namespace
