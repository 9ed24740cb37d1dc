/*
 * Drives a three-step task chain through claims and checks the analytics it logs. The fixture
 * loads a small JSON config, registers the script functions that config names, and builds the
 * currency and task set entities in the shared contexts. The test then marks the current task
 * complete, runs the system once per claim, and reads the "task_complete" events back from the
 * captured log. Logging has to be switched on before the claims, because the log is the only place
 * the events are looked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/tasks/tasks/AddTaskSetPointVelkScriptFunction.h"
#include "game/tasks/tasks/CompleteTaskSystem.h"
#include "game/tasks/tasks/TaskChainScriptFunctions.h"
#include "game/tasks/tasks/TaskScriptFunctions.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// One chain of three steps inside the "daily" set. Every step pays 10 gold and 3 set points, so an
// undoubled claim must report gold 10.
constexpr const char* kTaskCompleteEventConfig = R"json({
  "chain": {"TaskConfig": {"script": "#HarvestMaterialTask(\"amount\":#TaskChainAdd(\"baseValue\":10,\"increase\":5))",
            "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":10) #AddTaskSetPoint(\"id\":\"daily\",\"amount\":3)",
            "isChain": true, "taskAmount": 3}},
  "daily": {"TasksConfig": {"tasks": ["chain"], "unlockLevel": 1, "expireCron": ""}}
})json";

class TaskCompleteEventTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The contexts are one shared instance, so entities left by an earlier test would otherwise be
    // found here too.
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<AddTaskSetPointVelkScriptFunction>("AddTaskSetPoint");
    VelkScript::AddFunction<TaskChainAddVSF>("TaskChainAdd");
    VelkScript::AddFunction<HarvestMaterialTaskVSF>("HarvestMaterialTask");
    // A failed load ends SetUp here and gtest skips the test body, though TearDown still runs.
    ASSERT_TRUE(ConfigManager::LoadJsonData(kTaskCompleteEventConfig));
    testing_support::MakeCurrency(contexts, "gold", 0);
    MetaEntity* set = contexts.meta().CreateEntity();
    set->AddUniqueId("daily");
    set->AddTaskSet(std::nullopt);
    set->AddTaskProgression(0, {});
    Dbg::isLoggable = true;  // analytics events show in the log
  }
  void TearDown() override {
    // The flag is static and would stay on for later tests in the same process.
    Dbg::isLoggable = false;
    UIViews::Popup::Reward.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }
  // Returns the first task found in the "daily" set, or null when the set has none.
  QuestEntity* Task() {
    for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(contexts.quest(), "daily")) return task;
    return nullptr;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

// Each claimed step of a chain reports the step it was, in its set, with
// what it paid; the doubled claim reports the doubled pay.
TEST_F(TaskCompleteEventTest, EachStepOfAChainReportsItsIndexSetAndPay) {
  CompleteTaskSystem complete(contexts);
  TaskSetExtensions::CreateTask("chain", std::string("daily"), 0);
  // Opened after the task is created and before the first claim, so the three claims fall inside
  // it.
  const testing_support::LogCapture log;
  for (int step = 0; step < 3; ++step) {
    // Looked up again at every step, so the test doesn't rely on the same entity serving the whole
    // chain.
    QuestEntity* task = Task();
    ASSERT_NE(task, nullptr) << step;
    // Puts progress level with the goal, whatever goal this step has, so no harvesting is needed.
    task->ReplaceTask(task->task().goal, task->task().goal);
    // The last argument asks for doubled pay, here for step 2 only.
    task->AddCompleteTask(engine::Vec2{0.5f, 0.5f}, step == 2);
    complete.Execute();
  }
  // The ended chain's claim is consumed and reports nothing.
  Task()->AddCompleteTask(engine::Vec2{0.5f, 0.5f}, false);
  complete.Execute();
  const std::vector<Json> sent = testing_support::AnalyticsEvents(log, "task_complete");
  // Four claims were made but three events are expected; stopping on a mismatch also keeps the
  // indexing below in range.
  ASSERT_EQ(sent.size(), 3u);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(sent[step]["task_id"], "chain_" + std::to_string(step));
    EXPECT_EQ(sent[step]["type"], "daily");
    // The rewards field is a string that itself holds JSON, hence the second parse. Steps 0 and 1
    // report 10 gold, the doubled step 2 reports 20.
    EXPECT_EQ(Json::parse(sent[step]["rewards"].get<std::string>())["gold"], step == 2 ? 20 : 10);
  }
  EXPECT_TRUE(Task()->isTaskCompleted()) << "the third step ends the chain";
}

}  // namespace
