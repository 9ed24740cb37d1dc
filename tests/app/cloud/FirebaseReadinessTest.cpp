// The cloud platform's readiness: every handler runs exactly once, whether
// it came before the announcement, after it, or during it on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/cloud/CloudClient.h"
#include "services/accounts/firebase/FirebaseService.h"
#include "support/EngineFixture.h"

namespace {

using cloud::DependencyStatus;

// The folder comes from ISLES_RESOURCE_DIR when that is set. Otherwise it is "resources", relative
// to the working directory.
std::filesystem::path ProjectFile() {
  const char* resources = std::getenv("ISLES_RESOURCE_DIR");
  return std::filesystem::path(resources != nullptr ? resources : "resources") / "google-services.json";
}

// The settings keep the status pointer, not a copy, so the status passed in has to outlive them
// and whatever client is built from them.
cloud::CloudSettings Settings(double delaySeconds = 0, const DependencyStatus* status = nullptr) {
  cloud::CloudSettings settings{"http://127.0.0.1:1", "k", ProjectFile(), {}};
  settings.checkDelaySeconds = delaySeconds;
  settings.checkStatus = status;
  return settings;
}

// Handlers may run on the service's worker, so the counts are atomic. Failed() stores the status
// before it raises failures, so a test that has seen the count rise also sees the status that came
// with it.
struct Counter {
  std::atomic<int> calls{0};
  std::atomic<int> failures{0};
  DependencyStatus status = DependencyStatus::Available;
  void Ready() { ++calls; }
  void Failed(DependencyStatus s) {
    status = s;
    ++failures;
  }
  FirebaseService::ReadyHandler ready() { return {this, &Counter::Ready}; }
  FirebaseService::FailedHandler failed() { return {this, &Counter::Failed}; }
};

// Polls with one-millisecond sleeps, so it gives up after a minute or a little more. The condition
// is evaluated once more for the result, so it must be repeatable.
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 60000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

TEST(FirebaseReadiness, HandlersBeforeAndAfterReadinessRunOnceEach) {
  // The delay of 50 ms leaves time to subscribe, unsubscribe and see the service not ready before
  // the announcement comes.
  cloud::CloudClient client(Settings(0.05));
  FirebaseService firebase(&client);
  Counter before, after, removed;
  firebase.SubscribeOnReady(before.ready());
  firebase.SubscribeOnReady(removed.ready());
  // This is a new handler value, not the one subscribed above. Removal therefore has to match on
  // the object and method it holds.
  firebase.UnsubscribeOnReady(removed.ready());
  EXPECT_FALSE(firebase.IsFirebaseReady());
  ASSERT_TRUE(WaitFor([&] { return firebase.IsFirebaseReady(); }));
  ASSERT_TRUE(WaitFor([&] { return before.calls == 1; }));
  firebase.SubscribeOnReady(after.ready());  // at once, on this thread
  EXPECT_EQ(after.calls, 1);
  EXPECT_EQ(before.calls, 1);
  EXPECT_EQ(removed.calls, 0);
  EXPECT_EQ(firebase.Client(), &client);
}

TEST(FirebaseReadiness, AnnouncingWhileSubscribingNeverCallsZeroOrTwoTimes) {
  const DependencyStatus available = DependencyStatus::Available;
  cloud::CloudClient client(Settings(0, &available));
  int wrong = 0;
  // One round seldom hits the overlap of the two threads, hence the many rounds. Each has its own
  // service and counter, while the client is shared.
  for (int round = 0; round < 10000; ++round) {
    Counter counter;
    {
      FirebaseService firebase(&client);  // its worker announces at once
      firebase.SubscribeOnReady(counter.ready());
    }  // joined: the announcement is over
    // Adds one for a round with no call as well as for one with two, so lost and doubled calls
    // cannot cancel out.
    wrong += counter.calls != 1;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FirebaseReadiness, AFailedCheckIsLoggedAndCallsOnlyTheFailureHandlers) {
  const struct {
    const char* url;
    std::filesystem::path projectFile;
    DependencyStatus status;
  } cases[] = {
      {"", ProjectFile(), DependencyStatus::NoCloudAddress},
      {"http://127.0.0.1:1", "/nonexistent/google-services.json", DependencyStatus::ProjectFileUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cloud::ToString(c.status));
    testing_support::LogCapture log;
    cloud::CloudSettings settings{c.url, "k", c.projectFile, {}};
    settings.checkDelaySeconds = 0.05;
    cloud::CloudClient client(std::move(settings));
    // Declared outside the service's block, so the handlers' target is still there while the
    // service shuts down.
    Counter early, late;
    {
      FirebaseService firebase(&client);
      firebase.SubscribeOnReady(early.ready());
      firebase.SubscribeOnReadyFailed(early.failed());
      ASSERT_TRUE(WaitFor([&] { return early.failures == 1; }));
      firebase.SubscribeOnReady(late.ready());
      firebase.SubscribeOnReadyFailed(late.failed());
      EXPECT_FALSE(firebase.IsFirebaseReady());
      EXPECT_EQ(firebase.Client(), nullptr);
    }
    EXPECT_EQ(early.calls + late.calls, 0);
    EXPECT_EQ(late.failures, 1);
    EXPECT_EQ(late.status, c.status);
    EXPECT_TRUE(log.Contains(std::string("Could not resolve all Firebase dependencies: ") + cloud::ToString(c.status)));
  }
}

TEST(FirebaseReadiness, WithoutAClientTheCheckFailsAtOnce) {
  Counter counter;
  {
    FirebaseService firebase(nullptr);
    firebase.SubscribeOnReadyFailed(counter.failed());
  }
  EXPECT_EQ(counter.failures, 1);
  EXPECT_EQ(counter.status, DependencyStatus::NoCloudAddress);
}

}  // namespace
