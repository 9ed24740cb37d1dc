/*
 * Exercises the start-up and shutdown chain of ServiceLocator with small fake services. Initialize
 * subscribes to OnInitialized and attaches the locator's routine to MonoService, which steps it
 * frame by frame; the routine starts a service, waits until it reports INITIALIZED, then moves on
 * in order of registration. The fakes write their name and frame number to a shared event list, so
 * one comparison checks both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/services/MonoService.h"
#include "framework/services/ServiceLocator.h"
#include "support/EngineFixture.h"

namespace {

// Shared by the fakes and the locator callbacks; SetUp empties it so that entries from an earlier
// test do not count.
std::vector<std::string> events;

// Reports INITIALIZED `delay` frames after its OnInit (0: inside it).
class CountingService : public AbstractService {
 public:
  CountingService(std::string name, int delay, IMonoService* mono)
      : name_(std::move(name)), delay_(delay), mono_(mono) {}
  void OnInit() override {
    events.push_back(name_ + ".OnInit@" + std::to_string(engine::GetTime().frameCount));
    if (delay_ == 0) {
      Status = ServiceStatus::INITIALIZED;
      return;
    }
    // A delayed service counts frames through the update listeners, so mono must be valid whenever
    // the delay is above 0. With a delay of 3, Tick runs in frames 1, 2 and 3 and reports in the
    // third.
    mono_->AddUpdateListener(engine::Action(this, &CountingService::Tick));
  }
  void OnDestroy() override {
    events.push_back(name_ + ".OnDestroy");
    Status = ServiceStatus::DESTROYED;
  }
  void Tick() {
    if (--delay_ == 0) {
      Status = ServiceStatus::INITIALIZED;
      // Unregisters once ready; further ticks would take the counter below 0.
      mono_->RemoveUpdateListener(engine::Action(this, &CountingService::Tick));
    }
  }

 private:
  std::string name_;
  int delay_;
  IMonoService* mono_;
};

// Registration is keyed by interface type, so three services need three distinct interfaces.
// Virtual inheritance lets a class that reaches IService along several virtual paths hold a single
// IService part.
struct IFirst : virtual IService {};
struct ISecond : virtual IService {};
struct IThird : virtual IService {};
struct FirstService final : CountingService, IFirst {
  using CountingService::CountingService;
};
struct SecondService final : CountingService, ISecond {
  using CountingService::CountingService;
};
struct ThirdService final : CountingService, IThird {
  using CountingService::CountingService;
};

class ServiceLocatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
    mono = std::make_unique<MonoService>();
    mono->OnInit();
  }
  void Initialize() {
    // Subscribing has to come first: when no service needs to wait, the whole chain finishes
    // inside AttachRoutine and the event is raised before that call returns.
    locator.OnInitialized +=
        engine::Action::From([] { events.push_back("OnInitialized@" + std::to_string(engine::GetTime().frameCount)); });
    mono->AttachRoutine(locator.Initialize());
  }

  std::unique_ptr<MonoService> mono;
  ServiceLocator locator;
};

TEST_F(ServiceLocatorTest, ServicesReadyInsideTheirInitAllInitialiseInOneStepInOrder) {
  FirstService a("a", 0, mono.get());
  SecondService b("b", 0, mono.get());
  ThirdService c("c", 0, mono.get());
  locator.RegisterService<IFirst>(&a);
  locator.RegisterService<ISecond>(&b);
  locator.RegisterService<IThird>(&c);
  Initialize();
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnInit@0", "b.OnInit@0", "c.OnInit@0", "OnInitialized@0"}));
  // The log shows the concrete class, not the interface it was registered under or the name given
  // to the fake.
  EXPECT_TRUE(log.Contains("[ServiceLocator] Initializing => [FirstService]"));
  EXPECT_TRUE(log.Contains("[ServiceLocator] Initialized => [ThirdService]"));
}

TEST_F(ServiceLocatorTest, ASlowServiceHoldsTheNextOneBackByItsFrames) {
  FirstService a("a", 0, mono.get());
  SecondService slow("slow", 3, mono.get());
  ThirdService c("c", 0, mono.get());
  locator.RegisterService<IFirst>(&a);
  locator.RegisterService<ISecond>(&slow);
  locator.RegisterService<IThird>(&c);
  Initialize();
  RunFrames(5);
  // The slow service becomes ready during the updates of frame 3, and the routine resumes later in
  // that same frame, so c starts at 3 and not at 4.
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnInit@0", "slow.OnInit@0", "c.OnInit@3", "OnInitialized@3"}));
}

TEST_F(ServiceLocatorTest, EmptyLocatorRaisesOnInitializedAtOnce) {
  Initialize();
  EXPECT_EQ(events, (std::vector<std::string>{"OnInitialized@0"}));
}

TEST_F(ServiceLocatorTest, AServiceThatNeverReportsBlocksTheChain) {
  struct Stuck final : AbstractService, IFirst {
    // Only INITIALIZED releases the chain. Another status, even DESTROYED, keeps the locator
    // waiting, so b is not started and OnInitialized is not raised.
    void OnInit() override { Status = ServiceStatus::DESTROYED; }
  } stuck;
  SecondService b("b", 0, mono.get());
  locator.RegisterService<IFirst>(&stuck);
  locator.RegisterService<ISecond>(&b);
  Initialize();
  RunFrames(10);
  EXPECT_TRUE(events.empty());
}

TEST_F(ServiceLocatorTest, DestroyRunsInReverseOrderAndEmptiesTheRegistry) {
  FirstService a("a", 0, mono.get());
  SecondService b("b", 0, mono.get());
  ThirdService c("c", 0, mono.get());
  locator.RegisterService<IFirst>(&a);
  locator.RegisterService<ISecond>(&b);
  locator.RegisterService<IThird>(&c);
  locator.OnDestroyed += engine::Action::From([] { events.push_back("OnDestroyed"); });
  // Destroy does not depend on Initialize having run: the services get OnDestroy although OnInit
  // was not called on them. The locator keeps plain pointers, and the services remain owned by the
  // test.
  locator.Destroy();
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDestroy", "b.OnDestroy", "a.OnDestroy", "OnDestroyed"}));
  EXPECT_TRUE(locator.GetServices().empty());
  EXPECT_THROW(locator.GetService<IFirst>(), std::out_of_range);

  events.clear();
  locator.Destroy();  // empty: still raises
  // The callback is still subscribed, but the emptied registry means no service is destroyed
  // twice.
  EXPECT_EQ(events, (std::vector<std::string>{"OnDestroyed"}));
}

TEST_F(ServiceLocatorTest, DuplicateTypeFailsAndUnknownTypeFails) {
  FirstService a("a", 0, mono.get());
  FirstService again("again", 0, mono.get());
  locator.RegisterService<IFirst>(&a);
  // The refused registration leaves the registry as it was: one entry, still pointing to the first
  // service.
  EXPECT_THROW(locator.RegisterService<IFirst>(&again), std::invalid_argument);
  EXPECT_EQ(locator.GetServices().size(), 1u);
  EXPECT_EQ(locator.GetService<IFirst>(), &a);
  EXPECT_THROW(locator.GetService<ISecond>(), std::out_of_range);
}

TEST_F(ServiceLocatorTest, AFailingInitEndsTheChain) {
  struct Failing final : AbstractService, IFirst {
    void OnInit() override { throw std::runtime_error("no disk"); }
  } failing;
  SecondService b("b", 0, mono.get());
  locator.RegisterService<IFirst>(&failing);
  locator.RegisterService<ISecond>(&b);
  // The exception does not reach this caller. It ends the routine and is logged, so b is not
  // started and OnInitialized is not raised.
  Initialize();
  RunFrames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("no disk"));
}

}  // namespace
