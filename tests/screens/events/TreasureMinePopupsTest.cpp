/*
 * Plays the treasure mine event through its entry, ride, quit, token and rewards popups on a small
 * three-floor config. Chests are recorded by floor in the mine component and are not paid out when
 * taken, so the tests watch that component and the currency balances separately. Diamond purchases
 * go by way of the shop or the confirmation popup, whose recorded showings are read back. Long
 * frame runs between the steps let the opening and the elevator ride finish before the next
 * choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "game/events/treasure_mine/TreasureMineRewardController.h"
#include "game/events/treasure_mine/TreasureMineScriptFunctions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/events/TreasureMinePopup.h"
#include "screens/events/TreasureMineSmallPopups.h"
#include "screens/popups/GainPopupFixture.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"

namespace {

namespace TM = TreasureMineExtensions;

// Floor 1 pays a second chest for 2 diamonds; floor 2 holds a skeleton;
// floor 3 is the final floor.
constexpr const char* kTreasureMinePopupsConfig = R"json({
  "dv_treasure_mine_event": {"InGameEventConfig": {"freeEntrance": 0, "entranceFeeCurrency": "treasure_mine_ticket", "entranceFeeAmount": 5},
    "TreasureMineConfig": {"enemyEncounterContinueCost": [3, 6], "floors": {
    "1": {"rewardPoolWeights": {"A": 1}, "predefinedRewardPools": ["-"], "canHaveEnemy": false, "prefab": "Prefabs/TreasureMine/Room", "chestCost": 2},
    "2": {"rewardPoolWeights": {"A": 1}, "predefinedRewardPools": ["-"], "canHaveEnemy": true, "prefab": "Prefabs/TreasureMine/Room", "chestCost": 0},
    "3": {"rewardPoolWeights": {}, "predefinedRewardPools": ["A", "A"], "canHaveEnemy": false, "prefab": "Prefabs/TreasureMine/GrandRoom", "chestCost": 0}}}},
  "pool_a": {"TreasureMineRewardPoolConfig": {"rarity": "A", "chestPrefab": "Prefabs/TreasureMine/ChestCommon", "chestSprite": "Mine#chest_common", "rewards": {
    "a1": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "a2": "#AddCurrency(\"currency\":\"gold\",\"amount\":10)",
    "a3": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)", "a4": "#AddCurrency(\"currency\":\"gold\",\"amount\":1000)",
    "a5": "#AddCurrency(\"currency\":\"gold\",\"amount\":10000)"}}}
})json";

// Tickets, gold and diamonds start at zero and the event is already running. A test that needs
// currency adds it itself, so the balances it checks are exact.
class TreasureMinePopupsTest : public GainPopupTest {
 protected:
  void SetUp() override {
    GainPopupTest::SetUp();
    GameServices::Initialize();
    // The reward strings in the config call AddCurrency, so the function is registered before that
    // config is loaded.
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kTreasureMinePopupsConfig));
    for (const char* id : {"gold", "diamond", TM::kTicket}) testing_support::MakeCurrency(contexts, id, 0);
    event = contexts.meta().CreateEntity();
    event->AddUniqueId(TM::kEventId);
    event->AddInGameEventStatus(InGameEventStatusComponent_Status::Started);
    event->AddInGameEvent(0, std::nullopt);
    event->isTreasureMineEvent(true);
    contexts.meta().SetStats(StatsData{});
    // A static flag outlives the test, which is why TearDown sets it back to false.
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    // Covers the mine's five popups by id, whichever of them the test left open, and settles
    // before the services are destroyed.
    for (const char* id : {"treasure_mine_popup", "treasure_mine_enter_popup", "treasure_mine_quit_popup",
                           "treasure_mine_rewards_popup", "treasure_mine_token_popup"})
      layer->Hide(id);
    Settle();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    GainPopupTest::TearDown();
  }
  // Opens the mine through its script function, without the ticket check of the entry popup: the
  // tests get in with zero tickets. The 240 frames let the opening finish, after which the popup
  // accepts a choice. Callers check the result for null first.
  TreasureMinePopup* Enter() {
    EnterTreasureMineVSF().Execute(nullptr);
    RunFrames(240);
    return Frame<TreasureMinePopup>("treasure_mine_popup");
  }
  double Amount(const char* id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  // Refers into the component itself, so writes such as setting the floor take effect directly.
  // Quitting or completing removes the component, so call this only while a mine is open.
  TreasureMineComponent& Mine() { return contexts.meta().treasureMine(); }
  // A floor with nothing taken may have no entry, so contains is asked before at and the answer is
  // then 0.
  size_t Taken(int32_t floor) { return Mine().rewards.contains(floor) ? Mine().rewards.at(floor).size() : 0; }

  MetaEntity* event = nullptr;
};

// The fee is 5 tickets. With 0, Enter leaves the event untouched and opens the token popup with
// its diamond offer; after 7 are added, the same call puts the enter component on the event.
TEST_F(TreasureMinePopupsTest, TheEntryPopupPreviewsTheGrandPrizeAndOffersTicketsWhenShort) {
  UIViews::Popup::TreasureMineEnter.Show();
  Settle();
  auto* popup = Frame<TreasureMineEnterPopup>("treasure_mine_enter_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("treasure_mine_enter_popup"));
  EXPECT_EQ(popup->RequiredTicket(), 5);
  EXPECT_EQ(popup->CurrentTicket(), 0);
  // Floor 3 lists pool A twice, which gives the two cells.
  EXPECT_EQ(popup->Rewards().size(), 2u) << "one cell per reward of the final floor";
  popup->Enter();
  Settle();
  EXPECT_FALSE(event->hasEnterInGameEvent()) << "short of tickets";
  auto* token = Frame<TreasureMineTokenPopup>("treasure_mine_token_popup");
  ASSERT_NE(token, nullptr);
  EXPECT_TRUE(token->IsDiamondOffer());
  layer->Hide("treasure_mine_token_popup");
  CurrencyExtensions::AddCurrency(contexts.meta(), TM::kTicket, 7);
  popup->Enter();
  EXPECT_TRUE(event->hasEnterInGameEvent());
}

// Calls the placement directly to test both states. The quit button rises by 165 and the strip by
// 145, so the gap between them shrinks by 20, and switching the banner off must bring the button
// back to its stored default.
TEST_F(TreasureMinePopupsTest, TheQuitButtonAndTheCollectedStripRiseAboveABanner) {
  TreasureMinePopup* popup = Enter();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->quitButton && popup->collectedRewardsContainer);
  const auto height = [](const engine::Ref<engine::GameObject>& object) {
    return ui::RectTransform::Of(*object)->anchoredPosition().y;
  };
  // Banners never show yet, so the mine opens on the layout's own places.
  EXPECT_FLOAT_EQ(height(popup->quitButton), popup->quitButtonDefaultPosition);
  EXPECT_FLOAT_EQ(height(popup->collectedRewardsContainer), popup->collectedRewardsDefaultPosition);
  EXPECT_LT(popup->quitButtonDefaultPosition, popup->collectedRewardsDefaultPosition) << "the layout sets both";
  popup->PlaceAboveBanner(true);
  EXPECT_FLOAT_EQ(height(popup->quitButton), popup->quitButtonDefaultPosition + 165);
  EXPECT_FLOAT_EQ(height(popup->collectedRewardsContainer), popup->collectedRewardsDefaultPosition + 145);
  popup->PlaceAboveBanner(false);
  EXPECT_FLOAT_EQ(height(popup->quitButton), popup->quitButtonDefaultPosition);
}

// Makes two choices on floor 1. The first chest is free and cuts four cells to three, which then
// cost 2 diamonds. With 0 diamonds the shop opens; with 5 the confirmation is asked. The second
// chest completes the floor and the elevator goes to floor 2.
TEST_F(TreasureMinePopupsTest, AChestIsTakenAndASecondOneIsBoughtThroughTheDiamondRule) {
  TreasureMinePopup* popup = Enter();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->CurrentFloor(), 1);
  ASSERT_EQ(popup->ActiveRewards().size(), 4u);
  EXPECT_FALSE(popup->IsBusy());
  TreasureMineRewardController* first = popup->ActiveRewards()[0];
  // Copied before the choice, because the chosen cell leaves the active list and its reward id is
  // still needed for the comparison below.
  const TreasureMineComponent_RewardData reward = first->Reward();
  popup->SelectReward(first);
  RunFrames(120);
  ASSERT_EQ(Taken(1), 1u);
  EXPECT_EQ(Mine().rewards.at(1)[0].rewardId, reward.rewardId);
  ASSERT_EQ(popup->ActiveRewards().size(), 3u);
  EXPECT_TRUE(popup->ActiveRewards()[0]->IsPurchasable()) << "the second-chest offer";
  EXPECT_EQ(popup->Rewards().size(), 1u) << "the collected strip";
  EXPECT_EQ(Amount("gold"), 0) << "only previewed";

  popup->SelectReward(popup->ActiveRewards()[0]);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().size(), 1u) << "too few diamonds: the shop";
  EXPECT_TRUE(UIViews::Popup::ShopConfirmation.Shown().empty());
  EXPECT_EQ(Taken(1), 1u);

  CurrencyExtensions::AddCurrency(contexts.meta(), "diamond", 5);
  popup->SelectReward(popup->ActiveRewards()[0]);
  const auto& asked = UIViews::Popup::ShopConfirmation.Shown();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].costCurrency, "diamond");
  EXPECT_DOUBLE_EQ(asked[0].costAmount, 2);
  EXPECT_EQ(Amount("diamond"), 5) << "nothing spent before yes";
  // Runs the callback stored with the recorded showing, which stands for the player's yes, instead
  // of pressing the popup's button. The price of 2 leaves 3 of the 5 diamonds.
  asked[0].purchase();
  EXPECT_EQ(Amount("diamond"), 3);
  RunFrames(300);
  EXPECT_EQ(Taken(1), 2u);
  EXPECT_EQ(popup->CurrentFloor(), 2) << "two taken: the elevator moves on";
  const auto spent = testing_support::AnalyticsEvents(log, "econ_spend");
  ASSERT_FALSE(spent.empty());
  EXPECT_EQ(spent.back()["type"], "treasure_mine");
}

// The toll is picked by the number of skeletons already paid. At 0 it is 3, so 10 diamonds become
// 7; the counter then stands at 1 and the next toll would be 6.
TEST_F(TreasureMinePopupsTest, ASkeletonStopsTheRideUntilItsTollIsPaid) {
  TreasureMinePopup* popup = Enter();
  ASSERT_NE(popup, nullptr);
  popup->MoveToNextLevel();
  RunFrames(300);
  ASSERT_EQ(popup->CurrentFloor(), 2);
  ASSERT_EQ(popup->ActiveRewards().size(), 4u) << "three chests and the skeleton";
  // The skeleton's place among the four cells is not assumed: it is found as the cell that is not
  // a reward.
  TreasureMineRewardController* skeleton = nullptr;
  for (TreasureMineRewardController* cell : popup->ActiveRewards())
    if (!cell->IsReward()) skeleton = cell;
  ASSERT_NE(skeleton, nullptr);
  popup->SelectReward(skeleton);
  RunFrames(60);
  EXPECT_EQ(Taken(2), 0u) << "a skeleton is no reward";
  // The cost is display text, so the test looks for the digit instead of comparing a number.
  EXPECT_NE(popup->ContinueCost().find("3"), std::string::npos) << popup->ContinueCost();
  CurrencyExtensions::AddCurrency(contexts.meta(), "diamond", 10);
  // With confirmations off, Continue pays within the call, so the balance can be read on the next
  // line without running frames.
  contexts.meta().stats().data.disableConfirmationPopup = true;
  popup->Continue();
  EXPECT_EQ(Amount("diamond"), 7) << "confirmations off: paid at once";
  EXPECT_EQ(Mine().enemyEncounterAmount, 1);
  EXPECT_TRUE(popup->HasEnemyProtector());
  EXPECT_EQ(TM::GetContinueCost(Mine().enemyEncounterAmount), 6);
  EXPECT_EQ(popup->ActiveRewards().size(), 3u) << "the player chooses again";
}

// Makes two visits. The first leaves with no chest: the mine component goes, no rewards popup
// appears, and the token popup opens because 0 tickets is below the fee of 5. The second finishes
// on the last floor and is paid for both the taken chest and the rewards previewed there.
TEST_F(TreasureMinePopupsTest, LeavingWithNothingGrantsNothingAndTheFinalFloorPaysItsPreviews) {
  TreasureMinePopup* popup = Enter();
  ASSERT_NE(popup, nullptr);
  Mine().currentFloor = 7;
  UIViews::Popup::TreasureMineQuit.Show([](TreasureMineQuitPopupProperties& p) { p.isQuit = true; });
  Settle();
  auto* quit = Frame<TreasureMineQuitPopup>("treasure_mine_quit_popup");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->RemainingFloorsForTreasureRoom(), 3);
  EXPECT_TRUE(quit->IsQuit());
  quit->Quit();
  Settle();
  EXPECT_FALSE(contexts.meta().hasTreasureMine());
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("treasure_mine_rewards_popup")) << "nothing was taken";
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("treasure_mine_token_popup")) << "under five tickets";
  const auto quits = testing_support::AnalyticsEvents(log, "treasure_mine_event");
  ASSERT_GE(quits.size(), 2u);
  // The first recorded event is the entry and the last is the exit, so the order matters here and
  // not just the presence of both.
  EXPECT_EQ(quits.front()["type"], "start");
  EXPECT_EQ(quits.back()["type"], "quit");
  layer->Hide("treasure_mine_token_popup");
  Settle();

  // Quitting removed the first mine, so a new one is entered and the popup is fetched again.
  popup = Enter();
  ASSERT_NE(popup, nullptr);
  // Records a chest as taken without playing a floor. Reward a1 pays 1 gold, which is the + 1 in
  // the total below.
  TM::AddReward(contexts.meta(), {"A", "a1", 5});
  // From floor 2 a single move reaches floor 3, the last one in the config.
  Mine().currentFloor = 2;
  popup->MoveToNextLevel();
  RunFrames(300);
  ASSERT_TRUE(Mine().floorData->isFinalFloor);
  double shown = 0;
  // The config names pools and not fixed rewards for this floor, so the expected total is read
  // from the cells. If they show 10 and 100, the sum is 110 and the gold must end at 111. The cast
  // is unchecked and relies on these cells being RewardValue objects.
  for (engine::Object* cell : popup->FinalRewards()) shown += static_cast<RewardValue*>(cell)->reward.second->amount;
  EXPECT_GT(shown, 0);
  popup->Complete();
  Settle();
  EXPECT_EQ(Amount("gold"), shown + 1) << "the taken chest and the final floor's previews";
  EXPECT_FALSE(contexts.meta().hasTreasureMine());
  auto* rewards = Frame<TreasureMineRewardsPopup>("treasure_mine_rewards_popup");
  ASSERT_NE(rewards, nullptr);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("treasure_mine_rewards_popup"));
  EXPECT_TRUE(rewards->IsFinished());
}

}  // namespace
