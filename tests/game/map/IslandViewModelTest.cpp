/*
 * Checks the model behind an island on the map: its limitations, its costs, and what entering or
 * completing the island does to energy, cooldown and game states. A test creates an island entity
 * and a model bound to it, calls the model as the UI would, then reads the results from the shared
 * contexts, the energy popup and a recording script. Whether the "islands" tutorial flow is
 * complete decides if the island has a price, so the fixture marks it complete and single tests
 * take it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/map/islands/IslandViewModel.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// The world a completion script was told to complete at once.
std::string completedAtOnce;
class RecordCompletionVSF final : public AbstractVelkScriptFunction {
 public:
  // Execute is const, so the world it was given goes to a variable outside the object, where a
  // test can read it after the script has run.
  ScriptValue Execute(FunctionData* data) const override {
    if (data != nullptr) data->GetArg("complete_immediately", completedAtOnce);
    return {};
  }
};

// The worlds differ in the parts that matter here: "isle" has a level with a price of 6 to enter
// and 9 to complete, "plain" has no level, "caves" has only limitations, and "dv_world_main" is
// the main world without a level.
constexpr const char* kIslandViewModelConfig = R"json({
  "map_config": {"MapConfig": {"cooldownDuration": 60, "diamondChestDuration": 600, "diamondChestAmount": 5}},
  "isle": {"Info": {"name": "Isle"},
           "WorldConfig": {"transitionId": "boat", "disabledItemTypes": "Weapon,Ring,Armor,Amulet",
                           "goals": [{"goalCompletedFuncScript": "#RecordCompletion()"}]},
           "LevelConfig": {"freeRewards": {"r1": 1}, "requiredEnergy": 6, "requiredEnergyToCompleteImmediately": 9}},
  "plain": {"WorldConfig": {}},
  "caves": {"WorldConfig": {"disabledItemTypes": "Pet,Weapon,Shirt"}},
  "general_items": {"GeneralItemData": {"itemType": {
    "Pet": {"name": "ItemTypes/name/Pet", "typeSprite": "-"},
    "Shirt": {"name": "ItemTypes/name/Shirt", "typeSprite": "Currencies#blueprint_armor"}}}},
  "dv_world_main": {"WorldConfig": {"transitionId": "home"}}
})json";

class IslandViewModelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<RecordCompletionVSF>("RecordCompletion");
    // The variable outlives a single test, so it is emptied here. Otherwise a world recorded
    // earlier could satisfy a later check.
    completedAtOnce.clear();
    // A player past the islands' flow, unless a test forgets it.
    tutorial.GetTutorialData().completedFlows = {"islands"};
    ASSERT_TRUE(ConfigManager::LoadJsonData(kIslandViewModelConfig));
    energy = contexts.meta().CreateEntity();
    // Energy is an ordinary currency entity found by its unique id. The 10 units cover either
    // price of "isle" once, but not both: 10 - 6 = 4, which is less than 9.
    energy->AddUniqueId("energy");
    energy->AddCurrency(10);
    UIViews::Popup::Energy.ClearShown();
  }
  // The popup's record of what it showed lies outside the contexts, so resetting them does not
  // empty it and it is cleared separately.
  void TearDown() override {
    UIViews::Popup::Energy.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  GameEntity* Island(const std::string& world) {
    GameEntity* island = contexts.game().CreateEntity();
    island->AddIsland(world);
    // The level state refers back to its island by this id, so "isle" has to appear there as
    // "isle_island".
    island->AddUniqueId(world + "_island");
    island->isTappable(true);
    return island;
  }
  IslandViewModel* Model(GameEntity* island) {
    engine::GameObject* object = engine::GameObject::Create("Island");
    auto* model = object->AddComponent<IslandViewModel>();
    // With mode None the model waits for the explicit Initialize below, so the tutorial service is
    // in place before the model works out its costs.
    model->initializationMode = ViewModelInitializationMode::None;
    model->UseTutorial(&tutorial);
    model->Initialize(island);
    return model;
  }
  // Copies the matching entities into a vector, so a caller can destroy them in a loop without
  // walking a group that shrinks under it.
  std::vector<GameEntity*> LevelStates() {
    std::vector<GameEntity*> states;
    contexts.game().GetGroup(GameMatcher::LevelGameState()).GetEntities(states);
    return states;
  }
  double Energy() { return CurrencyExtensions::GetCurrency(contexts.meta(), "energy"); }

  Contexts& contexts = Contexts::sharedInstance();
  TutorialService tutorial{nullptr, nullptr};
  MetaEntity* energy = nullptr;
};

TEST_F(IslandViewModelTest, EachDisabledTypeShowsItsSpriteAndATypeWithoutOneShowsNone) {
  IslandViewModel* model = Model(Island("caves"));
  ASSERT_TRUE(model->HasLimitations());
  // "caves" disables Pet, Weapon and Shirt. Weapon is dropped and the other two keep their order,
  // so index 0 is Pet and index 1 is Shirt.
  ASSERT_EQ(model->Limitations().size(), 2u) << "the dungeon gear is left out";
  // A type without a sprite still takes a place in the list, as a null entry, so users of the list
  // have to expect null.
  EXPECT_EQ(model->Limitations()[0], nullptr) << "\"-\" names no sprite";
  ASSERT_NE(model->Limitations()[1], nullptr);
  EXPECT_EQ(model->Limitations()[1]->name, "blueprint_armor_atlas");
  EXPECT_FALSE(log.Contains("Invalid path")) << "no sprite is looked up for \"-\"";
}

TEST_F(IslandViewModelTest, AfterTheIslandsFlowEnteringPaysRestsAndLoadsTheIslandLevel) {
  GameEntity* island = Island("isle");
  IslandViewModel* model = Model(island);
  EXPECT_EQ(model->Name(), "Isle");
  EXPECT_TRUE(model->CanAffordEnterCost());
  EXPECT_TRUE(model->CanCompleteImmediately());
  EXPECT_TRUE(model->HasRewards());
  EXPECT_FALSE(model->HasLimitations());  // dungeon gear only
  EXPECT_FALSE(model->HasCooldown());
  model->EnterWorld();
  // Entering costs 6, which leaves 4 of the 10.
  EXPECT_EQ(Energy(), 4);
  ASSERT_TRUE(island->hasIslandCooldown());
  EXPECT_EQ(island->islandCooldown().remainingTime, 60);
  // No event systems run in this test, so the listener method is called by hand. The remaining 60
  // of a configured 60 seconds normalizes to 1.
  model->OnIslandCooldown(island, 60);  // the cooldown's added event
  EXPECT_TRUE(model->HasCooldown());
  EXPECT_FLOAT_EQ(model->CooldownRemainingTimeNormalized(), 1);
  ASSERT_EQ(LevelStates().size(), 1u);
  GameEntity* state = LevelStates().front();
  EXPECT_EQ(state->loadWorld().worldId, "isle");
  ASSERT_TRUE(state->hasIslandLevel());
  EXPECT_EQ(state->islandLevel().islandId, "isle_island");

  // A second tap while the change is pending costs nothing.
  island->RemoveIslandCooldown();
  // The cooldown was taken away first, so it cannot be what blocks this call; the level state
  // still waiting does.
  model->EnterWorld();
  EXPECT_EQ(Energy(), 4);
  EXPECT_FALSE(island->hasIslandCooldown());
  EXPECT_EQ(LevelStates().size(), 1u);
  // Completing is refused for the same reason, and the island stays tappable because no completion
  // began.
  model->CompleteWorld();
  EXPECT_EQ(Energy(), 4);
  EXPECT_TRUE(island->isTappable());

  // Short of energy: the energy popup, nothing spent.
  for (GameEntity* s : LevelStates()) s->Destroy();
  // Both the level states and the pending change requests have to go. With either left, the call
  // below could stop at the pending change and never reach the energy check, where 4 falls short
  // of 6.
  std::vector<GameEntity*> changes;
  contexts.game().GetGroup(GameMatcher::ChangeGameState()).GetEntities(changes);
  for (GameEntity* change : changes) change->Destroy();
  model->EnterWorld();
  EXPECT_EQ(Energy(), 4);
  EXPECT_EQ(UIViews::Popup::Energy.Shown().size(), 1u);
  EXPECT_TRUE(LevelStates().empty());
  model->gameObject()->SetActive(false);
  // The island entity outlives its model, so the model has to take its listener off on
  // destruction, or the entity would keep pointing to an object that is gone.
  model->Destroy();
  EXPECT_FALSE(island->hasIslandListener());
}

TEST_F(IslandViewModelTest, BeforeTheIslandsFlowIslandsAreFreeRestNotAndOfferNoCompletion) {
  // The model must be created after this line, since it takes its costs from the tutorial state
  // when it is initialized.
  std::erase(tutorial.GetTutorialData().completedFlows, "islands");
  ASSERT_FALSE(tutorial.IsFlowCompleted("islands"));
  GameEntity* island = Island("isle");
  IslandViewModel* model = Model(island);
  EXPECT_EQ(model->EnterCost(), "UI/selected_island/enter");
  EXPECT_FALSE(model->CanCompleteImmediately());
  // An absent price is reported as an empty optional in the first part of the pair, not as a price
  // of zero.
  EXPECT_FALSE(IslandViewModel::GetCompleteCost("isle", &tutorial).first.has_value());
  model->EnterWorld();
  EXPECT_EQ(Energy(), 10);
  EXPECT_FALSE(island->hasIslandCooldown());
  EXPECT_EQ(LevelStates().size(), 1u);
  tutorial.SetFlowCompleted("islands");
  // The static cost lookup reads the tutorial afresh, so the configured 6 applies as soon as the
  // flow is complete.
  EXPECT_EQ(IslandViewModel::GetEntryCost("isle", &tutorial).second, 6);
}

TEST_F(IslandViewModelTest, TheMainWorldIsFreeAndAWorldWithoutLevelIsNotEntered) {
  struct Case {
    const char* world;
    size_t states;
    bool islandLevel;
    bool cooldown;
  };
  // The main world yields one state without an island level, and it rests like an island. "plain"
  // yields no state and no cooldown, because a refused entry must leave no trace.
  for (const Case& c : {Case{"dv_world_main", 1, false, true}, Case{"plain", 0, false, false}}) {
    GameEntity* island = Island(c.world);
    // With no energy at all, any price would bring up the popup, so an empty popup record shows
    // that neither world asked for one.
    energy->ReplaceCurrency(0);
    IslandViewModel* model = Model(island);
    EXPECT_EQ(model->IsMain(), std::string(c.world) == "dv_world_main");
    model->EnterWorld();
    ASSERT_EQ(LevelStates().size(), c.states) << c.world;
    if (c.states > 0) {
      EXPECT_EQ(LevelStates().front()->hasIslandLevel(), c.islandLevel);
    }
    EXPECT_EQ(island->hasIslandCooldown(), c.cooldown) << c.world;
    EXPECT_TRUE(UIViews::Popup::Energy.Shown().empty());
    model->CompleteWorld();  // neither has a level to complete
    EXPECT_TRUE(island->isTappable()) << c.world;
    // The states are removed so that the next case counts from zero.
    for (GameEntity* s : LevelStates()) s->Destroy();
  }
}

TEST_F(IslandViewModelTest, CompletingFromTheMapPaysRestsAndRunsTheGoalsCompletion) {
  GameEntity* island = Island("isle");
  IslandViewModel* model = Model(island);
  EXPECT_EQ(model->CompleteCost().empty(), false);
  model->CompleteWorld();
  // Completing costs 9 of the 10. It starts the cooldown as entering does, but creates no level
  // state, since the player stays on the map.
  EXPECT_EQ(Energy(), 1);
  EXPECT_TRUE(island->hasIslandCooldown());
  EXPECT_FALSE(island->isTappable());
  EXPECT_TRUE(LevelStates().empty());
  // The goal's completion script ran and was handed the world's id.
  EXPECT_EQ(completedAtOnce, "isle");
  // Without a price the last text stays.
  const std::string last = model->CompleteCost();
  std::erase(tutorial.GetTutorialData().completedFlows, "islands");
  // Calling the listener method makes the model work out its costs again, now with the tutorial
  // flow incomplete.
  model->OnIsland(island, "isle");
  EXPECT_FALSE(model->CanCompleteImmediately());
  EXPECT_EQ(model->CompleteCost(), last);
}

}  // namespace
