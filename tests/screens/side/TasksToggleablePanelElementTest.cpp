/*
 * Checks when the tasks button shows and when its badge lights. Visibility depends on the world
 * and on a task existing; the badge also needs a finished, unclaimed task whose set the player
 * has. Tasks live in the quest context and sets in the meta context, so the fixture runs the event
 * systems of both. After Activated() a change reaches the element through events.Execute(); before
 * it, the test calls UpdateStatus() itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/QuestEventSystems.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/side/TasksToggleablePanelElement.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class TasksToggleablePanelElementTest : public testing_support::EngineTest {
 protected:
  // The element is left unactivated, so each test chooses when it starts listening.
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    engine::GameObject* object = engine::GameObject::Create("Tasks");
    element = object->AddComponent<TasksToggleablePanelElement>();
    element->notificationIcon = engine::Ref<engine::GameObject>(engine::GameObject::Create("Badge", object));
    element->AddPropertyChanged(PropertyChangedHandler::From([this](AViewModel*, const PropertyChangedEventArgs& e) {
      if (e.propertyName == "IsVisible") ++visibleRaised;
    }));
    UIViews::Popup::Tasks.ClearShown();
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Add(std::make_unique<QuestEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    UIViews::Popup::Tasks.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // Replaces whatever world is there; an empty string just removes it and leaves none.
  void SetWorld(const char* world) {
    if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
    if (*world != '\0') contexts.game().SetWorld(world);
  }
  MetaEntity* Set(const std::string& id) {
    MetaEntity* set = contexts.meta().CreateEntity();
    set->AddUniqueId(id);
    set->AddTaskSet(std::nullopt);
    set->AddTaskProgression(0, std::vector<int32_t>{});
    return set;
  }
  // The set id is plain text on the task: no entity with that id has to exist.
  QuestEntity* Task(const std::string& setId, double current, double goal) {
    QuestEntity* task = contexts.quest().CreateEntity();
    task->AddTaskSetTask(setId);
    task->AddTask(current, goal);
    return task;
  }

  Contexts& contexts = Contexts::sharedInstance();
  TasksToggleablePanelElement* element = nullptr;
  int visibleRaised = 0;
  Feature events;
};

TEST_F(TasksToggleablePanelElementTest, ShownOnTheHomeIslandWhileAnyTaskExistsAndRaisedOnChangeOnly) {
  struct Case {
    const char* world;  // "" for none
    bool task;
    bool visible;
  };
  const Case cases[] = {{"dv_world_main", true, true},
                        {"", true, true},
                        {"dv_world_trial", true, false},
                        {"dv_world_main", false, false}};
  for (const Case& c : cases) {
    SetWorld(c.world);
    // No set entity exists in this test, so a task alone is enough to show the button.
    QuestEntity* task = c.task ? Task("dv_daily_tasks", 0, 10) : nullptr;
    element->UpdateStatus();
    EXPECT_EQ(element->IsVisible(), c.visible) << c.world << (c.task ? " with" : " without") << " a task";
    // Without this the last case, which wants no task at all, would still find the earlier ones.
    if (task != nullptr) task->Destroy();
  }

  SetWorld("dv_world_main");
  element->UpdateStatus();
  // The cases above raised visibility changes of their own. The last one left the button hidden,
  // so counting starts from there.
  visibleRaised = 0;
  element->Activated();
  EXPECT_EQ(visibleRaised, 0) << "hidden before and after";
  Task("dv_daily_tasks", 0, 10);
  events.Execute();
  EXPECT_TRUE(element->IsVisible()) << "heard the new task";
  EXPECT_EQ(visibleRaised, 1);
  Task("dv_daily_tasks", 0, 10);
  events.Execute();
  EXPECT_EQ(visibleRaised, 1) << "still shown: not raised again";
}

TEST_F(TasksToggleablePanelElementTest, TheBadgeShowsWhileATaskOfASetWaitsToBeClaimed) {
  SetWorld("dv_world_main");
  Set("dv_daily_tasks");
  QuestEntity* task = Task("dv_daily_tasks", 3, 10);
  Task("no_set", 10, 10);  // ready, but of no set the player has
  // Activated() evaluates at once, since no Execute() has run before the checks. 3 of 10 is not
  // ready and the ready task has no set, so the badge stays dark.
  element->Activated();
  EXPECT_TRUE(element->IsVisible());
  EXPECT_FALSE(element->HasNotification());
  EXPECT_FALSE(element->notificationIcon->activeSelf());

  task->ReplaceTask(10, 10);
  events.Execute();
  EXPECT_TRUE(element->HasNotification()) << "heard the progress";
  EXPECT_TRUE(element->notificationIcon->activeSelf());

  // Still 10 of 10, but a completed task no longer waits, so being at the goal is not enough for
  // the badge.
  task->isTaskCompleted(true);
  events.Execute();
  EXPECT_FALSE(element->HasNotification()) << "claimed";
  EXPECT_FALSE(element->notificationIcon->activeSelf());

  SetWorld("dv_world_trial");
  // 5 of 5 in a set the player has would light the badge at home; here the hidden button keeps it
  // off.
  Task("dv_daily_tasks", 5, 5);
  events.Execute();
  EXPECT_FALSE(element->IsVisible());
  EXPECT_FALSE(element->HasNotification()) << "no badge on a hidden button";

  // The button is still hidden here: opening the popup does not depend on visibility.
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::Tasks.Shown().size(), 1u);
}

}  // namespace
