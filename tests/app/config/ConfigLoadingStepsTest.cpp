/*
 * Checks the fields that components derive from their JSON texts while a record loads: script
 * functions, cost tables, dates, cron expressions, flags and lists. The small tests pass one
 * literal to ConfigManager::LoadJsonData and look the record up by its id; for bad input they
 * expect std::invalid_argument with a message that names the record. The last test runs the
 * default content through ConfigDataLoader and looks at a sample record for each kind of derived
 * field. Script functions have to be registered before the first load, and the shared Contexts are
 * reset around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/config/ConfigDataLoader.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/token_pieces/token_pieces.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "generated/game/events/treasure_mine/treasure_mine.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/radio_station/radio_station.ecs.h"
#include "generated/services/ads/ads.ecs.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "generated/services/engagement/surveys/surveys.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// An empty behaviour on which the last test starts the loader's routine.
class StepsHost final : public engine::Behaviour {};

// Starts every test with empty contexts and a filled function table, so a record can be loaded
// straight from a literal.
class ConfigLoadingStepsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Contexts::sharedInstance().Reset();
    // Function texts such as #Print are resolved while the record loads, and an unknown name fails
    // the record, so the table must be filled before any Load.
    ScriptFunctionTable::RegisterAll();
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  // A bad record leaves this helper as an exception and fails the test. Records of earlier calls
  // in the same test remain, so a second Load should use another id or reset the contexts first.
  ConfigEntity* Load(const std::string& json, const std::string& id) {
    ConfigManager::LoadJsonData(json);
    return ConfigManager::GetConfig(id);
  }
};

TEST_F(ConfigLoadingStepsTest, OneCallTextBecomesItsFunctionAndOtherFieldsStayZero) {
  // The raw string needs its own delimiter J, because the function text contains a closing
  // parenthesis followed by a quote, which would end a plain raw string early.
  ConfigEntity* e =
      Load(R"J({"X": {"AdConfig": {"startDay": 2, "interstitialReward": "#Print(\"text\":\"hi\")"}}})J", "X");
  ASSERT_NE(e, nullptr);
  // The key of the JSON object becomes the id of the record.
  EXPECT_EQ(e->uniqueId().id, "X");
  const AdConfigComponent& ad = e->adConfig();
  EXPECT_EQ(ad.startDay, 2);
  // The cast checks that the text gave the function class that belongs to #Print, not merely some
  // function.
  EXPECT_NE(std::dynamic_pointer_cast<PrintVelkScriptFunction>(ad.interstitialRewardFunc), nullptr);
  // These fields are absent from the JSON, and a missing number must read as zero, not as an
  // indeterminate value.
  EXPECT_EQ(ad.adsThreshold, 0.0f);
  EXPECT_EQ(ad.upgradePlantAdAmount, 0.0);
  EXPECT_EQ(ad.upgradePlantAdMinLevel, 0);
}

TEST_F(ConfigLoadingStepsTest, CostTextsBecomeTheCostMapInTextOrder) {
  // A cost text is a whole-number key, a colon, then amount+currency parts split by commas. Here "
  // 1: 10+gold, 2.5+gem" gives key 1 with 10 gold and 2.5 gem, and the spaces around the parts are
  // dropped.
  ConfigEntity* e = Load(R"({"p": {"CurrencyShopProductConfig": {"cost": [" 1: 10+gold, 2.5+gem"]},
                                   "Draggable": {}}})",
                         "p");
  ASSERT_NE(e, nullptr);
  const auto& costMap = e->currencyShopProductConfig().costMap;
  ASSERT_EQ(costMap.size(), 1u);
  const auto& costs = costMap.at(1);
  // Asserted before the indexed reads below. The order of the costs is that of the text.
  ASSERT_EQ(costs.size(), 2u);
  EXPECT_EQ(costs[0].currencyId, "gold");
  EXPECT_EQ(costs[0].currencyAmount, 10.0);
  EXPECT_EQ(costs[1].currencyId, "gem");
  EXPECT_EQ(costs[1].currencyAmount, 2.5);
  // A component without fields is switched on by its mere presence, as an empty object.
  EXPECT_TRUE(e->isDraggable());
}

TEST_F(ConfigLoadingStepsTest, MalformedCostEntryFailsTheRecordNamingIt) {
  // The amount "ten" is not a number. The next record has a proper amount but no key before it,
  // which fails just the same.
  EXPECT_THROW(ConfigManager::LoadJsonData(R"({"p": {"CurrencyShopProductConfig": {"cost": ["1: ten+gold"]}}})"),
               std::invalid_argument);
  EXPECT_THROW(ConfigManager::LoadJsonData(R"({"q": {"CurrencyShopProductConfig": {"cost": ["10+gold"]}}})"),
               std::invalid_argument);
  // A size priced twice would lose its first price table.
  try {
    // Both texts use key 1. Keeping either one would silently lose the other price, so the whole
    // record is refused.
    ConfigManager::LoadJsonData(R"({"twice": {"CurrencyShopProductConfig": {"cost": ["1: 5+gold", "1: 2+gem"]}}})");
    // Reached only if nothing was thrown. The try block stands in for EXPECT_THROW because the
    // message has to be read as well.
    ADD_FAILURE() << "a repeated key loaded";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("twice"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Repeated cost key 1"), std::string::npos) << e.what();
  }
}

TEST_F(ConfigLoadingStepsTest, RequirementTextsAddPairsAndSkipMalformedItems) {
  ConfigEntity* e =
      Load(R"({"r": {"RarityData": {"rarities": {"Rare": {"requiredItems": "Same/Rare/2,Any/Rare"}}}}})", "r");
  ASSERT_NE(e, nullptr);
  const auto& requirements = e->rarityData().rarities.at(ItemRarity::Rare).requirements;
  // Exactly two: both come from the first item and none from the malformed one, which still lets
  // the record load.
  ASSERT_EQ(requirements.size(), 2u);
  for (const auto& [type, rarity] : requirements) {
    EXPECT_EQ(type, RarityDataComponent_RarityData_RequirementType::Same);
    EXPECT_EQ(rarity, ItemRarity::Rare);
  }
  // The skipped item leaves a trace in the log, with its text, as nothing else would show that it
  // was dropped.
  EXPECT_TRUE(log.Contains("Invalid rarity upgrade data Any/Rare"));
}

TEST_F(ConfigLoadingStepsTest, FeatureListsLeaveOutDashes) {
  // Three ways to write a level: a lone dash, a list with a dash and stray spaces in it, and no
  // text at all.
  ConfigEntity* e = Load(R"({"levels": {"PlayerLevelConfig": {"levels": [
      {"featureString": "-"}, {"featureString": " shop , -, map"}, {}]}}})",
                         "levels");
  ASSERT_NE(e, nullptr);
  const auto& levels = e->playerLevelConfig().levels;
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_TRUE(levels[0].features.empty());
  // The names are trimmed and keep their order, and the dash between them leaves no empty entry.
  EXPECT_EQ(levels[1].features, (std::vector<std::string>{"shop", "map"}));
  EXPECT_TRUE(levels[2].features.empty());
}

TEST_F(ConfigLoadingStepsTest, TreasureMineDepthIsTheLargestFloorAndDashMeansNoPredefinedPools) {
  ConfigEntity* e =
      Load(R"({"mine": {"TreasureMineConfig": {"maxLevel": 99, "enemyEncounterContinueCost": [1], "floors": {
      "1": {"rewardPoolWeights": {"a": 1}, "predefinedRewardPools": ["-"]},
      "5": {"rewardPoolWeights": {"a": 1}, "predefinedRewardPools": ["rare"]},
      "2": {"rewardPoolWeights": {"a": 1}}}}}})",
           "mine");
  ASSERT_NE(e, nullptr);
  const auto& mine = e->treasureMineConfig();
  // The 99 written in the data is overwritten by the derived 5.
  EXPECT_EQ(mine.maxLevel, 5);
  // A dash is read as "no predefined pools", so floor 1 ends up like floor 2, which leaves the
  // field out, and both keep their weights.
  EXPECT_TRUE(mine.floors.at(1).predefinedRewardPools.empty());
  EXPECT_EQ(mine.floors.at(1).rewardPoolWeights.size(), 1u);
  // Floor 5 names a predefined pool, so its weights are cleared although the data gives one: a
  // floor keeps either predefined pools or weights.
  EXPECT_TRUE(mine.floors.at(5).rewardPoolWeights.empty());
  EXPECT_EQ(mine.floors.at(2).rewardPoolWeights.size(), 1u);
  // Without floors there is no largest key, so the depth becomes 0 and the 3 in the data is not
  // kept as a fallback.
  EXPECT_EQ(
      Load(R"({"empty": {"TreasureMineConfig": {"maxLevel": 3, "enemyEncounterContinueCost": [1], "floors": {}}}})",
           "empty")
          ->treasureMineConfig()
          .maxLevel,
      0);
}

TEST_F(ConfigLoadingStepsTest, BoostersAreTheUnionOfTheNamedFlags) {
  ConfigEntity* e =
      Load(R"({"w": {"WorldConfig": {"boosters": "SeedRain, Giant", "disabledItemTypes": " weapon , armor"}}})", "w");
  ASSERT_NE(e, nullptr);
  // The two named flags together give 5, which is the bits 1 and 4 joined.
  EXPECT_EQ(static_cast<int>(e->worldConfig().activeBoosters), 5);
  EXPECT_EQ(e->worldConfig().disabledItemTypesArray, (std::vector<std::string>{"weapon", "armor"}));
  // An unknown flag name fails the record; skipping it would leave a world without a booster that
  // its data asks for.
  EXPECT_THROW(ConfigManager::LoadJsonData(R"({"v": {"WorldConfig": {"boosters": "Rocket"}}})"), std::invalid_argument);
}

TEST_F(ConfigLoadingStepsTest, UnixSecondsGiveDatesAndZeroLeavesThemUnset) {
  // The expiry is the start plus the duration, both in seconds: 86400 + 3600 = 90000.
  ConfigEntity* e = Load(R"({"a": {"AirdropConfig": {"airdropStartEpoch": 86400, "airdropDuration": 3600,
                                                      "airdropRefreshCron": "0 0 * * *"}}})",
                         "a");
  ASSERT_NE(e, nullptr);
  const auto& airdrop = e->airdropConfig();
  EXPECT_EQ(airdrop.airdropStartDate.ToUnixSeconds(), 86400.0);
  EXPECT_EQ(airdrop.airdropExpireDate.ToUnixSeconds(), 90000.0);
  EXPECT_NE(airdrop.airdropRefreshCronExpression, nullptr);
  // The next load must not share the contexts with the first one.
  Contexts::sharedInstance().Reset();
  // A start of 0 means that no date is set. The expiry then stays unset too, although a duration
  // of 3600 is given; otherwise it would land one hour after the epoch. The missing cron text
  // gives a null expression.
  ConfigEntity* unset = Load(R"({"b": {"AirdropConfig": {"airdropStartEpoch": 0, "airdropDuration": 3600}}})", "b");
  EXPECT_EQ(unset->airdropConfig().airdropStartDate, DateTime{});
  EXPECT_EQ(unset->airdropConfig().airdropExpireDate, DateTime{});
  EXPECT_EQ(unset->airdropConfig().airdropRefreshCronExpression, nullptr);
}

// Each configuration fails to load, naming its record and the bad text.
struct RecordFailure {
  const char* json;
  // Searched for in the message as a substring; a case may add the component and the field to the
  // record's id to pin the wording more closely.
  const char* record;
  // The rejected text, or the name of the field or entry at fault. It must appear in the same
  // message as the record.
  const char* text;
};

// Loads every case in turn and checks its message. A case that loads without a throw is reported
// with its JSON and the loop goes on, but an exception of another type leaves the function and
// ends the test.
void ExpectEachToFailNaming(std::span<const RecordFailure> cases) {
  for (const RecordFailure& c : cases) {
    try {
      ConfigManager::LoadJsonData(c.json);
      ADD_FAILURE() << c.json;
    } catch (const std::invalid_argument& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.record), std::string::npos) << what;
      EXPECT_NE(what.find(c.text), std::string::npos) << what;
    }
  }
}

// A number must be taken from its whole text. A parser that stops at the first odd character would
// read "2x" as 2 and hide the mistake.
TEST_F(ConfigLoadingStepsTest, WholeNumbersThatAreNotWholeNumbersFailTheRecordNamingTheText) {
  // "Same/Rare/" does have a third part, an empty one, so it fails the record, unlike "Any/Rare"
  // without that part, which is only skipped. The message puts the bad count in quotes, so the
  // empty one shows as two quotes. The daily reward cases break one rule each: an interval of 0, a
  // weekday 3 whose dash and empty text add nothing and so leave its pool empty, and an empty
  // chest pool beside seven filled weekdays.
  const RecordFailure cases[] = {
      {R"({"r1": {"RarityData": {"rarities": {"Rare": {"requiredItems": "Same/Rare/2x"}}}}})",
       "Configuration record r1, component RarityData", "\"2x\""},
      {R"({"r2": {"RarityData": {"rarities": {"Rare": {"requiredItems": "Same/Rare/"}}}}})",
       "Configuration record r2, component RarityData", "\"\""},
      {R"({"r3": {"RarityData": {"rarities": {"Rare": {"requiredItems": "Same/Rare/-"}}}}})",
       "Configuration record r3, component RarityData", "\"-\""},
      {R"({"p1": {"CurrencyShopProductConfig": {"cost": ["2x: 10+gold"]}}})",
       "Configuration record p1, component CurrencyShopProductConfig", "2x: 10+gold"},
      {R"({"p2": {"CurrencyShopProductConfig": {"cost": [": 10+gold"]}}})",
       "Configuration record p2, component CurrencyShopProductConfig", ": 10+gold"},
      {R"({"p3": {"CurrencyShopProductConfig": {"cost": ["-: 10+gold"]}}})",
       "Configuration record p3, component CurrencyShopProductConfig", "-: 10+gold"},
      // The daily reward draws from every weekday's pool and the chests' without a further test.
      {R"J({"dr1": {"DailyRewardConfig": {"chestDayInterval": 0, "chestRewardPool": ["#Print(\"text\":\"c\")"]}}})J",
       "Configuration record dr1, component DailyRewardConfig", "chestDayInterval"},
      {R"J({"dr2": {"DailyRewardConfig": {"chestDayInterval": 7, "chestRewardPool": ["#Print(\"text\":\"c\")"],
           "dayRewardPool": {"1": ["#Print(\"text\":\"d\")"], "2": ["#Print(\"text\":\"d\")"],
           "3": ["-", ""], "4": ["#Print(\"text\":\"d\")"], "5": ["#Print(\"text\":\"d\")"],
           "6": ["#Print(\"text\":\"d\")"], "7": ["#Print(\"text\":\"d\")"]}}}})J",
       "Configuration record dr2, component DailyRewardConfig", "weekday 3"},
      {R"J({"dr3": {"DailyRewardConfig": {"chestDayInterval": 7, "chestRewardPool": [],
           "dayRewardPool": {"1": ["#Print(\"text\":\"d\")"], "2": ["#Print(\"text\":\"d\")"],
           "3": ["#Print(\"text\":\"d\")"], "4": ["#Print(\"text\":\"d\")"], "5": ["#Print(\"text\":\"d\")"],
           "6": ["#Print(\"text\":\"d\")"], "7": ["#Print(\"text\":\"d\")"]}}}})J",
       "Configuration record dr3, component DailyRewardConfig", "chestRewardPool"},
  };
  // The contexts are not reset between the cases, so each one uses a record id of its own.
  ExpectEachToFailNaming(cases);
}

TEST_F(ConfigLoadingStepsTest, NumbersBeyondTheirFieldsFailTheRecordAndNameIt) {
  // The values 5e9 and -3000000000 lie beyond both ends of a 32-bit integer and must be refused,
  // not wrapped or cut off. Since 5e9 is a floating number in JSON, the message shows it with
  // ".0". The last duration still fits a signed 64-bit integer, which reaches about 9.22e18, so it
  // can be read as a number and yet must fail as a duration.
  const RecordFailure cases[] = {
      {R"({"ads": {"AdConfig": {"startDay": 5e9}}})", "Configuration record ads, component AdConfig: startDay",
       "out of range: 5000000000.0"},
      {R"({"ads2": {"AdConfig": {"startDay": -3000000000}}})",
       "Configuration record ads2, component AdConfig: startDay", "out of range"},
      // Milliseconds where Unix seconds belong.
      {R"({"a": {"AirdropConfig": {"airdropStartEpoch": 1767225600000, "airdropDuration": 3600}}})",
       "Configuration record a, component AirdropConfig", "milliseconds"},
      {R"({"a2": {"AirdropConfig": {"airdropStartEpoch": 86400, "airdropDuration": 9000000000000000000}}})",
       "Configuration record a2, component AirdropConfig", "airdropDuration"},
  };
  ExpectEachToFailNaming(cases);
}

// Texts that are compiled at load time must fail at load time too, so a typing mistake in the data
// shows up at once and not when the reward or the timer is first used.
TEST_F(ConfigLoadingStepsTest, BadScriptOrCronTextFailsTheRecordAndNamesIt) {
  struct Case {
    const char* json;
    const char* named;
  };
  // One case names a function that is not in the table, the other gives words where a cron
  // expression belongs.
  const Case cases[] = {
      {R"J({"bad": {"AdConfig": {"interstitialReward": "#NoSuchFunction()"}}})J",
       "Configuration record bad, component AdConfig"},
      {R"({"bad2": {"EnergyConfig": {"adEnergyChanceResetCronStr": "every day"}}})",
       "Configuration record bad2, component EnergyConfig"},
  };
  for (const Case& c : cases) {
    try {
      ConfigManager::LoadJsonData(c.json);
      ADD_FAILURE() << c.json;
    } catch (const std::invalid_argument& e) {
      // Only the record and the component are checked here; the rest of the message is left open.
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST_F(ConfigLoadingStepsTest, DashesAndEmptyTextsAddNoEntriesWhereTheyMeanNone) {
  // All seven weekdays have at least one function, since an empty weekday pool would fail the
  // record. The dashes and empty texts are placed beside real entries, once after and once before
  // them.
  ConfigEntity* e =
      Load(R"J({"d": {"DailyRewardConfig": {"chestRewardPool": ["#Print(\"text\":\"a\") #Print(\"text\":\"b\")"],
                                     "chestDayInterval": 7,
                                     "dayRewardPool": {"1": ["#Print(\"text\":\"day\")", "-", ""],
                                                       "2": ["-", "#Print(\"text\":\"day\")"],
                                                       "3": ["#Print(\"text\":\"day\")"], "4": ["#Print(\"text\":\"day\")"],
                                                       "5": ["#Print(\"text\":\"day\")"], "6": ["#Print(\"text\":\"day\")"],
                                                       "7": ["#Print(\"text\":\"day\")"]}},
                              "RedeemCodeConfig": {"redeemCodeRewardPool": {"A": "#Print(\"text\":\"a\")", "B": "-", "C": ""}},
                              "SurveyConfig": {"surveyRewardScript": "-"}}})J",
           "d");
  ASSERT_NE(e, nullptr);
  const auto& daily = e->dailyRewardConfig();
  // The list has one pool for each text, and a pool has one function for each call in that text:
  // one text with two calls gives one pool of two.
  ASSERT_EQ(daily.chestRewardPoolList.size(), 1u);
  EXPECT_EQ(daily.chestRewardPoolList[0].size(), 2u);
  ASSERT_EQ(daily.dayRewardPoolList.size(), 7u);
  // Weekday 1 has three texts, but the dash and the empty one add nothing, so a single function is
  // left. Pools are looked up by the weekday number.
  EXPECT_EQ(daily.dayRewardPoolList.at(1).size(), 1u);
  EXPECT_EQ(daily.dayRewardPoolList.at(2).size(), 1u);
  const auto& redeem = e->redeemCodeConfig();
  // Every code stays in the list, even one without a reward, so the list and the reward table may
  // differ in size: here three codes and one pool.
  EXPECT_EQ(redeem.redeemCodeList, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(redeem.redeemCodeRewardPoolDict.size(), 1u);
  EXPECT_TRUE(redeem.redeemCodeRewardPoolDict.contains("A"));
  // For a single function the dash means none, which is a null pointer and not a function that
  // does nothing.
  EXPECT_EQ(e->surveyConfig().SurveyRewardFunction, nullptr);
}

// The shipped configuration: every file loads through the real loader, and
// every component whose loading step derives a field shows that field set.
TEST_F(ConfigLoadingStepsTest, TheDefaultContentLoadsAndEveryLoadingStepRan) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<StepsHost>();
  ConfigDataLoader loader;
  bool completed = false;
  // No progress callback, no active variant keys and no failure callback are passed. A failed load
  // therefore shows only as completed staying false and as an error line in the log.
  host->StartRoutine(loader.Run(
      "Data/", nullptr, [&] { completed = true; }, std::nullopt));
  // One file a frame, so the splash moves while the data loads.
  for (int frame = 0; frame < 120 && !completed; ++frame) RunFrames(1);
  ASSERT_TRUE(completed);
  // Lines of a lower severity are accepted. Each error line is reported with its text, so one run
  // lists them all.
  for (const auto& line : log.lines()) EXPECT_NE(line.severity, engine::LogSeverity::Error) << line.text;

  ConfigContext& config = Contexts::sharedInstance().config();
  // Reports a missing id without stopping the test and returns null, which the loop over the steps
  // has to check.
  auto get = [&](const char* id) {
    ConfigEntity* e = ConfigManager::GetConfig(id);
    EXPECT_NE(e, nullptr) << id;
    return e;
  };
  struct Step {
    const char* id;
    // Returns false when a derived field is not as the content should give it. The failure message
    // then shows only the record id. A lookup with at() on a missing key throws instead and ends
    // the whole test.
    std::function<bool(ConfigEntity&)> ran;
  };
  // The counts and names below follow the default content, so changing that data means changing
  // the matching entry here. Several entries also expect a null function or an empty list: this
  // shows that the step leaves an optional field unset, beside another field that proves it ran.
  const std::vector<Step> steps = {
      {"ad_config", [](ConfigEntity& e) { return e.adConfig().interstitialRewardFunc != nullptr; }},
      {"airdrop_config",
       [](ConfigEntity& e) {
         // The expiry is derived from the start and the duration, so positive ticks show that both
         // were read and added.
         return e.airdropConfig().airdropRefreshCronExpression && e.airdropConfig().airdropExpireDate.ticks > 0;
       }},
      {"bazaar",
       [](ConfigEntity& e) {
         // The last check goes down into the second reward of a product, so the step must have
         // parsed the functions inside nested pools and not only those at the top level.
         const auto& b = e.bazaarConfig();
         return b.mysteryRewardFunctions.size() == 2 && b.products.size() == 3 &&
                b.products.at(2).rewardPool[1].rewardFunc != nullptr;
       }},
      {"dv_building_unlocks_main",
       [](ConfigEntity& e) {
         // The first row has no reward and must give an empty list; the second shows that the rows
         // were parsed at all.
         const auto& rows = e.buildingUnlockConfig().unlocks;
         return rows[0].rewardFunctions.empty() && rows[1].rewardFunctions.size() == 1;
       }},
      {"butterfly_event",
       [](ConfigEntity& e) {
         return e.butterflyEventConfig().rewards.size() == 3 && e.butterflyEventConfig().resetCron;
       }},
      {"chapter_1",
       [](ConfigEntity& e) {
         // The chapter's own rewards and those of its tasks are separate texts, so each of them is
         // checked.
         const auto& c = e.chapterConfig();
         return c.rewardFunctions.size() == 1 && c.tasks.at("clear_path").rewardFunctions.size() == 1 &&
                c.tasks.at("fix_bridge").rewardFunctions.size() == 1;
       }},
      {"collect_event", [](ConfigEntity& e) { return e.collectEventConfig().exchanges[1].rewardFunc != nullptr; }},
      {"dv_powerup_bomb", [](ConfigEntity& e) { return e.combatPowerUpConfig().activateFunc != nullptr; }},
      {"golden_chest",
       [](ConfigEntity& e) {
         // Two prices under key 1, in text order, with 60 diamond as the second.
         const auto& options = e.currencyShopProductConfig().costMap.at(1);
         return options.size() == 2 && options[1].currencyId == "diamond" && options[1].currencyAmount == 60;
       }},
      {"daily_rewards",
       [](ConfigEntity& e) {
         // Seven weekday pools are what the record needs in order to load; the three chest pools
         // are three texts in the data.
         const auto& d = e.dailyRewardConfig();
         return d.chestDayInterval == 7 && d.dayRewardPoolList.size() == 7 && d.chestRewardPoolList.size() == 3;
       }},
      {"dv_darkest_dungeon_event",
       [](ConfigEntity& e) {
         // Rooms, their conditions and the rewards are parsed separately, and the conditions
         // become a list of functions for each room.
         const auto& d = e.darkestDungeonConfig();
         return d.rooms[0].name == "normal" && d.rooms[0].roomFunction != nullptr &&
                d.rooms[1].conditionFunctions.size() == 2 && d.normalRewards[0].rewardFunctions.size() == 1;
       }},
      {"dv_dungeon_2", [](ConfigEntity& e) { return e.dungeonConfig().rewardList.size() == 2; }},
      {"dv_dungeon_event",
       [](ConfigEntity& e) {
         // This record carries two components, the track and the general event, and the loading
         // step of each must have run.
         const auto& track = e.dungeonEventConfig();
         return track.levels.size() == 3 && track.levels.at(2).freeRewards.size() == 1 &&
                track.levels.at(2).paidRewards.size() == 2 && track.offerIds.size() == 3 &&
                e.inGameEventConfig().onEnd.size() == 1;
       }},
      {"dv_skill_extra_arrows",
       [](ConfigEntity& e) {
         // A list of lists: three groups, the second with two functions. This skill has no
         // condition; the healing potion below covers a filled one.
         const auto& s = e.dungeonSkillConfig();
         return s.skillFunc.size() == 3 && s.skillFunc[1].size() == 2 && s.skillCondition.empty();
       }},
      {"dv_skill_healing_potion", [](ConfigEntity& e) { return e.dungeonSkillConfig().skillCondition.size() == 1; }},
      {"dv_enemy_slime",
       [](ConfigEntity& e) {
         return e.enemyConfig().initFunc.size() == 1 && e.enemyConfig().onKilledFunctions.size() == 4;
       }},
      {"dv_enemy_splitter",
       [](ConfigEntity& e) {
         return e.enemyConfig().initFunc.size() == 1 && e.enemyConfig().onKilledFunctions.size() == 1;
       }},
      {"energy_config", [](ConfigEntity& e) { return e.energyConfig().adEnergyChanceResetCron != nullptr; }},
      {"dv_event_rotation",
       [](ConfigEntity& e) {
         // The end date of the first event is derived, so it has positive ticks only if the step
         // ran.
         const auto& r = e.eventRotationConfig();
         return r.rotationFirstEventEndDate.ticks > 0 && r.lastRewardRotationList.size() == 2;
       }},
      {"fortune_wheel",
       [](ConfigEntity& e) {
         return e.fortuneWheelConfig().rewardsList.size() == 6 && e.fortuneWheelConfig().refreshCronExpression;
       }},
      {"island_fund",
       [](ConfigEntity& e) {
         // Level rewards are looked up by level number, and level 2 has two functions.
         const auto& f = e.fundConfig();
         return f.levelData.size() == 10 && f.levelData.at(2).size() == 2 && f.triggerFunction && f.initFunc;
       }},
      {"golden_bush", [](ConfigEntity& e) { return e.goldenBushConfig().chancesResetCronExpression != nullptr; }},
      {"hero_bot", [](ConfigEntity& e) { return e.heroBotConfig().unlockedFunc != nullptr; }},
      {"hero_upgrades",
       [](ConfigEntity& e) {
         // The size is checked first, because all_of is true for an empty list and would pass even
         // if no skill had been read.
         const auto& skills = e.heroUpgradeConfig().skills;
         return skills.size() == 4 && std::all_of(skills.begin(), skills.end(),
                                                  [](const auto& skill) { return skill.parsedFunction != nullptr; });
       }},
      {"dv_grind_event",
       [](ConfigEntity& e) {
         // The two cron texts are independent: this event has no general refresh but does have one
         // for the free entrance. Unlock and enter functions are left unset as well.
         const auto& g = e.inGameEventConfig();
         return !g.refreshCronExpression && g.freeEntranceRefreshCronExpression && !g.unlockFunc && !g.enterFunc &&
                g.participationReward.size() == 1 && g.onStart.empty() && g.onEnd.empty() &&
                e.liveInGameEventConfig().duration > 0;
       }},
      {"invite_rewards",
       [](ConfigEntity& e) {
         // The keys are numbers taken from the data and have gaps: 1, 3 and 5, so a lookup of 2
         // would find nothing.
         const auto& pool = e.inviteRewardConfig().inviteRewardPoolDict;
         return pool.size() == 3 && pool.at(1).size() == 1 && pool.at(3).size() == 2 && pool.at(5).size() == 1;
       }},
      {"island_pass",
       [](ConfigEntity& e) { return e.islandPassConfig().purchaseReward && e.islandPassConfig().dailyReward; }},
      {"sharp_edge",
       [](ConfigEntity& e) { return !e.itemEffectConfig().triggerFunction && e.itemEffectConfig().effectFunction; }},
      {"level_reward_gold",
       [](ConfigEntity& e) { return e.levelRewards().rewardFunction && e.levelRewards().extraRewardFunction; }},
      {"well",
       [](ConfigEntity& e) {
         // The two absent functions stay null, while the built text gives a list of two and the
         // tapped text a single function.
         const auto& b = e.mapBuildingConfig();
         return !b.createdFunc && !b.initFunc && b.onBuiltFunc.size() == 2 && b.onTappedFunc;
       }},
      {"map_progression",
       [](ConfigEntity& e) {
         // The building list is compared whole, so the order of the names counts. The first level
         // has no reward and must stay empty.
         const auto& levels = e.mapProgressionConfig().levels;
         return levels[1].buildingList == std::vector<std::string>{"dv_map_building_lighthouse", "well"} &&
                levels[1].rewardFunctions.size() == 1 && levels[0].rewardFunctions.empty();
       }},
      {"segment_new_players",
       [](ConfigEntity& e) {
         // Of the four conditions only the age is given, and the others must be null and not some
         // default condition.
         const auto& s = e.offerSegmentationConfig();
         return !s.recency && !s.frequency && !s.monetary && s.age && s.offers.size() == 2;
       }},
      {"player_level_data",
       [](ConfigEntity& e) {
         // The first level unlocks nothing, so its list is empty and does not hold a dash. The
         // other lists are compared whole, in the order of their texts.
         const auto& levels = e.playerLevelConfig().levels;
         return levels[0].features.empty() && levels[1].features == std::vector<std::string>{"Shop", "GoldenBush"} &&
                levels[2].features ==
                    std::vector<std::string>{"Equipment", "Pet", "Totem", "SeaCrate", "SodaEvent", "SeasonPass"} &&
                levels[3].features == std::vector<std::string>{"DailyLogin", "Dungeon"} &&
                levels[2].rewardFunctions.size() == 3;
       }},
      {"dv_plinko_pool_small", [](ConfigEntity& e) { return e.plinkoRewardConfig().rewardPool.size() == 3; }},
      {"premium_land",
       [](ConfigEntity& e) { return e.premiumLandConfig().spawnData.at("blueprint").currency != nullptr; }},
      {"premium_sea", [](ConfigEntity& e) { return e.premiumSeaConfig().seaCrateContentsPool.size() == 4; }},
      {"dv_projectile_bow_arrow",
       [](ConfigEntity& e) {
         // Only the movement is scripted here; the create and hit functions stay null.
         const auto& p = e.projectileConfig();
         return p.movementFunc && !p.onCreateFunc && !p.onHitFunc && p.destroyOnHit;
       }},
      {"radio_station", [](ConfigEntity& e) { return e.radioStationConfig().rewardList.size() == 3; }},
      {"rarity_default",
       [](ConfigEntity& e) { return e.rarityData().rarities.at(ItemRarity::Uncommon).requirements.size() == 3; }},
      {"redeem_codes",
       [](ConfigEntity& e) {
         // Four codes but only two pools: a code whose reward is a dash or empty is kept in the
         // list and gets no pool.
         return e.redeemCodeConfig().redeemCodeList.size() == 4 &&
                e.redeemCodeConfig().redeemCodeRewardPoolDict.size() == 2;
       }},
      {"fg_fishing_data",
       [](ConfigEntity& e) {
         const auto& levels = e.rewardProgressionConfig().levels;
         return levels[0].rewardFunctions.size() == 1 && levels[2].rewardFunctions.size() == 2;
       }},
      {"road_board_pool_field",
       [](ConfigEntity& e) {
         // The pools are looked up by keys that start at 0, and their sizes differ, which shows
         // that each was parsed from its own entry.
         const auto& pools = e.roadBoardRewardPool().rewardPools;
         return pools.size() == 3 && pools.at(0).size() == 2 && pools.at(2).size() == 3;
       }},
      {"sea_crates", [](ConfigEntity& e) { return e.seaCrateConfig().chancesResetCronExpression != nullptr; }},
      {"season_pass_2026",
       [](ConfigEntity& e) {
         // Both dates must be set and in order. The record also holds a fund, whose own loading
         // step is checked with it.
         const auto& s = e.seasonPassConfig();
         return s.startDate.ticks > 0 && s.endDate > s.startDate && s.bonusFunc && e.fundConfig().initFunc;
       }},
      {"starter_offer",
       [](ConfigEntity& e) {
         // An offer limited by its duration alone: neither an end time nor a refresh is set. The
         // purchasable function is null here and is filled in the next record.
         const auto& p = e.shopProductConfig();
         return p.contentFunctions.size() == 1 && p.triggerFunctions.size() == 1 && !p.purchasableFunc &&
                !e.timedShopProductConfig().endTime && !e.timedShopProductConfig().refreshCronExpression &&
                e.timedShopProductConfig().duration > 0;
       }},
      {"dv_iap_pirate_offer_welcome", [](ConfigEntity& e) { return e.shopProductConfig().purchasableFunc != nullptr; }},
      {"free_gems",
       [](ConfigEntity& e) {
         // The opposite of the starter offer: this one has a refresh expression, and still no end
         // time.
         return e.timedShopProductConfig().refreshCronExpression && !e.timedShopProductConfig().endTime;
       }},
      {"survey_config", [](ConfigEntity& e) { return e.surveyConfig().SurveyRewardFunction != nullptr; }},
      {"pa_raspberry",
       [](ConfigEntity& e) {
         return e.tag().tagList == std::vector<std::string>{"main", "plant"};
       }},
      {"dv_task_daily_harvest",
       [](ConfigEntity& e) { return e.taskConfig().taskFunction && e.taskConfig().rewardFunctions.size() == 2; }},
      {"dv_daily_tasks",
       [](ConfigEntity& e) {
         // The rewards are tested for presence before they are dereferenced, as a record may come
         // without them.
         const auto& rewards = e.tasksConfig().rewards;
         return rewards && rewards->size() == 3 && (*rewards)[0].rewards.size() == 2 &&
                (*rewards)[1].rewards.size() == 3;
       }},
      {"token_piece_seed",
       [](ConfigEntity& e) {
         // The piece also has to be a currency, so the second component is looked for on the same
         // record.
         return e.tokenPieceConfig().unlockFunc != nullptr && e.tokenPieceConfig().requiredPieces == 10 &&
                e.hasCurrencyConfig();
       }},
      {"star",
       [](ConfigEntity& e) {
         return e.currencyConfig().floatingImageAsset == "Templates/Flying_star" &&
                e.currencyConfig().floatingImageTarget == "HUD/star";
       }},
      {"farmhand", [](ConfigEntity& e) { return e.itemConfig().type == "Worker"; }},
      {"upgrade_worker",
       [](ConfigEntity& e) {
         // The entries at index 0 and 2 are compared with known numbers, so a shifted or reordered
         // table would show.
         const auto& levels = e.itemUpgradeConfig().levels;
         return levels.size() == 29 && levels[0].requiredPieces == 2 && levels[2].requiredPieces == 4;
       }},
      {"dv_treasure_mine_event",
       [](ConfigEntity& e) {
         // The depth of 50 is the largest floor key. Floor 50 ends without weights, as a floor
         // with predefined pools does, and floor 1 has no predefined pools.
         const auto& mine = e.treasureMineConfig();
         return mine.maxLevel == 50 && mine.floors.at(50).rewardPoolWeights.empty() &&
                mine.floors.at(1).predefinedRewardPools.empty() && e.hasInGameEventConfig();
       }},
      {"mine_pool_common",
       [](ConfigEntity& e) {
         // Looked up by name, and each named entry must hold something, not just exist as a key.
         const auto& pool = e.treasureMineRewardPoolConfig().rewardPool;
         return pool.size() == 5 && pool.at("gold_pouch") && pool.at("gem_chip");
       }},
      {"dv_world_main",
       [](ConfigEntity& e) {
         // The value 7 is the bits 1, 2 and 4 joined. The lists of init functions and goals are
         // empty, in contrast to the dungeon world below.
         const auto& w = e.worldConfig();
         return w.spawnPlantFunc && w.orderFunc && w.boardFunc && w.initFunc.empty() &&
                static_cast<int>(w.activeBoosters) == 7 && w.goals.empty() && w.persist;
       }},
      {"dv_world_trial",
       [](ConfigEntity& e) {
         // The same three functions as the main world, but no boosters, which is the value 0, and
         // no persistence.
         const auto& w = e.worldConfig();
         return w.spawnPlantFunc && w.orderFunc && w.boardFunc && static_cast<int>(w.activeBoosters) == 0 && !w.persist;
       }},
      {"dv_world_dungeon",
       [](ConfigEntity& e) {
         // The reverse of the main world: it has init functions and goals, but no plant or order
         // function.
         const auto& w = e.worldConfig();
         return w.initFunc.size() == 2 && w.goals.size() == 2 && w.goals[1].goalCompletedFunc && !w.spawnPlantFunc &&
                !w.orderFunc && w.disabledItemTypesArray.empty() && !w.persist && w.hasHero;
       }},
  };
  for (const Step& step : steps) {
    ConfigEntity* e = get(step.id);
    // A missing record was already reported by get, so it is passed over here and the remaining
    // steps still run.
    if (e) {
      EXPECT_TRUE(step.ran(*e)) << step.id;
    }
  }
  // Every unique record start-up code reads is there.
  EXPECT_NE(config.startingChapterEntity(), nullptr);
  EXPECT_NE(config.playerLevelConfigEntity(), nullptr);
  EXPECT_NE(config.energyConfigEntity(), nullptr);
  // A number missing from the data would read as 0, so a value other than 0 shows that the maximum
  // was really given.
  EXPECT_NE(ConfigManager::GetConfig("energy")->currencyRechargeConfig().max, 0.0f);
}

}  // namespace
