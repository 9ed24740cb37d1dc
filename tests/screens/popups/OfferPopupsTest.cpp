/*
 * Shows the pirate, flash and airdrop offer popups through their UIViews entries and compares what
 * they display with the offer held in the meta context. The fixture resets the shared contexts,
 * starts the services and loads a small product config, in that order, before a test stamps an end
 * time. Each test then puts an offer or timer into the context, shows the popup, settles, and
 * reads values from the live frame. Showing and hiding also write back: the pirate popup records
 * its expiry in the stats, and the flash offer ends when its popup closes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/core/config/ConfigManager.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/core/airdrop/airdrop.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/AirdropPopup.h"
#include "screens/popups/FlashOfferPopup.h"
#include "screens/popups/PirateOfferPopup.h"
#include "ui/registry/UIViews.h"

namespace {

// The multipliers decide the discounts expected below: 1.25 gives 1 - 1/1.25 = 20 percent, and 3
// gives 1 - 1/3, rounded to 67. The plain product has no IAPConfig, so it exercises the fallback
// of 50.
constexpr const char* kConfig = R"js({
  "pirate_cheap": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.pirate", "notDiscountedMul": 1.25}},
  "pirate_deal": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.pirate", "notDiscountedMul": 3}},
  "pirate_plain": {"ShopProductConfig": {"purchaseAmount": 1}},
  "pack_a": {"ShopProductConfig": {"purchaseAmount": -1}},
  "pack_b": {"ShopProductConfig": {"purchaseAmount": -1}},
  "airdrop_config": {"AirdropConfig": {"airdropPackAmount": 2, "airdropRewardProductIdPool": ["pack_a", "pack_b"],
                                       "airdropRewardMaxChances": [1, 2]}}
})js";

class OfferPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();  // the countdowns' time and terms
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    contexts.meta().SetStats(StatsData{});
  }
  void TearDown() override {
    // The popups are hidden and settled while the services and contexts still exist, since closing
    // a popup can touch both.
    UIViews::Popup::PirateOffer.Hide();
    UIViews::Popup::FlashOffer.Hide();
    UIViews::Popup::Airdrop.Hide();
    Settle();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // An earlier offer is removed first, so one test can call this for several products in a row and
  // each starts from a newly set component.
  void SetOffer(const std::string& id, double secondsLeft) {
    if (contexts.meta().hasPirateOffer()) contexts.meta().RemovePirateOffer();
    contexts.meta().SetPirateOffer(id, ShopExtensions::UtcNow().AddSeconds(secondsLeft));
  }
  // The end lies half an hour ahead, which keeps the countdown running for the whole test. An
  // existing timer is replaced and a missing one set, so repeated calls work.
  void SetTimer(AirdropState state) {
    const DateTime end = ShopExtensions::UtcNow().AddSeconds(1800);
    if (contexts.meta().hasAirdropTimer())
      contexts.meta().ReplaceAirdropTimer(AirdropState::OccurenceStarted, state, std::nullopt, end, 4, std::nullopt);
    else
      contexts.meta().SetAirdropTimer(AirdropState::OccurenceStarted, state, std::nullopt, end, 4, std::nullopt);
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(OfferPopupsTest, PirateOfferShowsItsDiscountThemeAndRecordsTheShowing) {
  struct Case {
    const char* offer;
    const char* discount;
    int32_t type;
  };
  for (const Case& c : {Case{"pirate_cheap", "20", 0}, Case{"pirate_deal", "67", 0}, Case{"pirate_plain", "50", 0}}) {
    SCOPED_TRACE(c.offer);
    // 26 hours is more than one day, which is what makes the remaining time contain a 'd' below.
    SetOffer(c.offer, 26 * 3600.0);
    UIViews::Popup::PirateOffer.Show();
    Settle();
    auto* popup = Frame<PirateOfferPopup>("pirate_offer_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->DiscountAmount(), c.discount);
    EXPECT_EQ(popup->Type(), c.type);
    EXPECT_EQ(popup->OfferId().first, c.offer);
    // The stats keep the offer's expiry date and not the time of the showing, so the record
    // identifies this particular offer.
    EXPECT_EQ(contexts.meta().stats().data.lastPirateOfferPopupDate, contexts.meta().pirateOffer().expireDate);
    EXPECT_NE(popup->RemainingTime().find('d'), std::string::npos) << popup->RemainingTime();
    UIViews::Popup::PirateOffer.Hide();
    Settle();
  }
  // A multiplier of 2 truly gives 1 - 1/2 = 50 percent; 0 has no reciprocal and gets the same 50
  // as a default.
  EXPECT_EQ(PirateOfferPopup::FormatDiscount(2), "50");
  EXPECT_EQ(PirateOfferPopup::FormatDiscount(0), "50");
}

TEST_F(OfferPopupsTest, FlashOfferNamesTheItemTypeAndEndsWithItsPopup) {
  // A hat has no term of its own and falls under the general item term, while a weapon has one.
  EXPECT_EQ(FlashOfferPopup::TypeTerm("Hat"), "ItemTypes/type/item");
  EXPECT_EQ(FlashOfferPopup::TypeTerm("Weapon"), "ItemTypes/type/weapon");
  MetaEntity* offer = contexts.meta().CreateEntity();
  offer->AddFlashOffer("pack_a");
  UIViews::Popup::FlashOffer.Show();
  Settle();
  auto* popup = Frame<FlashOfferPopup>("flash_offer_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->OfferId(), "pack_a");
  UIViews::Popup::FlashOffer.Hide();
  Settle();
  EXPECT_TRUE(contexts.meta().GetGroup(MetaMatcher::FlashOffer()).count() == 0) << "seen once, the offer is gone";
}

TEST_F(OfferPopupsTest, AirdropShowsAsManyPacksAsItsConfigurationAsks) {
  SetTimer(AirdropState::OccurenceStarted);
  UIViews::Popup::Airdrop.Show();
  Settle();
  auto* popup = Frame<AirdropPopup>("airdrop_popup");
  ASSERT_NE(popup, nullptr);
  // The prefab carries three bundle objects whatever the config says; airdropPackAmount 2 switches
  // on the first two.
  ASSERT_EQ(popup->airdropBundles.size(), 3u);
  EXPECT_TRUE(popup->airdropBundles[0]->activeSelf());
  EXPECT_TRUE(popup->airdropBundles[1]->activeSelf());
  EXPECT_FALSE(popup->airdropBundles[2]->activeSelf()) << "two packs: the third stays off";
  EXPECT_EQ(popup->RemainingTime().rfind("Restarting in ", 0), 0u) << popup->RemainingTime();
  // The index counts from zero, so 1 is the second pack, taken from the second place in the pool.
  EXPECT_EQ(popup->GetRewards(1).productId, "pack_b");
}

}  // namespace
