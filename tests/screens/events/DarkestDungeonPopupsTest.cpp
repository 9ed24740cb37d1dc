/*
 * Plays through the torch, quit, trader and gambler popups and the panel of the dungeon event,
 * checking what is paid, granted and recorded. Hero, trader and gambler are entities of the game
 * context while the balances live in the meta context, so many cases compare both sides of a
 * purchase. The entities are made before the view that shows them, and Settle runs between Show
 * and the lookup of the view. Two cases check the percentage text and the spin steps through
 * static functions and need no screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/events/DarkestDungeonGamblerPopups.h"
#include "screens/events/DarkestDungeonPanel.h"
#include "screens/events/DarkestDungeonPopups.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

using RewardType = DarkestDungeonExtensions_RewardType;

// The normal and good pools hold one reward apiece, so any seed draws the same one: 5 gold from
// normal, 7 from good. That keeps the sums in the tests independent of the seeds.
constexpr const char* kDarkestDungeonPopupsConfig = R"json({
  "dungeon": {"DarkestDungeonConfig": {"torchPerRoom": 0.1, "skellyCosts": [10, 20], "checkpointCosts": [5],
    "loadCheckpointCost": 15, "torchPrice": 30, "rooms": [],
    "normalRewards": [{"rewardFunc": "#AddCurrency(\"currency\":\"gold\",\"amount\":5)", "weight": 1}],
    "magicalRewards": [], "superRewards": [],
    "goodRewards": [{"rewardFunc": "#AddCurrency(\"currency\":\"gold\",\"amount\":7)", "weight": 1}]}}
})json";

class DarkestDungeonPopupsTest : public ScreensTest {
 protected:
  // The contexts are emptied before the balances are made in them, and the script function is
  // registered before any reward of the config is worked out.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    // The name has to match the one the config's rewardFunc strings call.
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kDarkestDungeonPopupsConfig));
    // 100 diamonds have to cover the dearest case: the gambler loop spends 65 and the torch loop
    // 90.
    testing_support::MakeCurrency(contexts, "diamond", 100);
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, DarkestDungeonExtensions::kTorch, 0);
    testing_support::MakeCurrency(contexts, DarkestDungeonExtensions::kMagicalKey, 0);
    testing_support::MakeCurrency(contexts, DarkestDungeonExtensions::kFireballScroll, 0);
    StatsData stats;
    // With the confirmation off, a purchase call goes straight through and the tests need not
    // answer another popup.
    stats.disableConfirmationPopup = true;
    contexts.meta().SetStats(stats);
  }
  void TearDown() override {
    // The popups close while the services and contexts behind them still exist; both are dropped
    // only after Settle.
    UIViews::Popup::DarkestDungeonTorch.Hide();
    UIViews::Popup::DarkestDungeonQuit.Hide();
    UIViews::Popup::DarkestDungeonGambler.Hide();
    UIViews::Popup::DarkestDungeonTrader.Hide();
    Settle();
    // One case leads to the shop and leaves it recorded as shown, which would spoil that count in
    // a later test.
    UIViews::Popup::Shop.ClearShown();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // The torch is a share from 0 to 1, and the hero stands in room 5. Tests that loop must destroy
  // the hero themselves, since the contexts are reset only between tests.
  GameEntity* MakeHero(float torch, std::vector<DarkestDungeonHeroComponent_CollectedReward> collected = {}) {
    GameEntity* hero = contexts.game().CreateEntity();
    hero->AddDarkestDungeonHero(5, torch, std::move(collected), 0, {});
    return hero;
  }
  // Saved beside the test's data; copied to $ISLES_SHOTS when set.
  void Screenshot(const std::string& name) {
    const auto file = dataDir() / name;
    std::string error;
    // A failed ASSERT leaves only this helper, not the calling test, so the remaining screenshots
    // are still tried.
    ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
    // The target folder must already exist: copy_file does not create it and throws when the copy
    // fails.
    if (const char* shots = std::getenv("ISLES_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(shots) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  double Amount(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST(DarkestDungeonPanel, TheTorchReadsAsAWholePercentageWithHalvesToEven) {
  struct Case {
    double share;
    const char* text;
  };
  // These shares are exact in binary, so the halves are true halves: 62.5 goes down to 62 and 87.5
  // up to 88. Rounding halves up would give 63 and also 13 for 12.5.
  for (const Case& c :
       {Case{0.625, "62%"}, Case{0.875, "88%"}, Case{0.125, "12%"}, Case{0.375, "38%"}, Case{1, "100%"}, Case{0, "0%"}})
    EXPECT_EQ(DarkestDungeonPanel::Percentage(c.share), c.text) << c.share;
}

TEST(DarkestDungeonGamblerPopup, TheSpinCirclesSevenLapsThenSlowsDown) {
  // Three open, k = 2: 7 x 3 + 2 steps, the first 60 % at 0.06 (0.12 s each).
  const auto steps = DarkestDungeonGamblerPopup::SpinSteps(3, 2);
  ASSERT_EQ(steps.size(), 23u);
  for (size_t i = 0; i < steps.size(); ++i) {
    // The steps walk the open cells in turn. The last of the 23 has index 22, and 22 % 3 = 1, so
    // the walk stops one cell before the winner, 2.
    EXPECT_EQ(steps[i].open, static_cast<int32_t>(i % 3));
    // 60 % of 23 is 13.8, so the steps 0 to 13 are fast and the slowdown starts at 14.
    if (i < 14)
      EXPECT_FLOAT_EQ(steps[i].delay, 0.06f) << i;
    else
      EXPECT_GT(steps[i].delay, 0.06f) << i;
  }
  EXPECT_LT(steps.back().delay, 0.4f);
  // Two open, k = 1: 15 steps ending on open[0] before landing on open[1].
  const auto two = DarkestDungeonGamblerPopup::SpinSteps(2, 1);
  ASSERT_EQ(two.size(), 15u);
  EXPECT_EQ(two.back().open, 0);
  EXPECT_TRUE(DarkestDungeonGamblerPopup::SpinSteps(1, 0).empty()) << "one open cell lands at once";
}

TEST_F(DarkestDungeonPopupsTest, BoughtTorchesCloseThePopupUnlessItOffersLeaving) {
  struct Case {
    bool hero;
    bool leave;
    bool staysOpen;
  };
  // A popup with a leave button stays open after the purchase so that the hero can light a torch;
  // the other two passes expect it to close.
  for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.hero << c.leave);
    GameEntity* hero = c.hero ? MakeHero(0.f) : nullptr;
    // The passes share one set of balances, and the torches bought in the pass before would make
    // HasTorch true.
    CurrencyExtensions::SetCurrency(contexts.meta(), DarkestDungeonExtensions::kTorch, 0);
    UIViews::Popup::DarkestDungeonTorch.Show(
        [&](DarkestDungeonTorchPopupProperties& p) { p.leaveButtonVisible = c.leave; });
    Settle();
    auto* popup = Frame<DarkestDungeonTorchPopup>("darkest_dungeon_torch_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->HasTorch());
    // Read anew in each pass because the balance runs down: 100, 70, 40 and finally 10.
    const double diamonds = Amount("diamond");
    // Built before the purchase so that its systems are already watching when the balances change;
    // Execute then passes the change on to the popup.
    MetaEventSystems events(contexts);
    popup->PurchaseTorch();
    events.Execute();
    Settle();
    // One purchase brings three torches for the single torchPrice of 30.
    EXPECT_DOUBLE_EQ(Amount(DarkestDungeonExtensions::kTorch), 3);
    EXPECT_DOUBLE_EQ(Amount("diamond"), diamonds - 30);
    EXPECT_EQ(layer->IsActive("darkest_dungeon_torch_popup"), c.staysOpen);
    if (c.staysOpen) {
      // Lighting a torch takes one of the three, fills the hero's light to 1, sets enemyProtector
      // to 2 and closes the popup. This pass is the one that has both a hero and a leave button,
      // so hero is not null here.
      popup->UseTorch();
      Settle();
      EXPECT_FLOAT_EQ(hero->darkestDungeonHero().remainingTorch, 1.f);
      EXPECT_EQ(hero->darkestDungeonHero().enemyProtector, 2);
      EXPECT_DOUBLE_EQ(Amount(DarkestDungeonExtensions::kTorch), 2);
      EXPECT_FALSE(layer->IsActive("darkest_dungeon_torch_popup"));
    }
    UIViews::Popup::DarkestDungeonTorch.Hide();
    Settle();
    // The next pass makes its own hero, and a leftover would stand beside it in the context.
    if (hero != nullptr) hero->Destroy();
  }
}

TEST_F(DarkestDungeonPopupsTest, TooFewDiamondsOpenTheShopAndBuyNothing) {
  // 5 diamonds fall short of the price of 30, so the purchase has to turn into a visit to the shop
  // with both balances untouched.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 5);
  UIViews::Popup::DarkestDungeonTorch.Show();
  Settle();
  Frame<DarkestDungeonTorchPopup>("darkest_dungeon_torch_popup")->PurchaseTorch();
  Settle();
  EXPECT_DOUBLE_EQ(Amount(DarkestDungeonExtensions::kTorch), 0);
  EXPECT_DOUBLE_EQ(Amount("diamond"), 5);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
}

TEST_F(DarkestDungeonPopupsTest, QuitGrantsEveryCollectedEntryAndParksItForTheIsland) {
  // A doubled gambler prize stands twice in the list.
  MakeHero(0.5f, {{0, 11, RewardType::Normal}, {0, 3, RewardType::Good}, {0, 3, RewardType::Good}});
  // Rewards of the same currency are merged into one entry: 5 + 7 + 7 = 19 gold, with the doubled
  // prize counted twice.
  EXPECT_EQ(DarkestDungeonExtensions::GetCurrentRewards().allRewards.size(), 1u);
  UIViews::Popup::DarkestDungeonQuit.Show([](DarkestDungeonQuitPopupProperties& p) { p.isQuit = true; });
  Settle();
  auto* popup = Frame<DarkestDungeonQuitPopup>("darkest_dungeon_quit_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Rewards().size(), 1u);
  EXPECT_DOUBLE_EQ(popup->Rewards()[0]->reward.second->amount, 19) << "the preview grants nothing";
  EXPECT_DOUBLE_EQ(Amount("gold"), 0);
  popup->Quit();
  Settle();
  EXPECT_DOUBLE_EQ(Amount("gold"), 19);
  std::vector<MetaEntity*> parked;
  // Quitting leaves an entity with the claimed rewards behind. It carries the same 19 that the
  // balance has already received.
  contexts.meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).GetEntities(parked);
  ASSERT_EQ(parked.size(), 1u);
  EXPECT_DOUBLE_EQ(parked[0]->claimedIslandLevelRewards().data.allRewards.at(0).second->amount, 19);
  EXPECT_FALSE(layer->IsActive("darkest_dungeon_quit_popup"));
}

TEST_F(DarkestDungeonPopupsTest, TheTraderSellsEachGoodOnce) {
  GameEntity* trader = contexts.game().CreateEntity();
  trader->AddDarkestDungeonTrader(10, 20, 30, false, false, false);
  UIViews::Popup::DarkestDungeonTrader.Show();
  Settle();
  auto* popup = Frame<DarkestDungeonTraderPopup>("darkest_dungeon_trader_popup");
  ASSERT_NE(popup, nullptr);
  // The trader is a game entity, so it takes the game context's event systems to bring its sold
  // marks to the popup.
  GameEventSystems events(contexts);
  popup->PurchaseMagicalKey();
  // The second call has to buy nothing, since the key is already sold.
  popup->PurchaseMagicalKey();
  popup->PurchaseFireball();
  events.Execute();
  EXPECT_DOUBLE_EQ(Amount(DarkestDungeonExtensions::kMagicalKey), 1);
  EXPECT_DOUBLE_EQ(Amount(DarkestDungeonExtensions::kFireballScroll), 1);
  EXPECT_DOUBLE_EQ(Amount(DarkestDungeonExtensions::kTorch), 0);
  // The key and the fireball cost 50 together, so 100 - 50 = 50 remains. A second key would have
  // brought the balance lower.
  EXPECT_DOUBLE_EQ(Amount("diamond"), 50);
  EXPECT_TRUE(popup->MagicalKeyPurchased());
  EXPECT_TRUE(popup->FireballPurchased());
  EXPECT_FALSE(popup->TorchPurchased());
}

TEST_F(DarkestDungeonPopupsTest, TheLastOpenPrizeLandsAtOnceAndIsCollectedTwiceWhenDoubled) {
  GameEntity* hero = MakeHero(0.5f);
  GameEntity* gambler = contexts.game().CreateEntity();
  // Cells 0 and 2 are won already, which leaves cell 1, a doubled good prize with seed 2.
  gambler->AddDarkestDungeonGambler(
      {{0, RewardType::Normal, false, 1}, {0, RewardType::Good, true, 2}, {0, RewardType::Normal, false, 3}}, {0, 2},
      std::vector<double>{5, 10, 15});
  UIViews::Popup::DarkestDungeonGambler.Show();
  Settle();
  auto* popup = Frame<DarkestDungeonGamblerPopup>("darkest_dungeon_gambler_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->CanPick());
  EXPECT_EQ(popup->Cost(), UIHelper::FormatCurrency("diamond", 15)) << "the third price after two wins";
  popup->PickReward();
  // With one open cell there are no laps to run, yet the pick still counts as spinning until the
  // prize has landed.
  EXPECT_TRUE(popup->IsSpinning());
  RunFrames(60);  // 0.6 s at the fixture's frame rate, and a margin
  EXPECT_FALSE(popup->IsSpinning());
  EXPECT_DOUBLE_EQ(Amount("diamond"), 85);
  // The new win is appended, so the list keeps the order of winning and is not sorted.
  EXPECT_EQ(gambler->darkestDungeonGambler().pickedIndices, (std::vector<int32_t>{0, 2, 1}));
  const auto& collected = hero->darkestDungeonHero().collectedRewardIndices;
  ASSERT_EQ(collected.size(), 2u) << "the doubled prize is collected twice";
  EXPECT_EQ(collected[0].poolType, RewardType::Good);
  EXPECT_EQ(collected[1].seed, 2);
  // There are as many prices as cells, and three wins have used them up.
  EXPECT_FALSE(popup->CanPick());
  popup->PickReward();
  EXPECT_FALSE(popup->IsSpinning()) << "no price is left";
}

TEST_F(DarkestDungeonPopupsTest, TheSpinLandsOnTheOpenCellTheEnginesDrawNames) {
  struct Case {
    std::vector<int32_t> picked;
    std::vector<int32_t> open;
    uint32_t seed;
  };
  // Covers three, two and one open cells. The last two rows leave the same cell open but were won
  // in opposite orders, which the final list has to preserve.
  const Case cases[] = {
      {{}, {0, 1, 2}, 1}, {{}, {0, 1, 2}, 2}, {{}, {0, 1, 2}, 7}, {{1}, {0, 2}, 3},
      {{1}, {0, 2}, 4},   {{2, 0}, {1}, 5},   {{0, 2}, {1}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << c.picked.size() << " won");
    GameEntity* hero = MakeHero(0.5f);
    GameEntity* gambler = contexts.game().CreateEntity();
    gambler->AddDarkestDungeonGambler(
        {{0, RewardType::Good, false, 10}, {0, RewardType::Good, false, 11}, {0, RewardType::Normal, false, 12}},
        c.picked, std::vector<double>{5, 10, 15});
    UIViews::Popup::DarkestDungeonGambler.Show();
    Settle();
    auto* popup = Frame<DarkestDungeonGamblerPopup>("darkest_dungeon_gambler_popup");
    ASSERT_NE(popup, nullptr);
    // k is the engine's next draw over the open cells.
    engine::Random& random = engine::Engine::Current().random();
    // Seeded after the popup has opened and right before the pick, so that no draw made while
    // opening shifts the sequence.
    random.InitState(c.seed);
    engine::Random expected(c.seed);
    // The draw is a position among the open cells, not a cell number: with cell 1 won, a draw of 1
    // over {0, 2} means cell 2. The upper bound of Range is exclusive, so the index stays inside
    // the list.
    const int32_t target = c.open[static_cast<size_t>(expected.Range(0, static_cast<int32_t>(c.open.size())))];
    const double diamonds = Amount("diamond");
    popup->PickReward();
    // The limit of 600 frames turns a spin that never ends into a failed assertion instead of a
    // hanging test.
    for (int frame = 0; frame < 600 && popup->IsSpinning(); ++frame) RunFrames(1);
    ASSERT_FALSE(popup->IsSpinning());
    std::vector<int32_t> won = c.picked;
    won.push_back(target);
    EXPECT_EQ(gambler->darkestDungeonGambler().pickedIndices, won);
    // The price depends on how many cells are won, not on which one lands: after one win the next
    // costs 10.
    const double price = std::vector<double>{5, 10, 15}[c.picked.size()];
    EXPECT_DOUBLE_EQ(Amount("diamond"), diamonds - price);
    const auto& collected = hero->darkestDungeonHero().collectedRewardIndices;
    ASSERT_EQ(collected.size(), 1u);
    // The seeds 10, 11 and 12 follow the cell numbers, so the collected seed tells which cell was
    // paid out. No prize here is doubled, hence the single entry.
    EXPECT_EQ(collected[0].seed, 10 + target);
    UIViews::Popup::DarkestDungeonGambler.Hide();
    Settle();
    gambler->Destroy();
    hero->Destroy();
  }
}

TEST_F(DarkestDungeonPopupsTest, EveryPopupAndThePanelDrawInTheFrame) {
  // Hero, trader and gambler are all in place before the first view opens, since the views below
  // draw from them.
  MakeHero(0.625f, {{0, 11, RewardType::Normal}, {0, 3, RewardType::Good}});
  contexts.game().CreateEntity()->AddDarkestDungeonTrader(10, 20, 30, false, true, false);
  contexts.game().CreateEntity()->AddDarkestDungeonGambler(
      {{0, RewardType::Normal, false, 1}, {0, RewardType::Good, true, 2}, {0, RewardType::Normal, false, 3}}, {1},
      std::vector<double>{5, 10, 15});
  CurrencyExtensions::SetCurrency(contexts.meta(), DarkestDungeonExtensions::kTorch, 2);
  UIViews::Panel::DarkestDungeon.Show();
  Settle();
  auto* panel = Frame<DarkestDungeonPanel>("darkest_dungeon_panel");
  if (panel != nullptr) {
    EXPECT_EQ(panel->TorchPercentage(), "62%");
    EXPECT_EQ(panel->EnemyChance(), "-%");
    EXPECT_TRUE(panel->CanShowRefreshButton()) << "room 5 is past the tutorial rooms";
  }
  Screenshot("darkest_dungeon_panel.png");
  UIViews::Popup::DarkestDungeonTorch.Show([](DarkestDungeonTorchPopupProperties& p) { p.leaveButtonVisible = true; });
  Settle();
  Screenshot("darkest_dungeon_torch.png");
  // No Settle is needed between this Hide and the next Show: the one that follows covers both
  // before the screenshot is taken.
  UIViews::Popup::DarkestDungeonTorch.Hide();
  UIViews::Popup::DarkestDungeonQuit.Show([](DarkestDungeonQuitPopupProperties& p) { p.isQuit = true; });
  Settle();
  Screenshot("darkest_dungeon_quit.png");
  UIViews::Popup::DarkestDungeonQuit.Hide();
  UIViews::Popup::DarkestDungeonGambler.Show();
  Settle();
  Screenshot("darkest_dungeon_gambler.png");
  UIViews::Popup::DarkestDungeonGambler.Hide();
  UIViews::Popup::DarkestDungeonTrader.Show();
  Settle();
  Screenshot("darkest_dungeon_trader.png");
  UIViews::Popup::DarkestDungeonTrader.Hide();
  UIViews::Popup::DarkestDungeonRoomInfo.Show();
  Settle();
  Screenshot("darkest_dungeon_room_info.png");
  UIViews::Popup::DarkestDungeonRoomInfo.Hide();
  UIViews::Popup::DarkestDungeonEvent.Show();
  Settle();
  Screenshot("darkest_dungeon_event.png");
  UIViews::Popup::DarkestDungeonEvent.Hide();
  // The panel stays open beneath the popups until the end. TearDown does not hide it, nor the room
  // info and event popups, so the case closes them itself.
  UIViews::Panel::DarkestDungeon.Hide();
}

}  // namespace
