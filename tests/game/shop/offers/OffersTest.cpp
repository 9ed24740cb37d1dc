/*
 * Drives the daily rotating offer, the weekly chain offers, the flash offer and the special offer
 * popups through a hand-set clock. Tests arrange the meta context directly, by writing purchases,
 * expiries, player level and stats, then execute a system and read back the entities and the dates
 * kept in stats. Those stats are how the systems remember earlier days and showings, so most steps
 * depend on what the steps before them recorded. Popups matter as well: one that is open holds
 * back the next special offer, and closing it starts another pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/DateTime.h"
#include "game/shop/chain_offers/ChainOfferStatusSystem.h"
#include "game/shop/chain_offers/ChainOfferWeek.h"
#include "game/shop/chain_offers/CompleteChainOfferVSF.h"
#include "game/shop/chain_offers/CreateChainOffersSystem.h"
#include "game/shop/flash_offers/CreateFlashOfferVSF.h"
#include "game/shop/flash_offers/FlashOfferSystem.h"
#include "game/shop/offer_rotation/OfferRotationSystem.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/special_offers/ShowSpecialOffersSystem.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "generated/game/shop/offer_rotation/offer_rotation.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

// The three rot_ products differ only in their limit: -1 is unlimited, 1 allows a single purchase,
// and -2 is a value the rotation has to reject. special_b may return after 60 seconds, while
// special_a has no repeat setting. The single chain type has three offers and two visuals, so the
// offer and visual picked for a week can be worked out by hand.
constexpr const char* kOfferSystemsConfig = R"json({
  "rot_unlimited": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "rotating_offer"}},
  "rot_once": {"ShopProductConfig": {"purchaseAmount": 1}, "Tag": {"tags": "rotating_offer"}},
  "rot_odd": {"ShopProductConfig": {"purchaseAmount": -2}, "Tag": {"tags": "rotating_offer"}},
  "special_a": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "special_offer"},
                "SpecialOffer": {"banner": "a", "popupTitle": "A"}},
  "special_b": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "special_offer"},
                "SpecialOffer": {"banner": "b", "popupTitle": "B"},
                "RepeatingOfferConfig": {"repeatInterval": 60, "showOnlyIfNotPurchased": true}},
  "ChainOfferData": {"ChainOfferData": {"unlockLevel": 3, "offers": {"straight": {
      "offers": ["chain_a", "chain_b", "chain_c"], "visuals": ["v1", "v2"], "columns": [3]}}}},
  "chain_a": {"ChainOffersConfig": {"shopProductIds": ["s1", "s2"]}},
  "chain_b": {"ChainOffersConfig": {"shopProductIds": ["s1", "s2"]}},
  "chain_c": {"ChainOffersConfig": {"shopProductIds": ["s1", "s2"]}}
})json";

// The parse result is dereferenced without a check, so the text must be a well-formed ISO date.
DateTime OffersAt(const char* iso) { return *DateTime::ParseIso(iso); }

// The offer systems on fresh contexts, the engine's clock set by hand.
class OffersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kOfferSystemsConfig));
    contexts.meta().SetPurchasedProducts({}, {});
    contexts.meta().SetStats(StatsDataExtensions::NewStatsData());
    contexts.meta().SetPlayerLevel(5);
    SetClock("2026-01-07T09:00:00Z");
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  void SetClock(const char* iso) { engine().wallClock().SetManual(OffersAt(iso).ToUnixSeconds()); }
  StatsData& Stats() { return contexts.meta().stats().data; }
  // Writes the expiry straight into the purchase record, without a live offer entity ever having
  // existed. The rotation draws its candidates from this record.
  void Expire(const std::string& id) {
    contexts.meta().purchasedProducts().expiredProducts[id].push_back(OffersAt("2025-12-01T00:00:00Z"));
  }
  // Keeps the date list and the total in step, as purchase limits depend on the record. The date
  // lies weeks before the test clock, so the purchase never falls on the current day.
  void Buy(const std::string& id) {
    contexts.meta().purchasedProducts().products[id].lastPurchases.push_back(OffersAt("2025-12-01T00:00:00Z"));
    contexts.meta().purchasedProducts().products[id].totalCount += 1;
  }
  MetaEntity* Live(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id); }
  // With sandbox set the call is a preview, which must leave the game state as it was.
  ScriptValue Run(const std::string& script, bool sandbox = false) {
    FunctionData data;
    data.isSandbox = sandbox;
    return VelkScript::ParseFunction(script)->Execute(&data);
  }

  // Closing the offer popup is itself a trigger of the next pass.
  void CloseOffer() { UIViews::Popup::Offer.Hide(); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(OffersTest, RotationRollsOncePerDayOverExpiredProductsStillForSale) {
  // The first roll finds no candidate but still stores today's date, and that date is what blocks
  // the second roll after the expiries are added.
  OfferRotationSystem rotation(contexts);
  rotation.Execute();
  EXPECT_EQ(contexts.meta().rotatingOfferEntity(), nullptr) << "nothing expired yet";
  EXPECT_EQ(Stats().dailyRotatingOfferLastDate, OffersAt("2026-01-07T00:00:00Z")) << "the empty roll counts";

  Expire("rot_unlimited");
  Expire("rot_once");
  Expire("rot_odd");
  Buy("rot_unlimited");
  Buy("rot_once");
  rotation.Execute();
  EXPECT_EQ(contexts.meta().rotatingOfferEntity(), nullptr) << "one roll a day";
  // GetPossibleOffers ignores the one-roll-a-day rule, so the candidates can be checked although
  // today's roll is spent.
  EXPECT_EQ(OfferRotationSystem::GetPossibleOffers(contexts), std::vector<std::string>{"rot_unlimited"})
      << "a bought-out limit and a limit below -1 are out";

  // The offer lasts until the next UTC midnight: from 23:59:30 that leaves 30 seconds.
  SetClock("2026-01-08T23:59:30Z");
  rotation.Execute();
  MetaEntity* offer = contexts.meta().rotatingOfferEntity();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->uniqueId().id, "rot_unlimited");
  EXPECT_TRUE(offer->isShopProduct());
  EXPECT_DOUBLE_EQ(offer->timedShopProduct().remainingTime, 30);
  EXPECT_TRUE(OfferRotationSystem::GetPossibleOffers(contexts).empty()) << "a live product is not duplicated";

  // The reset ends the live offer by setting its remaining time to zero, and moves the stored date
  // from 8 back to 7 January, so the day no longer counts as rolled.
  OfferRotationSystem::ResetRotatingOffer();
  EXPECT_DOUBLE_EQ(offer->timedShopProduct().remainingTime, 0);
  EXPECT_EQ(Stats().dailyRotatingOfferLastDate, OffersAt("2026-01-07T00:00:00Z"));
}

TEST_F(OffersTest, RotationSkipsTheCurrentPirateOffer) {
  // The product is expired and unlimited, so it would qualify if it were not the running pirate
  // offer.
  Expire("rot_unlimited");
  contexts.meta().SetPirateOffer("rot_unlimited", OffersAt("2026-01-08T00:00:00Z"));
  EXPECT_TRUE(OfferRotationSystem::GetPossibleOffers(contexts).empty());
}

TEST_F(OffersTest, ChainWeekRunsFromTuesdayToTheNextMonday) {
  struct Case {
    const char* now;
    const char* start;
    const char* end;
  };
  // A Monday already belongs to the week that starts on the following day: 5 January gives 6 to 12
  // January, not the week just ending. The end is Monday at 00:00, which leaves the Monday itself
  // outside the running week.
  for (const Case& c : {Case{"2026-01-05T09:00:00Z", "2026-01-06T00:00:00Z", "2026-01-12T00:00:00Z"},  // Monday
                        Case{"2026-01-08T12:00:00Z", "2026-01-06T00:00:00Z", "2026-01-12T00:00:00Z"},
                        Case{"2026-01-11T23:00:00Z", "2026-01-06T00:00:00Z", "2026-01-12T00:00:00Z"}}) {  // Sunday
    const auto [start, end] = ChainOfferWeek::GetDates(OffersAt(c.now));
    EXPECT_EQ(start, OffersAt(c.start)) << c.now;
    EXPECT_EQ(end, OffersAt(c.end)) << c.now;
  }
  const std::vector<std::string> three{"a", "b", "c"};
  struct Week {
    const char* now;
    int32_t week;
    int32_t index;
  };
  // The index is the ISO week modulo the number of offers: week 1 gives 1, week 3 gives 0 and week
  // 53 gives 2. The last two dates lie where the ISO year differs from the calendar year: 3
  // January 2021 still falls in week 53, and 30 December 2024 already in week 1.
  for (const Week& w :
       {Week{"2026-01-01T00:00:00Z", 1, 1}, Week{"2026-01-15T00:00:00Z", 3, 0}, Week{"2026-12-31T00:00:00Z", 53, 2},
        Week{"2021-01-03T00:00:00Z", 53, 2}, Week{"2024-12-30T00:00:00Z", 1, 1}}) {
    EXPECT_EQ(ChainOfferWeek::IsoWeek(OffersAt(w.now)), w.week) << w.now;
    EXPECT_EQ(ChainOfferWeek::GetCurrentOffer(three, OffersAt(w.now)).second, w.index) << w.now;
  }
}

TEST_F(OffersTest, ChainOfferIsMadeFromTheUnlockLevelAndEndsOnMonday) {
  // Level 2 is one below the configured unlockLevel of 3, so Initialize must not create an offer.
  contexts.meta().ReplacePlayerLevel(2);
  const int32_t before = Stats().lastChainOfferIndex;
  CreateChainOffersSystem create(contexts);
  ChainOfferStatusSystem status(contexts);
  create.Initialize();
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::ChainOffers()).count(), 0U);

  contexts.meta().ReplacePlayerLevel(3);
  create.Execute();
  // 2026-01-07 is in ISO week 2: index 2 of three, look 0 of two.
  MetaEntity* offer = Live("chain_c");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->chainOffers().type, "straight");
  EXPECT_EQ(offer->chainOffers().lastPurchasedIndex, -1);
  EXPECT_EQ(offer->chainOffers().visualIndex, 0);
  EXPECT_EQ(offer->chainOffers().columnIndex, 0);
  EXPECT_EQ(offer->chainOffers().endDate, OffersAt("2026-01-12T00:00:00Z"));
  EXPECT_EQ(Stats().lastChainOfferIndex, before + 1);

  // Another level gained must not create a second offer of the same type or advance the counter
  // again.
  contexts.meta().ReplacePlayerLevel(4);
  create.Execute();
  EXPECT_EQ(Stats().lastChainOfferIndex, before + 1) << "every type has its offer";

  // The clock stands exactly on the end date, and the offer is already gone: the end itself is
  // outside its run.
  SetClock("2026-01-12T00:00:00Z");
  status.Execute();
  EXPECT_EQ(Live("chain_c"), nullptr);
  // The new offer is created on Monday although its week starts on Tuesday: 3 modulo 3 is 0, hence
  // chain_a, with a start date one day ahead. ShowCurrentChainOffer then pulls that start back to
  // 12 January, so the offer need not wait.
  create.Execute();
  ASSERT_NE(Live("chain_a"), nullptr) << "week 3 takes index 0 at once";
  EXPECT_EQ(Live("chain_a")->chainOffers().startDate, OffersAt("2026-01-13T00:00:00Z"));
  ChainOfferStatusSystem::ShowCurrentChainOffer();
  EXPECT_EQ(Live("chain_a")->chainOffers().startDate, OffersAt("2026-01-12T00:00:00Z"));
  create.TearDown();
}

TEST_F(OffersTest, CompleteChainOfferOnlyRaisesTheMarkOnRealCalls) {
  VelkScript::AddFunction<CompleteChainOfferVSF>("CompleteChainOffer");
  // Creates the week's offers directly, with no system object. The clock is still at 7 January, so
  // the live one is chain_c.
  CreateChainOffersSystem::InitializeOffers(contexts);
  MetaEntity* offer = Live("chain_c");
  ASSERT_NE(offer, nullptr);
  Run(R"(#CompleteChainOffer("offerId":"chain_c","index":3))", true);
  EXPECT_EQ(offer->chainOffers().lastPurchasedIndex, -1) << "a preview";
  // The mark only rises: index 3 lifts it from -1 to 3, and the later call with index 2 leaves it
  // there.
  Run(R"(#CompleteChainOffer("offerId":"chain_c","index":3))");
  Run(R"(#CompleteChainOffer("offerId":"chain_c","index":2))");
  EXPECT_EQ(offer->chainOffers().lastPurchasedIndex, 3);
  // An id without a live offer has to be tolerated; the call passes if it returns normally.
  Run(R"(#CompleteChainOffer("offerId":"unknown","index":4))");
}

TEST_F(OffersTest, FlashOfferFromLevelElevenShowsAfterTheRewardPopup) {
  VelkScript::AddFunction<CreateFlashOfferVSF>("CreateFlashOffer");
  auto& flash = contexts.meta().GetGroup(MetaMatcher::FlashOffer());
  const char* sure = R"(#CreateFlashOffer("offerIds":["f1"],"chance":1))";
  // Level 10 is the last one without flash offers. A chance of 1 removes the luck from the draw,
  // so the level alone explains the empty group.
  contexts.meta().ReplacePlayerLevel(10);
  Run(sure);
  EXPECT_EQ(flash.count(), 0U) << "level 10";
  contexts.meta().ReplacePlayerLevel(11);
  Run(R"(#CreateFlashOffer("offerIds":["f1"],"chance":0))");
  Run(sure, true);
  EXPECT_EQ(flash.count(), 0U) << "chance 0 and a preview";
  Run(sure);
  // f1 is still pending, so the f2 call is dropped rather than queued or put in its place.
  Run(R"(#CreateFlashOffer("offerIds":["f2"],"chance":1))");
  ASSERT_EQ(flash.count(), 1U);
  EXPECT_EQ((*flash.GetEntities<MetaEntity>().begin())->flashOffer().offerId, "f1") << "one pending at most";

  FlashOfferSystem system(contexts);
  system.Initialize();
  // Closing a popup such as shop_popup must not bring up the flash offer. The system is
  // initialized before the event is raised, so it has had its chance to react.
  UIPopupShortcutBase::OnPopupClose.Raise("shop_popup");
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("flash_offer_popup"));
  system.TearDown();
}

TEST_F(OffersTest, SpecialOffersShowUnseenThenDueOnesOnlyOnTheMainWorld) {
  ShowSpecialOffersSystem system(contexts);
  system.Initialize();
  // Without a world the pass must not mark an offer as seen, or the player would lose its first
  // showing.
  system.ShowOffer();
  EXPECT_TRUE(Stats().seenSpecialOffersPopups.empty()) << "no world";

  contexts.game().SetWorld("dv_world_main");
  // The first call opens special_a. The second finds that popup still open and does nothing, so
  // special_b stays unseen until the popup closes and starts another pass.
  system.ShowOffer();
  system.ShowOffer();
  EXPECT_EQ(Stats().seenSpecialOffersPopups, std::vector<std::string>{"special_a"}) << "over its own popup";
  CloseOffer();
  EXPECT_EQ(Stats().seenSpecialOffersPopups, (std::vector<std::string>{"special_a", "special_b"}));
  // Closes special_b. Both offers are now seen and neither is due, so this pass opens nothing.
  CloseOffer();
  // Kept as a copy to compare with the map entry two days later.
  const DateTime shownA = Stats().seenSpecialOffersPopupsRepeating.at("special_a");

  // special_b was shown at 09:00:00. At 09:01:00 exactly 60 seconds have passed, which is not
  // enough; at 09:01:01 it is 61, and the offer returns with a new date.
  SetClock("2026-01-07T09:01:00Z");
  system.ShowOffer();
  EXPECT_EQ(Stats().seenSpecialOffersPopupsRepeating.at("special_b"), OffersAt("2026-01-07T09:00:00Z"))
      << "60 s is not more than 60 s";
  SetClock("2026-01-07T09:01:01Z");
  system.ShowOffer();
  EXPECT_EQ(Stats().seenSpecialOffersPopupsRepeating.at("special_b"), OffersAt("2026-01-07T09:01:01Z"));
  CloseOffer();
  SetClock("2026-01-09T09:00:00Z");
  system.ShowOffer();
  CloseOffer();
  EXPECT_EQ(Stats().seenSpecialOffersPopupsRepeating.at("special_a"), shownA) << "a plain seen offer never returns";
  system.TearDown();
}

TEST_F(OffersTest, SpecialOffersWaitUntilPlayRestsOnTheMainWorld) {
  struct Case {
    const char* what;
    const char* world;
    bool changingState;
    bool popupOpen;
  };
  for (const Case& c :
       {Case{"a level world", "dv_world_level_1", false, false}, Case{"a state change", "dv_world_main", true, false},
        Case{"an open popup", "dv_world_main", false, true}}) {
    // Clearing both records makes the two offers unseen again, so a pass that ignored the blocking
    // condition would leave a trace in them.
    Stats().seenSpecialOffersPopups.clear();
    Stats().seenSpecialOffersPopupsRepeating.clear();
    // The world is set once and replaced from then on, because the contexts last through the whole
    // loop.
    if (contexts.game().hasWorld())
      contexts.game().ReplaceWorld(c.world);
    else
      contexts.game().SetWorld(c.world);
    GameEntity* change = c.changingState ? contexts.game().CreateEntity() : nullptr;
    if (change != nullptr) change->isChangeGameState(true);
    if (c.popupOpen) UIViews::Popup::Offer.Show([](OfferPopupProperties& properties) { properties.id = "other"; });
    ShowSpecialOffersSystem system(contexts);
    system.Initialize();
    system.ShowOffer();
    EXPECT_TRUE(Stats().seenSpecialOffersPopups.empty()) << c.what;
    EXPECT_TRUE(Stats().seenSpecialOffersPopupsRepeating.empty()) << c.what << ": nothing recorded";
    // The system is torn down before the popup closes. Closing triggers a pass, and in the popup
    // case the world is the main one, so a system still listening would open an offer.
    system.TearDown();
    if (c.popupOpen) CloseOffer();
    if (change != nullptr) change->Destroy();
  }
}

TEST_F(OffersTest, SpecialOffersBringTheRotatingOfferBackEachDayAndOnTheSecondLevelUp) {
  contexts.game().SetWorld("dv_world_main");
  // With both offers marked as seen, only the rotating rules can open a popup. The date of
  // special_b lies in the future, so its 60-second repeat cannot come due and disturb the counts.
  Stats().seenSpecialOffersPopups = {"special_a", "special_b"};
  Stats().seenSpecialOffersPopupsRepeating["special_a"] = OffersAt("2026-01-06T23:59:00Z");
  Stats().seenSpecialOffersPopupsRepeating["special_b"] = OffersAt("2026-01-08T09:00:00Z");
  MetaEntity* rotating = contexts.meta().CreateEntity();
  rotating->AddUniqueId("special_a");
  rotating->isShopProduct(true);
  rotating->isRotatingOffer(true);
  ShowSpecialOffersSystem system(contexts);
  system.Initialize();
  // The rotating offer follows the calendar day, not a 24-hour wait: last shown at 23:59:00, it is
  // due again at 00:00:00, one minute later. At 23:59:59 of the same day it is still not due.
  SetClock("2026-01-07T00:00:00Z");
  system.ShowOffer();
  EXPECT_EQ(Stats().seenSpecialOffersPopupsRepeating.at("special_a"), OffersAt("2026-01-07T00:00:00Z"))
      << "due at midnight";
  CloseOffer();
  SetClock("2026-01-07T23:59:59Z");
  system.ShowOffer();
  EXPECT_EQ(Stats().seenSpecialOffersPopupsRepeating.at("special_a"), OffersAt("2026-01-07T00:00:00Z"));
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("offer_popup"));

  // Two level-ups bring the offer back within the same day. This showing uses up the counter but
  // leaves the stored date alone, so it does not take the place of a daily one.
  Stats().levelUpCount = 2;
  system.ShowOffer();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("offer_popup"));
  EXPECT_EQ(Stats().levelUpCount, 0);
  EXPECT_EQ(Stats().seenSpecialOffersPopupsRepeating.at("special_a"), OffersAt("2026-01-07T00:00:00Z"))
      << "the level-up showing records nothing";
  CloseOffer();

  // A rest that opens an unseen offer opens no second one: the rotating
  // offer of the second level-up waits for the next rest.
  const auto shows = [] { return UIViews::Popup::Offer.Shown().size(); };
  // Dropping special_b from the list makes it unseen again, and it takes precedence over the
  // level-up showing. The counter stays at 2, so the rotating offer is postponed and not lost.
  Stats().seenSpecialOffersPopups = {"special_a"};
  Stats().levelUpCount = 2;
  size_t before = shows();
  system.ShowOffer();
  EXPECT_EQ(shows() - before, 1u);
  EXPECT_EQ(Stats().seenSpecialOffersPopups, (std::vector<std::string>{"special_a", "special_b"}));
  EXPECT_EQ(Stats().levelUpCount, 2);
  before = shows();
  CloseOffer();
  EXPECT_EQ(shows() - before, 1u) << "the close brings the next rest, and the rotating offer";
  EXPECT_EQ(Stats().levelUpCount, 0);
  CloseOffer();

  // The rotating offer itself due again: shown once, and it counts.
  Stats().levelUpCount = 2;
  // The new day and the level-up counter both call for the rotating offer now. One showing must
  // satisfy both, or closing it would open the same offer again. special_b was last shown at
  // 23:59:59, only 11 seconds ago, so it stays out of the count.
  SetClock("2026-01-08T00:00:10Z");
  before = shows();
  system.ShowOffer();
  EXPECT_EQ(shows() - before, 1u);
  EXPECT_EQ(Stats().levelUpCount, 0);
  CloseOffer();
  system.TearDown();
}

}  // namespace
