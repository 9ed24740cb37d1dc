/*
 * Follows quest events from a change on an entity to the listeners that are told. The listeners
 * write short texts into one shared list, and changes wait until Execute runs, so each test
 * changes entities, executes and compares the list. Some listeners hear only the entity they are
 * added to, others hear every entity in the context. The last test covers a registration object
 * that removes its listener when its own life ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/support/ListenerRegistration.h"
#include "generated/QuestContext.h"
#include "generated/QuestEventSystems.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

namespace {

// Shared by both listener types so that the order between listeners can be compared. It outlives
// each fixture, so SetUp has to clear it.
std::vector<std::string> questHeard;

struct TaskView final : ITaskListener, ITaskCompletedListener {
  std::string name;
  explicit TaskView(std::string n) : name(std::move(n)) {}
  void OnTask(QuestEntity*, double current, double goal) override {
    // The casts keep the texts short: a double would be printed with six decimals.
    questHeard.push_back(name + ":task " + std::to_string(static_cast<int>(current)) + "/" +
                         std::to_string(static_cast<int>(goal)));
  }
  void OnTaskCompleted(QuestEntity*) override { questHeard.push_back(name + ":completed"); }
};

struct SetView final : IAnyTaskListener, IAnyTaskSetTaskRemovedListener {
  void OnAnyTask(QuestEntity* e, double current, double) override {
    questHeard.push_back("any " + e->uniqueId().id + " " + std::to_string(static_cast<int>(current)));
  }
  void OnAnyTaskSetTaskRemoved(QuestEntity* e) override {
    questHeard.push_back(std::string("removed, components left: ") + std::to_string(e->GetComponentIndices().size()));
  }
};

class QuestEvents : public ::testing::Test {
 protected:
  void SetUp() override { questHeard.clear(); }
  Contexts contexts;
  // Declared after contexts because it is built from it.
  QuestEventSystems events{contexts};
};

TEST_F(QuestEvents, SelfListenersHearTheLastValuesOnceInRegistrationOrder) {
  auto* task = contexts.quest().CreateEntity();
  TaskView a("a"), b("b");
  task->AddTaskListener(&a);
  task->AddTaskListener(&b);
  task->AddTask(1, 5);
  task->ReplaceTask(2, 5);
  // Three writes before one Execute lead to one call per listener, with the last values, 3 of 5.
  task->ReplaceTask(3, 5);
  task->isTaskCompleted(true);
  events.Execute();
  EXPECT_EQ(questHeard, (std::vector<std::string>{"a:task 3/5", "b:task 3/5"}));  // completed: nobody registered
  questHeard.clear();
  task->AddTaskCompletedListener(&a);
  // The flag is already set, so it is cleared first to make setting it a new change. Only the
  // final state is told, once.
  task->isTaskCompleted(false);
  task->isTaskCompleted(true);
  events.Execute();
  EXPECT_EQ(questHeard, (std::vector<std::string>{"a:completed"}));
}

TEST_F(QuestEvents, ListenerRegistrationsAddAndRemoveOneAtATime) {
  auto* task = contexts.quest().CreateEntity();
  TaskView a("a");
  task->AddTaskListener(&a);
  task->AddTaskListener(&a);
  task->RemoveTaskListener(&a);
  ASSERT_TRUE(task->hasTaskListener());
  EXPECT_EQ(task->taskListener().value.size(), 1u);
  task->RemoveTaskListener(&a, /*removeComponentWhenEmpty=*/false);
  ASSERT_TRUE(task->hasTaskListener());
  EXPECT_TRUE(task->taskListener().value.empty());
  // The listener is no longer listed, but the list is empty and the default applies, so the
  // component is removed all the same.
  task->RemoveTaskListener(&a);
  EXPECT_FALSE(task->hasTaskListener());
}

TEST_F(QuestEvents, AnyListenersHearEveryEntityAndRemovalsOfDestroyedOnes) {
  SetView view;
  auto* listener = contexts.quest().CreateEntity();
  listener->AddAnyTaskListener(&view);
  listener->AddAnyTaskSetTaskRemovedListener(&view);
  auto* t1 = contexts.quest().CreateEntity();
  t1->AddUniqueId("t1");
  t1->AddTask(1, 2);
  auto* t2 = contexts.quest().CreateEntity();
  t2->AddUniqueId("t2");
  t2->AddTask(4, 5);
  t2->AddTaskSetTask("set");
  events.Execute();
  EXPECT_EQ(questHeard, (std::vector<std::string>{"any t1 1", "any t2 4"}));
  questHeard.clear();
  // Destroyed before Execute, yet the removal is still told. By then the entity has no components,
  // so a listener cannot read its id or any other data.
  t2->Destroy();
  events.Execute();
  EXPECT_EQ(questHeard, (std::vector<std::string>{"removed, components left: 0"}));
}

TEST_F(QuestEvents, ARegistrationLastsAsLongAsItsOwnerAndSurvivesTheEntity) {
  using Registration = ListenerRegistration<QuestEntity, ITaskListener>;
  TaskView view("v");
  auto* task = contexts.quest().CreateEntity();
  {
    // The registration gets the entity's own add, remove and test methods, adds the view at once
    // and removes it when the block ends.
    Registration reg(*task, &view, &QuestEntity::AddTaskListener, &QuestEntity::RemoveTaskListener,
                     &QuestEntity::hasTaskListener);
    task->AddTask(1, 2);
    events.Execute();
    EXPECT_EQ(questHeard, (std::vector<std::string>{"v:task 1/2"}));
  }
  EXPECT_FALSE(task->hasTaskListener());  // dropped with its owner

  Registration outlived(*task, &view, &QuestEntity::AddTaskListener, &QuestEntity::RemoveTaskListener,
                        &QuestEntity::hasTaskListener);
  task->Destroy();
  auto* reused = contexts.quest().CreateEntity();  // may be the same object
  // The same view goes on the new entity, so a release that went by the entity's address alone
  // could wrongly remove it.
  reused->AddTaskListener(&view);
  outlived.Release();  // the old entity is gone: nothing to remove, the new one keeps its listener
  EXPECT_TRUE(reused->hasTaskListener());
  EXPECT_FALSE(outlived.active());
}

}  // namespace
