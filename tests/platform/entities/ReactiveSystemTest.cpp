/*
 * Drives a small reactive system with real context changes and checks what each run hands over. A
 * collector gathers entities as their Position changes; a run then filters them, empties the
 * collector and passes on those that are left in one span. The tests also follow entity lifetime:
 * a gathered entity stays retained until its run ends, even when the run ends by an exception, and
 * can be reused afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestContext.h"
#include "platform/entities/ReactiveSystem.h"

namespace {

using entities::GroupEvent;
using namespace entities_test;

// Reacts to Position changes of entities that are not frozen, recording what
// each run saw.
class MoveSystem final : public entities::ReactiveSystem<TestEntity> {
 public:
  explicit MoveSystem(TestContext& context, GroupEvent event = GroupEvent::Added)
      : ReactiveSystem(GetTrigger(context, event)) {}

  // Static because it is called while the base is being constructed, before the members below
  // exist.
  static std::unique_ptr<entities::Collector> GetTrigger(TestContext& context, GroupEvent event) {
    return context.CreateCollector(MatcherOf(Slot::Position), event);
  }

  std::vector<std::vector<TestEntity*>> runs;
  int filtered = 0;
  // Starts nonzero, so a test that reads 0 knows that Execute wrote it.
  std::size_t collectedDuringExecute = 99;
  std::function<void(TestEntity&)> onEach;

 protected:
  bool Filter(TestEntity& entity) override {
    ++filtered;
    return !entity.isFrozen();
  }
  void Execute(std::span<TestEntity* const> entities) override {
    // Read before the hook runs, so that changes the hook makes cannot alter the count.
    collectedDuringExecute = collector().count();
    // Copies the pointers, since a span owns nothing and the tests read the runs after the call.
    runs.emplace_back(entities.begin(), entities.end());
    for (TestEntity* e : entities) {
      if (onEach) onEach(*e);
    }
  }
};

class ReactiveSystemTest : public testing::Test {
 protected:
  TestContext context;
};

TEST_F(ReactiveSystemTest, RunsOverWhatPassedTheFilterInGatheringOrder) {
  MoveSystem system(context);
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  TestEntity* frozen = context.CreateEntity();
  b->AddPosition(0, 0);
  frozen->setFrozen(true);
  frozen->AddPosition(0, 0);
  a->AddPosition(0, 0);
  // b has now changed twice but is gathered once and keeps its first place, so the run is b, a and
  // not the creation order a, b.
  b->ReplacePosition(1, 1);

  // The Execute overload in MoveSystem is protected and hides the one without parameters, so runs
  // are started through the interface.
  entities::IExecuteSystem& asExecute = system;
  asExecute.Execute();
  ASSERT_EQ(system.runs.size(), 1u);
  EXPECT_EQ(system.runs[0], (std::vector<TestEntity*>{b, a}));
  EXPECT_EQ(system.collectedDuringExecute, 0u);  // cleared before Execute
  EXPECT_EQ(a->retainCount(), 0);
  EXPECT_EQ(frozen->retainCount(), 0);

  // A dropped entity is not offered again until its trigger fires again.
  frozen->setFrozen(false);
  asExecute.Execute();
  EXPECT_EQ(system.runs.size(), 1u);
  frozen->ReplacePosition(5, 5);
  asExecute.Execute();
  ASSERT_EQ(system.runs.size(), 2u);
  EXPECT_EQ(system.runs[1], std::vector<TestEntity*>{frozen});
}

TEST_F(ReactiveSystemTest, NothingGatheredCallsNeitherFilterNorExecute) {
  MoveSystem system(context);
  static_cast<entities::IExecuteSystem&>(system).Execute();
  EXPECT_EQ(system.filtered, 0);
  EXPECT_TRUE(system.runs.empty());
}

TEST_F(ReactiveSystemTest, NoExecuteWhenNothingPassesTheFilter) {
  MoveSystem system(context);
  TestEntity* e = context.CreateEntity();
  e->setFrozen(true);
  e->AddPosition(0, 0);
  static_cast<entities::IExecuteSystem&>(system).Execute();
  // The filter saw the frozen entity once, and the collector was emptied although Execute was not
  // called.
  EXPECT_EQ(system.filtered, 1);
  EXPECT_TRUE(system.runs.empty());
  EXPECT_EQ(system.collector().count(), 0u);
}

TEST_F(ReactiveSystemTest, ReleasesItsEntitiesWhenExecuteThrows) {
  MoveSystem system(context);
  // Throws on the first entity handed over, so the hook never reaches the second.
  system.onEach = [](TestEntity&) { throw std::runtime_error("listener failed"); };
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  context.CreateEntity()->AddPosition(1, 1);

  EXPECT_THROW(static_cast<entities::IExecuteSystem&>(system).Execute(), std::runtime_error);
  EXPECT_EQ(e->retainCount(), 0);
  EXPECT_EQ(system.collector().count(), 0u);  // the rest of the run is lost, as gathered before Execute
  e->Destroy();
  EXPECT_EQ(context.CreateEntity(), e);  // nothing holds it any more
}

TEST_F(ReactiveSystemTest, DestroyedEntityIsStillHandedOverAndNotReused) {
  MoveSystem system(context, GroupEvent::Removed);
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  e->Destroy();
  // The collector still retains the destroyed entity, so its object must not be given out again
  // yet.
  EXPECT_NE(context.CreateEntity(), e);
  system.onEach = [&](TestEntity& handed) {
    EXPECT_FALSE(handed.isEnabled());
    EXPECT_FALSE(handed.hasPosition());
    // The system itself holds the entity during the run, so emptying the collector beforehand does
    // not free it.
    EXPECT_TRUE(handed.IsRetainedBy(&system));
  };
  static_cast<entities::IExecuteSystem&>(system).Execute();
  ASSERT_EQ(system.runs.size(), 1u);
  EXPECT_EQ(system.runs[0], std::vector<TestEntity*>{e});
  EXPECT_EQ(context.CreateEntity(), e);
}

TEST_F(ReactiveSystemTest, ChangesMadeDuringExecuteWaitForTheNextRun) {
  MoveSystem system(context);
  system.onEach = [](TestEntity& e) {
    // x goes 0, 1, 2. The first two runs each replace the position and so gather the entity for
    // the next run; the third sees 2 and changes nothing, which leaves the fourth with nothing to
    // hand over.
    if (e.position().x < 2) e.ReplacePosition(e.position().x + 1, 0);
  };
  context.CreateEntity()->AddPosition(0, 0);
  auto& run = static_cast<entities::IExecuteSystem&>(system);
  run.Execute();
  run.Execute();
  run.Execute();
  run.Execute();
  EXPECT_EQ(system.runs.size(), 3u);
}

TEST_F(ReactiveSystemTest, DeactivateStopsGatheringAndClearForgets) {
  MoveSystem system(context);
  auto& reactive = static_cast<entities::IReactiveSystem&>(system);
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  // Clearing forgets what was gathered but keeps listening, as the next replace shows.
  reactive.Clear();
  EXPECT_EQ(system.collector().count(), 0u);
  e->ReplacePosition(1, 1);
  EXPECT_EQ(system.collector().count(), 1u);

  // Deactivating does both: it drops the gathered entity and stops listening, so the change to 2,
  // 2 is never gathered.
  reactive.Deactivate();
  EXPECT_EQ(system.collector().count(), 0u);
  e->ReplacePosition(2, 2);
  reactive.Execute();
  EXPECT_TRUE(system.runs.empty());

  // Gathering starts again here, and the change to 3, 3 leads to the first run.
  reactive.Activate();
  e->ReplacePosition(3, 3);
  reactive.Execute();
  EXPECT_EQ(system.runs.size(), 1u);
}

TEST_F(ReactiveSystemTest, NeedsACollector) {
  // A null collector is refused during construction, so the overrides are there just to make the
  // type concrete.
  struct NoTrigger final : entities::ReactiveSystem<TestEntity> {
    NoTrigger() : ReactiveSystem(nullptr) {}
    bool Filter(TestEntity&) override { return true; }
    void Execute(std::span<TestEntity* const>) override {}
  };
  EXPECT_THROW(NoTrigger(), entities::FrameworkException);
}

}  // namespace
