/*
 * Runs the real tasks popup against a daily task set and checks when it closes, how its tabs
 * switch, what a claim pays and flies, when the expiry text shows and how few rows a change
 * rebuilds. The usual path is to prepare entities and config, open the popup, change a component,
 * run the event systems to deliver the change, then call Settle() before reading the screen. Sets
 * live in the meta context and tasks in the quest context, so a test runs the event systems of the
 * one it changes.
 */
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/tasks/tasks/AddTaskSetPointVelkScriptFunction.h"
#include "game/tasks/tasks/CompleteTaskSystem.h"
#include "game/tasks/tasks/TaskScriptFunctions.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "game/tasks/tasks/TaskViewModels.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/QuestEntity.h"
#include "generated/QuestEventSystems.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/tabs/TabGroup.h"
#include "screens/tasks/TasksPopup.h"
#include "support/Currencies.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

class TasksPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    set = contexts.meta().CreateEntity();
    set->AddUniqueId("dv_daily_tasks");
    set->AddTaskSet(std::nullopt);
    set->AddTaskProgression(0, {});
  }
  // The popup is hidden and settled before its shown record is cleared. The contexts are not reset
  // here; the next SetUp() does that.
  void TearDown() override {
    UIViews::Popup::Tasks.Hide();
    Settle();
    UIViews::Popup::Tasks.ClearShown();
    ScreensTest::TearDown();
  }
  // Shows the popup and reports whether it really became active, so callers assert on it before
  // they look inside.
  bool Open() {
    UIViews::Popup::Tasks.Show();
    Settle();
    return layer->IsActive("tasks_popup");
  }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* set = nullptr;
};

TEST_F(TasksPopupTest, ClosesOnASetChangeOnlyAndNotOnAChestClaim) {
  struct Case {
    const char* name;
    void (*change)(MetaContext&, MetaEntity*&);
    bool closes;
  };
  const Case cases[] = {
      {"chest claimed", [](MetaContext&, MetaEntity*& s) { s->ReplaceTaskProgression(30, {0}); }, false},
      {"set recreated", [](MetaContext&, MetaEntity*& s) { s->ReplaceTaskSet(std::nullopt); }, true},
      {"set added",
       [](MetaContext& meta, MetaEntity*&) {
         MetaEntity* weekly = meta.CreateEntity();
         weekly->AddUniqueId("dv_weekly_tasks");
         weekly->AddTaskSet(std::nullopt);
       },
       true},
      {"set removed", [](MetaContext&, MetaEntity*& s) { s->RemoveTaskSet(); }, true},
  };
  MetaEventSystems events(contexts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the set that a removing case took away, so such a case does not have to be the
    // last.
    if (!set->hasTaskSet()) set->AddTaskSet(std::nullopt);
    ASSERT_TRUE(Open());
    c.change(contexts.meta(), set);
    events.Execute();
    Settle();
    EXPECT_EQ(layer->IsActive("tasks_popup"), !c.closes);
    // Needed for the case that leaves the popup open and harmless for the others; each case then
    // starts from a closed popup, and the listener count below covers both ways of closing.
    UIViews::Popup::Tasks.Hide();
    Settle();
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnyTaskSetListener()).count(), 0u) << "closed, it stops listening";
  }
}

// Only the daily set exists in the contexts here, yet both pages are found in the frame.
TEST_F(TasksPopupTest, TabsSwitchBetweenTheSetsPages) {
  ASSERT_TRUE(Open());
  engine::GameObject* frame = layer->Find("tasks_popup")->Instance();
  engine::GameObject* daily = frame->Find("Box/Sets/tasksDaily");
  engine::GameObject* weekly = frame->Find("Box/Sets/tasksWeekly");
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(weekly, nullptr);
  EXPECT_TRUE(daily->activeSelf());
  EXPECT_FALSE(weekly->activeSelf());
  frame->Find("Box/Tabs/Weekly")->GetComponent<ui::Button>()->Press();
  EXPECT_FALSE(daily->activeSelf());
  EXPECT_TRUE(weekly->activeSelf());
  EXPECT_TRUE(frame->Find("Box/Tabs/Weekly/Selected")->activeSelf());
  EXPECT_FALSE(frame->Find("Box/Tabs/Daily/Selected")->activeSelf());
}

// A claim in the open popup flies a trophy a point to the set's points,
// twelve at most; a doubled claim pays twice; points alone bring no reward
// popup.
TEST_F(TasksPopupTest, AClaimFliesATrophyAPointToTheOpenPopup) {
  // The scripts in the config below call these functions by name, so they are registered before a
  // task is created from it.
  VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
  VelkScript::AddFunction<AddTaskSetPointVelkScriptFunction>("AddTaskSetPoint");
  VelkScript::AddFunction<CompleteOrdersTaskVSF>("CompleteOrdersTask");
  // The raw string needs its own delimiter: the scripts contain a closing bracket followed by a
  // quote, which would end a plain one early.
  ConfigManager::LoadJsonData(R"json({
    "gold_and_3": {"TaskConfig": {"script": "#CompleteOrdersTask(\"amount\":1)",
      "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":10) #AddTaskSetPoint(\"id\":\"dv_daily_tasks\",\"amount\":3)"}},
    "points_30": {"TaskConfig": {"script": "#CompleteOrdersTask(\"amount\":1)",
      "rewardScript": "#AddTaskSetPoint(\"id\":\"dv_daily_tasks\",\"amount\":30)"}}
  })json");
  MetaEntity* gold = testing_support::MakeCurrency(contexts, "gold", 0);
  struct Case {
    const char* task;
    bool doubled;
    double gold;
    int32_t points;
    size_t trophies;
    bool rewardPopup;
  };
  // Doubled, the first task pays 2 x 10 = 20 gold and 2 x 3 = 6 points, with 6 trophies. The
  // second pays all 30 points but flies only 12 trophies, since the limit cuts the flight and not
  // the pay.
  const Case cases[] = {{"gold_and_3", true, 20, 6, 6, true}, {"points_30", false, 0, 30, 12, false}};
  auto* flights = UIManager::GetModule<FlyingObjectModule>();
  ASSERT_NE(flights, nullptr);
  MetaEventSystems events(contexts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    // The cases share the currency and the set, so both go back to zero or the amounts would add
    // up.
    gold->ReplaceCurrency(0);
    set->ReplaceTaskProgression(0, {});
    ASSERT_TRUE(Open());
    CompleteTaskSystem complete(contexts);
    QuestEntity* task = TaskSetExtensions::CreateTask(c.task, std::string("dv_daily_tasks"), 0);
    ASSERT_NE(task, nullptr);
    // Sets progress to the goal, whatever the script made it, so the task is ready to be claimed.
    task->ReplaceTask(task->task().goal, task->task().goal);
    task->AddCompleteTask(engine::Vec2{0.5f, 0.5f}, c.doubled);
    complete.Execute();
    events.Execute();
    // Counted straight after the claim, before Settle() runs the screens on. A null result is read
    // as no trophies.
    const auto* trophies = flights->GetFlyingObjectsWithTarget(CompleteTaskSystem::kTrophyTarget);
    EXPECT_EQ(trophies ? trophies->size() : 0u, c.trophies);
    EXPECT_EQ(gold->currency().amount, c.gold);
    EXPECT_EQ(set->taskProgression().currentPoint, c.points);
    Settle();
    EXPECT_EQ(layer->IsActive("reward_popup"), c.rewardPopup);
    EXPECT_TRUE(layer->IsActive("tasks_popup")) << "points move, the sets stay";
    // Cancelled before the next case, whose count would otherwise include leftovers.
    flights->CancelAllFlyingObjects(true);
    UIViews::Popup::Reward.Hide();
    UIViews::Popup::Tasks.Hide();
    Settle();
    // TearDown() clears only the tasks popup's record, so the reward popup's is cleared here.
    UIViews::Popup::Reward.ClearShown();
    task->Destroy();
  }
}

// A set with an expiry tells how long it runs; one without runs forever and
// shows no "Ends in" at all rather than the words alone.
TEST_F(TasksPopupTest, EndsInShowsOnlyForASetThatExpires) {
  struct Case {
    const char* name;
    std::optional<DateTime> expireTime;
    bool shown;
  };
  const Case cases[] = {
      {"no expiry", std::nullopt, false},
      {"expires in two hours", ShopExtensions::UtcNow().AddSeconds(2 * 3600 + 30), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Done while the popup is closed, because a change to the set component closes an open one.
    set->ReplaceTaskSet(c.expireTime);
    ASSERT_TRUE(Open());
    engine::GameObject* time = layer->Find("tasks_popup")->Instance()->Find("Box/Sets/tasksDaily/Header/Time");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->activeSelf(), c.shown);
    if (c.shown) {
      const std::string& text = time->GetComponent<ui::Text>()->text();
      // Searching backwards from position 0 can match only at the start, so 0 means the text
      // begins with these words. The size check then makes sure that a time follows them.
      EXPECT_EQ(text.rfind("Ends in ", 0), 0u) << text;
      EXPECT_GT(text.size(), std::string("Ends in ").size()) << text;
    }
    UIViews::Popup::Tasks.Hide();
    Settle();
  }
}

// Over a hundred tasks the page holds rows only for what it shows, and a
// task's change refreshes its own row alone: one row when it is shown, none
// when it is scrolled out of sight.
TEST_F(TasksPopupTest, OneTasksChangeRebuildsOnlyItsOwnShownRow) {
  VelkScript::AddFunction<CompleteOrdersTaskVSF>("CompleteOrdersTask");
  ConfigManager::LoadJsonData(
      R"json({"orders_50": {"TaskConfig": {"script": "#CompleteOrdersTask(\"amount\":50)"}}})json");
  // Far more tasks than fit in view, so the first is on screen and the last is not. The goal of 50
  // keeps a task unfinished after one step.
  constexpr int kTasks = 100;
  std::vector<QuestEntity*> tasks;
  for (int i = 0; i < kTasks; ++i)
    tasks.push_back(TaskSetExtensions::CreateTask("orders_50", std::string("dv_daily_tasks"), 0));
  ASSERT_NE(tasks.back(), nullptr);
  ASSERT_TRUE(Open());
  engine::GameObject* page = layer->Find("tasks_popup")->Instance()->Find("Box/Sets/tasksDaily");
  ASSERT_NE(page, nullptr);
  // Rows without a task are left out, so the size is the number of tasks on display.
  const auto rows = [page] {
    std::vector<TaskViewModel*> shown;
    for (TaskViewModel* row : page->GetComponentsInChildren<TaskViewModel>())
      if (row->Task() != nullptr) shown.push_back(row);
    return shown;
  };
  // Sums the counters over the rows on display. They only ever add up, so a case compares the sum
  // before and after its change.
  const auto rebuilds = [&rows] {
    int32_t sum = 0;
    for (const TaskViewModel* row : rows()) sum += row->rebuilds();
    return sum;
  };
  const size_t shown = rows().size();
  EXPECT_GT(shown, 0u);
  EXPECT_LT(shown, 20u) << "rows for the tasks in view, not for all " << kTasks;
  EXPECT_EQ(rows().front()->Task(), tasks.front());

  QuestEventSystems events(contexts);
  struct Case {
    const char* name;
    QuestEntity* task;
    int32_t rebuilt;
  };
  const Case cases[] = {{"a shown task", tasks.front(), 1}, {"a task out of sight", tasks.back(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t before = rebuilds();
    c.task->ReplaceTask(c.task->task().current + 1, c.task->task().goal);
    events.Execute();
    Settle();
    EXPECT_EQ(rebuilds() - before, c.rebuilt);
    // The sum is only comparable while the same number of rows is on display.
    EXPECT_EQ(rows().size(), shown);
  }
  // The first task went from 0 to 1, so the one rebuild did bring the new amount into the row.
  EXPECT_EQ(rows().front()->CurrentAmount(), 1);
  for (QuestEntity* task : tasks) task->Destroy();
}

}  // namespace
