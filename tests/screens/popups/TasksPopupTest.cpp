/*
 * Checks that the tasks popup closes when a task set is added, replaced or removed, stays open
 * when a chest is claimed, and switches pages by its tabs. The fixture resets the shared contexts
 * and creates one daily set for the popup to show. In the table test, a change reaches the popup
 * only after MetaEventSystems executes, and Settle then lets the closing finish.
 */
#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/TasksPopup.h"
#include "screens/tabs/TabGroup.h"
#include "ui/registry/UIViews.h"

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
  void TearDown() override {
    UIViews::Popup::Tasks.Hide();
    Settle();
    UIViews::Popup::Tasks.ClearShown();
    ScreensTest::TearDown();
  }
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
    // A plain function pointer is enough because the lambdas capture nothing; they get the context
    // and the set as arguments.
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
    // Replacing or removing needs a set to be there, so one taken away by an earlier case is put
    // back, and the cases can stand in any order.
    if (!set->hasTaskSet()) set->AddTaskSet(std::nullopt);
    ASSERT_TRUE(Open());
    c.change(contexts.meta(), set);
    events.Execute();
    Settle();
    EXPECT_EQ(layer->IsActive("tasks_popup"), !c.closes);
    // Needed for the chest case, which leaves the popup open; the listener check below holds only
    // for a closed popup.
    UIViews::Popup::Tasks.Hide();
    Settle();
    // A listener left behind would still be notified by the set changes of the following cases.
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnyTaskSetListener()).count(), 0u) << "closed, it stops listening";
  }
}

TEST_F(TasksPopupTest, TabsSwitchBetweenTheSetsPages) {
  ASSERT_TRUE(Open());
  engine::GameObject* frame = layer->Find("tasks_popup")->Instance();
  engine::GameObject* daily = frame->Find("Box/Sets/tasksDaily");
  engine::GameObject* weekly = frame->Find("Box/Sets/tasksWeekly");
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(weekly, nullptr);
  EXPECT_TRUE(daily->activeSelf());
  EXPECT_FALSE(weekly->activeSelf());
  // No frame runs after the press: the pages and the tab markers must switch within the click
  // itself.
  frame->Find("Box/Tabs/Weekly")->GetComponent<ui::Button>()->Press();
  EXPECT_FALSE(daily->activeSelf());
  EXPECT_TRUE(weekly->activeSelf());
  EXPECT_TRUE(frame->Find("Box/Tabs/Weekly/Selected")->activeSelf());
  EXPECT_FALSE(frame->Find("Box/Tabs/Daily/Selected")->activeSelf());
}

}  // namespace
