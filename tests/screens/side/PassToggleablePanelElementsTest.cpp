#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/core/config/ConfigManager.h"
#include "game/shop/funds/FundExtensions.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/side/PassToggleablePanelElements.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class PassToggleablePanelElementsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(R"({
      "fund": {"FundConfig": {"levels": {"1": ["", ""]}, "stageIaps": ["", "sku"], "init": ""}},
      "season": {"FundConfig": {"levels": {"1": ["", ""]}, "stageIaps": ["", "sku"], "init": ""}},
      "island_pass": {"IslandPassConfig": {"unlockLevel": 5, "duration": 604800}}})");
    engine::GameObject* root = engine::GameObject::Create("Column");
    fund = engine::GameObject::Create("Fund", root)->AddComponent<FundToggleablePanelElement>();
    season = engine::GameObject::Create("Season", root)->AddComponent<SeasonPassToggleablePanelElement>();
    pass = engine::GameObject::Create("Pass", root)->AddComponent<IslandPassToggleablePanelElement>();
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
    contexts.meta().SetPlayerLevel(4);
    contexts.game().SetWorld("dv_world_main");
    for (PassPanelElement* element : Elements()) element->Activated();
  }
  void TearDown() override {
    for (PassPanelElement* element : Elements()) element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    UIViews::Popup::IslandFund.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  std::vector<PassPanelElement*> Elements() { return {fund, season, pass}; }
  std::vector<bool> Visible() { return {fund->IsVisible(), season->IsVisible(), pass->IsVisible()}; }
  std::vector<bool> Badges() { return {fund->HasNotification(), season->HasNotification(), pass->HasNotification()}; }

  Contexts& contexts = Contexts::sharedInstance();
  FundToggleablePanelElement* fund = nullptr;
  SeasonPassToggleablePanelElement* season = nullptr;
  IslandPassToggleablePanelElement* pass = nullptr;
  Feature events;
};

TEST_F(PassToggleablePanelElementsTest, EachButtonShowsWithItsFeatureAndBadgesAWaitingReward) {
  EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false}));

  MetaEntity* island = FundExtensions::CreateFund(contexts.meta(), "fund");
  island->isPlayerLevelFund(true);
  events.Execute();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false})) << "level 0 has nothing to claim";
  island->ReplaceLevel(1);
  FundExtensions::AnnounceFund(*island);
  events.Execute();
  EXPECT_EQ(Badges(), (std::vector<bool>{true, false, false}));

  MetaEntity* running = FundExtensions::CreateFund(contexts.meta(), "season");
  running->AddSeasonPass(DateTime{}, 2, 1);
  events.Execute();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(season->HasNotification()) << "a bonus waits";

  contexts.meta().ReplacePlayerLevel(5);
  pass->UpdateStatus();
  EXPECT_TRUE(pass->IsVisible()) << "from the pass's unlock level, before it is bought";
  EXPECT_FALSE(pass->HasNotification());

  contexts.game().ReplaceWorld("dv_world_trial");
  for (PassPanelElement* element : Elements()) element->UpdateStatus();
  EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false})) << "only on the home island";

  contexts.game().ReplaceWorld("dv_world_main");
  fund->OpenPopup();
  EXPECT_EQ(UIViews::Popup::IslandFund.Shown().size(), 1u);
}

}  // namespace
