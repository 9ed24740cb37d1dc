/*
 * Checks how a Systems group drives its members: phases run in insertion order with nested groups
 * in their place, and an exception ends the phase. Members may also name collectors or an entity
 * group, and are passed over while these are empty. The helper systems write to a log or count
 * their calls, which the tests read through the references Add returns while the group owns the
 * systems. Waiting on a collector relies on the system clearing it after use, whereas waiting on
 * an entity group follows its content alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestContext.h"
#include "platform/entities/Collector.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/IReactiveSystem.h"
#include "platform/entities/ReactiveSystem.h"
#include "platform/entities/Systems.h"

namespace {

using entities::Systems;
using namespace entities_test;

using Log = std::vector<std::string>;

// Takes part in every phase and writes each call to the log.
class SystemRecorder final : public entities::IInitializeSystem,
                             public entities::IExecuteSystem,
                             public entities::ICleanupSystem,
                             public entities::ITearDownSystem {
 public:
  SystemRecorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Initialize() override { log_.push_back("init " + name_); }
  void Execute() override { log_.push_back("exec " + name_); }
  void Cleanup() override { log_.push_back("clean " + name_); }
  void TearDown() override { log_.push_back("down " + name_); }

 private:
  // Shared by reference, so that a single list shows the order across systems; the log must
  // outlive them, which is why tests declare it before the group.
  Log& log_;
  std::string name_;
};

// Takes part in the execute phase alone, so the group must leave it out of the other three.
class ExecuteOnly final : public entities::IExecuteSystem {
 public:
  ExecuteOnly(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Execute() override { log_.push_back("exec " + name_); }

 private:
  Log& log_;
  std::string name_;
};

class Throwing final : public entities::IExecuteSystem {
 public:
  void Execute() override { throw std::runtime_error("system failed"); }
};

// Counts the control calls that reach it, and sets no idle condition.
class CountingReactive final : public entities::IReactiveSystem {
 public:
  int activated = 0, deactivated = 0, cleared = 0;
  void Execute() override {}
  void Activate() override { ++activated; }
  void Deactivate() override { ++deactivated; }
  void Clear() override { ++cleared; }
};

TEST(Systems, RunsEachPhaseInInsertionOrderWithNestedGroupsInPlace) {
  Log log;
  Systems root;
  root.Add(std::make_unique<SystemRecorder>(log, "a"));
  // Add returns the concrete type it was given, so the nested group can still be filled after it
  // has joined root.
  auto& nested = root.Add(std::make_unique<Systems>());
  nested.Add(std::make_unique<SystemRecorder>(log, "b"));
  nested.Add(std::make_unique<ExecuteOnly>(log, "c"));
  root.Add(std::make_unique<SystemRecorder>(log, "d"));

  root.Initialize();
  root.Execute();
  root.Cleanup();
  root.TearDown();
  // b and c come between a and d, where the nested group was added, and c shows up under exec
  // alone.
  EXPECT_EQ(log, (Log{"init a", "init b", "init d", "exec a", "exec b", "exec c", "exec d", "clean a", "clean b",
                      "clean d", "down a", "down b", "down d"}));
  // A nested group counts as one member: a, the group and d make 3, while b and c are not counted.
  EXPECT_EQ(root.count(), 3u);
}

TEST(Systems, AFailingSystemStopsThePhase) {
  Log log;
  Systems root;
  root.Add(std::make_unique<ExecuteOnly>(log, "a"));
  root.Add(std::make_unique<Throwing>());
  root.Add(std::make_unique<ExecuteOnly>(log, "b"));
  // The exception reaches the caller, and b, which comes after the throwing system, is not run.
  EXPECT_THROW(root.Execute(), std::runtime_error);
  EXPECT_EQ(log, Log{"exec a"});
}

TEST(Systems, ReactiveSystemControlReachesNestedGroups) {
  Systems root;
  auto& top = root.Add(std::make_unique<CountingReactive>());
  auto& nested = root.Add(std::make_unique<Systems>());
  auto& inner = nested.Add(std::make_unique<CountingReactive>());

  root.DeactivateReactiveSystems();
  root.ActivateReactiveSystems();
  root.ClearReactiveSystems();
  // Clearing twice makes the expected counts 1, 1 and 2, so a control call passed on to the wrong
  // method would show.
  root.ClearReactiveSystems();
  for (const CountingReactive* r : {&top, &inner}) {
    EXPECT_EQ(r->deactivated, 1);
    EXPECT_EQ(r->activated, 1);
    EXPECT_EQ(r->cleared, 2);
  }
}

// Counts the calls it gets, and tells the group to skip it while its
// collector is empty, as the framework's reactive system does.
class GatedReactive final : public entities::IReactiveSystem {
 public:
  explicit GatedReactive(TestContext& context, int slot = Slot::Position)
      : collector_(context.CreateCollector(MatcherOf(slot))) {
    // The collector was made in the initialiser list, so it exists by now, and as a member it
    // lives as long as the system that waits on it.
    SetIdleWhenEmpty(collector_.get());
  }
  int calls = 0;
  void Execute() override {
    ++calls;
    // Without this the collector would stay filled and the group would call the system on every
    // pass.
    collector_->ClearCollectedEntities();
  }
  void Activate() override { collector_->Activate(); }
  void Deactivate() override { collector_->Deactivate(); }
  void Clear() override { collector_->ClearCollectedEntities(); }

 private:
  std::unique_ptr<entities::Collector> collector_;
};

TEST(Systems, AReactiveMemberWithNothingGatheredIsNotCalled) {
  TestContext context;
  Log log;
  Systems root;
  auto& top = root.Add(std::make_unique<GatedReactive>(context));
  auto& nested = root.Add(std::make_unique<Systems>());
  auto& inner = nested.Add(std::make_unique<GatedReactive>(context));
  root.Add(std::make_unique<ExecuteOnly>(log, "plain"));
  for (int i = 0; i < 5; ++i) root.Execute();
  EXPECT_EQ(top.calls, 0);
  EXPECT_EQ(inner.calls, 0);
  EXPECT_EQ(log.size(), 5u) << "a member without a collector runs every time";

  context.CreateEntity()->AddPosition(1, 2);
  // Both collectors watch the same slot, so one entity wakes both members. Each clears its own
  // collector in the first pass, and the second pass calls neither.
  root.Execute();
  root.Execute();
  EXPECT_EQ(top.calls, 1);
  EXPECT_EQ(inner.calls, 1);
}

TEST(Systems, EachReactiveMemberRunsOnlyAfterItsOwnCollectorGathers) {
  TestContext context;
  Systems root;
  // Created before the size is added and joined to the group afterwards, so it already holds the
  // entity when Add takes it.
  auto early = std::make_unique<GatedReactive>(context, Slot::Size);
  TestEntity* e = context.CreateEntity();
  e->AddSize(1, 1);
  // sizes[0] is this early member; the size members made in the loop follow from index 1.
  std::vector<GatedReactive*> positions, sizes{&root.Add(std::move(early))};
  // Enough members that the group's marks move to larger arrays on the way.
  for (int i = 0; i < 40; ++i) {
    // Even turns add 20 position members and odd turns 20 size members, so neighbours wait on
    // different collectors and a mark mixed up between them would show in the counts.
    const bool position = i % 2 == 0;
    auto& added = root.Add(std::make_unique<GatedReactive>(context, position ? Slot::Position : Slot::Size));
    (position ? positions : sizes).push_back(&added);
  }
  root.Execute();
  EXPECT_EQ(sizes[0]->calls, 1) << "what a member gathered before it joined still runs it";
  // Starts at 1 to leave out the early member. The others were made after the size was added, so
  // their collectors hold nothing.
  for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_EQ(sizes[i]->calls, 0) << i;
  for (const GatedReactive* p : positions) EXPECT_EQ(p->calls, 0);

  e->AddPosition(1, 2);
  // The new Position may wake the 20 position members only. They clear their collectors in this
  // pass, so the next one leaves their counts at 1.
  root.Execute();
  root.Execute();
  for (const GatedReactive* p : positions) EXPECT_EQ(p->calls, 1);
  for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_EQ(sizes[i]->calls, 0) << i;
  EXPECT_EQ(sizes[0]->calls, 1);
}

// Waits on two collectors of its own, clearing each as it pleases, as a
// system reacting to two kinds of change does.
class TwoCollectorWaiter final : public entities::IExecuteSystem {
 public:
  explicit TwoCollectorWaiter(TestContext& context)
      : positions(context.CreateCollector(MatcherOf(Slot::Position))),
        names(context.CreateCollector(MatcherOf(Slot::Name))) {
    // The group may skip this system only while both collectors are empty.
    SetIdleWhenEmpty({positions.get(), names.get()});
  }
  int calls = 0;
  // When false, names keeps what it gathered and the system goes on being called.
  bool clearNames = true;
  void Execute() override {
    ++calls;
    positions->ClearCollectedEntities();
    if (clearNames) names->ClearCollectedEntities();
  }
  std::unique_ptr<entities::Collector> positions, names;
};

TEST(Systems, AMemberWaitingOnSeveralCollectorsRunsWhileAnyHoldsSomething) {
  TestContext context;
  Systems root;
  auto& waiter = root.Add(std::make_unique<TwoCollectorWaiter>(context));
  TestEntity* e = context.CreateEntity();
  e->AddPosition(1, 2);
  e->AddName("a");
  // The marks move to larger arrays while both collectors hold something.
  for (int i = 0; i < 40; ++i) root.Add(std::make_unique<GatedReactive>(context, Slot::Velocity));
  root.Execute();
  root.Execute();
  EXPECT_EQ(waiter.calls, 1) << "both gathered count once, and both cleared stop it";

  waiter.clearNames = false;
  e->ReplaceName("b");
  e->ReplacePosition(3, 3);
  // The first of these passes clears positions but leaves the name change in place, so the second
  // runs as well: 1 + 2 = 3.
  root.Execute();
  root.Execute();
  EXPECT_EQ(waiter.calls, 3) << "a collector left holding keeps it running";
  waiter.clearNames = true;
  // names still holds the entity, so this pass runs and clears it. The one after it is skipped,
  // which gives 4.
  root.Execute();
  root.Execute();
  EXPECT_EQ(waiter.calls, 4);
  // positions stays empty here, so the name change alone must bring the fifth call.
  e->ReplaceName("c");
  root.Execute();
  EXPECT_EQ(waiter.calls, 5) << "either collector alone runs it";
}

TEST(Systems, RefusesASecondSystemWaitingOnTheSameCollector) {
  // Waits on a collector it does not own, which is what lets two systems name the same one.
  struct Borrower final : entities::IExecuteSystem {
    explicit Borrower(entities::Collector& c) { SetIdleWhenEmpty(&c); }
    void Execute() override {}
  };
  TestContext context;
  // Declared outside the block below, so it outlives the first group and can be waited on again by
  // a member of another.
  auto collector = context.CreateCollector(MatcherOf(Slot::Position));
  {
    Systems root;
    root.Add(std::make_unique<Borrower>(*collector));
    EXPECT_THROW(root.Add(std::make_unique<Borrower>(*collector)), entities::FrameworkException);
  }
  // Once its group is gone the collector decides for a system again.
  Systems again;
  auto& borrower = again.Add(std::make_unique<Borrower>(*collector));
  EXPECT_EQ(borrower.idleWhenEmpty().size(), 1u);
}

// Walks one group, and tells the systems group to skip it while the group
// is empty.
class GroupWalker final : public entities::IExecuteSystem {
 public:
  explicit GroupWalker(TestContext& context) : positions_(context.GetGroup(MatcherOf(Slot::Position))) {
    SetIdleWhenGroupEmpty(positions_);
  }
  int calls = 0;
  // Clears nothing, since the number of entities in the group decides whether this is called, not
  // a change that has to be consumed.
  void Execute() override { ++calls; }

 private:
  // A reference into the context's groups, so the context must outlive the system; the test
  // declares it before root for that reason.
  entities::Group& positions_;
};

TEST(Systems, AMemberOverAnEmptyGroupIsNotCalled) {
  TestContext context;
  Systems root;
  auto& top = root.Add(std::make_unique<GroupWalker>(context));
  auto& nested = root.Add(std::make_unique<Systems>());
  auto& inner = nested.Add(std::make_unique<GroupWalker>(context));
  for (int i = 0; i < 3; ++i) root.Execute();
  EXPECT_EQ(top.calls, 0);
  EXPECT_EQ(inner.calls, 0);

  TestEntity* e = context.CreateEntity();
  e->AddPosition(1, 2);
  // Nothing changes between these two passes, yet both call the members. A system waiting on a
  // collector that it clears would run just once here.
  root.Execute();
  root.Execute();
  EXPECT_EQ(top.calls, 2) << "a member runs every frame while its group has entities";
  EXPECT_EQ(inner.calls, 2);

  e->RemovePosition();
  root.Execute();
  EXPECT_EQ(top.calls, 2) << "and stops once the group is empty again";
  EXPECT_EQ(inner.calls, 2);
}

TEST(Systems, ACleanupOverAnEmptyGroupIsNotCalled) {
  struct Cleaner final : entities::ICleanupSystem {
    // Ties the cleanup call to the group's content, as SetIdleWhenGroupEmpty does for Execute.
    explicit Cleaner(entities::Group& g) { SetCleansGroup(g); }
    int calls = 0;
    void Cleanup() override { ++calls; }
  };
  TestContext context;
  entities::Group& positions = context.GetGroup(MatcherOf(Slot::Position));
  Systems root;
  auto& top = root.Add(std::make_unique<Cleaner>(positions));
  auto& nested = root.Add(std::make_unique<Systems>());
  auto& inner = nested.Add(std::make_unique<Cleaner>(positions));
  root.Cleanup();
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  root.Cleanup();
  // Cleaner only counts and leaves the entity as it is, so the test has to empty the group itself.
  // Of the three passes, just the middle one finds an entity, hence one call each.
  e->RemovePosition();
  root.Cleanup();
  EXPECT_EQ(top.calls, 1);
  EXPECT_EQ(inner.calls, 1) << "a nested group's members are skipped the same way";
}

TEST(Systems, ShutdownOfARealReactiveSystemDropsWhatItGathered) {
  // Lets every entity through, so runs would rise on any pass that had something gathered.
  struct Watch final : entities::ReactiveSystem<TestEntity> {
    explicit Watch(TestContext& c) : ReactiveSystem(c.CreateCollector(MatcherOf(Slot::Position))) {}
    int runs = 0;
    bool Filter(TestEntity&) override { return true; }
    void Execute(std::span<TestEntity* const>) override { ++runs; }
  };
  TestContext context;
  Systems root;
  auto& watch = root.Add(std::make_unique<Watch>(context));
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  root.DeactivateReactiveSystems();
  // After these two calls nothing gathered may keep the entity retained, which the count of 0
  // confirms.
  root.ClearReactiveSystems();
  EXPECT_EQ(e->retainCount(), 0);
  // The collector is no longer listening, so this change is not gathered and the pass below has
  // nothing to hand over.
  e->ReplacePosition(1, 1);
  root.Execute();
  EXPECT_EQ(watch.runs, 0);
}

TEST(Systems, RefusesANullSystem) {
  Systems root;
  // An empty pointer of a definite type, since Add takes the type it returns from its argument.
  EXPECT_THROW(root.Add(std::unique_ptr<entities::IExecuteSystem>()), entities::FrameworkException);
}

}  // namespace
