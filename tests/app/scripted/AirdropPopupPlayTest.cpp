#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/OfferTestProducts.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "game/shop/store/AirdropIAPViewModel.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/shop/AirdropPopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, past the tutorial, with a player
// past the airdrop's unlock level: the game's own airdrop timer runs its first
// occurrence, the side column's button opens the popup, and each pack shows
// its goods, chances and price until it is sold out.
namespace {

class AirdropPopupPlay : public IslandGameTest {
 protected:
  void PrepareData(const std::filesystem::path& dataDir) override {
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  void SetUp() override {
    IslandGameTest::SetUp();
    offer_test::SeeEverySpecialOffer();
    MetaContext& meta = Contexts::sharedInstance().meta();
    meta.ReplacePlayerLevel(Contexts::sharedInstance().config().airdropConfig().airdropUnlockLevel + 1);
    // The level opens the events too, whose announcements arrive first.
    Frames(120);
    Popups().HideAll();
    Frames(30);
    ASSERT_TRUE(meta.hasAirdropTimer());
    ASSERT_EQ(meta.airdropTimer().currentState, AirdropState::OccurenceStarted) << "the clock starts in an airdrop";
  }

  UIPopupLayer& Popups() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  AirdropPopup* Popup() { return dynamic_cast<AirdropPopup*>(Popups().Find("airdrop_popup")); }
  engine::GameObject* Part(int pack, const std::string& path) {
    AirdropPopup* popup = Popup();
    const std::string object = "Box/Pack" + std::to_string(pack) + (path.empty() ? "" : "/" + path);
    return popup != nullptr ? popup->gameObject()->Find(object) : nullptr;
  }
  bool Shown(int pack, const std::string& path) {
    engine::GameObject* part = Part(pack, path);
    return part != nullptr && part->activeInHierarchy();
  }
  std::string Text(int pack, const std::string& path) {
    engine::GameObject* part = Part(pack, path);
    if (part == nullptr) return "(no " + path + ")";
    return part->activeInHierarchy() ? part->GetComponent<ui::Text>()->text() : "(hidden)";
  }
  // The amounts the pack's goods cells read, in their order.
  std::vector<std::string> Goods(int pack) {
    std::vector<std::string> amounts;
    engine::GameObject* list = Part(pack, "Goods/Rewards");
    if (list == nullptr) return amounts;
    for (size_t i = 0; i < list->childCount(); ++i)
      if (engine::GameObject* cell = list->GetChild(i); cell->activeSelf())
        if (engine::GameObject* amount = cell->Find("Amount"))
          amounts.push_back(amount->GetComponent<ui::Text>()->text());
    return amounts;
  }
  AirdropIAPViewModel* Pack(int pack) {
    engine::GameObject* object = Part(pack, "");
    return object != nullptr ? object->GetComponent<AirdropIAPViewModel>() : nullptr;
  }
  void OpenFromSideColumn() {
    engine::GameObject* button = engine->Find("Airdrop");
    ASSERT_NE(button, nullptr) << "the side column shows the airdrop during an occurrence";
    TapObject(button);
    Frames(30);
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(Popup()->IsActive()) << "the side column's button opens the airdrop";
  }
  // The goods' popup over the airdrop, tapped away as a player does.
  void CollectReward() {
    UIBase* reward = Popups().Find("reward_popup");
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(Popups().IsActive("reward_popup")) << "the goods are shown as they are granted";
    TapObject(reward->Instance()->Find("TapArea"));
    Frames(60);
    ASSERT_FALSE(Popups().IsActive("reward_popup"));
  }
  static double Amount(const char* currency) {
    return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), currency);
  }
  static int32_t SavedCounter(int32_t pack) {
    const AirdropTimerComponent& timer = Contexts::sharedInstance().meta().airdropTimer();
    if (!timer.rewardCounters) return -1;
    const auto entry = timer.rewardCounters->find(pack);
    return entry != timer.rewardCounters->end() ? entry->second.counter : -1;
  }

  // Purchases the store handler reports, whatever their outcome.
  struct Reports {
    int succeeded = 0;
    int failed = 0;
    void OnSucceeded(StoreHandlerService*, const StorePurchaseArgs&) { ++succeeded; }
    void OnFailed(StoreHandlerService*, const StorePurchaseFailure&) { ++failed; }
  };
  void Listen(Reports& reports) {
    StoreHandlerService* handler = GameServices::GetService<StoreHandlerService>();
    ASSERT_NE(handler, nullptr);
    handler->PurchaseSucceeded.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(&reports, &Reports::OnSucceeded));
    handler->PurchaseFailed.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(&reports, &Reports::OnFailed));
  }
  void StopListening(Reports& reports) {
    StoreHandlerService* handler = GameServices::GetService<StoreHandlerService>();
    handler->PurchaseSucceeded.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(&reports, &Reports::OnSucceeded));
    handler->PurchaseFailed.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(&reports, &Reports::OnFailed));
  }
};

TEST_F(AirdropPopupPlay, TheSideColumnOpensTheAirdropWithEachPacksGoodsChancesAndPrice) {
  OpenFromSideColumn();
  const AirdropConfigComponent& config = Contexts::sharedInstance().config().airdropConfig();
  ASSERT_EQ(config.airdropPackAmount, 2);
  ASSERT_NE(Part(2, ""), nullptr);
  EXPECT_FALSE(Shown(2, "")) << "two packs: the third stays off";

  // The crate of the shipped content, taken for a video: its goods, and no price.
  EXPECT_EQ(Goods(0), (std::vector<std::string>{"10", "150"}));
  EXPECT_EQ(Text(0, "Chances"), std::to_string(config.airdropRewardMaxChances[0]) + " left");
  EXPECT_TRUE(Shown(0, "Offer/Video"));
  EXPECT_FALSE(Shown(0, "Offer/Buy"));
  EXPECT_FALSE(Shown(0, "Description")) << "the first pack shows no description";
  EXPECT_FALSE(Shown(0, "SoldOut"));

  // The cargo, sold through the store: its goods, its description and the
  // price before the airdrop's discount beside the price.
  EXPECT_EQ(Goods(1), (std::vector<std::string>{"120", "1.5k", "40"}));
  EXPECT_EQ(Text(1, "Chances"), std::to_string(config.airdropRewardMaxChances[1]) + " left");
  EXPECT_EQ(Text(1, "Description"), "Diamonds, gold and energy in one drop");
  EXPECT_EQ(Text(1, "Offer/Buy/Price"), "$4.99");
  EXPECT_EQ(Text(1, "Offer/Was"), "$14.97");
  EXPECT_FALSE(Shown(1, "SoldOut"));
  Screenshot("airdrop_popup_goods.png");

  // Seeded with their index, the packs preview the same goods each time.
  Popup()->Close();
  Frames(30);
  ASSERT_FALSE(Popup()->IsActive());
  OpenFromSideColumn();
  EXPECT_EQ(Goods(0), (std::vector<std::string>{"10", "150"}));
  EXPECT_EQ(Goods(1), (std::vector<std::string>{"120", "1.5k", "40"}));
}

TEST_F(AirdropPopupPlay, ASoldOutPackShowsSoldOutAndATapOnItBuysNothing) {
  // The crate, taken for videos as often as the airdrop allows: a pass
  // holder sees no adverts, so each video counts as watched at once.
  ASSERT_NE(IslandPassExtensions::CreatePass(Contexts::sharedInstance().meta(), "island_pass"), nullptr);
  OpenFromSideColumn();
  Reports reports;
  Listen(reports);
  const int32_t chances = Contexts::sharedInstance().config().airdropConfig().airdropRewardMaxChances[0];
  const double diamonds = Amount("diamond");
  const double gold = Amount("gold");
  for (int32_t video = 0; video < chances; ++video) {
    SCOPED_TRACE(video);
    ASSERT_TRUE(Shown(0, "Offer/Video"));
    TapObject(Part(0, "Offer/Video"));
    Frames(30);
    EXPECT_DOUBLE_EQ(Amount("diamond"), diamonds + 10.0 * (video + 1));
    EXPECT_DOUBLE_EQ(Amount("gold"), gold + 150.0 * (video + 1));
    CollectReward();
  }
  EXPECT_EQ(SavedCounter(0), 0);
  EXPECT_EQ(Text(0, "Chances"), "0 left");
  EXPECT_FALSE(Shown(0, "Offer")) << "no live button on a sold-out pack";
  ASSERT_TRUE(Shown(0, "SoldOut"));

  // The cargo, bought once through its view model's purchase and the store's
  // sheet while another popup covers the airdrop.
  AirdropIAPViewModel* cargo = Pack(1);
  ASSERT_NE(cargo, nullptr);
  UIManager::GetModule<UIControlModule>()->ShowPopup("energy_popup", {});
  Frames(30);
  ASSERT_FALSE(Popup()->gameObject()->activeSelf()) << "hidden while covered";
  const double before = Amount("diamond");
  cargo->Purchase();
  Frames(30);
  AnswerStoreSheet(true);
  Frames(30);
  EXPECT_EQ(reports.succeeded, 1);
  EXPECT_DOUBLE_EQ(Amount("diamond"), before + 120);
  CollectReward();
  UIManager::GetModule<UIControlModule>()->HidePopup("energy_popup");
  Frames(30);
  EXPECT_EQ(SavedCounter(1), 0) << "counted while covered";
  EXPECT_EQ(Text(1, "Chances"), "0 left");
  EXPECT_FALSE(Shown(1, "Offer"));
  ASSERT_TRUE(Shown(1, "SoldOut"));
  Frames(120);  // the goods' flights land
  Screenshot("airdrop_popup_sold_out.png");

  // Taps where each pack's button stood, and on the mark itself.
  const double diamondsOut = Amount("diamond");
  const double goldOut = Amount("gold");
  const double energyOut = Amount("energy");
  for (int pack = 0; pack < 2; ++pack) {
    SCOPED_TRACE(pack);
    TapObject(Part(pack, "SoldOut"));
    Frames(30);
    EXPECT_TRUE(Popups().IsActive("airdrop_popup"));
    ASSERT_FALSE(Popups().Stack().empty());
    EXPECT_EQ(Popups().Stack().back().popup->id, "airdrop_popup") << "no purchase sheet or advert opens";
  }
  cargo->Purchase();  // the view model's own check, behind the hidden button
  cargo->PurchaseWithRewardedVideo();
  Pack(0)->PurchaseWithRewardedVideo();
  Frames(30);
  EXPECT_EQ(reports.succeeded, 1);
  EXPECT_EQ(reports.failed, 0);
  EXPECT_DOUBLE_EQ(Amount("diamond"), diamondsOut);
  EXPECT_DOUBLE_EQ(Amount("gold"), goldOut);
  EXPECT_DOUBLE_EQ(Amount("energy"), energyOut);
  EXPECT_EQ(SavedCounter(0), 0);
  EXPECT_EQ(SavedCounter(1), 0);
  StopListening(reports);
}

}  // namespace
