// The cloud client against the real cloud server on loopback: every way a
// call ends reaches the caller as a task result, on the poster's thread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/CloudClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/http/HttpClient.h"
#include "services/SdkTestSupport.h"
#include "support/LocalServer.h"

namespace {

namespace ErrorCode = cloud::ErrorCode;
using cloud::TaskResult;
using cloud::TaskStatus;
using cloud_server::CloudServer;
using services_testing::kPatience;
using services_testing::MainThread;

constexpr const char* kFetch = "remote_config/fetch";

// Falls back to a path relative to the working directory when the variable is unset, so the tests
// then need to start where "resources" is found.
std::filesystem::path ProjectFile() {
  const char* resources = std::getenv("ISLES_RESOURCE_DIR");
  return std::filesystem::path(resources != nullptr ? resources : "resources") / "google-services.json";
}

// The client copies in the server's address at construction. The server must therefore be running
// first, and a later restart is only noticed as the same address answering again.
std::unique_ptr<cloud::CloudClient> MakeClient(LocalServer<CloudServer>& server, MainThread& main) {
  cloud::CloudSettings settings;
  settings.url = server.url();
  settings.key = server.key();
  settings.projectFile = ProjectFile();
  settings.poster = main.poster();
  settings.timeoutSeconds = 5;
  return std::make_unique<cloud::CloudClient>(std::move(settings));
}

// Calls and drains the main thread until the completion ran there.
TaskResult CallOnMain(cloud::CloudClient& client, MainThread& main, const std::string& kind) {
  // Stays empty until the completion has run, which tells "no answer yet" apart from any real
  // result, a cancelled one included.
  std::optional<TaskResult> result;
  client.Call(kind, nlohmann::json::object(), [&](const TaskResult& r) { result = r; });
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
  while (!result && std::chrono::steady_clock::now() < until) {
    main.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(result.has_value()) << "the completion never ran";
  // A timeout has already been recorded as a failure above. The cancelled result just gives the
  // caller something to go on with.
  return result.value_or(TaskResult::Cancel());
}

TEST(CloudClient, ServesTheTemplateAndCompletesOnlyThroughThePoster) {
  LocalServer<CloudServer> server;
  server->SetTemplate(R"({"prod_android_min_version":"2.0"})");
  MainThread main;
  auto client = MakeClient(server, main);
  bool done = false;
  TaskResult result;
  client->Call(kFetch, nlohmann::json::object(), [&](const TaskResult& r) {
    result = r;
    done = true;
  });
  // The flag is set by the completion, and the completion runs inside Drain, so this loop both
  // waits for the call and makes its ending possible.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done && std::chrono::steady_clock::now() < until) {
    EXPECT_FALSE(done);  // only a drain of the main thread runs it
    main.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(done);
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_EQ(result.value["values"]["prod_android_min_version"], "2.0");
  // One call from the client reaches the server as one request, with no hidden repeat.
  EXPECT_EQ(server->CallCount(kFetch), 1);
}

TEST(CloudClient, EveryEndingOfACallIsItsOwnTaskResult) {
  LocalServer<CloudServer> server;
  MainThread main;
  auto client = MakeClient(server, main);
  // A row arms the server, then names the status, error code and aggregate flag the next fetch
  // must end with. The code is compared for faulted rows only; 0 fills the others.
  struct Case {
    const char* name;
    std::function<void(CloudServer&)> arrange;
    TaskStatus status;
    int code;
    bool aggregate;
  };
  // The rows share one server and run in order. Each "Next" hook is spent by a single fetch, which
  // is why "delayed" can succeed right after the garbled reply. The malformed template comes last
  // because nothing here puts a good one back.
  const Case cases[] = {
      {"failed with a code", [](CloudServer& s) { s.FailNext(kFetch, 17); }, TaskStatus::Faulted, 17, false},
      {"failed as an aggregate", [](CloudServer& s) { s.FailNext(kFetch, 23, true); }, TaskStatus::Faulted, 23, true},
      {"cancelled", [](CloudServer& s) { s.CancelNext(kFetch); }, TaskStatus::Cancelled, 0, false},
      {"not JSON", [](CloudServer& s) { s.GarbleNext(kFetch); }, TaskStatus::Faulted, ErrorCode::MalformedReply, false},
      {"delayed", [](CloudServer& s) { s.DelayNext(kFetch, 50); }, TaskStatus::Succeeded, 0, false},
      {"malformed template", [](CloudServer& s) { s.SetTemplate("{\"a\": 1"); }, TaskStatus::Faulted, 500, false},
  };
  int calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(server.server());
    const TaskResult result = CallOnMain(*client, main, kFetch);
    ++calls;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.aggregate, c.aggregate);
    // Only a fault carries an error. Cancelled and succeeded results must both give null, so
    // callers have to look at the status to tell those two apart.
    if (c.status == TaskStatus::Faulted) {
      ASSERT_NE(result.Error(), nullptr);
      EXPECT_EQ(result.Error()->code, c.code);
    } else {
      EXPECT_EQ(result.Error(), nullptr);
    }
  }
  // Six rows give six counted fetches. A client that quietly retried a faulted or cancelled call
  // would push the server's count above that.
  EXPECT_EQ(server->CallCount(kFetch), calls);
}

TEST(CloudClient, ADownServerOrAWrongKeyFaultsAndTheNextCallGoesThrough) {
  LocalServer<CloudServer> server;
  MainThread main;
  auto client = MakeClient(server, main);
  // The client was built before the stop and keeps its address, so the call after Start passes
  // only if the server comes back at the same one.
  server.Stop();
  TaskResult down = CallOnMain(*client, main, kFetch);
  ASSERT_NE(down.Error(), nullptr);
  // No reply arrived, so this code is the client's own and not one sent by the server.
  EXPECT_EQ(down.Error()->code, ErrorCode::NetworkError);
  server.Start();
  EXPECT_TRUE(CallOnMain(*client, main, kFetch).IsCompleted());

  // Same address and project file with a different key, so the key alone explains the 401.
  cloud::CloudSettings wrong{server.url(), "not-the-key", ProjectFile(), main.poster()};
  cloud::CloudClient stranger(std::move(wrong));
  const TaskResult refused = CallOnMain(stranger, main, kFetch);
  ASSERT_NE(refused.Error(), nullptr);
  EXPECT_EQ(refused.Error()->code, 401);
}

TEST(CloudClient, RefusingConnectionsThroughTheHookEndsAfterItsTime) {
  LocalServer<CloudServer> server;
  MainThread main;
  auto client = MakeClient(server, main);
  // The half second must cover the next call. That call has to begin after listening stopped and
  // end before it resumes, hence the wait on both sides.
  server->RefuseFor(0.5);
  // The hook stops listening on a thread of its own: wait until it did.
  for (int i = 0; i < 1000 && server->IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const TaskResult refused = CallOnMain(*client, main, kFetch);
  ASSERT_NE(refused.Error(), nullptr);
  EXPECT_EQ(refused.Error()->code, ErrorCode::NetworkError);
  // Polls each millisecond, for about a minute at most, until the server listens again without
  // anyone calling Start.
  for (int i = 0; i < 60000 && !server->IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(CallOnMain(*client, main, kFetch).IsCompleted());
}

// Sends one request without CloudClient, so neither the client key nor a poster is involved, and
// blocks until the transfer is done. The result is the bare HTTP status.
long Status(const std::string& url, http::Method method, std::string body = {}) {
  http::HttpClient client;
  auto transfer = client.Send({method, url, {}, std::move(body)});
  while (!transfer->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return transfer->statusCode();
}

TEST(CloudServer, HooksAnswerOnlyWhenSwitchedOnAndStateFilesAreTheOwnersAlone) {
  LocalServer<CloudServer> server;
  // With the hooks off the path answers as if it did not exist. The file check that follows shows
  // that the posted template was not stored either.
  EXPECT_EQ(Status(server.url() + "/test/template", http::Method::Post, R"({"k":"v"})"), 404);
  EXPECT_FALSE(std::filesystem::exists(server->stateDir() / "remote_config.json"));
  server->EnableTestHooks(true);
  EXPECT_EQ(Status(server.url() + "/test/template", http::Method::Post, R"({"k":"v"})"), 200);
  // Arms one failure with code 9. The first fetch below uses it up, and the second then gets the
  // template posted just before, which outlived the failed call.
  EXPECT_EQ(Status(server.url() + "/test/fail", http::Method::Post, R"({"kind":"remote_config/fetch","code":9})"), 200);

  MainThread main;
  auto client = MakeClient(server, main);
  const TaskResult failed = CallOnMain(*client, main, kFetch);
  ASSERT_NE(failed.Error(), nullptr);
  EXPECT_EQ(failed.Error()->code, 9);
  const TaskResult served = CallOnMain(*client, main, kFetch);
  ASSERT_TRUE(served.IsCompleted());
  EXPECT_EQ(served.value["values"]["k"], "v");

  // Waits for the reply in place: nothing drains the main thread here, so this form does not
  // depend on the test pumping it. The call also creates the crash file that is checked next.
  ASSERT_TRUE(client->CallAndWait("crash/records", {{"events", {{{"kind", "crash"}, {"name", "log"}}}}}).IsCompleted());
  ASSERT_EQ(server->CrashRecords().size(), 1u);
  for (const char* name : {"remote_config.json", "crash_records.jsonl"}) {
    struct stat info {};
    ASSERT_EQ(::stat((server->stateDir() / name).c_str(), &info), 0) << name;
    // Only the permission bits are compared: 0600 lets the owner read and write and gives group
    // and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
}

TEST(CloudClient, PlainHttpGoesOnlyToLoopbackHosts) {
  // Plain http needs the whole host to be a loopback one. "127.0.0.1.evil.test" merely begins like
  // one and is refused, as is a loopback host with a user name before it. The https row passes
  // with a remote host.
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"http://127.0.0.1:4100", true},      {"http://localhost:1/x", true},       {"http://[::1]:8080", true},
      {"https://cloud.example.test", true}, {"http://cloud.example.test", false}, {"http://127.0.0.1.evil.test", false},
      {"http://user@127.0.0.1", false},     {"ftp://127.0.0.1", false},           {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(cloud::IsAcceptedAddress(c.url), c.accepted) << c.url;

  MainThread main;
  cloud::CloudClient remote({"http://cloud.example.test", "k", ProjectFile(), main.poster()});
  // A refused address does not stop the client from being built. It is treated like having none,
  // so the dependency check gives the same answer as for an empty address.
  EXPECT_FALSE(remote.HasAddress());
  EXPECT_EQ(remote.CheckDependencies(), cloud::DependencyStatus::NoCloudAddress);
}

TEST(CloudClient, TheDependencyCheckReadsTheProjectFileAndNeedsAnAddress) {
  MainThread main;
  // No server is started in this test, so the check must be decided by the settings and the
  // project file, not by a reply.
  cloud::CloudClient ready({"http://127.0.0.1:1", "k", ProjectFile(), main.poster()});
  EXPECT_EQ(ready.CheckDependencies(), cloud::DependencyStatus::Available);
  EXPECT_EQ(ready.project().projectId, "isles-local");
  EXPECT_FALSE(ready.project().webClientId.empty());

  // The address is acceptable here, which leaves the unreadable file as the only cause.
  cloud::CloudClient unreadable({"http://127.0.0.1:1", "k", "/nonexistent/google-services.json", main.poster()});
  EXPECT_EQ(unreadable.CheckDependencies(), cloud::DependencyStatus::ProjectFileUnreadable);
  cloud::CloudClient noAddress({"", "k", ProjectFile(), main.poster()});
  EXPECT_EQ(noAddress.CheckDependencies(), cloud::DependencyStatus::NoCloudAddress);
}

}  // namespace
