/*
 * Drives the task systems through whole frames against a JSON config, from unlocking a set to
 * claiming its tasks and chests. A test changes the level, currency, clock or world, or puts a
 * request on an entity, then calls Frame, which runs the task systems and after them the quest and
 * meta event systems. Results are read from the entities or from the view models bound to a set
 * id. All of it works on the shared contexts, so the fixture builds the systems after the config
 * and the clock are in place and tears them down before the reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/tasks/tasks/AddTaskSetPointVelkScriptFunction.h"
#include "game/tasks/tasks/TaskChainScriptFunctions.h"
#include "game/tasks/tasks/TaskExtensions.h"
#include "game/tasks/tasks/TaskScriptFunctions.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "game/tasks/tasks/TaskSetSystems.h"
#include "game/tasks/tasks/TaskSystems.h"
#include "game/tasks/tasks/TaskTrackerSystems.h"
#include "game/tasks/tasks/TaskViewModels.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/QuestEventSystems.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// An amount drawn from the call's seed, as a random reward would be.
class TestSeedAmount final : public AbstractVelkScriptFunction {
 public:
  // The amount lies in 0 to 999, since the cast to unsigned keeps a negative seed from giving a
  // negative remainder. Without a seed it is -1, a value no seed can produce, so a test can tell
  // that the seed was missing.
  ScriptValue Execute(FunctionData* data) const override {
    return data != nullptr && data->seed ? static_cast<double>(static_cast<uint32_t>(*data->seed) % 1000) : -1.0;
  }
};

// Step i of "add_chain" asks for 10 + 5 * i and step i of "mul_chain" for 10 * 2^i. A taskAmount
// of -1 sets no last step. Claiming "gold_task" pays 10 gold and 3 points, just enough for the
// first chest of "daily"; the second needs 50. The sets differ in level and schedule: "daily"
// opens at 5 and expires at 18:00, "forever" opens at 1 and has no expiry.
constexpr const char* kTaskSystemsConfig = R"json({
  "add_chain": {"TaskConfig": {"script": "#HarvestMaterialTask(\"amount\":#TaskChainAdd(\"baseValue\":10,\"increase\":5))",
                "rewardScript": "#AddTaskSetPoint(\"id\":\"daily\",\"amount\":1)", "isChain": true, "taskAmount": 3}},
  "mul_chain": {"TaskConfig": {"script": "#HarvestMaterialTask(\"amount\":#TaskChainMul(\"baseValue\":10,\"increase\":2))",
                "isChain": true, "taskAmount": 3}},
  "endless": {"TaskConfig": {"script": "#HarvestMaterialTask(\"amount\":1)", "isChain": true, "taskAmount": -1}},
  "chain_of_0": {"TaskConfig": {"script": "#HarvestMaterialTask(\"amount\":1)", "isChain": true, "taskAmount": 0}},
  "chain_of_1": {"TaskConfig": {"script": "#HarvestMaterialTask(\"amount\":1)", "isChain": true, "taskAmount": 1}},
  "gold_task": {"TaskConfig": {"script": "#EarnCurrencyTask(\"amount\":1000,\"currency\":\"gold\")",
                "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":10) #AddTaskSetPoint(\"id\":\"daily\",\"amount\":3)"}},
  "gem_task": {"TaskConfig": {"script": "#EarnCurrencyTask(\"amount\":1000,\"currency\":\"diamond\")"}},
  "level_up": {"TaskConfig": {"script": "#LevelUpTask(\"amount\":5)"}},
  "reach_level": {"TaskConfig": {"script": "#ReachLevelTask(\"level\":10)"}},
  "login": {"TaskConfig": {"script": "#LoginTask(\"amount\":5)"}},
  "collect": {"TaskConfig": {"script": "#CollectMaterialTask(\"amount\":10)"}},
  "daily": {"TasksConfig": {"rewards": [
      {"requiredPoint": 3, "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":#TestSeedAmount())"},
      {"requiredPoint": 50, "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":#GetTaskChestAmount(\"baseValue\":50))"}],
    "tasks": ["gold_task", "gem_task", "add_chain"], "unlockLevel": 5, "expireCron": "0 18 * * *"}},
  "forever": {"TasksConfig": {"tasks": ["level_up"], "unlockLevel": 1, "expireCron": ""}}
})json";

// 2026-01-01T12:00:00Z.
constexpr double kNoon = 1767268800.0;

class TaskSystemsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<AddTaskSetPointVelkScriptFunction>("AddTaskSetPoint");
    VelkScript::AddFunction<TestSeedAmount>("TestSeedAmount");
    VelkScript::AddFunction<GetTaskChestAmountVelkScriptFunction>("GetTaskChestAmount");
    VelkScript::AddFunction<TaskChainAddVSF>("TaskChainAdd");
    VelkScript::AddFunction<TaskChainMulVSF>("TaskChainMul");
    VelkScript::AddFunction<HarvestMaterialTaskVSF>("HarvestMaterialTask");
    VelkScript::AddFunction<EarnCurrencyTaskVSF>("EarnCurrencyTask");
    VelkScript::AddFunction<LevelUpTaskVSF>("LevelUpTask");
    VelkScript::AddFunction<ReachLevelTaskVSF>("ReachLevelTask");
    VelkScript::AddFunction<LoginTaskVSF>("LoginTask");
    VelkScript::AddFunction<CollectMaterialTaskVSF>("CollectMaterialTask");
    // Noon is six hours before the daily set's 18:00 expiry, so a set made now expires on the same
    // date.
    SetClock(kNoon);
    ConfigManager::LoadJsonData(kTaskSystemsConfig);
    // Both balances start from 0, so the tests can compare the gold amount directly with what was
    // paid.
    gold = testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    contexts.game().SetWorld("dv_world_main");
    systems = std::make_unique<TaskSystems>(contexts);
    events = std::make_unique<QuestEventSystems>(contexts);
    metaEvents = std::make_unique<MetaEventSystems>(contexts);
    systems->Initialize();
  }
  void TearDown() override {
    UIViews::Popup::Reward.ClearShown();  // the claims' reward popup, shown with no screen
    // The systems were built on the contexts, so they are torn down and released before the
    // contexts are reset.
    systems->TearDown();
    systems.reset();
    events.reset();
    metaEvents.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // Sets the wall clock used for expiries and login dates. Frame deltas are set separately through
  // the backend.
  void SetClock(double unixSeconds) { engine().wallClock().SetManual(unixSeconds); }
  // One frame of the game as these tests see it. The event systems run last, so listeners such as
  // the view models hear of changes the task systems made in the same frame.
  void Frame() {
    systems->Execute();
    events->Execute();
    metaEvents->Execute();
  }
  void SetLevel(int32_t level) { contexts.meta().ReplacePlayerLevel(level); }
  // Null while the set has not been made, which the unlock test relies on.
  MetaEntity* Set(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id); }
  std::vector<QuestEntity*> TasksOf(const std::string& set) {
    std::vector<QuestEntity*> tasks;
    for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(contexts.quest(), set))
      tasks.push_back(task);
    return tasks;
  }
  // Gives the first task of the set with that config id, or null. Tests look a task up again after
  // a claim, because a chain goes on with a task for its next step.
  QuestEntity* TaskOf(const std::string& set, const std::string& config) {
    for (QuestEntity* task : TasksOf(set))
      if (task->configId().id == config) return task;
    return nullptr;
  }
  // Puts a claim request on the task and runs the frame that handles it. The request alone pays
  // nothing: the task must have reached its goal, for instance through Finish.
  void Claim(QuestEntity* task, bool doubled = false) {
    task->AddCompleteTask(engine::Vec2{0.5f, 0.5f}, doubled);
    Frame();
  }
  // Raises the current value to the goal. The task is then ready to claim but not yet completed.
  void Finish(QuestEntity* task) { task->ReplaceTask(task->task().goal, task->task().goal); }

  Contexts& contexts = Contexts::sharedInstance();
  // Owned by the meta context and valid until the contexts are reset.
  MetaEntity* gold = nullptr;
  std::unique_ptr<TaskSystems> systems;
  std::unique_ptr<QuestEventSystems> events;
  std::unique_ptr<MetaEventSystems> metaEvents;
};

TEST_F(TaskSystemsTest, ChainsGrowTheirGoalsAndEndAfterTheirSteps) {
  struct Case {
    const char* id;
    std::vector<double> goals;  // of each step in turn
    // True when the last claimed step stays as a completed task, false when an open step follows
    // it.
    bool endsCompleted;
  };
  // The goals follow from the configs: 10, 10 + 5, 10 + 10 for the sum and 10, 10 * 2, 10 * 4 for
  // the product. A chain of 0 steps behaves like a chain of 1: its single task is still made and
  // ends completed. The endless chain is claimed six times and must then offer a seventh, open
  // task.
  const std::vector<Case> cases = {{"add_chain", {10, 15, 20}, true},
                                   {"mul_chain", {10, 20, 40}, true},
                                   {"chain_of_0", {1}, true},
                                   {"chain_of_1", {1}, true},
                                   {"endless", {1, 1, 1, 1, 1, 1}, false}};
  for (const Case& c : cases) {
    // "loose" has no set config. It is only a tag by which TaskOf finds the task, so no set level
    // or expiry plays a part.
    TaskSetExtensions::CreateTask(c.id, std::string("loose"), 0);
    for (size_t step = 0; step < c.goals.size(); ++step) {
      QuestEntity* task = TaskOf("loose", c.id);
      ASSERT_NE(task, nullptr) << c.id << " step " << step;
      EXPECT_EQ(task->task().goal, c.goals[step]) << c.id << " step " << step;
      EXPECT_EQ(task->chainedTask().currentIndex, static_cast<int32_t>(step)) << c.id;
      Finish(task);
      Claim(task);
    }
    QuestEntity* last = TaskOf("loose", c.id);
    ASSERT_NE(last, nullptr) << c.id;
    EXPECT_EQ(last->isTaskCompleted(), c.endsCompleted) << c.id;
    last->Destroy();
  }
}

TEST_F(TaskSystemsTest, ADoubledClaimPaysTwiceAndAnUnreadyClaimIsOnlyConsumed) {
  SetLevel(5);
  Frame();
  QuestEntity* task = TaskOf("daily", "gold_task");
  ASSERT_NE(task, nullptr) << "the set was created at its unlock level";
  // Nothing has been earned yet, so the task stands at 0 of 1000 and the claim must pay nothing.
  Claim(task, true);
  EXPECT_FALSE(task->hasCompleteTask()) << "the request is consumed";
  EXPECT_FALSE(task->isTaskCompleted());
  EXPECT_EQ(gold->currency().amount, 0);

  task = TaskOf("daily", "gold_task");
  Finish(task);
  Claim(task, true);
  EXPECT_TRUE(task->isTaskCompleted());
  // The doubled claim doubles both parts of the reward script: 10 gold become 20, and 3 set points
  // become 6.
  EXPECT_EQ(gold->currency().amount, 20);
  EXPECT_EQ(Set("daily")->taskProgression().currentPoint, 6);
  // A second request on the completed task must not pay again, so the balance stays at 20.
  Claim(task);
  EXPECT_EQ(gold->currency().amount, 20) << "a completed task pays once";
}

// Below a set's level its page has no set to show: it says it is locked
// (with the line of the level it opens at) until the set is made.
TEST_F(TaskSystemsTest, ASetsPageIsLockedBelowItsLevelAndShowsTheSetOnceMade) {
  // One level below the unlockLevel of 5, so the config is known but the set is not made yet.
  SetLevel(4);
  Frame();
  auto* view = engine::GameObject::Create("Set")->AddComponent<TaskSetViewModel>();
  view->Initialize(BindingValue(std::string("daily")));
  EXPECT_TRUE(view->IsLocked());
  EXPECT_FALSE(view->LockedText().empty());
  EXPECT_TRUE(view->TaskEntities().empty());
  auto* unknown = engine::GameObject::Create("Unknown")->AddComponent<TaskSetViewModel>();
  unknown->Initialize(BindingValue(std::string("no_such_set")));
  EXPECT_FALSE(unknown->IsLocked()) << "no level to name for an id no set config has";

  SetLevel(5);
  Frame();
  // The page is initialized again now that the set exists, so this covers what it reads at that
  // moment and not an update of an open page.
  view->Initialize(BindingValue(std::string("daily")));
  EXPECT_FALSE(view->IsLocked());
  EXPECT_TRUE(view->LockedText().empty());
  EXPECT_FALSE(view->TaskEntities().empty());
}

TEST_F(TaskSystemsTest, SetsUnlockOnceAndStartOverAtTheirExpiry) {
  // Level 4 is enough for "forever", which opens at 1, but not for "daily", which opens at 5.
  SetLevel(4);
  Frame();
  EXPECT_EQ(Set("daily"), nullptr);
  EXPECT_NE(Set("forever"), nullptr);
  SetLevel(5);
  Frame();
  MetaEntity* set = Set("daily");
  ASSERT_NE(set, nullptr);
  // The first 19 characters are the date and the time to the second, which leaves out any fraction
  // and zone.
  EXPECT_EQ(set->taskSet().expireTime->ToIsoString().substr(0, 19), "2026-01-01T18:00:00");
  EXPECT_FALSE(Set("forever")->taskSet().expireTime.has_value()) << "an empty schedule never expires";
  // Gives the period some points, so that the 0 expected after the refresh shows a real reset.
  TaskSetExtensions::AddTaskSetPoint(contexts.meta(), "daily", 4);

  // At 0.3 s frames the expiry is checked every fourth frame (1.2 s), the
  // excess dropped each time: at frames 4 and 8, not 7.
  backend().SetFrameDelta(0.3);
  RunFrames(2);
  // This timer is stepped on its own. The fixture's systems run only in Frame, which the loop does
  // not call, so they cannot act on the flag before it is read.
  TaskSetTimerSystem timer(contexts);
  // The clock stands exactly at the expiry, so reaching that instant already counts as expired.
  SetClock(set->taskSet().expireTime->ToUnixSeconds());
  std::vector<int> flaggedAt;
  for (int frame = 1; frame <= 8; ++frame) {
    RunFrames(1);
    timer.Execute();
    if (set->isRefreshTaskSet()) flaggedAt.push_back(frame);
    // Cleared after each frame, so an entry in flaggedAt means the timer raised the flag in that
    // very frame. A carried excess would have raised it at frame 7, where 7 * 0.3 s = 2.1 s passes
    // the second full second.
    set->isRefreshTaskSet(false);
  }
  EXPECT_EQ(flaggedAt, (std::vector<int>{4, 8}));
  // Kept as a number because the refresh replaces the set entity. The old pointer must not be read
  // afterwards, and a new entity could even sit at the same address.
  const int before = set->creationIndex();
  set->isRefreshTaskSet(true);
  Frame();
  ASSERT_NE(Set("daily"), nullptr);
  EXPECT_NE(Set("daily")->creationIndex(), before);
  EXPECT_EQ(Set("daily")->taskProgression().currentPoint, 0) << "a new period starts from 0";
  // One task for each of the three ids in the config. Tasks left over from the old period would
  // make the count larger.
  EXPECT_EQ(TasksOf("daily").size(), 3u) << "with fresh tasks";
}

TEST_F(TaskSystemsTest, ARefreshTakesAScheduleThatMovedMoreThanAMinuteEarlier) {
  SetLevel(5);
  Frame();
  MetaEntity* set = Set("daily");
  const DateTime stored = *set->taskSet().expireTime;  // 18:00
  struct Case {
    const char* cron;
    bool overwritten;
  };
  // The six fields start with seconds. Against the stored 18:00:00, 17:57:00 is 180 s earlier and
  // replaces it, 17:59:20 is only 40 s earlier and does not, and 18:00:40 is later and does not.
  // The clock is still at noon, so the set has not expired and the same entity serves all three
  // cases.
  for (const Case& c :
       std::vector<Case>{{"0 57 17 * * *", true}, {"20 59 17 * * *", false}, {"40 0 18 * * *", false}}) {
    ConfigManager::GetConfig("daily")->tasksConfig().expireCron = c.cron;
    // Put back for each case, since the first one overwrites it and the later ones must also be
    // measured against 18:00.
    set->taskSet().expireTime = stored;
    set->isRefreshTaskSet(true);
    Frame();
    EXPECT_EQ(*set->taskSet().expireTime != stored, c.overwritten) << c.cron;
  }
}

TEST_F(TaskSystemsTest, AChestPaysWhatItsPreviewShowsAndGrowsWithTheLevel) {
  SetLevel(5);
  Frame();
  MetaEntity* set = Set("daily");
  // 3 points reach the first chest exactly and leave the second, at 50, out of reach.
  TaskSetExtensions::AddTaskSetPoint(contexts.meta(), "daily", 3);
  auto* object = engine::GameObject::Create("Chest");
  auto* chest = object->AddComponent<TaskChestViewModel>();
  chest->Initialize("daily", 0);
  ASSERT_EQ(chest->Rewards().size(), 1u);
  // Read before the claim. The chest's amount is drawn from a seed, so the preview matches the
  // payment only if both use the same one.
  const double preview = chest->Rewards()[0].second->amount;
  EXPECT_EQ(chest->CurrentState(), TaskChestViewModel::State::Claimable);
  // Both presses come before the frame that handles the claim, so the second meets a request that
  // is still waiting.
  chest->Claim();
  chest->Claim();
  EXPECT_EQ(set->claimTaskSetReward().rewardIndex, 0);
  Frame();
  // TestSeedAmount gives -1 when it gets no seed, so a value of 0 or more shows that the preview
  // had one.
  EXPECT_GE(preview, 0) << "the preview has the period's seed";
  EXPECT_EQ(gold->currency().amount, preview);
  EXPECT_EQ(set->taskProgression().claimedRewards, std::vector<int32_t>{0}) << "two presses, one claim";
  EXPECT_EQ(chest->CurrentState(), TaskChestViewModel::State::Claimed);
  chest->Destroy();

  const auto chestAmount = VelkScript::ParseFunction(R"(#GetTaskChestAmount("baseValue":50))");
  // Levels 3 and 6 both pay the base value of 50, while level 12 pays 350, seven times as much.
  for (const auto& [level, amount] : std::vector<std::pair<int32_t, double>>{{3, 50}, {6, 50}, {12, 350}}) {
    contexts.meta().ReplacePlayerLevel(level);
    FunctionData record;
    // The function is run here without a chest, so the record has to name the set itself.
    record.source = "daily";
    EXPECT_EQ(chestAmount->Execute(&record).As<double>(), amount) << level;
  }
}

TEST_F(TaskSystemsTest, TrackersCountTheFramesEvents) {
  // A frame at level 4 makes "forever" first, so its level-up task exists before the later level
  // changes.
  SetLevel(4);
  Frame();
  SetLevel(5);
  Frame();
  QuestEntity* goldTask = TaskOf("daily", "gold_task");
  QuestEntity* gemTask = TaskOf("daily", "gem_task");
  // Both gains fall into one frame and must add up: 100 + 150 = 250. The diamond task must not
  // count gold.
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 100, CurrencyEventData{"test", ""});
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 150, CurrencyEventData{"test", ""});
  Frame();
  EXPECT_EQ(goldTask->task().current, 250);
  EXPECT_EQ(gemTask->task().current, 0);

  QuestEntity* levelUp = TaskOf("forever", "level_up");
  // Taken as a starting value, because the step from level 4 to 5 may already have counted.
  const double before = levelUp->task().current;
  SetLevel(6);
  SetLevel(7);
  // This task measures the level itself, not the changes, so it shows 7 although it was made after
  // both of them.
  QuestEntity* reach = TaskSetExtensions::CreateTask("reach_level", std::string("loose"), 0);
  Frame();
  EXPECT_EQ(levelUp->task().current, before + 1) << "two level changes in one frame count once";
  EXPECT_EQ(reach->task().current, 7);
  // A task there before the trackers start, as a saved one is, is measured
  // when they start.
  reach->ReplaceTask(0, reach->task().goal);
  // Only Initialize is called on these second trackers, so the 7 must come from the start and not
  // from an event handled in a frame.
  TaskTrackerSystems started(contexts);
  started.Initialize();
  EXPECT_EQ(reach->task().current, 7) << "measured at the start";
  started.TearDown();

  // Piles collected count on the home island only.
  QuestEntity* collect = TaskSetExtensions::CreateTask("collect", std::string("loose"), 0);
  for (const auto& [world, counted] :
       std::vector<std::pair<const char*, double>>{{"dv_world_main", 2}, {"dv_world_2", 0}}) {
    contexts.game().ReplaceWorld(world);
    // Each world starts counting from 0, or the two piles of the first would still show in the
    // second.
    collect->ReplaceTask(0, collect->task().goal);
    for (int pile = 0; pile < 2; ++pile) {
      GameEntity* product = contexts.game().CreateEntity();
      product->AddCollectibleProduct("wheat", 1);
      // Each pile is marked collected and destroyed in the same frame, and the tracker must still
      // count it.
      product->isMaterialCollected(true);
      product->isDestroyed(true);
    }
    Frame();
    EXPECT_EQ(collect->task().current, counted) << world;
  }
  contexts.game().ReplaceWorld("dv_world_main");
}

TEST_F(TaskSystemsTest, ALoginTaskCountsOncePerUtcDate) {
  QuestEntity* login = TaskSetExtensions::CreateTask("login", std::string("loose"), 0);
  EXPECT_EQ(login->task().current, 1) << "the day it is made counts";
  // Mimics one entry into the game: it sets the request flag and runs a frame, which counts the
  // date if it is new and clears the flag.
  const auto enter = [&] {
    login->isUpdateLoginTaskTracker(true);
    Frame();
  };
  // 18:00 on the same date, so the count stays at 1.
  SetClock(kNoon + 6 * 3600);
  enter();
  EXPECT_EQ(login->task().current, 1);
  SetClock(kNoon + 86400);
  enter();
  EXPECT_EQ(login->task().current, 2);
  // The clock jumps from 2 January to 5 January. One entry adds 1, however many dates were
  // skipped.
  SetClock(kNoon + 4 * 86400);
  enter();
  EXPECT_EQ(login->task().current, 3) << "days away count once";
  EXPECT_FALSE(login->isUpdateLoginTaskTracker());
}

TEST_F(TaskSystemsTest, TheSetViewListsReadyThenActiveThenCompletedTasks) {
  SetLevel(5);
  Frame();
  QuestEntity* gem = TaskOf("daily", "gem_task");
  QuestEntity* goldTask = TaskOf("daily", "gold_task");
  // Puts each task into a different state: gold is claimed and so completed, gem is at its goal
  // but unclaimed, and "add_chain" is still active. The expected order differs from the config's,
  // which lists gold first.
  Finish(goldTask);
  Claim(goldTask);
  Finish(gem);
  auto* object = engine::GameObject::Create("Set");
  auto* view = object->AddComponent<TaskSetViewModel>();
  view->Initialize(BindingValue(std::string("daily")));
  ASSERT_EQ(view->TaskEntities().size(), 3u);
  EXPECT_EQ(view->TaskEntities()[0], gem);
  EXPECT_EQ(view->TaskEntities()[1]->configId().id, "add_chain");
  EXPECT_EQ(view->TaskEntities()[2], goldTask);
  EXPECT_TRUE(view->HasReadyTask());
  // The highest requiredPoint among the set's chests.
  EXPECT_EQ(view->MaxPoint(), 50);
  EXPECT_EQ(view->Chests().size(), 2u);
  EXPECT_FALSE(view->RemainingTime().empty());
  // The notification follows the tasks' changes (and the chests': the
  // claimed task's points reached the first one).
  Set("daily")->ReplaceTaskProgression(0, std::vector<int32_t>{});
  // With gem back at 0 and the set's points cleared, neither a task nor a chest is left to claim.
  gem->ReplaceTask(0, gem->task().goal);
  Frame();
  EXPECT_FALSE(view->HasReadyTask());
  Finish(TaskOf("daily", "add_chain"));
  Frame();
  EXPECT_TRUE(view->HasReadyTask());

  // The remaining time is announced once a second at most.
  const int32_t changes = view->RemainingTimeChanges();
  // Eight frames of 0.25 s cover 2 s, so at most two announcements may come.
  backend().SetFrameDelta(0.25);
  for (int i = 0; i < 8; ++i) {
    RunFrames(1);
    view->Update();
  }
  EXPECT_LE(view->RemainingTimeChanges() - changes, 2);
  view->Destroy();
}

TEST_F(TaskSystemsTest, ADescriptionTakesTheStepsValuesAndKeepsUnknownPlaceholders) {
  // The goal at index 3 is 10 + 5 * 3 = 25. The index lies past the chain's last step, 2, and
  // creation still takes it as given.
  QuestEntity* task = TaskSetExtensions::CreateTask("add_chain", std::string("loose"), 3);
  const size_t before = contexts.quest().count();
  EXPECT_EQ(TaskExtensions::FillDescription("Harvest {amount}, {amount} {other}", *task), "Harvest 25, 25 {other}");
  EXPECT_EQ(contexts.quest().count(), before) << "the description makes no task";
}

}  // namespace
