/*
 * Calls the game's event methods on AnalyticsHandlerService and checks the names, fields and
 * destinations of what arrives at the servers. Tests put game state into the entity contexts, send
 * events, call Deliver and read the received lists; a few call the handler's getters and printouts
 * directly. Much of an event's content is taken from the contexts at the moment of sending, so
 * state must be set before the call. The contexts are shared by the whole process, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsDelivery.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/popups/UIPopupLayer.h"

namespace {

// The game's analytics vocabulary over the real adapters, read where the
// events land: at the collector and the attribution server.
class AnalyticsHandlerTest : public AnalyticsDeliveryTest {
 protected:
  void SetUp() override {
    AnalyticsDeliveryTest::SetUp();
    contexts.Reset();
    handler = std::make_unique<AnalyticsHandlerService>(analytics.get());
    handler->OnInit();
    handler->SetPayloads();
  }
  void TearDown() override {
    // Null when a test has already released the handler. A test may also have called OnDestroy
    // itself, so the handler has to accept a second call.
    if (handler) handler->OnDestroy();
    handler.reset();
    contexts.Reset();
    AnalyticsDeliveryTest::TearDown();
  }
  std::vector<LoggedEvent> AtEventSdk(const std::string& name) { return Every(atEventSdk, name); }
  // Takes the list as an argument so that it serves either server. The copies keep the order of
  // arrival, which tests rely on when they index the first and second event.
  static std::vector<LoggedEvent> Every(const std::vector<LoggedEvent>& events, const std::string& name) {
    std::vector<LoggedEvent> named;
    for (const LoggedEvent& e : events)
      if (e.name == name) named.push_back(e);
    return named;
  }
  // The one event of that name at the event SDK.
  std::map<std::string, std::string> Fields(const std::string& name) {
    const std::vector<LoggedEvent> named = AtEventSdk(name);
    // A wrong count is recorded as a failure without stopping the test. With no event the map is
    // empty, so a later at() throws instead of reading past the vector; with several, the first
    // one is used.
    EXPECT_EQ(named.size(), 1u) << name;
    return named.empty() ? std::map<std::string, std::string>{}
                         : std::map<std::string, std::string>(named[0].fields.begin(), named[0].fields.end());
  }
  // Creates a Rare item of level 3 that is equipped in `slot`. Slot and index together form its
  // key in the payload: "hand" and 0 become "hand_0".
  MetaEntity* EquippedItem(const std::string& id, const std::string& type, const std::string& slot, int32_t index) {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddConfigId(id);
    item->AddItemType(type);
    item->AddItem(1, 3, ItemRarity::Rare);
    item->AddEquippedItem(slot, index);
    return item;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<AnalyticsHandlerService> handler;
};

TEST_F(AnalyticsHandlerTest, EachEventReachesTheSdksOfItsType) {
  handler->SendUIClickEvent("tasks");
  handler->SendFTUEEvent("intro");
  handler->SendComicStripEvent("dlg", 0, "start");
  handler->SendUpgradePlantEvent("pa_a", 2);
  handler->SendCrateCollectEvent();
  handler->SendLevelStartEvent("dv_world_main", 1);
  handler->SendBoxOpenEvent("chest", "shop", {});
  handler->SendPlinkoEvent("start", 0, std::nullopt, 0);
  handler->SendDiceEventEvent("enter", std::nullopt, 0);
  Deliver();

  // The false rows are events whose type the attribution adapter's mask leaves out. They must
  // still arrive once at the event SDK.
  const struct {
    const char* name;
    bool atAttribution;
  } cases[] = {{"ui_click", false},      {"ftue", false},          {"comic_strip", false},
               {"upgrade_plant", false}, {"crate_collect", false}, {"level_start", true},
               {"box_open", true},       {"plinko_event", true},   {"dice_event", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AtEventSdk(c.name).size(), 1u);
    EXPECT_EQ(Every(atAttribution, c.name).size(), c.atAttribution ? 1u : 0u);
  }
}

TEST_F(AnalyticsHandlerTest, LevelUpsAndTheirMilestones) {
  // The milestone belongs to the level just finished: reaching 21 adds "level_completed_20", while
  // reaching 20 sends "level_up" alone. The side world has an event name of its own.
  const struct {
    const char* world;
    int32_t newLevel;
    std::vector<std::string> events;  // at the attribution server, after "login"
  } cases[] = {{"dv_world_main", 20, {"level_up"}},
               {"dv_world_main", 21, {"level_up", "level_completed_20"}},
               {"dv_world_side", 5, {"w_level_up"}}};
  for (const auto& c : cases) {
    // SendLevelUp takes no arguments and reads world and level from the contexts, so both are
    // replaced first.
    contexts.game().ReplaceWorld(c.world);
    contexts.meta().ReplacePlayerLevel(c.newLevel);
    handler->SendLevelUp();
  }
  Deliver();
  std::vector<std::string> expected{"login"};
  for (const auto& c : cases) expected.insert(expected.end(), c.events.begin(), c.events.end());
  // Whole sequences are compared, so a surplus or misplaced event fails as well as a missing one.
  EXPECT_EQ(Names(atAttribution), expected);
  EXPECT_EQ(Names(atEventSdk), expected);
}

TEST_F(AnalyticsHandlerTest, ADestroyedHandlerNoLongerListensToPopups) {
  handler->OnDestroy();
  // The event is static and outlives any handler. This first raise finds the handler destroyed but
  // still allocated; the second comes after its memory is released, when a leftover subscription
  // would call into a dead object.
  UIPopupLayer::OnPopupOpened.Raise(nullptr, PopupEventArgs{"shop_popup"});
  handler.reset();  // and a second unsubscription does nothing
  UIPopupLayer::OnPopupOpened.Raise(nullptr, PopupEventArgs{"shop_popup"});
  Deliver();
  EXPECT_TRUE(AtEventSdk("ftue").empty());
}

TEST_F(AnalyticsHandlerTest, EventFieldsHaveTheirShapes) {
  contexts.meta().ReplaceStats(StatsData{});
  handler->SendLevelStartEvent("dv_island_2", 4);
  handler->SendIAPFunnelEvent("shop_open");
  handler->SendGearSystemEvent("equip", {{"rake", 2, "Rare"}, {"hoe", 1, "Common"}});
  handler->SendInGameEventEvent("ev_a", "finish", 3, std::map<std::string, double>{{"gold", 5}});
  handler->SendInGameEventEvent("ev_b", "enter", 0, std::nullopt);
  handler->SendEventRewardEvent("ev_a", 2, false, {{"gold", 5}});
  handler->SendOfflineGainEvent("pet_offline_gain", 60, {{"pa_b", 3}});
  handler->SendTreasureMineEvent("start", std::nullopt, 0);
  handler->SendDungeonCompleteEvent("failed", std::nullopt, 12, {});
  handler->SendPlinkoEvent("win", 40, OrderedMap<std::string, double>{{"ball", 2}}, 7);
  handler->SendPopupEvent("shop_popup", true);
  handler->SendOrderCompleteEvent("plant");
  handler->SendSocialEvent("invite", "sent", "3");
  MetaEntity* butterflies = contexts.meta().CreateEntity();
  // The end time is set from the engine's clock, not the system's. No frame runs before the event
  // is sent, so exactly 90 seconds remain and "bfly_rmng" is "90.00".
  butterflies->AddButterflyEvent(DateTime::FromUnixSeconds(engine().wallClock().Now()).AddSeconds(90),
                                 ButterflyEventState::ACTIVE);
  butterflies->AddLevel(2);
  butterflies->AddPiece(4);
  handler->SendButterflyEvent("collect", butterflies, 1);
  handler->SendButterflyEvent("collect", nullptr, 1);  // no event, no report
  Deliver();

  EXPECT_EQ(Fields("level_start").at("level_index"), "4");
  EXPECT_EQ(Fields("level_start").count("play_index"), 0u);
  EXPECT_EQ(Fields("iap_shop_funnel").at("items_pl"), "");
  // Parsed before comparing, so that whitespace in the sent text does not matter.
  EXPECT_EQ(Json::parse(Fields("gear_system").at("items")),
            Json::parse(R"([{"item_id": "rake", "item_level": 2, "item_rarity": "Rare"},
                            {"item_id": "hoe", "item_level": 1, "item_rarity": "Common"}])"));
  const std::vector<LoggedEvent> ingame = AtEventSdk("ingame_event");
  ASSERT_EQ(ingame.size(), 2u);
  EXPECT_EQ(ingame[0].fields.at("rewards"), R"({"gold":5.0})");
  EXPECT_EQ(ingame[1].fields.count("rewards"), 0u) << "a null field is left out";
  EXPECT_EQ(Fields("event_reward").at("rewards"), R"({"gold":5.0})");
  // The 3 arrives without a decimal point here, whereas the 5 in the double maps above arrives as
  // 5.0.
  EXPECT_EQ(Fields("offline_gain").at("rewards"), R"({"pa_b":3})");
  EXPECT_EQ(Fields("treasure_mine_event").at("rewards"), "");
  // Absent rewards take two forms: this event drops the key, while "treasure_mine_event" keeps it,
  // which at() above depends on.
  EXPECT_EQ(Fields("dungeon_complete").count("rewards"), 0u);
  EXPECT_EQ(Fields("plinko_event").at("rewards"), R"({"ball":2.0})");
  // Booleans are sent as text with a capital letter.
  EXPECT_EQ(Fields("popup").at("forced"), "True");
  EXPECT_EQ(Fields("order_complete").at("type"), "plant");
  EXPECT_EQ(Fields("social").at("type_val"), "3");
  EXPECT_EQ(Every(atAttribution, "popup").size(), 0u) << "Basic";
  EXPECT_EQ(Every(atAttribution, "social").size(), 1u) << "Standard";
  const auto bfly = Fields("bfly_funnel");
  EXPECT_EQ(bfly.at("bfly_rmng"), "90.00");
  EXPECT_EQ(bfly.at("tier_id"), "2");
  EXPECT_EQ(bfly.at("bfly_amt"), "4");
}

TEST_F(AnalyticsHandlerTest, PayloadFallsBackWithoutDataAndNamesEquippedItemsBySlot) {
  // Sent before any component exists, so this is the bare event, sent[0]. The same call after the
  // setup below gives the full one, sent[1].
  handler->SendCampUpgradeEvent();
  EquippedItem("rake", "Tool", "hand", 0);
  EquippedItem("hat", "Hat", "head", 1);
  // The worker is equipped like the other two but is counted in "total_workers" and kept out of
  // "gear_stack".
  EquippedItem("bob", "Worker", "house", 0);
  contexts.game().ReplaceWorld("dv_world_main");
  contexts.meta().ReplacePlayerLevel(7);
  // The last argument, 2, is what arrives as "segment_offer_index".
  contexts.meta().ReplaceSegmentedUser("whales", 0, 2);
  handler->SendCampUpgradeEvent();
  Deliver();

  const std::vector<LoggedEvent> sent = AtEventSdk("camp_upgrade");
  ASSERT_EQ(sent.size(), 2u);
  // Rows with the same value in both columns read statistics, which this test never adds, so their
  // fallback holds in both events.
  const struct {
    const char* key;
    const char* bare;  // without a world, segment or statistics
    const char* full;
  } cases[] = {{"world_id", "meta", "dv_world_main"},
               {"w_level", "0", "7"},
               {"segment", "", "whales"},
               {"segment_offer_index", "-1", "2"},
               {"treasure_mine_event_index", "-1", "-1"},
               {"h_upgrade_index", "-1", "-1"},
               {"order_index", "", ""},
               {"total_workers", "0", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(sent[0].fields.at(c.key), c.bare);
    EXPECT_EQ(sent[1].fields.at(c.key), c.full);
  }
  const auto& full = sent[1].fields;
  const Json gear = Json::parse(full.at("gear_stack"));
  // Item levels are strings in this payload, unlike the numbers in the items of "gear_system".
  EXPECT_EQ(gear, Json::parse(R"({"hand_0": {"item_id": "rake", "item_level": "3", "item_rarity": "Rare"},
                                  "head_1": {"item_id": "hat", "item_level": "3", "item_rarity": "Rare"}})"));
  EXPECT_EQ(handler->GetWorkerPayload().size(), 1u);
  EXPECT_TRUE(handler->GetWorkerPayload().contains("house_0"));
}

TEST_F(AnalyticsHandlerTest, LevelEndRatesTheCollectGoal) {
  contexts.meta().ReplaceWarehouse({{"a", 6}, {"b", 4}, {"c", 9}});
  // Sent before the goal entity exists, to cover the rate without a goal.
  handler->SendLevelEndEvent("dv_island_2", "leave");
  GameEntity* goal = contexts.game().CreateEntity();
  // The stock of the listed materials is summed and divided by the target: a gives 6, b gives 4
  // and "missing" counts as 0, so 10 / 20 = 0.50. The 9 of c is not part of the goal; including it
  // would give 0.95.
  goal->AddCollectMaterialWorldGoal(std::vector<std::string>{"a", "b", "missing"}, 20);
  handler->SendLevelEndEvent("dv_island_2", "complete");
  Deliver();
  const std::vector<LoggedEvent> ends = AtEventSdk("level_end");
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].fields.at("completion_rate"), "0.00") << "no collect goal";
  EXPECT_EQ(ends[1].fields.at("completion_rate"), "0.50");
}

TEST_F(AnalyticsHandlerTest, NewLifeTimerCountsDownOnlyWhileRecharging) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"energy": {"CurrencyRechargeConfig": {"max": 30, "duration": 120,
                                                                                     "amount": 1}}})"));
  MetaEntity* energy = contexts.meta().CreateEntity();
  // The id matches the "energy" key of the config loaded above, which supplies the duration of
  // 120.
  energy->AddUniqueId("energy");
  energy->AddCurrency(30);
  EXPECT_EQ(handler->GetRemainingTimerForNewLife(), 0) << "full, not recharging";
  // With 45 of the 120 elapsed, 75 remain. The amount is still at its maximum of 30, so it is the
  // presence of this component, not the amount, that marks recharging.
  energy->AddCurrencyRecharge(45);
  EXPECT_DOUBLE_EQ(handler->GetRemainingTimerForNewLife(), 75);
}

TEST_F(AnalyticsHandlerTest, ConsolePrintoutsEndInARule) {
  contexts.game().ReplaceLevelSession(Metrics{});
  contexts.game().levelSession().metrics.completedOrder = 3;
  // Above a thousand and with a fraction, so that a grouping mark or a decimal comma would show in
  // the text.
  contexts.game().levelSession().metrics.goldGained = 1250.5;
  const std::string session = handler->PrintSessionInfo();
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the session index.
  EXPECT_EQ(session.rfind("SessionIndex: 1 \n", 0), 0u) << session;
  EXPECT_NE(session.find("CompletedOrders: 3 \n"), std::string::npos) << session;
  EXPECT_NE(session.find("GoldGained: 1250.5 \n"), std::string::npos) << "no locale grouping: " << session;
  const std::string rule = std::string(48, '-') + "\n";
  EXPECT_EQ(session.substr(session.size() - rule.size()), rule);

  const std::string lifetime = handler->PrintLifetimeStats();
  EXPECT_NE(lifetime.find("PlayerLevel: 0 \n"), std::string::npos) << lifetime;
  EXPECT_EQ(lifetime.substr(lifetime.size() - rule.size()), rule);
  // Eight line breaks in all, one of them ending the rule, so seven come before it. Adding a line
  // to the printout changes this count.
  EXPECT_EQ(std::count(lifetime.begin(), lifetime.end(), '\n'), 8);
}

}  // namespace
