/*
 * Checks how a world is won: scripts turn entities into timed or material goals, systems mark a
 * goal completed, and the first completed goal ends the world and runs its reward script. Goal()
 * stands in for the level's own start by running a script on a fresh entity. The event systems in
 * the fixture carry component changes to listeners and view models, so a test has to execute them
 * before it looks at what those heard. The last fixture repeats the display checks on the shipped
 * widget.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../island/IslandFixture.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Feature.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/level/CollectMaterialWorldGoalSystem.h"
#include "game/world/level/CollectMaterialWorldGoalViewModel.h"
#include "game/world/level/DiamondMineCompletedVSF.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "game/world/level/TimedWorldGoalSystem.h"
#include "game/world/level/TimedWorldGoalViewModel.h"
#include "game/world/level/WorldGoalCompletedSystem.h"
#include "game/world/level/WorldGoalScriptFunctions.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"

namespace {

// Counts what the timed goals tell their listeners.
struct TimedGoalEar final : IAnyTimedWorldGoalListener {
  std::vector<float> heard;
  // Keeps the timer of each notice; the number of entries is the number of notices since the last
  // clear().
  void OnAnyTimedWorldGoal(GameEntity*, float timer, float, bool) override { heard.push_back(timer); }
};

class WorldGoals : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // The names must match those after the # in the scripts, since parsing finds the functions by
    // them.
    VelkScript::AddFunction<TimedWorldGoalVSF>("TimedWorldGoal");
    VelkScript::AddFunction<CollectMaterialWorldGoalVSF>("CollectMaterialWorldGoal");
    VelkScript::AddFunction<DiamondMineCompletedVSF>("DiamondMineCompleted");
    testing_support::MakeCurrency(contexts, "diamond", 0);
    // The goals and their view models read the stored materials from here, so an empty warehouse
    // has to exist before the first goal.
    meta().SetWarehouse({});
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    // The event systems are shut down before the base class takes its own state apart.
    events.TearDown();
    events.DeactivateReactiveSystems();
    // The list of shown popups is global and outlives the fixture; left alone, it would spoil the
    // next test that counts popups.
    UIViews::Popup::DiamondMine.ClearShown();
    IslandTest::TearDown();
  }
  // Makes a goal in two steps: the entity gets its index, which names the goal's row in the
  // world's configuration, and then the script, given that entity as its "entity" argument, adds
  // the component for its kind of goal.
  GameEntity* Goal(const std::string& script, int index = 0) {
    GameEntity* goal = game().CreateEntity();
    goal->AddWorldGoal(index);
    FunctionData data;
    // Stored as the base class pointer, the type under which a script function looks for the
    // argument; it then checks for itself whether this is a game entity.
    data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(goal)));
    VelkScript::ParseFunction(script)->Execute(&data);
    return goal;
  }
  double Diamonds() { return CurrencyExtensions::GetCurrency(meta(), "diamond"); }

  // Delivers the frame's component events to their listeners.
  Feature events;
};

TEST_F(WorldGoals, ATimedGoalIsMetOnceItsTimePassesAndHeardOncePerSecond) {
  TimedWorldGoalSystem system(contexts);
  GameEntity* goal = Goal(R"(#TimedWorldGoal("duration":30))");
  ASSERT_TRUE(goal->hasTimedWorldGoal());
  TimedGoalEar ear;
  game().worldEntity()->AddAnyTimedWorldGoalListener(&ear);
  SetDelta(0.5f);
  events.Execute();
  ear.heard.clear();  // its creation
  int frames = 0;
  // The frame limit ends the loop if the goal is never met, so a failure shows up as a wrong count
  // and not as a hang.
  while (!goal->isWorldGoalCompleted() && frames < 100) {
    system.Execute();
    events.Execute();
    ++frames;
  }
  EXPECT_EQ(frames, 61) << "30.0 is not past 30; 30.5 is";
  // With steps of 0.5 the timer reaches a new whole second every other frame, from 1 to 30; the
  // 61st frame ends at 30.5 and adds no notice.
  EXPECT_EQ(ear.heard.size(), 30u) << "once per whole second";

  GameEntity* held = Goal(R"(#TimedWorldGoal("duration":30))");
  // Written straight into the component, so the pause itself raises no event. The delivery and
  // clear() that follow drop the notice of the goal's creation.
  held->timedWorldGoal().paused = true;
  events.Execute();
  ear.heard.clear();
  for (int i = 0; i < 10; ++i) {
    system.Execute();
    events.Execute();
  }
  EXPECT_EQ(held->timedWorldGoal().timer, 0) << "a held goal does not count";
  EXPECT_TRUE(ear.heard.empty()) << "nor tell";
  // The listener is a local variable, so the entity must forget its address before the test
  // returns.
  game().worldEntity()->RemoveAnyTimedWorldGoalListener(&ear);
}

TEST_F(WorldGoals, AMaterialGoalCountsItsMaterialsTogether) {
  CollectMaterialWorldGoalSystem system(contexts);
  GameEntity* goal = Goal(R"(#CollectMaterialWorldGoal("materialIds":["pa_a","pa_b"],"materialAmount":12))");
  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 5);
  WarehouseExtensions::AddToWarehouse(meta(), "pa_b", 6);
  // Far more than the goal needs, but of a material it does not list, so it must not count.
  WarehouseExtensions::AddToWarehouse(meta(), "pa_c", 30);
  system.Execute();
  EXPECT_FALSE(goal->isWorldGoalCompleted()) << "5 + 6 is short of 12";
  WarehouseExtensions::AddToWarehouse(meta(), "pa_b", 1);
  // Now 5 + 7 = 12: reaching the amount exactly is enough, unlike a timed goal, which has to be
  // passed.
  system.Execute();
  EXPECT_TRUE(goal->isWorldGoalCompleted());
  EXPECT_EQ(meta().warehouse().plants.at("pa_b"), 7) << "nothing taken out";
  system.Deactivate();
}

TEST_F(WorldGoals, GoalScriptsNeedAnEntityAndAPreviewOnlyLearnsTheTimeLimit) {
  const auto timed = VelkScript::ParseFunction(R"(#TimedWorldGoal("duration":45))");
  // A sandbox call has no entity to work on. The function leaves its duration in the return data
  // as "time_limit" and returns null before it makes any goal.
  FunctionData preview;
  preview.isSandbox = true;
  EXPECT_TRUE(timed->Execute(&preview).IsNull());
  float limit = 0;
  EXPECT_TRUE(preview.GetReturnData("time_limit", limit));
  EXPECT_EQ(limit, 45);
  EXPECT_TRUE(game().GetGroup(GameMatcher::TimedWorldGoal()).GetEntities().empty());

  timed->Execute(nullptr);
  EXPECT_TRUE(log.Contains("No function data in world goal function execution"));
  FunctionData noEntity;
  // The argument is present and is an entity, but of the other context; the function has to refuse
  // it by its type, not just test for null.
  noEntity.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(meta().CreateEntity())));
  timed->Execute(&noEntity);
  EXPECT_TRUE(log.Contains("No entity in world goal function execution")) << "a meta entity is no goal";
  EXPECT_TRUE(game().GetGroup(GameMatcher::TimedWorldGoal()).GetEntities().empty());
}

TEST_F(WorldGoals, TheDiamondMinePaysItsMultipleOfTheStoredMaterial) {
  const auto mine =
      VelkScript::ParseFunction(R"(#DiamondMineCompleted("materialId":"pa_a","currencyId":"diamond","mul":1.5))");
  // With nothing stored the function still succeeds: it returns an empty map and opens the popup,
  // but pays nothing and writes no reward record.
  const ScriptValue none = mine->Execute(nullptr);
  EXPECT_EQ(none.As<std::shared_ptr<ScriptMap>>()->size(), 0u);
  ASSERT_EQ(UIViews::Popup::DiamondMine.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::DiamondMine.Shown().back().reward.second->amount, 0) << "the popup shows 0";
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_TRUE(meta().GetGroup(MetaMatcher::CampRewards()).GetEntities().empty());

  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 5);
  // The payment is 5 * 1.5 = 7.5. The same amount has to turn up in the result, the balance, the
  // popup and the reward record.
  const ScriptValue paid = mine->Execute(nullptr);
  EXPECT_EQ(paid.As<std::shared_ptr<ScriptMap>>()->at("diamond").As<double>(), 7.5);
  EXPECT_EQ(Diamonds(), 7.5);
  EXPECT_EQ(UIViews::Popup::DiamondMine.Shown().back().reward.first, "diamond");
  EXPECT_EQ(UIViews::Popup::DiamondMine.Shown().back().reward.second->amount, 7.5);
  std::vector<MetaEntity*> records;
  meta().GetGroup(MetaMatcher::CampRewards()).GetEntities(records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->campRewards().currencies.at("diamond").amount, 7.5);
}

TEST_F(WorldGoals, OnlyTheFirstMetGoalCompletesTheWorldAndPays) {
  // Both goals carry the same reward, so the payment does not depend on which one wins: 3 * 2 = 6
  // once, while paying both would give 12.
  ConfigManager::LoadJsonData(R"json({"goal_world": {"WorldConfig": {"goals": [
    {"goalFuncScript": "#TimedWorldGoal(\"duration\":10)",
     "goalCompletedFuncScript": "#DiamondMineCompleted(\"materialId\":\"pa_a\",\"currencyId\":\"diamond\",\"mul\":2)"},
    {"goalFuncScript": "#TimedWorldGoal(\"duration\":10)",
     "goalCompletedFuncScript": "#DiamondMineCompleted(\"materialId\":\"pa_a\",\"currencyId\":\"diamond\",\"mul\":2)"}
  ]}}})json");
  game().ReplaceWorld("goal_world");
  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 3);
  WorldGoalCompletedSystem completed(contexts);
  TimedWorldGoalSystem timed(contexts);
  GameEntity* first = Goal(R"(#TimedWorldGoal("duration":10))", 0);
  GameEntity* second = Goal(R"(#TimedWorldGoal("duration":10))", 1);
  // One step of 11 passes both limits of 10 in the same frame, which creates the tie.
  SetDelta(11);
  timed.Execute();
  ASSERT_TRUE(first->isWorldGoalCompleted() && second->isWorldGoalCompleted()) << "both met in one frame";
  completed.Execute();
  ASSERT_TRUE(game().worldEntity()->hasWorldCompleted());
  const int32_t winner = game().worldEntity()->worldCompleted().goalIndex;
  // Which of two goals met together wins is left open; the test requires just one of them.
  EXPECT_TRUE(winner == 0 || winner == 1);
  EXPECT_EQ(Diamonds(), 6) << "paid once";
  const float before = first->timedWorldGoal().timer;
  // A step is still 11 seconds, far past this limit of 1, so a timer of 0 proves that the clock
  // did not run at all.
  GameEntity* late = Goal(R"(#TimedWorldGoal("duration":1))", 1);
  timed.Execute();
  EXPECT_EQ(late->timedWorldGoal().timer, 0) << "a completed world stops the clocks";
  EXPECT_EQ(first->timedWorldGoal().timer, before);
  // Marked by hand, because its clock no longer can; the completed world must not pay a second
  // time.
  late->isWorldGoalCompleted(true);
  completed.Execute();
  EXPECT_EQ(Diamonds(), 6);
  completed.Deactivate();
}

TEST_F(WorldGoals, TheViewModelsShowProgressAndTimeLeft) {
  GameEntity* goal = Goal(R"(#CollectMaterialWorldGoal("materialIds":["pa_a","pa_b"],"materialAmount":8))");
  (void)goal;
  engine::GameObject* object = engine::GameObject::Create("Goal");
  auto* material = object->AddComponent<CollectMaterialWorldGoalViewModel>();
  auto* time = object->AddComponent<TimedWorldGoalViewModel>();
  material->Initialize(BindingValue());
  time->Initialize(BindingValue());
  EXPECT_TRUE(material->IsMultiple());
  EXPECT_EQ(material->RequiredAmount(), 8);
  EXPECT_EQ(material->Percentage(), "0%");
  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 5);
  events.Execute();
  EXPECT_EQ(material->CurrentAmount(), 5);
  // 5 of 8 is 62.5 percent.
  EXPECT_EQ(material->Percentage(), "62%") << "rounded down";
  WarehouseExtensions::AddToWarehouse(meta(), "pa_b", 7);
  events.Execute();
  // 12 of 8; materials gathered beyond the goal stay visible in the figure.
  EXPECT_EQ(material->Percentage(), "150%") << "not capped";

  GameEntity* timed = Goal(R"(#TimedWorldGoal("duration":90))");
  timed->ReplaceTimedWorldGoal(30, 90, false);
  events.Execute();
  // The share of time that has passed, 30 of 90 seconds, not the share that is left.
  EXPECT_DOUBLE_EQ(time->TimeNormalized(), 1.0 / 3);
  EXPECT_FALSE(time->RemainingTime().empty());
  // Destroying the view models has to remove their registrations, or the next delivery would call
  // into objects that are gone.
  material->Destroy();
  time->Destroy();
  EXPECT_FALSE(meta().warehouseEntity()->hasWarehouseListener());
  EXPECT_FALSE(game().worldEntity()->hasAnyTimedWorldGoalListener());
}

}  // namespace

namespace {

// The shipped goal widget binds both view models of a goal world.
class WorldGoalTemplates : public WorldGoals {
 protected:
  void SetUp() override {
    WorldGoals::SetUp();
    // Comes after the base SetUp, which prepares the engine that the templates are installed into.
    format = island_test::InstallTemplates(engine());
  }
  std::shared_ptr<engine::SceneFormat> format;
};

TEST_F(WorldGoalTemplates, TheGoalWidgetShowsProgressAndTimeLeft) {
  Goal(R"(#CollectMaterialWorldGoal("materialIds":["pa_a"],"materialAmount":4))");
  GameEntity* timed = Goal(R"(#TimedWorldGoal("duration":90))");
  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 1);
  engine::GameObject* widget = engine().resources().Instantiate("UI/Widgets/WorldGoalWidget");
  ASSERT_NE(widget, nullptr);
  auto* material = widget->GetComponentInChildren<CollectMaterialWorldGoalViewModel>();
  auto* time = widget->GetComponentInChildren<TimedWorldGoalViewModel>();
  ASSERT_NE(material, nullptr);
  ASSERT_NE(time, nullptr);
  // No event has been delivered yet, so the 1 of 4 must have been read when the widget was
  // created.
  EXPECT_EQ(material->Percentage(), "25%");
  timed->ReplaceTimedWorldGoal(45, 90, false);
  events.Execute();
  EXPECT_DOUBLE_EQ(time->TimeNormalized(), 0.5);
  // Destroyed within the test, while the contexts that its view models listen to are still in
  // place.
  engine().DestroyImmediate(widget);
}

}  // namespace
