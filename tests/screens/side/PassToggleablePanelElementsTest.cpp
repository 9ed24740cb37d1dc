/*
 * Checks three side-column buttons, for the fund, the season pass and the island pass: when they
 * are visible, when they carry a badge and what a tap opens. The tests change entities in the
 * shared contexts, then either run events.Execute(), which delivers the change to the activated
 * elements, or call UpdateStatus() to re-evaluate by hand. The last test also starts the app and
 * game services and runs frames to watch the season countdown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/side/PassToggleablePanelElements.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

namespace {

class PassToggleablePanelElementsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // The two island passes unlock at 5 and 50. The player starts at level 4, under both, so
    // moving to 5 reaches the first and still leaves the late one locked.
    ConfigManager::LoadJsonData(R"({
      "fund": {"FundConfig": {"levels": {"1": ["", ""]}, "stageIaps": ["", "sku"], "init": ""}},
      "season": {"FundConfig": {"levels": {"1": ["", ""]}, "stageIaps": ["", "sku"], "init": ""}},
      "island_pass": {"IslandPassConfig": {"unlockLevel": 5, "duration": 604800}},
      "island_pass_late": {"IslandPassConfig": {"unlockLevel": 50, "duration": 604800}}})");
    engine::GameObject* root = engine::GameObject::Create("Column");
    fund = engine::GameObject::Create("Fund", root)->AddComponent<IslandFundToggleablePanelElement>();
    season = engine::GameObject::Create("Season", root)->AddComponent<SeasonPassToggleablePanelElement>();
    pass = engine::GameObject::Create("Pass", root)->AddComponent<IslandPassToggleablePanelElement>();
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
    contexts.meta().SetPlayerLevel(4);
    contexts.game().SetWorld("dv_world_main");
    for (ToggleablePanelElement* element : Elements()) element->Activated();
  }
  void UpdateAll() {
    fund->UpdateStatus();
    season->UpdateStatus();
    pass->UpdateStatus();
  }
  // The elements are deactivated while the entities still exist; only then are the systems torn
  // down and the contexts emptied. The record of shown popups outlives the fixture, so it is
  // cleared here or a later test would count this one's fund popup.
  void TearDown() override {
    for (ToggleablePanelElement* element : Elements()) element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    UIViews::Popup::IslandFund.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // Fixes the order the vectors below share: fund, season pass, island pass. {true, false, false}
  // therefore speaks for the fund alone.
  std::vector<ToggleablePanelElement*> Elements() { return {fund, season, pass}; }
  std::vector<bool> Visible() { return {fund->IsVisible(), season->IsVisible(), pass->IsVisible()}; }
  std::vector<bool> Badges() { return {fund->HasNotification(), season->HasNotification(), pass->HasNotification()}; }

  Contexts& contexts = Contexts::sharedInstance();
  IslandFundToggleablePanelElement* fund = nullptr;
  SeasonPassToggleablePanelElement* season = nullptr;
  IslandPassToggleablePanelElement* pass = nullptr;
  Feature events;
};

TEST_F(PassToggleablePanelElementsTest, EachButtonShowsWithItsFeatureAndBadgesAWaitingReward) {
  EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false}));

  MetaEntity* island = FundExtensions::CreateFund(contexts.meta(), "fund");
  // Both funds come from CreateFund(): this flag marks the one behind the fund button, a
  // SeasonPass component the one behind the season button.
  island->isPlayerLevelFund(true);
  events.Execute();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false})) << "level 0 has nothing to claim";
  // The step from 0 to 1, the one level in the config, leaves something to claim. The announcement
  // must come before Execute(), which delivers it.
  island->ReplaceLevel(1);
  FundExtensions::AnnounceFund(*island);
  events.Execute();
  EXPECT_EQ(Badges(), (std::vector<bool>{true, false, false}));

  MetaEntity* running = FundExtensions::CreateFund(contexts.meta(), "season");
  running->AddSeasonPass(DateTime{}, 2, 1);
  events.Execute();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(season->HasNotification()) << "only an unclaimed level lights it";
  running->ReplaceLevel(1);
  FundExtensions::AnnounceFund(*running);
  events.Execute();
  EXPECT_TRUE(season->HasNotification());

  // Going from 4 to 5 meets the first pass's unlock level. No Execute() follows, so UpdateStatus()
  // has to do the re-evaluation.
  contexts.meta().ReplacePlayerLevel(5);
  pass->UpdateStatus();
  EXPECT_TRUE(pass->IsVisible()) << "from the first pass's unlock level, before it is bought";
  EXPECT_TRUE(pass->HasNotification()) << "a pass the player never looked at";

  // The fund and season entities still exist and the level is still 5: the world alone hides all
  // three.
  contexts.game().ReplaceWorld("dv_world_trial");
  UpdateAll();
  EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false})) << "only on the home island";

  contexts.game().RemoveWorld();
  UpdateAll();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true})) << "the map counts as home";

  contexts.game().SetWorld("dv_world_main");
  fund->OpenPopup();
  EXPECT_EQ(UIViews::Popup::IslandFund.Shown().size(), 1u);
}

TEST_F(PassToggleablePanelElementsTest, TheIslandPassTapReEvaluatesAndRaisesVisibilityOnlyOnChange) {
  // Executed before the handler is attached, so nothing the level change raises lands in the list.
  contexts.meta().ReplacePlayerLevel(5);
  events.Execute();
  std::vector<std::string> raised;
  pass->AddPropertyChanged(PropertyChangedHandler::From(
      [&raised](AViewModel*, const PropertyChangedEventArgs& e) { raised.push_back(e.propertyName); }));
  pass->UpdateStatus();
  EXPECT_EQ(raised, (std::vector<std::string>{"HasNotification"})) << "visibility did not change";
  ASSERT_TRUE(pass->HasNotification());

  StatsData stats;
  stats.sawIslandPass = true;
  contexts.meta().SetStats(stats);
  // Nothing calls UpdateStatus() between here and the tap, so the one name recorded below comes
  // from OpenIslandPassPopup() itself.
  raised.clear();
  pass->OpenIslandPassPopup();
  EXPECT_EQ(UIViews::Popup::IslandPass.Shown().size(), 1u);
  EXPECT_FALSE(pass->HasNotification()) << "the tap re-evaluated the badge at once";
  EXPECT_EQ(raised, (std::vector<std::string>{"HasNotification"}));
  // TearDown() clears only the fund popup's record.
  UIViews::Popup::IslandPass.ClearShown();
}

TEST_F(PassToggleablePanelElementsTest, TheSeasonPassCountsDownToItsEndOnceASecond) {
  AppServices::Initialize();
  GameServices::Initialize();
  // Wired before the season pass exists, so the first Execute() already has a text to write into.
  season->timerText = engine::Ref<ui::Text>(engine::GameObject::Create("Time")->AddComponent<ui::Text>());
  const DateTime end = LevelRecord::UtcNow().AddSeconds(90);
  FundExtensions::CreateFund(contexts.meta(), "season")->AddSeasonPass(end, 0, 0);
  events.Execute();
  const std::string first = season->timerText->text();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, TimeHelper::FormatTimeChars(end.SecondsSince(LevelRecord::UtcNow()), true, 2));
  // One frame stays inside the current second and must leave the text alone; 61 more carry the
  // countdown into the next one.
  RunFrames(1);
  EXPECT_EQ(season->timerText->text(), first) << "not rewritten within the second";
  RunFrames(61);
  EXPECT_NE(season->timerText->text(), first) << "a second later it reads one less";
  // The services stop in reverse order of their start. The checks above are EXPECT_ ones, which do
  // not return early, so a failed check still gets here.
  GameServices::Destroy();
  AppServices::Destroy();
}

}  // namespace
