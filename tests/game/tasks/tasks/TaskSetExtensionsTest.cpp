/*
 * Checks how a config id is turned into a quest task entity, which tags creation adds to it, and
 * when creation yields null. The fixture registers a script function and loads four JSON configs.
 * TaskSetExtensions::CreateTask runs the config's script, the script makes the entity, and the
 * tests read the tags back from it. Entities live in the shared contexts, so they are reset after
 * each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "framework/script/VelkScript.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

namespace {

// Makes a task whose goal is the chain index it was asked for, from the source given.
class TestTaskScript final : public AbstractVelkScriptFunction {
 public:
  // The chain index comes back as the goal, so a test can read what the script was given. Starting
  // from -1 keeps an argument that was not filled in apart from a real index. The source is the
  // config id, which lets "no_task" return a string where an entity is expected.
  ScriptValue Execute(FunctionData* data) const override {
    int32_t chain = -1;
    data->GetArg("chain_index", chain);
    if (data->source == "no_task") return ScriptValue(std::string("not a task"));
    QuestEntity* task = Contexts::sharedInstance().quest().CreateEntity();
    task->AddTask(0, chain);
    return ScriptValue(static_cast<entities::Entity*>(task));
  }
};

constexpr const char* kTaskSetExtensionsConfig = R"json({
  "chain": {"TaskConfig": {"script": "#TestTaskScript()", "isChain": true, "taskAmount": 3}},
  "single": {"TaskConfig": {"script": "#TestTaskScript()", "isChain": false}},
  "no_task": {"TaskConfig": {"script": "#TestTaskScript()"}},
  "no_script": {"TaskConfig": {}}
})json";

class TaskSetExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VelkScript::AddFunction<TestTaskScript>("TestTaskScript");
    ConfigManager::LoadJsonData(kTaskSetExtensionsConfig);
  }
  void TearDown() override { contexts.Reset(); }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(TaskSetExtensionsTest, TheScriptsTaskIsTaggedWithItsIdChainAndSet) {
  QuestEntity* chain = TaskSetExtensions::CreateTask("chain", std::string("daily"), 2);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->task().goal, 2) << "the script got the chain index";
  EXPECT_EQ(chain->configId().id, "chain");
  EXPECT_EQ(chain->chainedTask().currentIndex, 2);
  EXPECT_EQ(chain->taskSetTask().setId, "daily");

  // No set id and an empty set id both leave the task without a set tag.
  QuestEntity* single = TaskSetExtensions::CreateTask("single", std::nullopt, 0);
  ASSERT_NE(single, nullptr);
  EXPECT_FALSE(single->hasChainedTask());
  EXPECT_FALSE(single->hasTaskSetTask());
  EXPECT_FALSE(TaskSetExtensions::CreateTask("single", std::string(), 0)->hasTaskSetTask()) << "an empty set id";
}

TEST_F(TaskSetExtensionsTest, NoTaskWithoutAScriptThatMakesOne) {
  for (const char* id : {"no_task", "no_script", "unknown"}) {
    EXPECT_EQ(TaskSetExtensions::CreateTask(id, std::nullopt, 0), nullptr) << id;
  }
  // A failed creation must leave no entity behind either.
  EXPECT_EQ(contexts.quest().count(), 0u);
}

}  // namespace
