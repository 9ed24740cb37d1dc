/*
 * Checks the side panel's offer buttons: chain offers, skin packs, special offers, airdrop, radio,
 * a test button and the advert removal. Most tests put product or chain entities into the contexts
 * and call UpdateStatus by hand, while the chain tap test builds its own event systems to prove
 * that the listener works. The advert removal has a separate fixture with running services,
 * because it polls over time and is driven by frames. Visibility, badge and opened popups are what
 * the tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DateTime.h"
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/side/OfferToggleablePanelElements.h"
#include "services/ads/AdsHandlerService.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// A chain of three steps, the middle one free; one skin pack, one special offer.
constexpr const char* kOfferToggleablePanelElementsOffersConfig = R"json({
  "ChainOfferData": {"ChainOfferData": {"unlockLevel": 1, "offers": {"straight": {
      "offers": ["chain_a"], "visuals": ["v1"], "columns": [3]}}}},
  "chain_a": {"ChainOffersConfig": {"shopProductIds": ["step_1", "step_2", "step_3"]}},
  "step_1": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.gem_pack"}},
  "step_2": {"ShopProductConfig": {"purchaseAmount": 1}},
  "step_3": {"ShopProductConfig": {"purchaseAmount": 1}, "IAPConfig": {"bundleId": "isles.gem_pack"}},
  "pack_a": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "skin_pack"}},
  "special_a": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "special_offer"}}
})json";

// This fixture holds no event systems, so a changed component does not reach a button until the
// test calls UpdateStatus, taps the button or runs event systems of its own.
class OfferToggleablePanelElementsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // A fatal failure in SetUp keeps the test body from running, so a config that does not load is
    // reported here and not as a string of wrong badges.
    ASSERT_TRUE(ConfigManager::LoadJsonData(kOfferToggleablePanelElementsOffersConfig));
    contexts.meta().SetPurchasedProducts({}, {});
    contexts.meta().SetStats(StatsDataExtensions::NewStatsData());
    contexts.game().SetWorld("dv_world_main");
    // Make hangs every button under this object, so TearDown removes them all by destroying it.
    root = engine::GameObject::Create("Column");
  }
  void TearDown() override {
    // The buttons go first, while the contexts still hold the entities they may be listening to.
    engine().DestroyImmediate(root);
    UIViews::Popup::ChainOffers.ClearShown();
    UIViews::Popup::SkinPacks.ClearShown();
    UIViews::Popup::SpecialOffers.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }

  // Leaves the button inactive: the test chooses between Activated and a single UpdateStatus.
  template <typename T>
  T* Make() {
    engine::GameObject* object = engine::GameObject::Create("Button", root);
    T* element = object->AddComponent<T>();
    element->notificationIcon = engine::Ref<engine::GameObject>(engine::GameObject::Create("Badge", object));
    return element;
  }
  // An empty name stands for no world. The old world is removed in either case, so nothing carries
  // over from the previous row of a table.
  void SetWorld(const char* world) {
    if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
    if (*world != '\0') contexts.game().SetWorld(world);
  }
  // bought is the zero-based index of the last step bought, with -1 for none. The days are offsets
  // from now, turned into seconds with 86400 a day, and negative ones lie in the past: -1 and 5
  // give an offer that began yesterday and has five days left.
  MetaEntity* Chain(int32_t bought, double startDays, double endDays) {
    MetaEntity* chain = contexts.meta().CreateEntity();
    chain->AddUniqueId("chain_a");
    const DateTime now = LevelRecord::UtcNow();
    chain->AddChainOffers("straight", bought, now.AddSeconds(startDays * 86400), now.AddSeconds(endDays * 86400), 0, 0);
    return chain;
  }
  // The id must match a config record, since the tag in that record is what tells a skin pack from
  // a special offer.
  MetaEntity* Live(const std::string& id) {
    MetaEntity* product = contexts.meta().CreateEntity();
    product->AddUniqueId(id);
    product->isShopProduct(true);
    return product;
  }
  // Returns a reference into the live component, so a test's edits take effect at once but raise
  // no component event.
  StatsData& Stats() { return contexts.meta().stats().data; }

  Contexts& contexts = Contexts::sharedInstance();
  engine::GameObject* root = nullptr;
};

TEST_F(OfferToggleablePanelElementsTest, AChainShowsWhileItsWeekRunsAndAStepIsLeftAndLightsForAFreeStep) {
  struct Case {
    const char* what;
    const char* world;
    int32_t bought;     // lastPurchasedIndex
    double start, end;  // days from now
    bool visible, badge;
  };
  // After index 0 the next step is step_2, which has no IAPConfig and is therefore free, so the
  // badge lights. Index 2 is the last of the three steps, so nothing is left and the button hides
  // although days remain. At -1 the next step is step_1, which is paid and gives no badge.
  const Case cases[] = {
      {"first step paid", "dv_world_main", -1, -1, 5, true, false},
      {"next step free", "dv_world_main", 0, -1, 5, true, true},
      {"last step bought, days left", "dv_world_main", 2, -1, 5, false, false},
      {"week not begun", "dv_world_main", -1, 1, 5, false, false},
      {"week over", "dv_world_main", -1, -6, -1, false, false},
      {"off any world", "", 0, -1, 5, true, true},
      {"in an event world", "dv_world_trial", 0, -1, 5, false, false},
  };
  auto* element = Make<ChainOffersToggleablePanelElement>();
  // Must equal the type that Chain stores, since the button finds its offer by it.
  element->type = "straight";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetWorld(c.world);
    MetaEntity* chain = Chain(c.bought, c.start, c.end);
    element->UpdateStatus();
    EXPECT_EQ(element->IsVisible(), c.visible);
    EXPECT_EQ(element->HasNotification(), c.badge);
    EXPECT_EQ(element->notificationIcon->activeSelf(), c.badge);
    // Without this the next case would find two chains of the same type. After the last case none
    // is left, which is what the check below the loop needs.
    chain->Destroy();
  }
  element->UpdateStatus();
  EXPECT_FALSE(element->IsVisible()) << "no chain of the type";
}

TEST_F(OfferToggleablePanelElementsTest, AChainTapOpensItsOwnChainAndFollowsAPurchaseAtOnce) {
  auto* element = Make<ChainOffersToggleablePanelElement>();
  element->type = "straight";
  MetaEntity* chain = Chain(-1, -1, 5);
  // Built before the chain changes, so that Execute has that change to deliver.
  MetaEventSystems events(contexts);
  element->Activated();
  EXPECT_TRUE(element->IsVisible());
  EXPECT_FALSE(element->HasNotification());
  // Taken as a copy, because its fields are passed to the call that overwrites the component. Only
  // the index changes, from -1 to 0, which makes the free step_2 the next one.
  const ChainOffersComponent offer = chain->chainOffers();
  chain->ReplaceChainOffers(offer.type, 0, offer.startDate, offer.endDate, offer.visualIndex, offer.columnIndex);
  events.Execute();
  EXPECT_TRUE(element->HasNotification()) << "the listener heard the step bought";
  element->OpenPopup();
  ASSERT_EQ(UIViews::Popup::ChainOffers.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::ChainOffers.Shown().back().id, "chain_a");
  chain->Destroy();
  events.Execute();
  EXPECT_FALSE(element->IsVisible());
  // The button still exists but its chain does not, so the tap must do nothing and the list keeps
  // its single entry.
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::ChainOffers.Shown().size(), 1u) << "nothing to open without the chain";
  element->Deactivated();
}

TEST_F(OfferToggleablePanelElementsTest, OffersAndAirdropShowOnlyAtHomeAndTheAirdropOnlyOnTheIslandItself) {
  Live("pack_a");
  Live("special_a");
  contexts.meta().SetAirdropTimer(AirdropState::EventStarted, AirdropState::OccurenceStarted, std::nullopt,
                                  std::nullopt, 0, std::nullopt);
  struct Case {
    const char* world;
    bool home, strictHome;
  };
  // home holds on the main island and with no world set, while strictHome needs the main island by
  // name. The row with the empty world tells the two rules apart.
  const Case cases[] = {{"dv_world_main", true, true}, {"", true, false}, {"dv_world_trial", false, false}};
  auto* skins = Make<SkinPacksToggleablePanelElement>();
  auto* specials = Make<SpecialOffersToggleablePanelElement>();
  auto* airdrop = Make<AirdropToggleablePanelElement>();
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.world != '\0' ? c.world : "no world");
    SetWorld(c.world);
    skins->UpdateStatus();
    specials->UpdateStatus();
    airdrop->UpdateStatus();
    EXPECT_EQ(skins->IsVisible(), c.home);
    EXPECT_EQ(specials->IsVisible(), c.home);
    EXPECT_EQ(airdrop->IsVisible(), c.strictHome);
  }
  // The loop ended in an event world, which hides the airdrop anyway. Going back to the main
  // island leaves the new airdrop state as the only cause.
  SetWorld("dv_world_main");
  contexts.meta().ReplaceAirdropTimer(AirdropState::OccurenceStarted, AirdropState::OccurenceEnded, std::nullopt,
                                      std::nullopt, 0, std::nullopt);
  airdrop->UpdateStatus();
  EXPECT_FALSE(airdrop->IsVisible()) << "the drop has landed";
  EXPECT_FALSE(airdrop->HasNotification());
}

TEST_F(OfferToggleablePanelElementsTest, SkinPackAndSpecialOfferBadgesAskForWhatIsUnseenOrFreeAndTapsClearThemAtOnce) {
  MetaEntity* pack = Live("pack_a");
  auto* skins = Make<SkinPacksToggleablePanelElement>();
  auto* specials = Make<SpecialOffersToggleablePanelElement>();
  // HasDailyOffer is static and reads the contexts, so it needs no button. It is asked in three
  // states: no component, a count of 0 and a count of 1; only the last is an offer.
  EXPECT_FALSE(SpecialOffersToggleablePanelElement::HasDailyOffer());
  contexts.meta().SetDailyIAPOffers(OrderedMap<std::string, int32_t>{{"daily_a", 0}});
  EXPECT_FALSE(SpecialOffersToggleablePanelElement::HasDailyOffer()) << "bought out";
  contexts.meta().ReplaceDailyIAPOffers(OrderedMap<std::string, int32_t>{{"daily_a", 1}});
  EXPECT_TRUE(SpecialOffersToggleablePanelElement::HasDailyOffer());
  // daily_a keeps its count of 1 to the end of the test, so the badge going out below shows that a
  // daily offer does not hold it lit by itself.
  Live("special_a");
  specials->UpdateStatus();
  EXPECT_TRUE(specials->HasNotification()) << "not seen yet";

  skins->UpdateStatus();
  EXPECT_TRUE(skins->HasNotification()) << "not seen yet";
  // The popups mark what they show as seen; the taps pick that up with no event.
  Stats().seenSkinPacks.push_back("pack_a");
  Stats().seenSpecialOffers.push_back("special_a");
  skins->OpenPopup();
  specials->OpenPopup();
  EXPECT_EQ(UIViews::Popup::SkinPacks.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::SpecialOffers.Shown().size(), 1u);
  EXPECT_FALSE(skins->HasNotification());
  EXPECT_FALSE(specials->HasNotification());
  EXPECT_FALSE(skins->notificationIcon->activeSelf());

  // pack_a is already in the seen list, so only the free purchase counter can light the badge
  // again.
  pack->AddFreePurchaseCounter(1);
  skins->UpdateStatus();
  EXPECT_TRUE(skins->HasNotification()) << "a free pack waits though seen";
}

TEST_F(OfferToggleablePanelElementsTest, TheRadioNeverShowsAndTheTestButtonFollowsItsFlags) {
  auto* radio = Make<RadioStationToggleablePanelElement>();
  radio->Activated();
  EXPECT_FALSE(radio->IsVisible());
  EXPECT_FALSE(radio->HasNotification());

  auto* test = Make<TestToggleablePanelElement>();
  std::vector<std::string> raised;
  test->AddPropertyChanged(PropertyChangedHandler::From(
      [&](AViewModel*, const PropertyChangedEventArgs& e) { raised.push_back(e.propertyName); }));
  // A frame with both flags at their defaults must raise nothing.
  RunFrames(1);
  EXPECT_TRUE(raised.empty());
  test->visible = true;
  test->notification = true;
  // Two frames run for one change of each flag: the first reports it and the second must stay
  // silent. The comparison below also fixes the order, visibility before badge.
  RunFrames(2);
  EXPECT_EQ(raised, (std::vector<std::string>{"IsVisible", "HasNotification"})) << "once per change";
  EXPECT_TRUE(test->IsVisible());
  EXPECT_TRUE(test->notificationIcon->activeSelf());
}

// The advert removal asks the advert policy once a second.
class RemoveAdsToggleablePanelElementTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // The ads handler is reached through GameServices, so this has to wait until both Initialize
    // calls are done.
    GameServices::AdsHandler()->SetAdsStatus();
    root = engine::GameObject::Create("Column");
    element = root->AddComponent<RemoveAdsToggleablePanelElement>();
  }
  void TearDown() override {
    // The button goes before the services, because it asks the ads handler for as long as it
    // polls.
    engine().DestroyImmediate(root);
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }

  Contexts& contexts = Contexts::sharedInstance();
  engine::GameObject* root = nullptr;
  RemoveAdsToggleablePanelElement* element = nullptr;
};

TEST_F(RemoveAdsToggleablePanelElementTest, ShowsWithinASecondOfInterstitialsBecomingPossibleAndHidesWithinOneAfter) {
  int raised = 0;
  // The comparison adds 1 for IsVisible and 0 for any other property, so raised counts the
  // visibility polls alone.
  element->AddPropertyChanged(PropertyChangedHandler::From(
      [&](AViewModel*, const PropertyChangedEventArgs& e) { raised += e.propertyName == "IsVisible"; }));
  element->Activated();
  EXPECT_EQ(raised, 1) << "asked at once";
  EXPECT_FALSE(element->IsVisible()) << "no player yet, no interstitial";

  contexts.meta().SetPlayerLevel(3);
  // Confirms the condition the button polls for, so that a failure further down points at the
  // button and not at the advert policy.
  ASSERT_TRUE(GameServices::AdsHandler()->CanShowInterstitial());
  // A second is about 60 frames here, and the extra frame carries the poll past its due time. The
  // count goes from 1 to 2, and the next 60 frames bring it to 3 though nothing has changed.
  RunFrames(61);
  EXPECT_TRUE(element->IsVisible());
  EXPECT_EQ(raised, 2) << "raised each second, changed or not";
  RunFrames(60);
  EXPECT_EQ(raised, 3);

  // With no player level an interstitial is impossible again, and the button learns it at its next
  // poll, not from an event.
  contexts.meta().RemovePlayerLevel();
  RunFrames(61);
  EXPECT_FALSE(element->IsVisible());

  element->Deactivated();
  const int before = raised;
  // These frames span about three seconds, so a poll still running would have raised the count by
  // about three.
  RunFrames(180);
  EXPECT_EQ(raised, before) << "the poll stopped";
  element->Deactivated();  // twice is harmless
}

TEST_F(RemoveAdsToggleablePanelElementTest, TheTapOpensTheAdvertOfferClosableByTheBackground) {
  // The fixture does not clear this popup list, so the test does so itself, before the tap and
  // again at the end.
  UIViews::Popup::AfterAds.ClearShown();
  element->OpenPopup();
  ASSERT_EQ(UIViews::Popup::AfterAds.Shown().size(), 1u);
  EXPECT_TRUE(UIViews::Popup::AfterAds.Shown().back().closeOnBackgroundClicked);
  UIViews::Popup::AfterAds.ClearShown();
}

}  // namespace
