/*
 * Covers the pirate offer from choosing a player segment to the ship that brings the offer to the
 * island. Purchases, age and level decide the segment; the segment or the common pool decides the
 * offer; the live offer decides whether a ship sails in, lies at its berth or leaves. The contexts
 * carry all of this between the systems, and tests step in by changing a component or calling a
 * script function. Two kinds of time run separately: Play advances frame time for waits, while
 * SetClock moves the calendar for day limits and expiry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Dbg.h"
#include "game/shop/pirate_offers/PirateOfferScriptFunctions.h"
#include "game/shop/pirate_offers/PirateOfferShipSystem.h"
#include "game/shop/pirate_offers/PirateOfferSystems.h"
#include "game/shop/pirate_offers/PirateShipViews.h"
#include "game/shop/segmentation/CreateUserSegmentationSystem.h"
#include "game/shop/segmentation/SegmentationExtensions.h"
#include "game/shop/segmentation/SegmentationScriptFunctions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/HeadlessBackend.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// Seconds in a day, equal to the expireTime in the config below.
constexpr double kPirateOffersDay = 86400;

// Four pool offers, a fifth only for segments, and two segments of each kind.
constexpr const char* kPirateOffersConfig = R"json({
  "pirate_offers": {"PirateOfferConfig": {"timeToGenerate": 300, "timeToGenerateD0": 120, "unlockLevel": 4,
                    "expireTime": 86400, "offers": ["p_a", "p_b", "p_c", "p_d"]}},
  "p_a": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#CompletePirateOffer()"},
          "IAPConfig": {"price": 2.0}},
  "p_b": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#CompletePirateOffer()"},
          "IAPConfig": {"price": 3.0}},
  "p_c": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#CompletePirateOffer()"},
          "IAPConfig": {"price": 1.0}},
  "p_d": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#CompletePirateOffer()"},
          "IAPConfig": {"price": 1.0}},
  "p_once": {"Tag": {"tags": "segmented_offer"},
             "ShopProductConfig": {"purchaseAmount": -1, "content": "#CompletePirateOffer()",
                                   "purchasableFuncScript": "#NotPurchasedShopProduct(\"productId\":\"p_once\")"},
             "IAPConfig": {"price": 0.99}},
  "soft": {"ShopProductConfig": {"purchaseAmount": -1}},
  "seg_whale": {"OfferSegmentationConfig": {"isPayer": true,
                "monetaryScript": "#Compare(\"compare\":\"GreaterOrEqual\",\"number\":10.0)",
                "offers": [["p_b"]]}},
  "seg_old": {"OfferSegmentationConfig": {"isPayer": false, "ageScript": "#Compare(\"compare\":\"GreaterThan\",\"number\":30.0)",
              "offers": [["p_c"]]}},
  "seg_payer": {"OfferSegmentationConfig": {"isPayer": true, "offers": [["p_a"]]}},
  "seg_new": {"OfferSegmentationConfig": {"isPayer": false, "offers": [["p_once", "p_a", "p_b"], ["p_c"]]}}
})json";

// Gives each test a player of level 5, above the unlock level of 4, in the main world with one
// main board. The systems are not started by SetUp, because several tests need purchases, a
// segment or a live offer in place before Initialize runs.
class PirateOffersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<CompareVSF>("Compare");
    VelkScript::AddFunction<BetweenVSF>("Between");
    VelkScript::AddFunction<CompleteSegmentedOfferVSF>("CompleteSegmentedOffer");
    VelkScript::AddFunction<CompletePirateOfferVSF>("CompletePirateOffer");
    VelkScript::AddFunction<NotPurchasedShopProductVSF>("NotPurchasedShopProduct");
    VelkScript::AddFunction<NotPurchasedShopProductWithTagVSF>("NotPurchasedShopProductWithTag");
    VelkScript::AddFunction<ExpiredAndNotActiveShopProductVSF>("ExpiredAndNotActiveShopProduct");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPirateOffersConfig));
    contexts.meta().SetPurchasedProducts({}, {});
    contexts.meta().SetStats(StatsData{});
    contexts.meta().SetPlayerLevel(5);
    contexts.game().SetWorld("dv_world_main");
    // The ship's berth is computed from this board's position and size, so the coordinates
    // expected in the ship tests follow from (0, -1.5) and 4 by 3.
    GameEntity* board = contexts.game().CreateEntity();
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({4, 3}, 2);
    board->isMainBoard(true);
    // Nine in the morning: the default clock start is a midnight, and the recency checks rely on
    // the 9 hours since then.
    SetClock(engine::HeadlessBackend::kDefaultClockStart + 9 * 3600);
  }
  void TearDown() override {
    // The systems are torn down while the contexts still hold their entities. Tests that never
    // call Start leave the pointer empty, hence the check.
    if (systems) systems->TearDown();
    systems.reset();
    UIViews::Popup::PirateOffer.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  void SetClock(double unixSeconds) { engine().wallClock().SetManual(unixSeconds); }
  DateTime Now() { return ShopExtensions::UtcNow(); }
  // One call adds a single date however large the count is, so a purchase of two raises the total
  // by 2 but the date list by one.
  void Buy(const std::string& id, DateTime when, int32_t count = 1) {
    auto& record = contexts.meta().purchasedProducts().products[id];
    record.totalCount += count;
    record.lastPurchases.push_back(when);
  }
  void Start() {
    systems = std::make_unique<PirateOfferSystems>(contexts);
    systems->Initialize();
  }
  // Runs the systems for `seconds` of frames.
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient slightly below an integer does
    // not lose one; Play(kDelta) runs exactly one frame. The wall clock stands still meanwhile, so
    // even Play(600) does not bring an expiry closer.
    for (int i = 0; i < static_cast<int>(seconds / kDelta + 0.5); ++i) {
      engine().time().deltaTime = static_cast<float>(kDelta);
      systems->Execute();
    }
  }
  // An empty string means that no offer is live, which lets tests compare without checking for the
  // component first.
  std::string Offer() { return contexts.meta().hasPirateOffer() ? contexts.meta().pirateOffer().offer : ""; }
  GameEntity* Ship() { return contexts.game().pirateOfferShipEntity(); }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<PirateOfferSystems> systems;
};

TEST_F(PirateOffersTest, ANonPayerHasNoSpendAndANeverDayAndGetsTheFirstNonPayerSegmentWhoseAgeHolds) {
  Buy("soft", Now());  // soft-currency products do not count
  // The product "soft" has no IAPConfig, so its purchase makes nobody a payer. Without a paid
  // purchase the recency is a huge number of days rather than zero, which would read as bought
  // today.
  const auto values = SegmentationExtensions::GetPlayerValues(Now(), 2.5);
  EXPECT_FALSE(values.payer);
  EXPECT_EQ(values.frequency, 0);
  EXPECT_EQ(values.monetary, 0);
  EXPECT_GT(values.recency, 700000);
  // Payer segments come first in the order but never take a non-payer.
  EXPECT_EQ(SegmentationExtensions::GetSegment(values), "seg_new");
  // Age 31 passes the GreaterThan 30 script of seg_old, which is tried before seg_new; age 2.5
  // fails it and falls through to seg_new.
  EXPECT_EQ(SegmentationExtensions::GetSegment(SegmentationExtensions::GetPlayerValues(Now(), 31)), "seg_old");
}

TEST_F(PirateOffersTest, PayersGetPayerSegmentsOnlyByTheirSpendAndTheLastPurchaseCountsFromItsMidnight) {
  const DateTime lateYesterday = Now().AddSeconds(-(9 + 1) * 3600);  // 23:00 the day before
  // Two purchases at 2.0 make a spend of 4, too little for the 10 that seg_whale asks. Recency is
  // measured in days from the midnight of the purchase day: bought at 23:00 yesterday and read at
  // 09:00 today, it is 1 + 9/24 and not 10 hours.
  Buy("p_a", lateYesterday, 2);
  auto values = SegmentationExtensions::GetPlayerValues(Now(), 0);
  EXPECT_TRUE(values.payer);
  EXPECT_EQ(values.frequency, 2);
  EXPECT_EQ(values.monetary, 4);
  EXPECT_DOUBLE_EQ(values.recency, 1 + 9.0 / 24);
  EXPECT_EQ(SegmentationExtensions::GetSegment(values), "seg_payer") << "an empty segment takes every payer";
  // Two more at 3.0 bring the spend to 4 + 6 = 10, which just meets GreaterOrEqual 10. The newer
  // purchase also resets the recency to 9/24.
  Buy("p_b", Now(), 2);
  values = SegmentationExtensions::GetPlayerValues(Now(), 0);
  EXPECT_EQ(values.monetary, 10);
  EXPECT_DOUBLE_EQ(values.recency, 9.0 / 24);
  EXPECT_EQ(SegmentationExtensions::GetSegment(values), "seg_whale");
}

TEST_F(PirateOffersTest, CompareAndBetweenTestTheCallsValue) {
  struct Case {
    const char* script;
    std::optional<double> value;
    bool expected;
  };
  // Equal is exact, with no tolerance: the value just above 3.0 already fails. Between includes
  // its minimum but leaves out its maximum unless maxInclusive is true. A call without a value
  // gives false whatever the operator.
  const Case cases[] = {
      {R"(#Compare("compare":"Equal","number":3.0))", 3.0, true},
      {R"(#Compare("compare":"Equal","number":3.0))", 3.0000000000000004, false},
      {R"(#Compare("compare":"LessThan","number":3.0))", 3.0, false},
      {R"(#Compare("compare":"LessOrEqual","number":3.0))", 3.0, true},
      {R"(#Compare("compare":"GreaterOrEqual","number":3.0))", 2.5, false},
      {R"(#Compare("compare":"GreaterThan","number":3.0))", 3.5, true},
      {R"(#Compare("compare":"GreaterThan","number":3.0))", std::nullopt, false},
      {R"(#Between("min":1.0,"max":3.0))", 3.0, false},
      {R"(#Between("min":1.0,"max":3.0,"maxInclusive":false))", 3.0, false},
      {R"(#Between("min":1.0,"max":3.0,"maxInclusive":true))", 3.0, true},
      {R"(#Between("min":1.0,"max":3.0))", 1.0, true},
      {R"(#Between("min":1.0,"max":3.0))", std::nullopt, false},
  };
  for (const Case& c : cases) {
    FunctionData data;
    // The argument is left out entirely when the case has no value, which differs from passing
    // zero.
    if (c.value) data.args.Set("value", ScriptValue(*c.value));
    EXPECT_EQ(VelkScript::ParseFunction(c.script)->Execute(&data).As<bool>(), c.expected)
        << c.script << " " << (c.value ? std::to_string(*c.value) : "none");
  }
}

TEST_F(PirateOffersTest, PlayersAreSegmentedFromTheUnlockLevelAndLoseTheSegmentWhenTheOfferCompletes) {
  CreateUserSegmentationSystem segmentation(contexts);
  segmentation.Initialize();
  // Level 3 is just below the configured unlockLevel of 4, so the player stays without a segment
  // until the next level.
  contexts.meta().ReplacePlayerLevel(3);
  segmentation.Execute();
  EXPECT_FALSE(contexts.meta().hasSegmentedUser());
  contexts.meta().ReplacePlayerLevel(4);
  segmentation.Execute();
  ASSERT_TRUE(contexts.meta().hasSegmentedUser());
  EXPECT_EQ(contexts.meta().segmentedUser().segmentId, "seg_new");
  EXPECT_EQ(contexts.meta().segmentedUser().pickedOfferIndex, 0);
  // A bought first product closes its row: the next row is picked.
  contexts.meta().segmentedUserEntity()->Destroy();
  Buy("p_once", Now());
  EXPECT_EQ(SegmentationExtensions::GetSegmentOfferIndex("seg_new"), 1);
  SegmentationExtensions::SetSegment("seg_new");
  EXPECT_EQ(contexts.meta().segmentedUser().pickedOfferIndex, 1);
  FunctionData preview;
  preview.isSandbox = true;
  VelkScript::ParseFunction("#CompleteSegmentedOffer()")->Execute(&preview);
  EXPECT_TRUE(contexts.meta().hasSegmentedUser()) << "a preview keeps it";
  // Null call data counts as a real completion here, unlike CompletePirateOffer, which ignores a
  // call without data.
  VelkScript::ParseFunction("#CompleteSegmentedOffer()")->Execute(nullptr);
  EXPECT_FALSE(contexts.meta().hasSegmentedUser());
  segmentation.TearDown();
}

TEST_F(PirateOffersTest, TheOfferWaitsForMainWorldTimeByDayAndSegment) {
  // On the installation day the shorter timeToGenerateD0 of 120 seconds applies instead of 300.
  EXPECT_EQ(GeneratePirateOfferSystem::GetTimeToGenerate(), 120) << "no user service: the installation day";
  Start();
  // Only main-world time adds up: 100 seconds, then 100 in a level world that do not count, then
  // 21 more, which makes 121 and passes the 120 needed.
  Play(100);
  contexts.game().ReplaceWorld("dv_world_level_1");
  Play(100);
  EXPECT_EQ(Offer(), "") << "level worlds do not count";
  contexts.game().ReplaceWorld("dv_world_main");
  Play(21);
  ASSERT_NE(Offer(), "");
  // The stored date is the midnight of the day, not the moment of the offer, so it can serve as a
  // one-a-day mark.
  EXPECT_EQ(contexts.meta().stats().data.lastPirateOfferDate,
            DateTime::FromUnixSeconds(engine::HeadlessBackend::kDefaultClockStart));
  EXPECT_EQ(contexts.meta().pirateOffer().expireDate, Now().AddSeconds(kPirateOffersDay));
  EXPECT_FALSE(contexts.meta().hasPirateOfferGenerator());
  // Bought: no other offer the same day, however long the play.
  VelkScript::ParseFunction("#CompletePirateOffer()")->Execute(nullptr);
  EXPECT_TRUE(contexts.meta().hasPirateOffer()) << "without call data it does nothing";
  FunctionData purchase;
  VelkScript::ParseFunction("#CompletePirateOffer()")->Execute(&purchase);
  EXPECT_FALSE(contexts.meta().hasPirateOffer());
  // Ten minutes exceed both configured waits, so only the day limit can be holding the next offer
  // back.
  Play(600);
  EXPECT_EQ(Offer(), "");
  // One minute into the next day the limit is lifted, but the wait of 120 seconds still has to be
  // played.
  SetClock(engine::HeadlessBackend::kDefaultClockStart + kPirateOffersDay + 60);
  Play(121);
  EXPECT_NE(Offer(), "");
}

TEST_F(PirateOffersTest, ThePoolLeavesOutTheLastThreeOffersAndExpiresStrictlyAfterTheDate) {
  // Three of the four pool offers are recent, which leaves p_b as the only choice and makes the
  // random pick predictable. The list keeps three entries: adding p_b pushes out p_a, the oldest.
  contexts.meta().stats().data.lastPirateOffers = {"p_a", "p_c", "p_d"};
  Start();
  Play(121);
  ASSERT_EQ(Offer(), "p_b");
  EXPECT_EQ(contexts.meta().stats().data.lastPirateOffers, (std::vector<std::string>{"p_c", "p_d", "p_b"}));
  const DateTime expiry = contexts.meta().pirateOffer().expireDate;
  // At the exact expiry second the offer stays, and half a second later it goes. Each check needs
  // one frame, because the systems remove the offer and the clock alone does not.
  SetClock(expiry.ToUnixSeconds());
  Play(kDelta);
  EXPECT_EQ(Offer(), "p_b") << "at the expiry it still runs";
  SetClock(expiry.ToUnixSeconds() + 0.5);
  Play(kDelta);
  EXPECT_EQ(Offer(), "");
}

TEST_F(PirateOffersTest, ASegmentRowIsOfferedInOrderOneADaySkippingWhatCannotBeBoughtAndThenEnds) {
  contexts.meta().SetSegmentedUser("seg_new", 0, 0);
  // The purchase is dated ten days back, so it fails the purchase condition of p_once without
  // counting as something bought on a tested day.
  Buy("p_once", Now().AddSeconds(-10 * kPirateOffersDay));  // its condition is now false
  Start();
  std::vector<std::string> offered;
  // Each round plays past the 120-second wait, notes the offer and then expires it. ExpireOffer
  // sets the expiry to the current time and the expiry test is strict, so the clock moves on by 60
  // seconds before the frame that removes it. Day 0 skips p_once and gives p_a, day 1 gives p_b,
  // and nothing is left in the row.
  for (int day = 0; day < 2; ++day) {
    SetClock(engine::HeadlessBackend::kDefaultClockStart + day * kPirateOffersDay + 60);
    Play(121);
    offered.push_back(Offer());
    PirateOfferSystems::ExpireOffer();
    SetClock(engine::HeadlessBackend::kDefaultClockStart + day * kPirateOffersDay + 120);
    Play(kDelta);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"p_a", "p_b"}));
  EXPECT_FALSE(contexts.meta().hasSegmentedUser()) << "the row is used up";
}

TEST_F(PirateOffersTest, TheScriptConditionsReadThePurchaseRecord) {
  FunctionData data;
  const auto run = [&](const std::string& script) {
    return VelkScript::ParseFunction(script)->Execute(&data).As<bool>();
  };
  EXPECT_TRUE(run(R"(#NotPurchasedShopProduct("productId":"p_a"))"));
  EXPECT_TRUE(run(R"(#NotPurchasedShopProductWithTag("tag":"segmented_offer"))"));
  // A tag that no product carries counts as not purchased, so the condition holds.
  EXPECT_TRUE(run(R"(#NotPurchasedShopProductWithTag("tag":"no_such_tag"))"));
  EXPECT_FALSE(run(R"(#ExpiredAndNotActiveShopProduct("productId":"p_once"))"));
  // The condition needs an entry among the expired products and no live shop product with the same
  // id. The entity created next takes away the second half, so the answer turns false although the
  // expiry is still recorded.
  contexts.meta().purchasedProducts().expiredProducts["p_once"].push_back(Now());
  EXPECT_TRUE(run(R"(#ExpiredAndNotActiveShopProduct("productId":"p_once"))"));
  MetaEntity* live = contexts.meta().CreateEntity();
  live->AddUniqueId("p_once");
  live->isShopProduct(true);
  EXPECT_FALSE(run(R"(#ExpiredAndNotActiveShopProduct("productId":"p_once"))")) << "on offer again";
  Buy("p_once", Now());
  EXPECT_FALSE(run(R"(#NotPurchasedShopProduct("productId":"p_once"))"));
  EXPECT_FALSE(run(R"(#NotPurchasedShopProductWithTag("tag":"segmented_offer"))"));
}

TEST_F(PirateOffersTest, TheShipSailsInLiesAtItsBerthAndSailsOutWhenTheOfferEnds) {
  // Board at (0, -1.5) of size (4, 3): berth (5.9, -1.5).
  EXPECT_EQ(PirateOfferShipSystem::GetPiratePosition(contexts.game()), (engine::Vec2{5.9f, -1.5f}));
  // The world is already running when the offer appears, so the ship has to sail in. It starts 10
  // units to the right of its berth, at 15.9, and takes 5 seconds to reach 5.9.
  Start();
  contexts.meta().CreateEntity()->AddPirateOffer("p_once", Now().AddSeconds(kPirateOffersDay));
  Play(kDelta);
  GameEntity* ship = Ship();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->prefab().path, PirateOfferShipSystem::kSegmentedPrefab);
  ASSERT_TRUE(ship->hasMove());
  EXPECT_EQ(ship->move().startPosition, (engine::Vec3{15.9f, -1.5f, 0}));
  EXPECT_EQ(ship->move().targetPosition, (engine::Vec3{5.9f, -1.5f, 0}));
  EXPECT_EQ(ship->move().duration, 5);
  EXPECT_TRUE(ship->hasCheckHeroNearby());
  // A resize while arriving moves only the target.
  contexts.game().mainBoardEntity()->ReplaceBoard({5, 3}, 2);
  Play(kDelta);
  EXPECT_EQ(ship->move().targetPosition, (engine::Vec3{6.9f, -1.5f, 0}));
  // The offer ends mid-arrival: the ship turns and goes when that move ends.
  PirateOfferSystems::ExpireOffer();
  // The clock has to pass the expiry before the frames run, since an offer at its exact expiry is
  // still live.
  SetClock(Now().ToUnixSeconds() + 1);
  Play(kDelta);
  Play(kDelta);
  // The ship outlives its offer: it is marked for destruction and no longer looks for the hero, so
  // it cannot open a popup on its way out.
  ASSERT_EQ(Ship(), ship);
  EXPECT_TRUE(ship->pirateOfferShip().destroy);
  EXPECT_FALSE(ship->hasCheckHeroNearby());
  EXPECT_EQ(ship->move().targetPosition, (engine::Vec3{16, -1.5f, 0}));
  contexts.game().mainBoardEntity()->ReplaceBoard({4, 3}, 2);
  Play(kDelta);
  EXPECT_EQ(ship->move().targetPosition, (engine::Vec3{16, -1.5f, 0})) << "a leaving ship keeps its course";
  EXPECT_FALSE(ship->isDestroyed());
  // Taking off the move by hand stands for the end of the voyage. Until then the mark alone does
  // not destroy the ship.
  ship->RemoveMove();
  Play(kDelta);
  EXPECT_TRUE(ship->isDestroyed());
}

TEST_F(PirateOffersTest, EnteringTheMainWorldWithALiveOfferBerthsTheShipAtOnceAndAResizeMovesIt) {
  // The offer exists before the systems start, so no ship appears until a world is entered. It
  // then lies at its berth straight away, with no move, as the offer is not new to the player.
  contexts.meta().CreateEntity()->AddPirateOffer("p_a", Now().AddSeconds(kPirateOffersDay));
  Start();
  Play(kDelta);
  EXPECT_EQ(Ship(), nullptr) << "the offer came before the world";
  contexts.game().ReplaceWorld("dv_world_main");
  Play(kDelta);
  GameEntity* ship = Ship();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->prefab().path, PirateOfferShipSystem::kPrefab);
  EXPECT_FALSE(ship->hasMove());
  EXPECT_EQ(ship->position().value, (engine::Vec3{5.9f, -1.5f, 0}));
  // A ship at rest has no move to redirect, so the resize changes its position directly.
  contexts.game().mainBoardEntity()->ReplaceBoard({5, 3}, 2);
  Play(kDelta);
  EXPECT_EQ(ship->position().value, (engine::Vec3{6.9f, -1.5f, 0}));
}

TEST_F(PirateOffersTest, AStoppedHeroAtTheShipOpensTheOfferOrEndsOneThatCannotBeBought) {
  Start();
  contexts.meta().CreateEntity()->AddPirateOffer("p_once", Now().AddSeconds(kPirateOffersDay));
  Play(kDelta);
  ASSERT_NE(Ship(), nullptr);
  // The flag tells whether the hero has stopped: false means near but still walking, which must
  // not open the popup.
  Ship()->AddHeroNearby(false);
  Play(kDelta);
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("pirate_offer_popup")) << "the hero still walks";
  Ship()->ReplaceHeroNearby(true);
  Play(kDelta);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("pirate_offer_popup"));
  // Clears the popup of the first visit, so that the next check speaks only for the second one.
  UIViews::Popup::PirateOffer.ClearShown();
  Buy("p_once", Now());
  // The value is true already, but replacing it counts as a new arrival. p_once has been bought in
  // the meantime, so the visit ends the offer by setting its expiry to now, and it disappears once
  // the clock has moved past that moment.
  Ship()->ReplaceHeroNearby(true);
  Play(kDelta);
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("pirate_offer_popup"));
  EXPECT_EQ(contexts.meta().pirateOffer().expireDate, Now());
  SetClock(Now().ToUnixSeconds() + 0.1);
  Play(kDelta);
  EXPECT_FALSE(contexts.meta().hasPirateOffer());
}

TEST_F(PirateOffersTest, TheNoticeWaitsForThePopupOfThisOffer) {
  EXPECT_FALSE(PirateShipContextUIObject::IsOfferUnseen());
  contexts.meta().CreateEntity()->AddPirateOffer("p_a", Now().AddSeconds(2 * 3600 + 125));
  EXPECT_TRUE(PirateShipContextUIObject::IsOfferUnseen());
  // An offer counts as seen when the stored popup date equals its own expiry date. A later offer
  // with another expiry would therefore be unseen again without any reset.
  contexts.meta().stats().data.lastPirateOfferPopupDate = contexts.meta().pirateOffer().expireDate;
  EXPECT_FALSE(PirateShipContextUIObject::IsOfferUnseen());
}

}  // namespace
