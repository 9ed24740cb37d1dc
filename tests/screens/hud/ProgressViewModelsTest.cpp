/*
 * Covers three view models that follow progress: the experience bar, the state of a tutorial step
 * and the splash text. Each is added to a game object, reads its state at once and then changes
 * through listeners or events. Some tests call those listeners directly, while the level-up test
 * lets the real systems carry the change. Deactivating the object is what ends the listening,
 * which the bar and splash tests check last.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelUpSystem.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialFlowsAsset.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/hud/PlayerLevelViewModel.h"
#include "screens/hud/TutorialStateViewModel.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "support/Currencies.h"

namespace {

class ProgressViewModelsTest : public testing_support::ServicesTest {
 protected:
  void TearDown() override {
    // Only the tutorial test starts the services, but the teardown is shared by all the tests.
    // Contexts are reset after the services are gone.
    GameServices::Destroy();
    AppServices::Destroy();
    Contexts::sharedInstance().Reset();
    ServicesTest::TearDown();
  }
};

TEST_F(ProgressViewModelsTest, TheExperienceBarIsFullAtTheTopLevelWhateverTheExperience) {
  // Level n reads the nth entry: level 1 needs 20 and level 2 needs 50. With two entries, level 2
  // is the top.
  ConfigManager::LoadJsonData(R"({"player_level_data": {"PlayerLevelConfig": {"levels": [
      {"requiredXp": 20, "reward": "", "featureString": "-"},
      {"requiredXp": 50, "reward": "", "featureString": "-"}]}}})");
  Contexts& contexts = Contexts::sharedInstance();
  contexts.meta().SetPlayerLevel(1);
  MetaEntity* xp = testing_support::MakeCurrency(contexts, "xp", 7);
  // Level and xp have to exist by now, because the model is read right after it is added, with no
  // initialize call between.
  auto* model = engine::GameObject::Create("Level")->AddComponent<PlayerLevelViewModel>();
  EXPECT_EQ(model->Level(), 1);
  EXPECT_EQ(model->XpAmount(), 7);
  EXPECT_EQ(model->MaxXpAmount(), 20);
  EXPECT_FALSE(model->IsMaxedOut());
  contexts.meta().ReplacePlayerLevel(2);
  // No event system runs in this test, so both listener methods are called by hand after the level
  // is replaced.
  model->OnPlayerLevel(contexts.meta().playerLevelEntity(), 2);
  model->OnCurrency(xp, 7);
  EXPECT_TRUE(model->IsMaxedOut());
  EXPECT_EQ(model->MaxXpAmount(), 50);
  // The player still holds 7 xp. At the top level the bar shows the maximum as the amount, so that
  // it reads 50 of 50.
  EXPECT_EQ(model->XpAmount(), 50);
  // Deactivating is enough to remove the listener; the object need not be destroyed.
  model->gameObject()->SetActive(false);
  EXPECT_FALSE(xp->hasCurrencyListener());
}

// The level-up system spends the xp, then raises the level; the bar hears
// both through the meta events and shows the new level's maximum at once.
TEST_F(ProgressViewModelsTest, TheExperienceBarTakesTheNewMaximumAtTheLevelUp) {
  // A third level keeps level 2 from being the top one, where the bar would read full instead of
  // showing the xp left.
  ConfigManager::LoadJsonData(R"({"player_level_data": {"PlayerLevelConfig": {"levels": [
      {"requiredXp": 20, "reward": "", "featureString": "-"},
      {"requiredXp": 50, "reward": "", "featureString": "-"},
      {"requiredXp": 150, "reward": "", "featureString": "-"}]}}})");
  Contexts& contexts = Contexts::sharedInstance();
  contexts.meta().SetPlayerLevel(1);
  testing_support::MakeCurrency(contexts, "xp", 12);
  MetaEventSystems events(contexts);
  PlayerLevelUpSystem levelUp(contexts, nullptr, nullptr, nullptr);
  auto* model = engine::GameObject::Create("Level")->AddComponent<PlayerLevelViewModel>();
  ASSERT_EQ(model->MaxXpAmount(), 20);

  // 12 + 11 = 23 xp. Level 1 costs 20, so the level-up leaves 3, measured against the new maximum
  // of 50.
  CurrencyExtensions::AddCurrency(contexts.meta(), "xp", 11);
  levelUp.Execute();
  // Has to follow the level-up: this is the step that carries the new xp and level to the model,
  // which no one calls directly here.
  events.Execute();
  ASSERT_EQ(contexts.meta().playerLevel().currentLevel, 2);
  EXPECT_EQ(model->Level(), 2);
  EXPECT_EQ(model->XpAmount(), 3);
  EXPECT_EQ(model->MaxXpAmount(), 50);
  EXPECT_FALSE(model->IsMaxedOut());
}

TEST_F(ProgressViewModelsTest, AStepThatIsCurrentButNotCompletedCountsOnlyAsCurrent) {
  AppServices::Initialize();
  GameServices::Initialize();
  TutorialService& tutorial = *GameServices::Tutorial();
  std::vector<std::string> errors;
  // Events and steps alternate, and each event must arrive before the flow moves to the step
  // behind it. GameStarted leads to swipe_1, and each NextButtonClicked to the step after. The
  // last event follows swipe_3 and ends the flow.
  tutorial.InitializeFlows(TutorialFlowsAsset::Read(R"({"flows": [{"flow": {"flowId": "swipe", "nodes": [
      {"event": {"id": "GameStarted", "data": {"kind": "Empty"}}}, {"step": {"id": "swipe_1", "viewTemplate": "-"}},
      {"event": {"id": "NextButtonClicked", "data": {"kind": "NextButtonClicked"}}},
      {"step": {"id": "swipe_2", "viewTemplate": "-"}},
      {"event": {"id": "NextButtonClicked", "data": {"kind": "NextButtonClicked"}}},
      {"step": {"id": "swipe_3", "viewTemplate": "-"}},
      {"event": {"id": "NextButtonClicked", "data": {"kind": "NextButtonClicked"}}}]}}]})",
                                                    errors));
  // A flow that failed to parse would otherwise show up later as a puzzling wrong step.
  ASSERT_TRUE(errors.empty());
  const NextButtonClickedTutorialEventData next;
  tutorial.SendEvent("GameStarted", EmptyTutorialEventData());
  tutorial.SendEvent("NextButtonClicked", next);
  ASSERT_EQ(tutorial.CurrentStepId(), "swipe_2");
  struct Case {
    const char* stepId;
    bool completed;
    bool completedOrCurrent;
  };
  // Current is swipe_2, so swipe_1 is behind it and counts for both questions. An unknown id and
  // an empty one count for neither.
  const Case cases[] = {{"swipe_2", false, true}, {"swipe_1", true, true}, {"other", false, false}, {"", false, false}};
  for (const Case& c : cases) {
    engine::GameObject* object = engine::GameObject::Create("Tutorial");
    // Kept inactive while the ids are filled in, so that the model first wakes with its flow and
    // step already set.
    object->SetActive(false);
    auto* model = object->AddComponent<TutorialStateViewModel>();
    model->flowId = "swipe";
    model->stepId = c.stepId;
    object->SetActive(true);
    EXPECT_FALSE(model->IsFlowCompleted()) << c.stepId;
    EXPECT_TRUE(model->IsTutorialActive()) << c.stepId;
    EXPECT_EQ(model->IsStepCompleted(), c.completed) << c.stepId;
    EXPECT_EQ(model->IsStepCompletedOrCurrentState(), c.completedOrCurrent) << c.stepId;
  }
  // Changing the step is heard, and so is the flow's end.
  engine::GameObject* object = engine::GameObject::Create("Tutorial");
  object->SetActive(false);
  auto* model = object->AddComponent<TutorialStateViewModel>();
  model->flowId = "swipe";
  model->stepId = "swipe_3";
  object->SetActive(true);
  // The flow stands at swipe_2, so swipe_3 is neither completed nor current yet.
  EXPECT_FALSE(model->IsStepCompletedOrCurrentState());
  // Moves to swipe_3. No frame runs before the check, so the model must hear the change itself and
  // not poll for it.
  tutorial.SendEvent("NextButtonClicked", next);
  EXPECT_TRUE(model->IsStepCompletedOrCurrentState());
  // The event behind the last step: it completes the flow, which also makes the tutorial inactive.
  tutorial.SendEvent("NextButtonClicked", next);
  EXPECT_FALSE(model->IsTutorialActive());
  EXPECT_TRUE(model->IsFlowCompleted());
}

TEST_F(ProgressViewModelsTest, TheSplashShowsVersionAndBuildThenTheUserId) {
  UseResources({});  // no core settings
  auto* splash = engine::GameObject::Create("Splash")->AddComponent<SplashScreenViewModel>();
  // Replaces the lookup of the user, so no user service is needed. Setting it changes nothing yet:
  // the id joins the text when the services report that they are initialized.
  splash->userId = [] { return std::string("user-7"); };
  const std::string version = engine().application().version;
  // With no core settings loaded, the build reads as -1.
  EXPECT_EQ(splash->Info(), version + " (-1)");
  AppServices::OnInitialized.Raise();
  EXPECT_EQ(splash->Info(), version + " (-1)\nuser-7");
  // A user service that fails leaves the text as it was.
  splash->userId = []() -> std::string { throw std::runtime_error("no user"); };
  AppServices::OnInitialized.Raise();
  EXPECT_EQ(splash->Info(), version + " (-1)\nuser-7");
  splash->gameObject()->SetActive(false);
  // A new id makes a leftover subscription visible, since the text would then turn to user-8.
  splash->userId = [] { return std::string("user-8"); };
  AppServices::OnInitialized.Raise();
  EXPECT_EQ(splash->Info(), version + " (-1)\nuser-7") << "inactive, it no longer listens";
}

}  // namespace
