/*
 * Exercises the popups around an in-game event: its end, reward cells, level-up, teaser, events
 * list and info, along with the level bar panel. The fixture loads a small config and creates the
 * event "ev_island"; tests then change components on that entity and read the results from the
 * frames. Most popups are told which event to show by id, while the level bar finds it through the
 * active event world. Level changes go through SetLevel, and purchases are checked by balance,
 * event metrics and the spend report.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/events/InGameEventInfoPopupProperties.h"
#include "screens/events/InGameEventPopups.h"
#include "screens/popups/GainPopupFixture.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/panels/UIBasePanels.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/registry/UIViews.h"

namespace {

// Six levels paying 1 to 6 gold; the level after each costs 10 diamonds
// more than the one before.
constexpr const char* kInGameEventPopupsConfig = R"js({
  "ev_island": {"InGameEventConfig": {"worldId": "ev_world", "freeEntrance": -1}},
  "ev_listed": {"InGameEventConfig": {"worldId": "ev_world", "freeEntrance": -1,
                                      "uiPrefab": "Prefabs/UI/Rewards/RewardCell"}},
  "pl_berry": {"PlantConfig": {"unlockLevel": 2}, "Info": {"name": "Berry", "description": "", "image": ""}},
  "ev_world": {"WorldConfig": {"currency": "shell", "buildingData": "ev_levels", "transitionId": "default"}},
  "ev_levels": {"BuildingUnlockConfig": {"unlocks": [
    {"requirement": 1, "rewardCost": 0, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)"},
    {"requirement": 1, "rewardCost": 10, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":2)"},
    {"requirement": 1, "rewardCost": 20, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":3)"},
    {"requirement": 1, "rewardCost": 30, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":4)"},
    {"requirement": 1, "rewardCost": 40, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":5)"},
    {"requirement": 1, "rewardCost": 50, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":6)"}]}}
})js";

class InGameEventPopupsTest : public GainPopupTest {
 protected:
  // The config is loaded before CreateEvent, which is given an id defined in it. The 25 diamonds
  // are chosen against the price list: too few for the 30 asked at level 3, yet enough for the 10
  // that follows level 1.
  void SetUp() override {
    GainPopupTest::SetUp();
    GameServices::Initialize();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kInGameEventPopupsConfig));
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 25);
    event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
    Dbg::isLoggable = true;  // the currency reports
    ASSERT_NE(event, nullptr);
  }
  // The popups close and settle while the services are still up. The level-up popup is absent here
  // because its test closes it itself.
  void TearDown() override {
    UIViews::Popup::IngameEventInfo.Hide();
    UIViews::Popup::IngameEventInfo.ClearShown();
    UIViews::Popup::IngameEventEnd.Hide();
    UIViews::Popup::IngameEventTeaser.Hide();
    UIViews::Popup::IngameEvents.Hide();
    Settle();
    // A purchase short of diamonds opens the shop, whose handle keeps the record.
    UIViews::Popup::Shop.ClearShown();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    GainPopupTest::TearDown();
  }
  // Metrics are added on first use, then copied, changed and written back whole, so a later call
  // changes the level and keeps the other fields, such as progression.
  void SetLevel(int32_t level) {
    if (!event->hasInGameEventMetrics()) event->AddInGameEventMetrics(InGameEventMetricsComponent_Data{});
    InGameEventMetricsComponent_Data data = event->inGameEventMetrics().data;
    data.level = level;
    event->ReplaceInGameEventMetrics(data);
  }
  // The tests set the level before calling this, so the popup opens on finished metrics.
  InGameEventEndPopup* OpenEnd() {
    UIViews::Popup::IngameEventEnd.Show([](InGameEventEndPopupProperties& p) { p.eventId = "ev_island"; });
    Settle();
    return Frame<InGameEventEndPopup>("ingame_event_end_popup");
  }
  // Keeps the order of the cells, so comparisons check the sequence as well as the contents.
  static std::vector<int32_t> Levels(const InGameEventEndPopup& popup) {
    std::vector<int32_t> levels;
    for (const auto& cell : popup.RewardCells()) levels.push_back(cell->data.level);
    return levels;
  }

  // Created in the meta context during SetUp; the fixture does not delete it.
  MetaEntity* event = nullptr;
};

TEST_F(InGameEventPopupsTest, AnEndAtTheFirstLevelListsNothingAndOffersNoExtraLevel) {
  SetLevel(1);
  InGameEventEndPopup* popup = OpenEnd();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentLevel(), 1);
  EXPECT_EQ(popup->TotalLevel(), 6);
  // The list holds the levels below the current one, which at level 1 leaves none.
  EXPECT_TRUE(popup->RewardCells().empty());
  // The 25 diamonds would cover the next unlock's cost of 10, so the missing offer comes from the
  // level and not from the balance.
  EXPECT_FALSE(popup->CanBuyMoreReward());
  EXPECT_FALSE(popup->gameObject()->Find("Box/Offer")->activeSelf());
  ASSERT_TRUE(popup->eventViewModel);
  popup->eventViewModel->CollectRewards();  // the collect button's first step
  EXPECT_TRUE(event->isCollectInGameEventRewards());
}

TEST_F(InGameEventPopupsTest, TheExtraLevelIsBoughtOnceAndAddsItsEntry) {
  SetLevel(3);
  InGameEventEndPopup* popup = OpenEnd();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Levels(*popup), (std::vector<int32_t>{1, 2}));
  ASSERT_TRUE(popup->CanBuyMoreReward());
  EXPECT_TRUE(popup->gameObject()->Find("Box/Offer")->activeSelf());
  // The costs run 0, 10, 20, 30, so at level 3 the price is taken from the fourth entry. The
  // reward on offer is the third entry's 3 gold, the one for the level being completed.
  EXPECT_DOUBLE_EQ(popup->UpgradeRewardPrice(), 30) << "the unlock after the level reached";
  EXPECT_EQ(popup->Cost(), "30");
  EXPECT_FALSE(popup->CanAffordBuyMoreReward());
  ASSERT_NE(popup->NextReward(), nullptr);
  EXPECT_EQ(popup->NextReward()->reward.second->amount, 3);

  // The handler is called directly although the price is out of reach, so it has to check the
  // balance itself and not rely on the button's state.
  popup->OnBuyMoreReward();
  EXPECT_EQ(event->inGameEventMetrics().data.level, 3) << "short of diamonds nothing changes";
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 25);

  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 35);
  popup->OnBuyMoreReward();
  // 35 diamonds less 30.
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 5);
  EXPECT_EQ(event->inGameEventMetrics().data.level, 4);
  EXPECT_TRUE(event->inGameEventMetrics().data.isFinalRewardUpgraded);
  // The purchase raised the level from 3 to 4, so level 3 now counts as passed and joins the list
  // of the popup that is already open.
  EXPECT_EQ(Levels(*popup), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(popup->CanBuyMoreReward());
  EXPECT_FALSE(popup->gameObject()->Find("Box/Offer")->activeSelf());
  const std::vector<Json> spent = testing_support::AnalyticsEvents(log, "econ_spend");
  // One report after two calls shows that the refused attempt logged no spend.
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0]["type"], "live_event_reward_upgrade");
  EXPECT_EQ(spent[0]["item_id"], "ev_island");

  // 100 diamonds would cover the next cost of 40, so the price cannot be what stops a second
  // purchase.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 100);
  popup->OnBuyMoreReward();
  EXPECT_EQ(event->inGameEventMetrics().data.level, 4) << "once per event";
}

TEST_F(InGameEventPopupsTest, ARewardCellShowsItsStateAndEveryFifthLevelEndsWithoutALine) {
  struct Case {
    int32_t level, playerLevel;
    bool locked, active, completed, line;
  };
  // A level below the player's is completed, an equal one is active and a higher one is locked.
  // The line is dropped at multiples of five whatever the state: level 5 is locked and level 10
  // completed, and neither has it.
  for (const Case& c : std::vector<Case>{{1, 3, false, false, true, true},
                                         {3, 3, false, true, false, true},
                                         {4, 3, true, false, false, true},
                                         {5, 3, true, false, false, false},
                                         {10, 12, false, false, true, false},
                                         {11, 12, false, false, true, true}}) {
    InGameEventRewardViewModel model;
    InGameEventRewardViewModel* cell = &model;
    InGameEventRewardCell data;
    data.data = {c.level, c.playerLevel, {"gold", RewardViewModel::FromAmount(2)}, false};
    // The cell is handed a pointer to the local data object, which stays in scope for all the
    // checks below.
    cell->Initialize(BindingValue(static_cast<engine::Object*>(&data)));
    EXPECT_EQ(cell->Level(), c.level);
    EXPECT_EQ(cell->IsLocked(), c.locked) << c.level;
    EXPECT_EQ(cell->IsActive(), c.active) << c.level;
    EXPECT_EQ(cell->IsCompleted(), c.completed) << c.level;
    EXPECT_EQ(cell->CanShowLine(), c.line) << c.level;
    ASSERT_NE(cell->Reward(), nullptr);
    EXPECT_EQ(cell->Reward()->reward.first, "gold");
  }
}

TEST_F(InGameEventPopupsTest, ALevelUpShowsItsRewardAndThePlantItUnlocksIfAny) {
  // The plant kind as the world's record keeps it.
  ASSERT_EQ(LevelRecord::Restore(contexts, "plants", Json::parse(R"([{"Level": {"value": 1}, "Locked": {}, "Plant": {},
                                                  "UniqueId": {"id": "pl_berry"}}])"))
                .size(),
            1u);
  // The plant's unlockLevel is 2, so only the first pass shows it. The second pass uses level 3 to
  // check that a level without a plant leaves the id and name empty and the plant box hidden.
  for (const int32_t level : {2, 3}) {
    UIViews::Popup::IngameEventLevelUp.Show([level](InGameEventLevelUpPopupProperties& p) {
      p.level = level;
      p.rewards = {"gold", RewardViewModel::FromAmount(level)};
    });
    Settle();
    auto* popup = Frame<InGameEventLevelUpPopup>("ingame_event_level_up_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->HasPlant(), level == 2) << level;
    EXPECT_EQ(popup->PlantId(), level == 2 ? "pl_berry" : "") << level;
    EXPECT_EQ(popup->PlantName(), level == 2 ? "Berry" : "") << level;
    EXPECT_TRUE(popup->HasReward());
    ASSERT_EQ(popup->Rewards().size(), 1u);
    EXPECT_EQ(popup->gameObject()->Find("Box/Plant")->activeSelf(), level == 2);
    // The frame object is still readable after closing, which is how the cleared reward list can
    // be checked below.
    popup->ClosePopup();
    Settle();
    EXPECT_FALSE(UIPopupShortcutBase::IsActive("ingame_event_level_up_popup"));
    EXPECT_TRUE(popup->Rewards().empty()) << "cleared once gone";
  }
}

TEST_F(InGameEventPopupsTest, TheTeasersEnterGoesIntoAStartedEventOnly) {
  event->AddInGameEventStatus(InGameEventStatusComponent_Status::Teaser);
  UIViews::Popup::IngameEventTeaser.Show([](InGameEventTeaserPopupProperties& p) { p.eventId = "ev_island"; });
  Settle();
  auto* popup = Frame<InGameEventTeaserPopup>("ingame_event_teaser_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->EventId(), "ev_island");
  // Entering a teased event closes the popup but must not put the enter component on the event
  // entity.
  popup->Enter();
  Settle();
  EXPECT_FALSE(event->hasEnterInGameEvent()) << "a teased event has no world yet";
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("ingame_event_teaser_popup"));

  // The status component already exists from the first half of the test, so it is replaced and not
  // added again.
  event->ReplaceInGameEventStatus(InGameEventStatusComponent_Status::Started);
  UIViews::Popup::IngameEventTeaser.Show([](InGameEventTeaserPopupProperties& p) { p.eventId = "ev_island"; });
  Settle();
  // The pointer from the first opening is used again, so this relies on the second Show reusing
  // the same frame.
  popup->Enter();
  EXPECT_TRUE(event->hasEnterInGameEvent());
}

TEST_F(InGameEventPopupsTest, TheEventsListShowsTheListedEventsAndFollowsThem) {
  // "ev_island" has no list entry.
  MetaEventSystems events(contexts);
  // Unlike "ev_island", this event's config has a uiPrefab. Both events exist when the popup
  // opens, so a count of 1 shows that the other was left out.
  MetaEntity* listed = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_listed");
  ASSERT_NE(listed, nullptr);
  UIViews::Popup::IngameEvents.Show();
  Settle();
  auto* popup = Frame<InGameEventsPopup>("ingame_events_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->EventCount(), 1u);

  listed->RemoveInGameEvent();
  // The popup stays open through the removal. The generated event systems are run by hand here to
  // pass the change on, and the settle lets the list catch up.
  events.Execute();
  Settle();
  EXPECT_EQ(popup->EventCount(), 0u);
}

TEST_F(InGameEventPopupsTest, TheFestivalIslandsLevelBarFollowsTheEventAndItsInfoOpensTheLevels) {
  SetLevel(2);
  InGameEventMetricsComponent_Data data = event->inGameEventMetrics().data;
  // The first requirement is 1 for each level, so a progression of 0.25 is a quarter of the bar,
  // while the amount text drops the fraction and reads "0/1".
  data.progression = 0.25;
  event->ReplaceInGameEventMetrics(data);
  // The event world is made the active game state before the panels load, since the level bar gets
  // no event id of its own.
  contexts.game().SetInGameEventWorld("ev_island")->isActiveGameState(true);
  // The festival island's own panel base, as its world names it.
  const std::optional<std::string> worlds = engine().resources().LoadText("Data/World");
  ASSERT_TRUE(worlds);
  std::string error;
  // The panel list comes from the game's own world data and not from the test config, so a change
  // to that world's uiPanelBase can fail this test.
  const auto panels = UIBasePanels::Load(
      Json::parse(*worlds)["dv_grind_event_world"]["WorldConfig"]["uiPanelBase"].get<std::string>(), error);
  ASSERT_NE(panels, nullptr) << error;
  panels->LoadBasePanels(true);
  Settle();

  UIBase* panel = control->panelLayer->Find("event_progression_panel");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* bar = panel->gameObject();
  ASSERT_TRUE(bar->activeInHierarchy());
  const auto* level = bar->GetComponentInChildren<InGameEventViewModel>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->ID(), "ev_island") << "the event of the world shown";
  EXPECT_EQ(bar->Find("Event/Title")->GetComponent<ui::Text>()->text(), level->Name() + "  Lv 2");
  EXPECT_FLOAT_EQ(bar->Find("Event/Bar/Fill")->GetComponent<ui::Image>()->fillAmount(), 0.25f);
  EXPECT_EQ(bar->Find("Event/Bar/Amount")->GetComponent<ui::Text>()->text(), "0/1") << "whole numbers";
  // At level 2 the bar shows the second unlock's 2 gold.
  EXPECT_EQ(bar->Find("Event/Reward/Amount")->GetComponent<ui::Text>()->text(), "2") << "the level's own reward";

  bar->Find("Info")->GetComponent<ui::Button>()->Press();
  Settle();
  auto* info = Frame<InGameEventInfoPopup>("ingame_event_info_popup");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->gameObject()->activeInHierarchy());
  EXPECT_EQ(info->gameObject()->Find("Box/Scroll/Content")->childCount(), 6u) << "a cell per level";
  // The press must open the popup once and pass on the id of the event the bar is showing.
  ASSERT_EQ(UIViews::Popup::IngameEventInfo.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::IngameEventInfo.Shown().back().eventId, "ev_island");
}

}  // namespace
