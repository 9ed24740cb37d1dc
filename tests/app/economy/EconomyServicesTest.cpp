/*
 * Runs the economy's systems on the shared contexts with the services started, and judges them by
 * what they leave behind: components, recorded sounds, shown popups, analytics events and log
 * lines. A test sets up currencies, config or a player, clears the log, runs a system by hand and
 * then reads the result. Save counts and events are read back from that one log, so a missing
 * clear mixes the setup into the result. Time moves when a test sets the wall clock or runs
 * frames. Tests that loop over cases reset the shared contexts or put the touched components and
 * popups back between rounds, because the next round builds on the same objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/airdrop/AirdropTimerSystem.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/energy/AddEnergySystem.h"
#include "core/player_level/PlayerLevelUpSystem.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/world/level/InitializeGameSystem.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Audio.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

using testing_support::ServicesTest;

// Saves are counted by finding this text inside a log line, so a change to the save service's
// message would make the counts read zero.
constexpr const char* kSaved = "All data is saved.";

// Both composition roots with the game launched, so the economy runs through
// the real analytics, save, queue and effect services; the engine's wall
// clock and frame time are the game's time.
class EconomyServicesTest : public ServicesTest {
 protected:
  // Logging goes on before the services start, since the save and event checks read the log. The
  // contexts are emptied before the services are initialised, and the log is cleared last so that
  // nothing written during startup is counted in a test.
  void SetUp() override {
    ServicesTest::SetUp();
    Dbg::isLoggable = true;
    contexts.Reset();
    engine().audio().SetOutput(&speakers);
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    GameServices::Initialize();
    GameServices::Save()->SetGameLaunched(true);
    log.Clear();
  }
  // Takes things down in the reverse of the setup: game services before app services, then the
  // contexts. The audio output is unset because the speakers are a member of this fixture and end
  // with it. The shown level-up popups are kept outside the fixture, so they are cleared here or
  // they would count in the next test.
  void TearDown() override {
    UIViews::Popup::LevelUp.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    engine().audio().SetOutput(nullptr);
    contexts.Reset();
    Dbg::isLoggable = false;
    ServicesTest::TearDown();
  }

  // Creates the currency with a starting amount; it does not read a balance.
  MetaEntity* Currency(const std::string& id, double amount) {
    return testing_support::MakeCurrency(contexts, id, amount);
  }

  // The fields of every analytics event `key` sent since the last clear.
  std::vector<Json> Events(const std::string& key) const { return testing_support::AnalyticsEvents(log, key); }
  // Counts the matching lines since the last log.Clear(), so a test clears the log just before the
  // step whose saves it wants to count.
  int Saves() const {
    const std::vector<std::string> lines = log.texts();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.find(kSaved) != std::string::npos; }));
  }
  static DateTime At(const std::string& iso) { return DateTime::ParseIso(iso).value(); }
  // Pins the wall clock to a given moment; a test moves time on by calling this again with a later
  // one.
  void SetClock(const std::string& iso) { engine().wallClock().SetManual(At(iso).ToUnixSeconds()); }

  // The shared instance outlives a test, which is why both SetUp and TearDown reset it.
  Contexts& contexts = Contexts::sharedInstance();
  testing_support::RecordingSpeakers speakers;
};

// Checks the event of a single change by comparing the whole JSON object, so an extra or absent
// field fails as well as a wrong amount. While the currency is infinite a spend is silent, but an
// earn is still reported.
TEST_F(EconomyServicesTest, CurrencyChangesReportTheirTruncatedAmountUnlessInfinite) {
  struct Case {
    const char* name;
    bool spend;
    bool infinite;
    const char* reported;  // none: nothing is reported
  };
  for (const Case& c :
       {Case{"earn", false, false, "econ_earn"}, Case{"spend", true, false, "econ_spend"},
        Case{"spend while infinite", true, true, nullptr}, Case{"earn while infinite", false, true, "econ_earn"}}) {
    SCOPED_TRACE(c.name);
    Currency("energy", 10);
    if (c.infinite) CurrencyExtensions::AddInfiniteCurrency(contexts.meta(), "energy", 60);
    // Cleared after the setup, so that only the change under test can have sent an event.
    log.Clear();
    // The two texts come back as the event's "type" and "item_id".
    const CurrencyEventData why{"shop", "pack"};
    if (c.spend)
      CurrencyExtensions::SpendCurrency(contexts.meta(), "energy", 2.9, why);
    else
      CurrencyExtensions::AddCurrency(contexts.meta(), "energy", 2.9, why);
    const std::vector<Json> earned = Events("econ_earn");
    const std::vector<Json> spent = Events("econ_spend");
    if (c.reported == nullptr) {
      EXPECT_TRUE(earned.empty());
      EXPECT_TRUE(spent.empty());
    } else {
      // The sum below is 1 and the expected list holds 1, so together they also prove that the
      // opposite event was not sent.
      const std::vector<Json>& sent = std::string(c.reported) == "econ_earn" ? earned : spent;
      EXPECT_EQ(earned.size() + spent.size(), 1u);
      ASSERT_EQ(sent.size(), 1u);
      // 2.9 is reported as 2; rounding to the nearest would give 3.
      EXPECT_EQ(sent[0], Json::parse(R"({"currency":"energy","type":"shop","item_id":"pack","amount":2})"));
    }
    // The next case creates "energy" again and must not meet this one or its infinite time.
    contexts.Reset();
  }
}

// A refill is one request that ends in two events, a spend of diamonds and an earn of energy. Both
// carry the type "energy_refill" and name energy as the item, so the price can be matched with
// what it bought.
TEST_F(EconomyServicesTest, APaidEnergyRefillReportsBothSidesAsAnEnergyRefill) {
  Currency("diamond", 10);
  Currency("energy", 0);
  AddEnergySystem refill{contexts};
  // Asks for 5 energy at a price of 4 diamonds, which the 10 diamonds cover.
  contexts.meta().CreateEntity()->AddAddEnergy(5, 4, "diamond");
  refill.Execute();
  EXPECT_EQ(
      Events("econ_spend"),
      std::vector<Json>{Json::parse(R"({"currency":"diamond","type":"energy_refill","item_id":"energy","amount":4})")});
  EXPECT_EQ(
      Events("econ_earn"),
      std::vector<Json>{Json::parse(R"({"currency":"energy","type":"energy_refill","item_id":"energy","amount":5})")});

  // One it cannot pay reports nothing.
  log.Clear();
  // After the first refill 10 - 4 = 6 diamonds are left, too few for 40. The empty lists also show
  // that the first request is not served again, since 6 would still have covered its price of 4.
  contexts.meta().CreateEntity()->AddAddEnergy(5, 40, "diamond");
  refill.Execute();
  EXPECT_TRUE(Events("econ_spend").empty());
  EXPECT_TRUE(Events("econ_earn").empty());
}

// Adds a table of three player levels and a player at level 1 with no experience. Entry 0
// describes the step from level 1 to 2, so a level's entry is found at the level minus one.
class LevelUpServicesTest : public EconomyServicesTest {
 protected:
  void SetUp() override {
    EconomyServicesTest::SetUp();
    std::vector<PlayerLevelConfigComponent_Data> levels(3);
    const int32_t required[] = {5, 8, 12};
    for (size_t i = 0; i < levels.size(); ++i) levels[i].requiredXp = required[i];
    // Only the first entry has features and a reward: reaching level 2 unlocks and pays, reaching
    // level 3 does neither.
    levels[0].features = {"Shop", "Pet"};
    // The fraction is deliberate test data: gold grows by 7.5, while the event checked below
    // reports 7.
    levels[0].rewardFunctions = VelkScript::ParseFunctions(R"(#AddCurrency("currency":"gold","amount":7.5))");
    ConfigEntity* table = contexts.config().CreateEntity();
    table->AddUniqueId("player_level_data");
    table->AddPlayerLevelConfig(levels);
    contexts.meta().SetPlayerLevel(1);
    contexts.meta().SetMetaFeatureUnlock({});
    Currency("xp", 0);
    Currency("gold", 0);
    // The level-up sound is throttled against the first frames.
    RunFrames(6);
  }
};

// Runs the system three times on one grant of experience to show that a pass takes one level at
// most, that each level taken saves once, and that a pass without a level-up does not save.
TEST_F(LevelUpServicesTest, EachLevelUpSavesOnceReportsItsRewardsAndPlaysItsSound) {
  contexts.game().SetWorld("dv_world_main");
  PlayerLevelUpSystem system(contexts);
  // 20 covers the first two steps, 5 + 8 = 13, but not the 25 that all three add up to. The first
  // pass still stops at level 2.
  CurrencyExtensions::AddCurrency(contexts.meta(), "xp", 20);
  // Drops what adding the experience may have logged, so the events below come from the level-up
  // alone.
  log.Clear();
  system.Execute();
  EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 2);
  EXPECT_EQ(Saves(), 1);
  const std::vector<Json> earned = Events("econ_earn");
  ASSERT_EQ(earned.size(), 1u);
  // The reward script names no source of its own, yet the event has the type "player_level_up" and
  // the currency as its item.
  EXPECT_EQ(earned[0], Json::parse(R"({"currency":"gold","type":"player_level_up","item_id":"gold","amount":7})"));
  EXPECT_EQ(std::count(speakers.clips.begin(), speakers.clips.end(), "Sounds/UI/Level-Up"), 1);
  ASSERT_EQ(UIViews::Popup::LevelUp.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::LevelUp.Shown()[0].level, 2);

  RunFrames(6);
  log.Clear();
  system.Execute();
  EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 3);
  EXPECT_EQ(Saves(), 1);
  log.Clear();
  // The third pass finds no level to take: the level stays at 3 and the save count stays at zero.
  system.Execute();
  EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 3);
  EXPECT_EQ(Saves(), 0);
}

// Levels up once in each of three settings: the main island, another world and no world at all.
// The features are unlocked in all three; what differs is whether a level-up popup comes first and
// holds their popups back.
TEST_F(LevelUpServicesTest, FeaturesQueueAfterTheLevelUpPopupWhichOnlyTheMainIslandShows) {
  for (const char* world : {"dv_world_main", "dv_world_event", ""}) {
    SCOPED_TRACE(world);
    // The world of the previous round is removed first, because the empty name sets none and would
    // otherwise inherit it.
    if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
    if (*world != '\0') contexts.game().SetWorld(world);
    // Back to level 1 with nothing unlocked, so that 5 experience buys the same first step in each
    // round.
    contexts.meta().ReplacePlayerLevel(1);
    contexts.meta().ReplaceMetaFeatureUnlock({});
    PlayerLevelUpSystem system(contexts);
    CurrencyExtensions::AddCurrency(contexts.meta(), "xp", 5);
    system.Execute();
    ASSERT_EQ(contexts.meta().playerLevel().currentLevel, 2);
    EXPECT_EQ(UIViews::Popup::LevelUp.Shown().size(), std::string(world) == "dv_world_main" ? 1u : 0u);
    EXPECT_EQ(contexts.meta().metaFeatureUnlock().unlockedFeatures, (std::vector<std::string>{"Shop", "Pet"}));

    // On the main island the unlocks wait for the level-up popup; elsewhere
    // the first shows at once. Each shows when the one before closes.
    ActionQueue& queue = GameServices::ActionQueue()->DefaultQueue();
    // The two sides must agree: on the main island no feature popup may be up yet, in the other
    // two settings one must be.
    EXPECT_TRUE(UIViews::Popup::FeatureUnlock.Shown().empty() == (std::string(world) == "dv_world_main"));
    UIViews::Popup::LevelUp.Hide();
    std::vector<std::string> shownFeatures;
    // Shown() keeps an entry after its popup is hidden, so the count rises to 1 and then 2 as the
    // popups follow each other. The bound of 2 matches the two features and keeps a queue that
    // never empties from looping forever.
    for (int i = 0; i < 2 && queue.HasAction(); ++i) {
      ASSERT_EQ(UIViews::Popup::FeatureUnlock.Shown().size(), static_cast<size_t>(i + 1));
      UIViews::Popup::FeatureUnlock.Hide();
    }
    EXPECT_FALSE(queue.HasAction());
    for (const auto& properties : UIViews::Popup::FeatureUnlock.Shown()) shownFeatures.push_back(properties.id);
    EXPECT_EQ(shownFeatures, (std::vector<std::string>{"Shop", "Pet"}));
    // These lists are not emptied by hiding, so they are cleared before the next world counts from
    // zero.
    UIViews::Popup::FeatureUnlock.ClearShown();
    UIViews::Popup::LevelUp.ClearShown();
  }
}

// Prepares an airdrop config and a player's airdrop timer. A test sets the clock, then the config,
// then the player, and only then builds the system, because Initialize() already evaluates the
// timer and can take a first step.
class AirdropServicesTest : public EconomyServicesTest {
 protected:
  // The window opens on 2026-01-01 and lasts a year.
  void Configure(int32_t unlockLevel, bool withStart = true) {
    // The cron text fires on every full hour and an occurrence stays visible for 600 seconds, so
    // the one at 10:00 ends at 10:10.
    Json airdrop = {{"airdropRefreshCron", "0 * * * *"},
                    {"airdropUnlockLevel", unlockLevel},
                    {"airdropPackAmount", 1},
                    {"airdropVisibilityDuration", 600},
                    {"airdropDuration", 365 * 24 * 3600}};
    if (withStart) airdrop["airdropStartEpoch"] = 1767225600;
    // The settings go in as JSON text under an entity id and a component name, so they pass
    // through the normal config loader.
    ConfigManager::LoadJsonData(Json{{"airdrop", {{"AirdropConfig", airdrop}}}}.dump());
  }
  // Puts the timer in the given state as both its last and current one, with no start or end time,
  // seed 0 and no reward counters.
  void Player(int32_t level, AirdropState state = AirdropState::EventNotStarted) {
    contexts.meta().SetPlayerLevel(level);
    contexts.meta().SetAirdropTimer(state, state, std::nullopt, std::nullopt, 0, std::nullopt);
  }
  AirdropState State() { return contexts.meta().airdropTimer().currentState; }
};

// The comparison is strict: with an unlock level of 5, a player at level 5 still waits and one at
// level 6 gets the event.
TEST_F(AirdropServicesTest, TheEventStartsOnlyAboveItsUnlockLevel) {
  SetClock("2026-03-01T10:05:00Z");
  for (const auto& [level, expected] :
       {std::pair{5, AirdropState::EventNotStarted}, std::pair{6, AirdropState::EventStarted}}) {
    SCOPED_TRACE(level);
    Configure(5);
    Player(level);
    AirdropTimerSystem system(contexts);
    system.Initialize();
    EXPECT_EQ(State(), expected);
    contexts.Reset();
  }
}

// The player is above the unlock level of 0, so the absent start is the one thing that decides the
// state here.
TEST_F(AirdropServicesTest, WithoutAStartEpochTheEventHasExpired) {
  SetClock("2026-03-01T10:05:00Z");
  Configure(0, /*withStart=*/false);
  Player(3);
  AirdropTimerSystem system(contexts);
  system.Initialize();
  EXPECT_EQ(State(), AirdropState::EventExpired);
}

// At 10:05 the 10:00 occurrence is still visible until 10:10 and is taken. At 10:15 it is over, so
// the 11:00 one is chosen, and the state moves on although that start still lies ahead.
TEST_F(AirdropServicesTest, AnOccurrenceIsTheFirstWhoseVisibilityStillReachesNow) {
  struct Case {
    const char* now;
    const char* start;
    const char* end;
  };
  for (const Case& c : {Case{"2026-03-01T10:05:00Z", "2026-03-01T10:00:00Z", "2026-03-01T10:10:00Z"},
                        Case{"2026-03-01T10:15:00Z", "2026-03-01T11:00:00Z", "2026-03-01T11:10:00Z"}}) {
    SCOPED_TRACE(c.now);
    SetClock(c.now);
    Configure(0);
    // Beginning at EventStarted leaves a single step to the occurrence, which Initialize() takes
    // by itself.
    Player(1, AirdropState::EventStarted);
    AirdropTimerSystem system(contexts);
    system.Initialize();
    ASSERT_EQ(State(), AirdropState::OccurenceStarted);
    EXPECT_EQ(contexts.meta().airdropTimer().startTime, At(c.start));
    EXPECT_EQ(contexts.meta().airdropTimer().endTime, At(c.end));
    contexts.Reset();
  }
}

// Follows the timer step by step, one state per run: Initialize() starts the event, the first
// Execute() the occurrence. The log is cleared before each step so that every count belongs to
// that step alone.
TEST_F(AirdropServicesTest, EveryChangeSavesAndLogsOnceAndASoldOutOccurrenceSaysSo) {
  SetClock("2026-03-01T10:05:00Z");
  Configure(0);
  Player(1);
  AirdropTimerSystem system(contexts);
  system.Initialize();
  ASSERT_EQ(State(), AirdropState::EventStarted);
  EXPECT_EQ(Saves(), 1);
  EXPECT_TRUE(log.Contains(":AK: :AIRDROP STATE: EventNotStarted to EventStarted with seed 0"));

  log.Clear();
  system.Execute();
  ASSERT_EQ(State(), AirdropState::OccurenceStarted);
  EXPECT_EQ(Saves(), 1);
  EXPECT_TRUE(log.Contains(":AK: :AIRDROP STATE: EventStarted to OccurenceStarted with seed 0"));

  log.Clear();
  // Nothing has changed since the last run, so there must be neither a save nor a state line;
  // otherwise the timer would save on each frame.
  system.Execute();
  EXPECT_EQ(State(), AirdropState::OccurenceStarted);
  EXPECT_EQ(Saves(), 0);
  EXPECT_FALSE(log.Contains(":AK: :AIRDROP STATE:"));

  // The offer screen records that every pack is gone.
  AirdropTimerComponent timer = contexts.meta().airdropTimer();
  // Only the counters are replaced; the times and seed are copied from the current timer, so the
  // occurrence itself stays the same. Both counters carry its seed, 0, and a count of 0.
  contexts.meta().ReplaceAirdropTimer(timer.lastState, timer.currentState, timer.startTime, timer.endTime, timer.seed,
                                      OrderedMap<int32_t, AirdropRewardCounter>{{0, {0, 0}}, {1, {0, 0}}});
  log.Clear();
  system.Execute();
  EXPECT_EQ(State(), AirdropState::OccurenceSoldOut);
  EXPECT_EQ(Saves(), 1);
}

// A counter belongs to the occurrence whose seed it carries. The test sells out one occurrence,
// moves to the next and checks that the old counters no longer matter, with the same system
// throughout and with a new one built in between.
TEST_F(AirdropServicesTest, TheNextOccurrenceHasANewSeedAndItsPacksForSaleAlsoAfterARestart) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restarted between the occurrences" : "played through");
    SetClock("2026-03-01T10:05:00Z");
    Configure(0);
    Player(1);
    auto system = std::make_unique<AirdropTimerSystem>(contexts);
    system->Initialize();
    system->Execute();
    ASSERT_EQ(State(), AirdropState::OccurenceStarted);
    // Kept so that the counters below can be tied to this occurrence and the next seed compared
    // with it.
    const int32_t seed = contexts.meta().airdropTimer().seed;

    // Every pack of this occurrence bought.
    AirdropTimerComponent timer = contexts.meta().airdropTimer();
    contexts.meta().ReplaceAirdropTimer(timer.lastState, timer.currentState, timer.startTime, timer.endTime, seed,
                                        OrderedMap<int32_t, AirdropRewardCounter>{{0, {seed, 0}}, {1, {seed, 0}}});
    system->Execute();
    ASSERT_EQ(State(), AirdropState::OccurenceSoldOut);

    // Five minutes past the 10:10 end. Leaving the sold-out state takes two runs before the timer
    // is back at EventStarted.
    SetClock("2026-03-01T10:15:00Z");
    system->Execute();
    system->Execute();
    ASSERT_EQ(State(), AirdropState::EventStarted);
    if (restart) {
      // The new system works on the same contexts, so the timer component survives and only what
      // the old object held itself is lost.
      system = std::make_unique<AirdropTimerSystem>(contexts);
      system->Initialize();
    }
    SetClock("2026-03-01T11:05:00Z");
    system->Execute();
    ASSERT_EQ(State(), AirdropState::OccurenceStarted);
    EXPECT_EQ(contexts.meta().airdropTimer().seed, seed + 1);
    // One more run with the spent counters still in place. They carry the old seed while the timer
    // now has seed + 1, so the new occurrence must stay open.
    system->Execute();
    EXPECT_EQ(State(), AirdropState::OccurenceStarted) << "the last occurrence's spent counters sell out nothing";
    contexts.Reset();
  }
}

// Loads the game's own world data, so the expected stats are read from the config instead of being
// written here. The main island is asked for through a load request on a game state entity.
TEST_F(EconomyServicesTest, InitialisationMakesBothHeroStatsAndRequestsTheMainIsland) {
  const std::optional<std::string> world = engine().resources().LoadText("Data/World");
  ASSERT_TRUE(world);
  ConfigManager::LoadJsonData(*world);
  InitializeGameSystem system(contexts);
  system.Initialize();

  entities::Group& heroes = contexts.meta().GetGroup(MetaMatcher::HeroStats());
  entities::Group& dungeonHeroes = contexts.meta().GetGroup(MetaMatcher::DungeonHeroStats());
  ASSERT_EQ(heroes.count(), 1u);
  ASSERT_EQ(dungeonHeroes.count(), 1u);
  const auto& baseStats = ConfigManager::GetConfig("hero_1")->heroConfig().baseStats;
  // Without this check an empty config would let the loop below pass without comparing anything.
  ASSERT_FALSE(baseStats.empty());
  for (MetaEntity* entity : {heroes.GetSingleEntity<MetaEntity>(), dungeonHeroes.GetSingleEntity<MetaEntity>()}) {
    // Equal sizes together with a match for each configured attribute mean that neither hero has a
    // stat missing or one too many.
    EXPECT_EQ(entity->unitStats().dict.size(), baseStats.size());
    for (const auto& [attribute, value] : baseStats)
      EXPECT_EQ(UnitStatExtensions::GetStatBaseValue(entity->unitStats(), attribute), value) << attribute.id;
  }

  entities::Group& states = contexts.game().GetGroup(GameMatcher::LoadWorld());
  ASSERT_EQ(states.count(), 1u);
  GameEntity* state = states.GetSingleEntity<GameEntity>();
  EXPECT_TRUE(state->isLevelGameState());
  EXPECT_EQ(state->loadWorld().worldId, "dv_world_main");
}

// The payload is a list of keys with functions that are called when a value is wanted. The same
// functions are therefore called before and after the world is filled, and must answer from the
// state at that moment.
TEST_F(EconomyServicesTest, InitialisationRegistersTheGamePayloadInItsOrder) {
  InitializeGameSystem system(contexts);
  system.Initialize();
  // The map is for looking providers up by key; it sorts its keys, so the order is checked on the
  // separate vector.
  std::map<std::string, PayloadProvider> payload;
  std::vector<std::string> keys;
  for (const auto& [key, provider] : AppServices::Analytics()->GetGamePayload()) {
    keys.push_back(key);
    payload[key] = provider;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"order_count",
                                            "p_level",
                                            "gold_amt",
                                            "diamond_amt",
                                            "energy_amt",
                                            "fishing_currency_amt",
                                            "fruitninja_currency_amt",
                                            "camp_index",
                                            "order_index",
                                            "plant_order_index",
                                            "production_order_index",
                                            "gear_stack",
                                            "h_upgrade_index",
                                            "daily_trophy_amount",
                                            "weekly_trophy_amount",
                                            "boosted_spawn_time",
                                            "world_id",
                                            "w_level",
                                            "total_workers",
                                            "total_pets",
                                            "current_dungeon",
                                            "treasure_mine_event_index",
                                            "treasure_mine_index",
                                            "treasure_mine_floor",
                                            "segment",
                                            "segment_offer_index"}));

  // Without statistics the order indices read as empty text.
  EXPECT_EQ(payload.at("order_index")(), Json(""));
  // No world has been set yet, and "meta" takes the place of its id. The two checks after it show
  // -1 where there is no value to give.
  EXPECT_EQ(payload.at("world_id")(), Json("meta"));
  EXPECT_EQ(payload.at("boosted_spawn_time")(), Json(-1));
  EXPECT_EQ(payload.at("treasure_mine_event_index")(), Json(-1));

  // The two items differ in type and slot, so each must land in its own figure: the hat in the
  // gear and the miner in the worker count.
  for (const auto& [id, type, slot] : {std::tuple{"hat", "Hat", "head"}, std::tuple{"miner", "Worker", "worker"}}) {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddConfigId(id);
    item->AddItem(1, 3, ItemRarity::Rare);
    item->AddItemType(type);
    // The slot and this number form the key in the gear payload, so "head" and 1 become "head_1".
    item->AddEquippedItem(slot, 1);
  }
  contexts.game().SetWorld("dv_world_event");
  contexts.meta().SetBuildingUnlockProgression(4, 0);
  // Empty statistics are enough to turn the order index from empty text into the number 0.
  contexts.meta().SetStats(StatsData{});
  // The worker is equipped too but must not appear here. The level is sent as the text "3", not as
  // a number.
  EXPECT_EQ(payload.at("gear_stack")(),
            Json::parse(R"({"head_1": {"item_id": "hat", "item_level": "3", "item_rarity": "Rare"}})"));
  EXPECT_EQ(payload.at("total_workers")(), Json(1));
  EXPECT_EQ(payload.at("w_level")(), Json(4));
  EXPECT_EQ(payload.at("order_index")(), Json(0.0));
}

}  // namespace
