/*
 * Runs the pirate, flash, airdrop and chain offer popups against live entities, real services and
 * the UI layer. Tests change components on the meta context, then execute the event systems by
 * hand so that open popups hear of the change, and settle or run frames before checking. Countdown
 * text and animations depend on frames and the clock, so those tests step time in small amounts
 * and allow some slack. Popups, event systems, services and contexts must be taken down in that
 * order, since each relies on the ones after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/shop/chain_offers/CompleteChainOfferVSF.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "save/PurchasedProductsExtensions.h"
#include "screens/ScreensFixture.h"
#include "screens/shop/AirdropPopup.h"
#include "screens/shop/ChainOfferElementController.h"
#include "screens/shop/ChainOffersPopup.h"
#include "screens/shop/FlashOfferPopup.h"
#include "screens/shop/PirateOfferPopup.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/registry/UIViews.h"

namespace {

// The chain has twelve steps in three columns, more than the nine cells shown, so there are steps
// waiting outside the grid. Steps 2 and 5 carry a store entry, while step 1 is free and its
// content marks index 0 as completed. The airdrop asks for two packs although the popup has three
// bundle objects.
constexpr const char* kOfferPopupsConfig = R"js({
  "pirate_cheap": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.pirate", "notDiscountedMul": 1.25}},
  "pirate_deal": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.pirate", "notDiscountedMul": 3}},
  "pirate_plain": {"ShopProductConfig": {"purchaseAmount": 1}},
  "pirate_member": {"Tag": {"tags": "segmented_offer"}, "ShopProductConfig": {"purchaseAmount": 1},
                    "IAPConfig": {"bundleId": "isles.pirate", "notDiscountedMul": 2}},
  "pack_a": {"ShopProductConfig": {"purchaseAmount": -1}},
  "pack_b": {"ShopProductConfig": {"purchaseAmount": -1}},
  "chain_data": {"ChainOfferData": {"unlockLevel": 1, "offers": {"straight": {"offers": ["chain_a"],
                 "visuals": ["Settings/ChainOffers/ChainOfferVisual1"], "durationDays": 6, "columns": [3]}}}},
  "chain_a": {"ChainOffersConfig": {"shopProductIds": ["step_01", "step_02", "step_03", "step_04", "step_05", "step_06", "step_07", "step_08", "step_09", "step_10", "step_11", "step_12"]}},
  "step_01": {"ShopProductConfig": {"purchaseAmount": 1,
               "content": "#CompleteChainOffer(\"offerId\":\"chain_a\",\"index\":0)"}},
  "step_02": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.step_02"}},
  "step_03": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_04": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_05": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.step_05"}},
  "step_06": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_07": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_08": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_09": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_10": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_11": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_12": {"ShopProductConfig": {"purchaseAmount": 1}},
  "airdrop_config": {"AirdropConfig": {"airdropPackAmount": 2, "airdropRewardProductIdPool": ["pack_a", "pack_b"],
                                       "airdropRewardMaxChances": [1, 2]}}
})js";

class OfferPopupsTest : public ScreensTest {
 protected:
  // The event systems are built last, on contexts that have already been reset and filled. They do
  // nothing until a test calls Execute, which lets a test look at the popup before and after a
  // change arrives.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();  // the countdowns' time and terms
    VelkScript::AddFunction<CompleteChainOfferVSF>("CompleteChainOffer");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kOfferPopupsConfig));
    contexts.meta().SetStats(StatsData{});
    events = std::make_unique<MetaEventSystems>(contexts);
  }
  // Every popup type is hidden whether or not the test opened it, so a failed assertion midway
  // doesn't leave one on the layer for the next test. The event systems go before the contexts
  // they were built on.
  void TearDown() override {
    UIViews::Popup::PirateOffer.Hide();
    UIViews::Popup::FlashOffer.Hide();
    UIViews::Popup::Airdrop.Hide();
    UIViews::Popup::ChainOffers.Hide();
    Settle();
    events.reset();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // An offer left from an earlier call is removed first, so that the second and later cases of a
  // loop can set theirs as if it were the first.
  void SetOffer(const std::string& id, double secondsLeft) {
    if (contexts.meta().hasPirateOffer()) contexts.meta().RemovePirateOffer();
    contexts.meta().SetPirateOffer(id, ShopExtensions::UtcNow().AddSeconds(secondsLeft));
  }
  // Handles both the first call and later changes within a test. Only the second state argument
  // varies; the end stays 1800 seconds ahead, so a popup that closes after a call does so because
  // of the state and not because time ran out.
  void SetTimer(AirdropState state) {
    const DateTime end = ShopExtensions::UtcNow().AddSeconds(1800);
    if (contexts.meta().hasAirdropTimer())
      contexts.meta().ReplaceAirdropTimer(AirdropState::OccurenceStarted, state, std::nullopt, end, 4, std::nullopt);
    else
      contexts.meta().SetAirdropTimer(AirdropState::OccurenceStarted, state, std::nullopt, end, 4, std::nullopt);
  }
  AirdropPopup* OpenAirdrop() {
    SetTimer(AirdropState::OccurenceStarted);
    UIViews::Popup::Airdrop.Show();
    Settle();
    return Frame<AirdropPopup>("airdrop_popup");
  }

  // A last purchased index of -1 means nothing is bought, which leaves index 0 as the open step.
  // The chain runs for three days, so its countdown has a day part to look for. The type must
  // match the key in the chain data.
  MetaEntity* StartChain() {
    MetaEntity* chain = contexts.meta().CreateEntity();
    chain->AddUniqueId("chain_a");
    const DateTime now = ShopExtensions::UtcNow();
    chain->AddChainOffers("straight", -1, now, now.AddSeconds(3 * 86400.0), 0, 0);
    return chain;
  }
  ChainOffersPopup* OpenChain() {
    UIViews::Popup::ChainOffers.Show([](ChainOffersPopupProperties& p) { p.id = "chain_a"; });
    Settle();
    return Frame<ChainOffersPopup>("chain_offers_popup");
  }
  // Moves the chain without buying a product. The component is copied before the replace, so the
  // other fields are read from a stable value, and only the index changes. The popup learns of it
  // at the next Execute.
  static void Buy(MetaEntity* chain, int32_t index) {
    const ChainOffersComponent state = chain->chainOffers();
    chain->ReplaceChainOffers(state.type, index, state.startDate, state.endDate, state.visualIndex, state.columnIndex);
  }
  // A missing row becomes -1, which no step has, so a gap shows up in the comparison instead of
  // being dereferenced.
  static std::vector<int32_t> Indices(const ChainOffersPopup& popup) {
    std::vector<int32_t> indices;
    for (ChainOfferElementController* row : popup.Rows()) indices.push_back(row != nullptr ? row->Index() : -1);
    return indices;
  }
  // Uses the anchored position because that is the space in which the popup gives its cell
  // positions, and the two are compared directly.
  static engine::Vec2 Position(const ChainOfferElementController* row) {
    return ui::RectTransform::Of(*row->gameObject())->anchoredPosition();
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events;
};

TEST_F(OfferPopupsTest, PirateOfferShowsItsDiscountThemeAndRecordsTheShowing) {
  // The popup template's border colours.
  constexpr ui::Color kNormalBorder{0x3b, 0x2a, 0x1a, 255};
  constexpr ui::Color kSegmentedBorder{0x1f, 0x3b, 0x7a, 255};
  struct Case {
    const char* offer;
    const char* discount;
    int32_t type;
    ui::Color border;
  };
  // The expected discount is the share saved against the undiscounted price, 1 - 1/multiplier, as
  // a rounded percentage. A multiplier of 1.25 gives 20, 3 gives 66.7 and so 67, and 2 gives 50.
  // The offer without a store entry has no multiplier and shows 50. The tagged offer differs in
  // type and border.
  for (const Case& c :
       {Case{"pirate_cheap", "20", 0, kNormalBorder}, Case{"pirate_deal", "67", 0, kNormalBorder},
        Case{"pirate_plain", "50", 0, kNormalBorder}, Case{"pirate_member", "50", 1, kSegmentedBorder}}) {
    SCOPED_TRACE(c.offer);
    // 26 hours is more than a day, so the remaining time must contain a day unit.
    SetOffer(c.offer, 26 * 3600.0);
    UIViews::Popup::PirateOffer.Show();
    Settle();
    auto* popup = Frame<PirateOfferPopup>("pirate_offer_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->DiscountAmount(), c.discount);
    EXPECT_EQ(popup->Type(), c.type);
    EXPECT_EQ(popup->BorderColor(), c.border) << "the segmented offer has its own colours";
    EXPECT_EQ(popup->OfferId().first, c.offer);
    // The stored value is the offer's expiry and not the time of showing, so it identifies which
    // offer the player has already been shown.
    EXPECT_EQ(contexts.meta().stats().data.lastPirateOfferPopupDate, contexts.meta().pirateOffer().expireDate);
    EXPECT_NE(popup->RemainingTime().find('d'), std::string::npos) << popup->RemainingTime();
    // Closing inside the loop makes the next case open with its own offer.
    UIViews::Popup::PirateOffer.Hide();
    Settle();
  }
  EXPECT_EQ(PirateOfferPopup::FormatDiscount(2), "50");
  // Zero can't be divided by, so it gives the same text as a missing multiplier.
  EXPECT_EQ(PirateOfferPopup::FormatDiscount(0), "50");
}

TEST_F(OfferPopupsTest, PirateOfferCountsDownEverySixtiethFrameAndClosesOnceTheOfferIsGone) {
  SetOffer("pirate_deal", 3600);
  UIViews::Popup::PirateOffer.Show();
  Settle();
  auto* popup = Frame<PirateOfferPopup>("pirate_offer_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsActive());
  // The countdown moves on only every 60th frame.
  const std::string shown = popup->RemainingTime();
  // The new expiry lies two days, four hours and thirty minutes ahead. The half hour is slack: the
  // frames run below use up a little time, and without it the hours could drop to 3 before the
  // check.
  contexts.meta().ReplacePirateOffer("pirate_deal",
                                     ShopExtensions::UtcNow().AddSeconds(2 * 86400.0 + 4 * 3600.0 + 1800));
  while (engine::GetTime().frameCount % 60 != 59) RunFrames(1);
  // The loop has stopped on the last frame before a multiple of 60, so the old text must still
  // stand; one more frame brings the refresh.
  EXPECT_EQ(popup->RemainingTime(), shown);
  RunFrames(1);
  EXPECT_EQ(popup->RemainingTime(), "2d 4h") << "days and hours, at most two units";

  contexts.meta().RemovePirateOffer();
  // Removing the component doesn't reach the popup by itself; the event systems deliver it.
  events->Execute();
  Settle();
  EXPECT_FALSE(popup->IsActive()) << "the ship sailed with its offer";
}

TEST_F(OfferPopupsTest, FlashOfferNamesTheItemTypeAndEndsWithItsPopup) {
  // An item type without a term of its own falls back to the general item term, while a weapon has
  // its own.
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
  // Hiding the popup is what consumes the offer. The check counts entities in the group, so it
  // holds whether the entity was destroyed or only lost its component.
  EXPECT_TRUE(contexts.meta().GetGroup(MetaMatcher::FlashOffer()).count() == 0) << "seen once, the offer is gone";
}

TEST_F(OfferPopupsTest, AirdropShowsAsManyPacksAsItsConfigurationAsks) {
  SetTimer(AirdropState::OccurenceStarted);
  UIViews::Popup::Airdrop.Show();
  Settle();
  auto* popup = Frame<AirdropPopup>("airdrop_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->airdropBundles.size(), 3u);
  EXPECT_TRUE(popup->airdropBundles[0]->activeSelf());
  EXPECT_TRUE(popup->airdropBundles[1]->activeSelf());
  EXPECT_FALSE(popup->airdropBundles[2]->activeSelf()) << "two packs: the third stays off";
  // Searching backwards from position 0 and getting 0 is a starts-with test; the time after the
  // prefix changes and isn't compared.
  EXPECT_EQ(popup->RemainingTime().rfind("Restarting in ", 0), 0u) << popup->RemainingTime();
  // The index is zero-based, so 1 is the second pack, and its reward is the second id of the
  // configured pool.
  EXPECT_EQ(popup->GetRewards(1).productId, "pack_b");

  // Sold out and ended are tried in this order on one open popup: the first must leave it alone
  // and the second closes it.
  SetTimer(AirdropState::OccurenceSoldOut);
  events->Execute();
  Settle();
  EXPECT_TRUE(popup->IsActive()) << "a sold-out occurrence keeps the packs on show";
  EXPECT_TRUE(popup->airdropBundles[1]->activeSelf());

  SetTimer(AirdropState::OccurenceEnded);
  events->Execute();
  Settle();
  EXPECT_FALSE(popup->IsActive()) << "the occurrence is over";
}

TEST_F(OfferPopupsTest, AirdropCountdownReadsEndedOnceTheOccurrenceIsOver) {
  // The end lies five seconds back while the state still says started. The text must therefore
  // come from the clock and not from the state. The timer is set directly because the helper
  // always uses a future end.
  const DateTime past = ShopExtensions::UtcNow().AddSeconds(-5);
  contexts.meta().SetAirdropTimer(AirdropState::OccurenceStarted, AirdropState::OccurenceStarted, std::nullopt, past, 4,
                                  std::nullopt);
  UIViews::Popup::Airdrop.Show();
  Settle();
  auto* popup = Frame<AirdropPopup>("airdrop_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->RemainingTime(), "Ended!");
}

TEST_F(OfferPopupsTest, AirdropCountdownChangesOncePerSecondNotPerFrame) {
  AirdropPopup* popup = OpenAirdrop();
  ASSERT_NE(popup, nullptr);
  int raised = 0;
  const auto counter = PropertyChangedHandler::From(
      [&raised](AViewModel*, const PropertyChangedEventArgs& e) { raised += e.propertyName == "RemainingTime"; });
  popup->AddPropertyChanged(counter);
  const std::string before = popup->RemainingTime();
  RunFrames(180);  // three seconds
  // Three seconds can begin anywhere within a second, and frame time and clock may differ
  // slightly, so 2 to 4 changes are accepted. An update on each frame would give about 180.
  EXPECT_GE(raised, 2);
  EXPECT_LE(raised, 4) << "once per second of universal time";
  EXPECT_NE(popup->RemainingTime(), before);
  // The handler holds a reference to a local variable, so it must be detached before the test
  // returns and the popup lives on.
  popup->RemovePropertyChanged(counter);
}

TEST_F(OfferPopupsTest, AirdropHidesWhileCoveredAndStillClosesWhenTheOccurrenceEnds) {
  AirdropPopup* popup = OpenAirdrop();
  ASSERT_NE(popup, nullptr);
  SetOffer("pirate_cheap", 3600);
  UIViews::Popup::PirateOffer.Show();
  Settle();
  // Being covered is not being closed: the popup stays active on the layer while its game object
  // is switched off.
  EXPECT_TRUE(popup->IsActive());
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden under the pirate's offer";

  // The occurrence ends while the popup's object is inactive, so the popup must still receive
  // events then. Uncovering it afterwards must not bring it back.
  SetTimer(AirdropState::OccurenceEnded);
  events->Execute();
  Settle();
  UIViews::Popup::PirateOffer.Hide();
  Settle();
  EXPECT_FALSE(popup->IsActive()) << "the occurrence ended while it was covered";
  EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
}

TEST_F(OfferPopupsTest, ChainOffersSnakeTheirStepsWithOnlyTheFirstOpen) {
  StartChain();
  ChainOffersPopup* popup = OpenChain();
  ASSERT_NE(popup, nullptr);
  // Only the first nine steps get a row; the indices are zero-based, so 9 to 11 wait outside the
  // grid.
  ASSERT_EQ(Indices(*popup), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "3 x 3 of 12 steps";
  // Left to right, back right to left, left to right again.
  const std::vector<engine::Vec2Int> cells = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
  const std::vector<ChainOfferElementController*> rows = popup->Rows();
  for (int32_t g = 0; g < 9; ++g) {
    SCOPED_TRACE(g);
    // The row is index / 3, and odd rows run backwards. Index 3 falls in row 1 at its first place,
    // which is column 2, and index 5 ends that row at column 0.
    EXPECT_EQ(ChainOffersPopup::Cell(g, 3), cells[static_cast<size_t>(g)]);
    EXPECT_EQ(Position(rows[static_cast<size_t>(g)]), popup->CellPosition(g));
    EXPECT_EQ(rows[static_cast<size_t>(g)]->IsLocked(), g != 0) << "only the head of the chain is open";
    // Step ids count from 1 with two digits, so the fixed zero in the prefix works for the nine
    // shown steps.
    EXPECT_EQ(rows[static_cast<size_t>(g)]->ShopProductId(), "step_0" + std::to_string(g + 1));
  }
  // The y axis points up, so a lower row has a smaller y.
  EXPECT_LT(popup->CellPosition(3).y, popup->CellPosition(2).y) << "the second row is below the first";
  EXPECT_TRUE(rows[0]->rightArrow->activeSelf());
  EXPECT_TRUE(rows[2]->bottomArrow->activeSelf()) << "a row's end points down";
  EXPECT_FALSE(rows[2]->rightArrow->activeSelf());
  EXPECT_TRUE(rows[4]->leftArrow->activeSelf()) << "the second row runs back";
  // Steps 10 to 12 still follow, but they are outside the grid, so the last cell has no arrow to
  // the right or down.
  EXPECT_FALSE(rows[8]->rightArrow->activeSelf() || rows[8]->bottomArrow->activeSelf()) << "the last shown cell";
  EXPECT_NE(popup->RemainingTime().find('d'), std::string::npos) << popup->RemainingTime();
  EXPECT_EQ(popup->BackgroundColor1(), (engine::Color{0x1f, 0x4e, 0x79, 255}));
}

TEST_F(OfferPopupsTest, BuyingAChainStepSlidesTheRestAndTheLastClosesThePopup) {
  MetaEntity* chain = StartChain();
  ChainOffersPopup* popup = OpenChain();
  ASSERT_NE(popup, nullptr);
  // Tried before the first step is bought, when index 1 is still locked, so the call must leave
  // the chain unchanged.
  popup->Rows()[1]->Purchase();
  EXPECT_EQ(chain->chainOffers().lastPurchasedIndex, -1) << "a locked step is not for sale yet";
  // The free first step is taken at once: its content moves the chain on.
  popup->Rows()[0]->Purchase();
  EXPECT_EQ(chain->chainOffers().lastPurchasedIndex, 0);
  EXPECT_EQ(PurchasedProductsExtensions::GetPurchasedProductCount(contexts.meta(), "step_01"), 1);
  // Until this point the chain's data has moved but the popup hasn't been told; this starts the
  // slide.
  events->Execute();
  // Step 10 comes in a cell beyond the grid, below it, and fades in.
  bool cameFromBelow = false;
  // The entry is a passing state, so the test looks after each frame and stops at the first match.
  // Index 9 is step 10, and it must be seen lower than the last cell and partly transparent at the
  // same moment. The size check guards the access while rows are being rebuilt.
  for (int frame = 0; frame < 120 && !cameFromBelow; ++frame) {
    RunFrames(1);
    const std::vector<ChainOfferElementController*> rows = popup->Rows();
    if (rows.size() == 9 && rows[8]->Index() == 9)
      cameFromBelow = Position(rows[8]).y < popup->CellPosition(8).y && rows[8]->canvasGroup->alpha() < 1;
  }
  EXPECT_TRUE(cameFromBelow);
  RunFrames(180);
  EXPECT_FALSE(popup->IsAnimating());
  EXPECT_EQ(Indices(*popup), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "eight slid on, step 10 came in";
  const std::vector<ChainOfferElementController*> rows = popup->Rows();
  // After the slide the rows must stand exactly on their cells, not just be in the right order.
  for (int32_t g = 0; g < 9; ++g) EXPECT_EQ(Position(rows[static_cast<size_t>(g)]), popup->CellPosition(g)) << g;
  EXPECT_FALSE(rows[0]->IsLocked());
  EXPECT_TRUE(rows[1]->IsLocked());
  EXPECT_FLOAT_EQ(rows[8]->canvasGroup->alpha(), 1);

  // Index 11 is the last of the twelve steps, so the chain jumps straight to its end without
  // buying those between. The popup must empty its rows and close itself once the animation is
  // over.
  Buy(chain, 11);
  events->Execute();
  RunFrames(240);
  EXPECT_TRUE(popup->Rows().empty());
  EXPECT_FALSE(popup->IsActive()) << "the chain is bought out";
}

TEST_F(OfferPopupsTest, TheRemoveAdsMarkSitsOnTheFirstStoreStepWhileInterstitialsMayShow) {
  // The result is the first step sold through the store: step 2 at index 1, with step 5 ignored. A
  // list without one gives 99999, an index no step has, so no row can match it.
  EXPECT_EQ(ChainOfferElementController::FirstPaidIndex({"step_01", "step_02", "step_05"}), 1);
  EXPECT_EQ(ChainOfferElementController::FirstPaidIndex({"step_01", "step_03"}), 99999);
  StartChain();
  AdsHandlerService* ads = GameServices::AdsHandler();
  ASSERT_NE(ads, nullptr);
  contexts.meta().SetPlayerLevel(5);
  // The ads status is worked out when this is called, so it follows the level change here and is
  // repeated after the purchase below.
  ads->SetAdsStatus();
  // The unpurchased case comes first because the recorded purchase stays for the rest of the test.
  for (bool purchased : {false, true}) {
    SCOPED_TRACE(purchased);
    if (purchased) {
      // Any store purchase turns interstitials off for good.
      PurchasedProductsExtensions::AddPurchasedProduct(contexts.meta(), "step_02", ShopExtensions::UtcNow());
      ads->SetAdsStatus();
    }
    const bool interstitials = ads->CanShowInterstitial();
    EXPECT_EQ(interstitials, !purchased);
    ChainOffersPopup* popup = OpenChain();
    ASSERT_NE(popup, nullptr);
    const std::vector<ChainOfferElementController*> rows = popup->Rows();
    // The purchase was recorded without moving the chain, so row 1 is still step 2 in both passes
    // and only the ads status decides about its icon.
    for (size_t g = 0; g < rows.size(); ++g)
      EXPECT_EQ(rows[g]->removeAdsIcon->activeSelf(), g == 1 && interstitials) << g;
    // The next pass needs a new opening, so that the rows take up the changed ads status.
    UIViews::Popup::ChainOffers.Hide();
    Settle();
  }
}

}  // namespace
