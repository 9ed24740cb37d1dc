/*
 * Drives the dungeon event's popups in the UI scene against a small in-memory config and checks
 * what they list, pay and leave on the event entity. SetUp fills the shared meta context with
 * three empty balances and one ended event. A test then adds the progression, shows a popup
 * through UIViews and calls the popup's own handlers in place of a store reply or a tap. Results
 * are read back from the contexts and the popup layer. Transitions take frames, so a Settle has to
 * come between an action and a check of which popups are active.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/script/WeightedRandomVelkScriptFunction.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "screens/ScreensFixture.h"
#include "screens/combat/dungeon/DungeonEventPopups.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace {

using Claims = OrderedMap<int32_t, std::pair<bool, bool>>;

// Stages at 2, 5 and 9; stage 5's free reward draws its currency. Three packs
// by wins: 0 to 4, 4 to 8 and 9 to 12.
constexpr const char* kDungeonEventPopupsConfig = R"json({
  "gold": {"CurrencyConfig": {}},
  "diamond": {"CurrencyConfig": {}},
  "energy": {"CurrencyConfig": {}},
  "pack_a": {"ShopProductConfig": {"purchaseAmount": -1, "content": ""}, "IAPConfig": {"bundleId": "isles.a"}},
  "pack_b": {"ShopProductConfig": {"purchaseAmount": -1, "content": ""}, "IAPConfig": {"bundleId": "isles.b"}},
  "pack_c": {"ShopProductConfig": {"purchaseAmount": -1, "content": ""}, "IAPConfig": {"bundleId": "isles.c"}},
  "dv_dungeon_event": {"DungeonEventConfig": {
    "levels": {
      "2": {"free": "#AddCurrency(\"currency\":\"gold\",\"amount\":10)",
            "paid": "#AddCurrency(\"currency\":\"diamond\",\"amount\":3)", "paidCurrency": "diamond", "paidCost": 5},
      "5": {"free": "#AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"energy\":1}),\"amount\":20)",
            "paid": "#AddCurrency(\"currency\":\"diamond\",\"amount\":4)", "paidCurrency": "diamond", "paidCost": 5},
      "9": {"free": "#AddCurrency(\"currency\":\"gold\",\"amount\":30)", "paidCurrency": "diamond", "paidCost": 5}},
    "offerIds": [[{"min": 0, "max": 4}, "pack_a"], [{"min": 4, "max": 8}, "pack_b"], [{"min": 9, "max": 12}, "pack_c"]]
  }}
})json";

class DungeonEventPopupsTest : public ScreensTest {
 protected:
  // The script functions are registered ahead of the config whose reward strings name them. If the
  // config fails to load, the ASSERT leaves SetUp before event is set; gtest then skips the test
  // body but still runs TearDown.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<WeightedRandomVelkScriptFunction>("WeightedRandom");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kDungeonEventPopupsConfig));
    // Balances start at 0, so what Held returns later is exactly what a purchase paid.
    for (const char* id : {"gold", "diamond", "energy"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0);
    }
    event = contexts.meta().CreateEntity();
    event->AddUniqueId("dv_dungeon_event");
    event->AddRotatingInGameEvent("dungeon_rotation", 3);
    event->AddInGameEventStatus(InGameEventStatusComponent_Status::Ended);
  }
  void TearDown() override {
    // The popups go first and get frames to finish closing while the services and the event entity
    // still exist. The list covers what the tests here can leave open, including the reward and
    // start popups that open as a consequence of another one.
    for (const char* id : {"dungeon_event_ended_popup", "dungeon_event_info_popup", "dungeon_event_rewards_popup",
                           "reward_popup", "dungeon_start_popup"})
      layer->Hide(id);
    Settle();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Adds the progression component itself, so the event must not have one yet. The handle and the
  // flag are captured by value, which keeps the callback independent of this call's locals. The
  // result is null when the popup is not up or has another type, hence the ASSERT in the callers.
  DungeonEventEndedPopup* OpenEnded(int32_t wins, Claims claims, bool automatically) {
    event->AddDungeonEventProgression(wins, std::move(claims));
    entities::EntityHandle<MetaEntity> handle(event);
    UIViews::Popup::DungeonEventEnded.Show([handle, automatically](DungeonEventEndedPopupProperties& popup) {
      popup.eventEntity = handle;
      popup.automaticallyOpened = automatically;
    });
    Settle();
    return Frame<DungeonEventEndedPopup>("dungeon_event_ended_popup");
  }
  double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  static StorePurchaseArgs Bought(const char* product, const char* storeId) { return {product, storeId}; }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* event = nullptr;
};

TEST_F(DungeonEventPopupsTest, TheEndedOfferSellsEveryMissedRewardWithThePreviewsSeedsAndMarksThemClaimed) {
  DungeonEventEndedPopup* popup = OpenEnded(4, Claims{{2, {true, false}}}, true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Wins(), 4);
  EXPECT_EQ(popup->ShopProductId(), "pack_b") << "the last range holding 4 wins";
  // Stage 2's paid, stage 5's both and stage 9's free, whatever the wins.
  std::map<std::string, double> shown;
  // Summed by id because one currency can come from several stages: diamond is 3 from stage 2 plus
  // 4 from stage 5.
  for (const auto& [id, reward] : popup->RewardList()) shown[id] += reward->amount;
  // The draw may give gold or energy, so the test asks the preview for it. With energy the
  // expected map is diamond 7, gold 30, energy 20; with gold it is diamond 7, gold 50.
  const std::string drawn = DungeonEventExtensions::Preview(*event, false, 5)[0].first;
  std::map<std::string, double> expected{{"diamond", 7}, {"gold", 30}};
  expected[drawn] += 20;
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(popup->Rewards().size(), popup->RewardList().size());

  popup->OnPurchaseSucceeded(nullptr, Bought("pack_a", "isles.a"));
  Settle();
  EXPECT_TRUE(layer->IsActive("dungeon_event_ended_popup")) << "another product changes nothing";
  EXPECT_EQ(Held("gold") + Held("diamond") + Held("energy"), 0);

  popup->OnPurchaseSucceeded(nullptr, Bought("pack_b", "isles.b"));
  Settle();
  // The balances must match the same map, so the payment has to repeat the draw that was shown and
  // not roll a new one.
  for (const auto& [id, amount] : expected) EXPECT_EQ(Held(id), amount) << id;
  EXPECT_TRUE(layer->IsActive("reward_popup"));
  EXPECT_FALSE(layer->IsActive("dungeon_event_ended_popup"));
  // The event began with an entry for stage 2 alone; the purchase has to add entries for 5 and 9.
  // Stage 9 has no paid reward in the config, yet its paid side is marked too.
  for (const auto& [stage, claims] : event->dungeonEventProgression().claimedRewards)
    EXPECT_EQ(claims, (std::pair<bool, bool>{true, true})) << stage;
  EXPECT_EQ(event->dungeonEventProgression().claimedRewards.size(), 3u);
  EXPECT_FALSE(event->isCollectInGameEventRewards()) << "the end script opened it";
}

TEST_F(DungeonEventPopupsTest, AFullyClaimedTrackListsNothingAndItsPurchaseStillCloses) {
  DungeonEventEndedPopup* popup = OpenEnded(9, Claims{{2, {true, true}}, {5, {true, true}}, {9, {true, true}}}, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Rewards().empty());
  // 9 wins lie past pack_b's upper end of 8 and on pack_c's lower end, so both ends of a range
  // count as inside it.
  EXPECT_EQ(popup->ShopProductId(), "pack_c");
  popup->OnPurchaseSucceeded(nullptr, Bought("pack_c", "isles.c"));
  Settle();
  EXPECT_FALSE(layer->IsActive("dungeon_event_ended_popup"));
  EXPECT_FALSE(layer->IsActive("reward_popup"));
  EXPECT_TRUE(event->isCollectInGameEventRewards()) << "the player opened it";
}

TEST_F(DungeonEventPopupsTest, ClosingCollectsTheEventOnlyWhenThePlayerOpenedIt) {
  for (const bool automatically : {true, false}) {
    // OpenEnded adds a progression on each pass, so the one from the first pass is removed, and
    // the collect flag is cleared so that it shows this pass's close alone.
    if (event->hasDungeonEventProgression()) event->RemoveDungeonEventProgression();
    event->isCollectInGameEventRewards(false);
    DungeonEventEndedPopup* popup = OpenEnded(1, {}, automatically);
    ASSERT_NE(popup, nullptr);
    // 1 win falls in the 0 to 4 range and no other, unlike the 4 wins that two ranges share.
    EXPECT_EQ(popup->ShopProductId(), "pack_a");
    popup->Close();
    Settle();
    EXPECT_EQ(event->isCollectInGameEventRewards(), !automatically) << automatically;
  }
}

TEST_F(DungeonEventPopupsTest, TheInfoPopupKnowsATeaserAndTheRewardsPopupLeadsToTheDungeon) {
  // SetUp already gave the event a status, so it is replaced here, before the popup opens.
  event->ReplaceInGameEventStatus(InGameEventStatusComponent_Status::Teaser);
  UIViews::Popup::DungeonEventInfo.Show();
  Settle();
  auto* info = Frame<DungeonEventInfoPopup>("dungeon_event_info_popup");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsTeaser());
  layer->Hide("dungeon_event_info_popup");
  Settle();

  event->ReplaceInGameEventStatus(InGameEventStatusComponent_Status::Started);
  // This test does not go through OpenEnded, so it adds the progression itself: 3 wins, with
  // nothing claimed.
  event->AddDungeonEventProgression(3, Claims{});
  UIViews::Popup::DungeonEventRewards.Show();
  Settle();
  auto* rewards = Frame<DungeonEventRewardsPopup>("dungeon_event_rewards_popup");
  ASSERT_NE(rewards, nullptr);
  rewards->SwitchToMainAndOpenDungeonPopup();
  Settle();
  EXPECT_FALSE(layer->IsActive("dungeon_event_rewards_popup"));
  EXPECT_TRUE(layer->IsActive("dungeon_start_popup"));
}

}  // namespace
