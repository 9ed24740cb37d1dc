// What crash-report logging costs the main thread: 1,000 logs with 5 keys
// in one frame, beside an empty frame. The records only queue here; the
// sending is the reporter's worker thread's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "BenchEngine.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Json.h"
#include "platform/cloud/CloudClient.h"
#include "services/accounts/crash_reporting/CrashlyticsService.h"
#include "services/accounts/firebase/FirebaseService.h"
#include "tests/support/AllocationCounting.h"

namespace {

// A stand-alone user service with a fixed id, enough to construct the crash reporter without an
// account; setting an id is ignored.
class BenchUser final : public AbstractService, public IUserService {
 public:
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  bool IsNewInstall() override { return false; }
  std::string GetUserId() override { return "bench-user"; }
  void SetUserId(const std::string&) override {}
  DateTime GetInstallTime() override { return {}; }
};

// Starts the reporter and waits until Firebase is ready. Each service gets a raw pointer to one
// built before it, so the member order matters: destruction runs in reverse, crashlytics first,
// and the mutex and queue outlive the client whose callback uses them.
struct Reporting {
  explicit Reporting(BenchEngine& engine) {
    // The endpoint is on the local machine, so a run does not reach a real backend.
    cloud::CloudSettings settings{"http://127.0.0.1:1", "k", engine->resources().root() / "google-services.json",
                                  [this](std::function<void()> action) {
                                    // The callback only queues the action, under the lock because
                                    // it may come from another thread; the constructor runs what
                                    // has been queued.
                                    std::lock_guard lock(mutex);
                                    posted.push_back(std::move(action));
                                  }};
    client = std::make_unique<cloud::CloudClient>(std::move(settings));
    firebase = std::make_unique<FirebaseService>(client.get());
    crashlytics = std::make_unique<CrashlyticsService>(firebase.get(), &user);
    while (!firebase->IsFirebaseReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::lock_guard lock(mutex);
    for (auto& action : posted) action();  // the start handler, on this thread
  }
  // Shuts the reporter down while Firebase, the client and the user still exist.
  ~Reporting() { crashlytics->OnDestroy(); }

  std::mutex mutex;
  std::deque<std::function<void()>> posted;
  BenchUser user;
  std::unique_ptr<cloud::CloudClient> client;
  std::unique_ptr<FirebaseService> firebase;
  std::unique_ptr<CrashlyticsService> crashlytics;
};

void BM_CrashLog1000With5KeysInOneFrame(benchmark::State& state) {
  // Made before Reporting, which reads the resource root from it, and so destroyed after it.
  BenchEngine engine(true);
  Reporting reporting(engine);
  // Covers integer, string, floating-point and boolean values. Built once outside the loop, so
  // making the keys adds nothing to the allocation count.
  const Json keys = {{"level", 12}, {"world", "island_3"}, {"coins", 48210}, {"ratio", 0.75}, {"flag", true}};
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    for (int i = 0; i < 1000; ++i) reporting.crashlytics->Log("level loaded", &keys);
    // The frame is timed along with the logs; subtract the empty-frame result to get the cost of
    // logging alone.
    engine->Frame();
    allocated += counter.allocations();
  }
  // Total divided by iterations: 1,000,000 allocations over 500 frames show as 2,000.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

void BM_CrashLogEmptyFrame(benchmark::State& state) {
  BenchEngine engine(true);
  // The reporter runs here as well, so the two benchmarks differ only in the 1,000 logs.
  Reporting reporting(engine);
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    engine->Frame();
    allocated += counter.allocations();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

// The units differ: 1.5 here is milliseconds, while the empty frame below is shown in
// microseconds.
BENCHMARK(BM_CrashLog1000With5KeysInOneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrashLogEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
