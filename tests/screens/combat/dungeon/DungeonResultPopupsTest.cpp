/*
 * Plays out the end of a dungeon run through the completed and failed popups: claiming, doubling,
 * reviving, giving up and the back input. SetUp builds a lost run in the game context, with a dead
 * hero whose backpack holds the loot, and empty balances in the meta context. Tests open a popup,
 * press its buttons by path or call its methods, then read balances, items, entity flags, state
 * change requests and logged analytics events. Claims and revives are checked right after the
 * call, while checks of which popups are active need a Settle first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/combat/dungeon/DungeonResultPopups.h"
#include "screens/hud/CurrencyViewModel.h"
#include "support/AnalyticsEvents.h"
#include "ui/binding/BindingValue.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

// The revive prices follow from 4 and 3: the first paid revive costs 4, the next 4 + 3 = 7. The
// 100 gold of dungeon_3 is paid by the win script, so it shows up just in the test that runs that
// script.
constexpr const char* kDungeonResultPopupsConfig = R"json({
  "combat_config": {"CombatConfig": {"reviveCost": 4, "reviveCostIncrease": 3, "dungeonUnlockLevel": 5}},
  "dv_world_dungeon": {"WorldConfig": {"transitionId": "dungeon"}},
  "gold": {"CurrencyConfig": {"floatingImageAsset": "Templates/Flying_gold", "floatingImageTarget": "HUD/gold"}},
  "diamond": {"CurrencyConfig": {}},
  "bow": {"ItemConfig": {"type": "Weapon", "allowDuplicate": true}},
  "dungeon_3": {"DungeonConfig": {"index": 3, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)"}}
})json";

// Keeps one run on level 3 that the tests adjust before they open a popup, since the popups read
// the backpack, the revive count and the balances from the contexts.
class DungeonResultPopupsTest : public ScreensTest {
 protected:
  // The run's numbers are chosen to be recognisable later: wave 2 and skill level 2 come back in
  // the analytics event, and 50 is the health a revive restores. The hero stands at 5, 5 so that a
  // return to the origin can be seen.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();          // the analytics reports
    ScriptFunctionTable::RegisterAll();  // the level's rewards script
    ASSERT_TRUE(ConfigManager::LoadJsonData(kDungeonResultPopupsConfig));
    for (const char* id : {"gold", "diamond"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0);
    }
    GameContext& game = contexts.game();
    game.SetWorld("dv_world_dungeon")->AddDungeon(3, {});
    game.SetLevelSession({});
    game.SetEnemySpawner(0, 0, 2, 0);
    hero = game.SetHero(false, {0, 0});
    hero->AddUniqueId("hero");
    hero->AddBackpack(OrderedMap<std::string, double>{{"gold", 7}}, {{"bow", ItemRarity::Rare}});
    hero->AddHealth(0, 50);
    hero->AddPosition({5, 5, 0});
    hero->isDied(true);
    hero->AddDungeonUnitSkills(OrderedMap<std::string, int32_t>{{"dv_skill_fire", 2}});
    // The shop view's record of shows outlives a test, so it is emptied here and again in
    // TearDown; otherwise a count of one could include an earlier test's show.
    UIViews::Popup::Shop.ClearShown();
    // Static switch, turned on because the tests read analytics events and errors back from the
    // log, and turned off in TearDown so that it does not leak into other tests.
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    // Hidden and settled before the services and contexts go away, so the closing transitions
    // still run against live data.
    layer->Hide("dungeon_completed_popup");
    layer->Hide("dungeon_failed_popup");
    Settle();
    UIViews::Popup::Shop.ClearShown();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }

  DungeonCompletedPopup* OpenCompleted() {
    UIViews::Popup::DungeonCompleted.Show();
    Settle();
    return Frame<DungeonCompletedPopup>("dungeon_completed_popup");
  }
  DungeonFailedPopup* OpenFailed() {
    UIViews::Popup::DungeonFailed.Show();
    Settle();
    return Frame<DungeonFailedPopup>("dungeon_failed_popup");
  }
  // The path is relative to the popup's own object. A failed ASSERT in this helper returns from
  // the helper alone, and the calling test carries on without the press.
  void Press(UIBase* popup, const char* path) {
    engine::GameObject* button = popup->gameObject()->Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<ui::Button>()->Press();
  }
  double Currency(const char* id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  // Counts the entities that carry a ChangeGameState request. They stay countable because the
  // tests check before anything has consumed them.
  size_t StateRequests() { return contexts.game().GetGroup(GameMatcher::ChangeGameState()).count(); }
  // "id amount" of a currency cell, "id rarity xamount" of an item cell.
  static std::vector<std::string> Cells(const std::vector<RewardValue*>& rewards) {
    // The rarity part is left out for a cell without one, giving "gold 7" against "bow Rare x1".
    // Amounts are cut to whole numbers, so a fraction would not show in a comparison.
    std::vector<std::string> cells;
    for (const RewardValue* cell : rewards) {
      const RewardViewModel::RewardData& data = *cell->reward.second;
      cells.push_back(cell->reward.first + " " +
                      (data.HasRarity ? std::string(ToString(data.rarity)) + " x" : std::string()) +
                      std::to_string(static_cast<int>(data.amount)));
    }
    return cells;
  }
  // Counts rare bows alone; an epic bow in the inventory does not add to the result.
  size_t Bows() {
    size_t count = 0;
    for (MetaEntity* item : contexts.meta().GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
      if (item->hasConfigId() && item->configId().id == "bow" && item->item().rarity == ItemRarity::Rare) ++count;
    return count;
  }
  GameEntity* Enemy(engine::Vec3 at) {
    GameEntity* enemy = contexts.game().CreateEntity();
    enemy->isEnemy(true);
    enemy->AddPosition(at);
    return enemy;
  }

  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* hero = nullptr;
};

// Follows the loot from the backpack to the balance: 7 gold is listed, doubled to 14 and paid as
// 14, while the bow stays single throughout.
TEST_F(DungeonResultPopupsTest, DoublingShowsTwiceTheCurrenciesAndTheClaimPaysThemWithTheItemsOnTheWayHome) {
  DungeonCompletedPopup* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentDungeonLevel(), 3);
  EXPECT_EQ(popup->gameObject()->Find("Box/Level")->GetComponent<ui::Text>()->text(), "Level 3");
  EXPECT_EQ(Cells(popup->Rewards()), (std::vector<std::string>{"gold 7", "bow Rare x1"}));
  EXPECT_EQ(popup->gameObject()->Find("Box/Rewards")->childCount(), 2u) << "a cell each";
  EXPECT_FALSE(popup->DoubledRewards());

  Press(popup, "Box/Double");
  EXPECT_TRUE(popup->DoubledRewards());
  EXPECT_FALSE(popup->gameObject()->Find("Box/Double")->activeSelf());
  EXPECT_EQ(Cells(popup->Rewards()), (std::vector<std::string>{"gold 14", "bow Rare x1"}));
  // Called directly because the button is hidden by now; the method itself has to ignore a second
  // doubling, or the cell would read 28.
  popup->DoubleRewards();
  EXPECT_EQ(Cells(popup->Rewards()).front(), "gold 14") << "doubled once";

  // With the progression at 4, the event below must still report level 3, the level that was
  // played.
  contexts.meta().SetDungeonProgression(4);  // the win moved it on
  Press(popup, "Box/Claim");
  // No frames run between the two presses, so the popup is still there to receive the second one.
  // It must add no gold, no bow, no state request and no analytics event.
  Press(popup, "Box/Claim");
  EXPECT_EQ(Currency("gold"), 14) << "paid once";
  EXPECT_EQ(Bows(), 1u);
  ASSERT_EQ(StateRequests(), 1u);
  const auto events = testing_support::AnalyticsEvents(log, "dungeon_complete");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["type"], "complete");
  EXPECT_EQ(events[0]["dungeon_level"], 3);
  // The reported rewards are a JSON string with the doubled currency in it; the bow is not part of
  // it.
  EXPECT_EQ(events[0]["rewards"], R"({"gold":14.0})");
  EXPECT_EQ(events[0]["skills"], R"({"dv_skill_fire":2})");
  EXPECT_EQ(events[0]["wave"], 2);
  const auto earned = testing_support::AnalyticsEvents(log, "econ_earn");
  ASSERT_FALSE(earned.empty());
  EXPECT_EQ(earned.back()["type"], "dungeon_complete");
}

TEST_F(DungeonResultPopupsTest, EqualItemsShareOneCellAndTheClaimStillPaysEachOne) {
  // Seven bows in mixed order: five rare and two epic. Cells are grouped by id and rarity and keep
  // the order of first appearance, so rare comes before epic.
  hero->ReplaceBackpack(OrderedMap<std::string, double>{{"gold", 7}}, {{"bow", ItemRarity::Rare},
                                                                       {"bow", ItemRarity::Epic},
                                                                       {"bow", ItemRarity::Rare},
                                                                       {"bow", ItemRarity::Rare},
                                                                       {"bow", ItemRarity::Epic},
                                                                       {"bow", ItemRarity::Rare},
                                                                       {"bow", ItemRarity::Rare}});
  DungeonCompletedPopup* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Cells(popup->Rewards()), (std::vector<std::string>{"gold 7", "bow Rare x5", "bow Epic x2"}));
  EXPECT_EQ(popup->gameObject()->Find("Box/Rewards")->childCount(), 3u);
  popup->DoubleRewards();
  EXPECT_EQ(Cells(popup->Rewards()), (std::vector<std::string>{"gold 14", "bow Rare x5", "bow Epic x2"}))
      << "items are not doubled, nor counted twice by a rebuild";
  Press(popup, "Box/Claim");
  EXPECT_EQ(Bows(), 5u) << "an item for each rare bow found";
}

// The win pays the level's 100 at once (300 becomes 400), but the dungeon's
// counter holds it back: it reads 300 while the result lists the 100 with
// what was collected, and the claim sends it on with the collection, so the
// counter ends at 300 + what the result showed, with nothing left for home.
TEST_F(DungeonResultPopupsTest, TheCounterTheResultAndHomeAgreeOnTheLevelsRewards) {
  // Set before the counter is created, so that it starts from 300 and the win's payment arrives
  // while it is already watching.
  CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 300);
  auto* counter = engine::GameObject::Create("Counter")->AddComponent<CurrencyViewModel>();
  counter->Initialize(BindingValue(std::string("gold")));
  // Runs the win as a script, which raises the balance from 300 to 400 before any popup is open.
  VelkScript::ParseFunction(R"(#CombatWorldCompleted("won":true))")->Execute(nullptr);
  EXPECT_EQ(Currency("gold"), 400) << "the level's rewards are paid on the win";
  EXPECT_EQ(counter->Amount(), "300") << "but not counted before the result shows them";
  DungeonCompletedPopup* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  // 107 is the level's 100 plus the 7 in the backpack. After doubling it is 100 + 14 = 114, as the
  // level's part stays as it is.
  EXPECT_EQ(Cells(popup->Rewards()), (std::vector<std::string>{"gold 107", "bow Rare x1"}));
  EXPECT_EQ(counter->Amount(), "300");
  popup->DoubleRewards();
  EXPECT_EQ(Cells(popup->Rewards()), (std::vector<std::string>{"gold 114", "bow Rare x1"}))
      << "only what was collected doubles";
  Press(popup, "Box/Claim");
  // The claim adds the 14 collected to the 400 already held. Paying the whole 114 here would count
  // the level's reward twice and give 514.
  EXPECT_EQ(Currency("gold"), 414);
  // Far longer than a Settle, to let the counter catch up with the balance.
  RunFrames(240);
  EXPECT_EQ(counter->Amount(), "414") << "300 and the 114 the result showed";
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).count(), 0u)
      << "nothing left for home to show again";
  // The counter was created by this test outside the popups, so hiding those in TearDown would not
  // remove it.
  counter->Destroy();
}

TEST_F(DungeonResultPopupsTest, AClaimWhileTheStateIsChangingPaysAndAsksForNoSecondChange) {
  // Puts one request in place before the claim, so a count of 1 afterwards means that the claim
  // added none.
  GameStateContextExtensions::ChangeGameState(contexts.game());
  DungeonCompletedPopup* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  popup->ClaimAndGoToMain();
  EXPECT_EQ(Currency("gold"), 7);
  EXPECT_EQ(Bows(), 1u);
  EXPECT_EQ(StateRequests(), 1u);
}

TEST_F(DungeonResultPopupsTest, AnUnknownItemIsLoggedAndTheRestIsStillPaid) {
  // lost_relic has no config entry and stands ahead of the bow, so the bow arrives only if the
  // claim goes on past the failed item.
  hero->ReplaceBackpack(OrderedMap<std::string, double>{{"gold", 7}},
                        {{"lost_relic", ItemRarity::Common}, {"bow", ItemRarity::Rare}});
  DungeonCompletedPopup* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  popup->ClaimAndGoToMain();
  EXPECT_EQ(Currency("gold"), 7);
  EXPECT_EQ(Bows(), 1u);
  EXPECT_EQ(StateRequests(), 1u);
  EXPECT_TRUE(log.Contains("lost_relic")) << "named in the error";
}

// Starting from 20 diamonds, the passes cost 0, 4 and 7 and leave 20, 16 and 9. The revive count
// is set on each pass before the popup opens, as the price depends on it.
TEST_F(DungeonResultPopupsTest, TheFirstReviveIsFreeAndEachLaterOneCostsMore) {
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 20);
  struct Case {
    int revives;
    bool free;
    double price;
  };
  for (const Case c : {Case{0, true, 0}, Case{1, false, 4}, Case{2, false, 7}}) {
    contexts.game().levelSession().metrics.revive = c.revives;
    const double before = Currency("diamond");
    DungeonFailedPopup* popup = OpenFailed();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->IsRewarded(), c.free) << c.revives;
    EXPECT_EQ(popup->gameObject()->Find("Box/Revive/Free")->activeSelf(), c.free);
    EXPECT_EQ(popup->gameObject()->Find("Box/Revive/Paid")->activeSelf(), !c.free);
    if (!c.free) {
      EXPECT_EQ(popup->ReviveCost(), UIHelper::FormatCurrency("diamond", c.price));
    }
    Press(popup, "Box/Revive");
    Settle();
    EXPECT_EQ(before - Currency("diamond"), c.price) << c.revives;
    EXPECT_EQ(contexts.game().levelSession().metrics.revive, c.revives + 1);
    EXPECT_FALSE(layer->IsActive("dungeon_failed_popup"));
    // The revive cleared the flag, and the next pass needs a lost run again.
    hero->isDied(true);
  }
  const auto spent = testing_support::AnalyticsEvents(log, "econ_spend");
  // Three revives but two spend events: the free one reports no spending.
  ASSERT_EQ(spent.size(), 2u);
  EXPECT_EQ(spent[0]["type"], "revive");
}

TEST_F(DungeonResultPopupsTest, ARevivePricedBeyondTheDiamondsOpensTheDiamondShopAndTheRunStaysOver) {
  // One revive is already used, so the next costs 4, more than the 2 diamonds held. The refusal
  // must leave the balance, the dead hero, the completed world and the revive count untouched.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 2);
  contexts.game().levelSession().metrics.revive = 1;
  contexts.game().worldEntity()->AddWorldCompleted(0);
  DungeonFailedPopup* popup = OpenFailed();
  ASSERT_NE(popup, nullptr);
  popup->Revive();
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().back().source, "dungeon_revive");
  EXPECT_EQ(Currency("diamond"), 2);
  EXPECT_TRUE(hero->isDied());
  EXPECT_TRUE(contexts.game().worldEntity()->hasWorldCompleted());
  EXPECT_EQ(contexts.game().levelSession().metrics.revive, 1);
  Settle();
  EXPECT_TRUE(layer->IsActive("dungeon_failed_popup"));
}

TEST_F(DungeonResultPopupsTest, AReviveBringsTheHeroBackAtTheOriginAndReopensTheRun) {
  GameContext& game = contexts.game();
  game.worldEntity()->AddWorldCompleted(1);
  GameEntity* winGoal = game.CreateEntity();
  winGoal->AddCombatWorldGoal(true);
  GameEntity* lossGoal = game.CreateEntity();
  lossGoal->AddCombatWorldGoal(false);
  lossGoal->isWorldGoalCompleted(true);
  // Distances are taken from the origin, where the hero returns, not from 5, 5 where it died: 2.9
  // and about 1.73 are inside 3, exactly 3 is not. From the old position all three would be more
  // than 5 away.
  GameEntity* near = Enemy({2.9f, 0, 0});
  GameEntity* close = Enemy({1, 1, 1});
  GameEntity* far = Enemy({3, 0, 0});
  DungeonFailedPopup* popup = OpenFailed();
  ASSERT_NE(popup, nullptr);
  popup->Revive();

  EXPECT_FALSE(hero->isDied());
  EXPECT_EQ(hero->health().current, 50);
  EXPECT_EQ(hero->position().value, (engine::Vec3{0, 0, 0}));
  ASSERT_TRUE(hero->hasPrefab());
  EXPECT_EQ(hero->prefab().path, "Prefabs/Hero");
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*hero, "Prefabs/UI/ContextUIs/PlayerHealthBar"));
  for (GameEntity* enemy : {near, close}) EXPECT_TRUE(enemy->isDestroyed() && enemy->isDied());
  EXPECT_FALSE(far->isDestroyed() || far->isDied()) << "3 away is not within 3";
  // Clearing the completed loss goal together with the world's completed mark lets the run go on;
  // otherwise it would still count as ended.
  EXPECT_FALSE(lossGoal->isWorldGoalCompleted());
  EXPECT_FALSE(winGoal->isWorldGoalCompleted());
  EXPECT_FALSE(game.worldEntity()->hasWorldCompleted());
  // A revive stays in the run, so it must not ask for a change of game state.
  EXPECT_EQ(StateRequests(), 0u);
}

TEST_F(DungeonResultPopupsTest, TheBackInputOrATapBesideAResultNeverLeavesTheRunWithoutAWayHome) {
  // A tap on the background goes the same way as the back input.
  ASSERT_NE(OpenFailed(), nullptr);
  layer->Back();
  Settle();
  EXPECT_TRUE(layer->IsActive("dungeon_failed_popup")) << "a lost run waits for Revive or Give up";
  EXPECT_EQ(StateRequests(), 0u);
  // Back leaves this popup open, so it is hidden through the layer to make room for the completed
  // one.
  layer->Hide("dungeon_failed_popup");
  Settle();

  ASSERT_NE(OpenCompleted(), nullptr);
  contexts.meta().SetDungeonProgression(4);
  // On the completed popup, back acts as a claim without doubling: 7 gold and the bow are paid.
  // The second back, after the transition, must not pay again.
  layer->Back();
  Settle();
  layer->Back();
  EXPECT_EQ(Currency("gold"), 7) << "claimed once";
  EXPECT_EQ(Bows(), 1u);
  EXPECT_EQ(StateRequests(), 1u) << "on the way home";
}

TEST_F(DungeonResultPopupsTest, GivingUpGoesHomeAndPaysNothing) {
  DungeonFailedPopup* popup = OpenFailed();
  ASSERT_NE(popup, nullptr);
  // The loot is still listed on a lost run, although giving up pays none of it.
  EXPECT_EQ(Cells(popup->Rewards()), (std::vector<std::string>{"gold 7", "bow Rare x1"}));
  // A loss does not move the progression on, so it stays at 3, the level the event has to report.
  contexts.meta().SetDungeonProgression(3);
  Press(popup, "Box/GiveUp");
  Press(popup, "Box/GiveUp");
  EXPECT_EQ(Currency("gold"), 0);
  EXPECT_EQ(Bows(), 0u);
  EXPECT_EQ(StateRequests(), 1u);
  const auto events = testing_support::AnalyticsEvents(log, "dungeon_complete");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["type"], "failed");
  EXPECT_EQ(events[0]["dungeon_level"], 3);
  // The failed event carries null rewards, where the completed one has a JSON string.
  EXPECT_TRUE(events[0]["rewards"].is_null());
}

}  // namespace
