/*
 * Exercises the economy rules: currencies and their recharge, timers, stats, rewards, feature
 * unlocks, player levels and item grants. Many tests run a small script whose functions change the
 * shared contexts and write what they gave into a FunctionData record, which RewardHelper then
 * turns into rewards to show. The systems are built inside the tests and executed by hand, with
 * time taken from a clock the test sets. As the contexts are shared, they are reset after each
 * test and between those cases that create the same entities again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/common/BlockedExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/currencies/CurrencyRechargeSystem.h"
#include "core/player_level/PlayerLevelUpSystem.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/stats/ModifyStatVelkScriptFunction.h"
#include "core/stats/StatAttribute.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/timers/SkipTimerSystem.h"
#include "core/timers/TimerExtensions.h"
#include "core/timers/TimerSystem.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/unlocks/MetaFeatureScriptFunctions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/OnFeatureUnlockTriggerSystem.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/combat/items/AddItemVelkScriptFunction.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "game/world/triggers/TriggerScriptFunctions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/timers/timers.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/engagement/time/ITimeService.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// A clock whose frame step the test sets.
class StepClock final : public ITimeService {
 public:
  // Seconds that one Execute of a system using this clock will see. Tests set it directly, so no
  // engine frame has to pass.
  float delta = 0;
  DateTime now{};
  void OnInit() override {}
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
  void AddTimeStatusChangedListener(const Event<TimeStatus>::Handler&) override {}
  void RemoveTimeStatusChangedListener(const Event<TimeStatus>::Handler&) override {}
  DateTime Now() override { return now; }
  DateTime UtcNow() override { return now; }
  float DeltaTime() override { return delta; }
  bool IsTimeSynced() override { return true; }
  void Reset() override {}
};

class Economy : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptFunctionTable();
  }
  void TearDown() override {
    // The contexts are the shared ones and survive the fixture; what a test leaves in them would
    // reach the next one.
    contexts.Reset();
    EngineTest::TearDown();
  }
  // A script can call a function only by a name registered here, so a test that uses a new
  // function after a # needs a line for it.
  static void ScriptFunctionTable() {
    auto& registry = VelkScript::Registry();
    registry.AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    registry.AddFunction<GetDailyRewardAmountVelkScriptFunction>("GetDailyRewardAmount");
    registry.AddFunction<ModifyStatVelkScriptFunction>("ModifyStat");
    registry.AddFunction<UnlockMetaFeatureVSF>("UnlockMetaFeature");
    registry.AddFunction<OnFeatureUnlockTriggerVSF>("OnFeatureUnlockTrigger");
    registry.AddFunction<AddItemVelkScriptFunction>("AddItem");
    registry.AddFunction<RandomItemVelkScriptFunction>("RandomItem");
    registry.AddFunction<RandomBlueprintVelkScriptFunction>("RandomBlueprint");
  }
  // Besides the entity, a configuration for the id exists afterwards: the recharge and fallback
  // tests fetch it with GetConfig and extend it without loading any JSON.
  MetaEntity* Currency(const std::string& id, double amount) {
    return testing_support::MakeCurrency(contexts, id, amount);
  }
  Contexts& contexts = Contexts::sharedInstance();
  StepClock clock;
};

TEST_F(Economy, AnInfiniteCurrencyAffordsAnythingAndSpendsNothing) {
  MetaEntity* energy = Currency("energy", 3);
  CurrencyExtensions::AddInfiniteCurrency(contexts.meta(), "energy", 60);
  EXPECT_TRUE(CurrencyExtensions::CanAfford(contexts.meta(), "energy", 1000));
  // False means that nothing was deducted, not that the price was out of reach: CanAfford has just
  // said yes to a far higher price. Code that grants something for a price cannot go by this
  // result alone while the currency is infinite.
  EXPECT_FALSE(CurrencyExtensions::SpendCurrency(contexts.meta(), "energy", 2, CurrencyEventData{"test", "x"}));
  EXPECT_FALSE(CurrencyExtensions::SpendCurrency(contexts.meta(), "energy", 1));
  EXPECT_EQ(energy->currency().amount, 3);
  EXPECT_EQ(energy->currencyRemoved().amount, 3);
}

TEST_F(Economy, AnUnknownCurrencyIsLoggedAndChangesNothing) {
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "nope"), 0);
  // Even a price of 0 is refused, although the amount of an unknown currency reads as 0.
  EXPECT_FALSE(CurrencyExtensions::CanAfford(contexts.meta(), "nope", 0));
  EXPECT_FALSE(CurrencyExtensions::SpendCurrency(contexts.meta(), "nope", 1));
  CurrencyExtensions::AddCurrency(contexts.meta(), "nope", 1);
  EXPECT_TRUE(log.Contains("\"nope\""));
}

TEST_F(Economy, GoldOutsideALevelSessionCountsOnlyItsSpends) {
  Currency("gold", 10);
  // The lifetime counters live in this component, so it is set before any gold moves.
  contexts.meta().SetStats(StatsData{});
  TutorialEventRecorder earned(TutorialEvents::GoldsEarned);
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 5);
  CurrencyExtensions::SpendCurrency(contexts.meta(), "gold", 4);
  EXPECT_EQ(contexts.meta().stats().data.totalGoldCollected, 0);
  EXPECT_EQ(contexts.meta().stats().data.totalGoldSpent, 4);
  EXPECT_EQ(earned.count(), 0) << "the tutorial hears of gold earned only in a level";
  // With a session present, one grant reaches three places: the lifetime total, the session's own
  // metrics and the tutorial event. The total becomes 5 and not 10, because the earlier grant is
  // not counted afterwards.
  contexts.game().SetLevelSession(Metrics{});
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 5);
  EXPECT_EQ(contexts.meta().stats().data.totalGoldCollected, 5);
  EXPECT_EQ(contexts.game().levelSession().metrics.goldGained, 5);
  EXPECT_EQ(earned.count(), 1);
}

TEST_F(Economy, ARechargeStepAddsWholeUnitsAndKeepsTheRest) {
  struct Case {
    float max;
    double amount;
    double after;
    bool recharging;
  };
  // With one unit per 60 s, 150.5 s hold two whole units and a rest of 30.5 s. A maximum of 10
  // lets 1 grow to 3 and keeps the rest for the next step; a maximum of 2 has room for one unit,
  // and being full ends the recharge.
  for (const Case& c : {Case{10, 1, 3, true}, Case{2, 1, 2, false}}) {
    MetaEntity* energy = Currency("energy", c.amount);
    ConfigManager::GetConfig("energy")->AddCurrencyRechargeConfig(c.max, 60, 1);
    energy->AddCurrencyRecharge(0);
    CurrencyRechargeSystem system(contexts, &clock);
    clock.delta = 150.5f;
    system.Execute();
    EXPECT_EQ(energy->currency().amount, c.after) << c.max;
    ASSERT_EQ(energy->hasCurrencyRecharge(), c.recharging) << c.max;
    if (c.recharging) {
      EXPECT_FLOAT_EQ(energy->currencyRecharge().current, 30.5f);
    }
    // The next case makes "energy" again, so the old entity and its configuration have to go
    // first.
    contexts.Reset();
  }
}

TEST_F(Economy, ATimerReportsEachSecondAndExpiresPastItsDuration) {
  GameEntity* entity = contexts.game().CreateEntity();
  TimerExtensions::AddTimer(*entity, "t", 3, false, TimerSkipData{});
  // A timer is known by its name within its entity, and a running one cannot be replaced by adding
  // it again.
  EXPECT_THROW(TimerExtensions::AddTimer(*entity, "t", 3, false, TimerSkipData{}), std::invalid_argument);
  TimerSystem system(contexts, &clock);
  // Listeners hear the timer when it crosses a whole second, not every frame.
  auto replaced = contexts.game().CreateCollector(GameMatcher::Timer());
  clock.delta = 0.75f;
  // Steps of 0.75 s cross a whole second at 1.5, 2.25 and 3.0, but not at 0.75. At exactly 3.0 the
  // timer is still active, since it expires only once it has gone past its duration; 0.75 has an
  // exact float value, so the sum hits 3 precisely.
  for (auto [expected, heard] : {std::pair{0.75f, false}, {1.5f, true}, {2.25f, true}, {3.0f, true}}) {
    system.Execute();
    ASSERT_TRUE(TimerExtensions::HasTimer(*entity, "t"));
    EXPECT_FLOAT_EQ(entity->timer().activeTimers.at("t").current, expected);
    EXPECT_EQ(replaced->count(), heard ? 1u : 0u) << expected;
    // The collector keeps an entity until it is cleared; without this line a later quiet step
    // would still count one.
    replaced->ClearCollectedEntities();
    system.Cleanup();
  }
  // The fifth step reaches 3.75 s and moves the timer from the active to the expired ones.
  system.Execute();
  EXPECT_EQ(replaced->count(), 1u) << "the expiry";
  EXPECT_FALSE(TimerExtensions::HasTimer(*entity, "t"));
  EXPECT_TRUE(entity->timer().expiredTimers.contains("t"));
  // An expired timer stays readable until Cleanup, which gives other systems the rest of the frame
  // to react. With no timer left, the component goes as well.
  system.Cleanup();
  EXPECT_FALSE(entity->hasTimer());
}

TEST_F(Economy, AStatAddsEveryBuffBeforeItMultiplies) {
  UnitStatsComponent stats;
  const StatAttribute speed{"SPEED"};
  UnitStatExtensions::SetBaseValue(stats, speed, 4);
  UnitStatExtensions::AddBuff(stats, speed, {StatModifierType::ADD, "", 2}, "a");
  UnitStatExtensions::AddBuff(stats, speed, {StatModifierType::ADD, "t", 1}, "b");
  UnitStatExtensions::AddBuff(stats, speed, {StatModifierType::MUL, "", 3}, "c");
  UnitStatExtensions::AddBuff(stats, speed, {StatModifierType::MUL, "t", 2}, "d");
  const std::vector<std::string> targets{"t"};
  // Buffs with a target are left out when no targets are passed: (4 + 2) * 3 = 18. With "t" they
  // join in, and the additions still come first: (4 + 2 + 1) * 3 * 2 = 42.
  EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, speed), 18);
  EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, speed, &targets), 42);
  EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, StatAttribute{"MISSING"}), 0);

  auto modify = std::dynamic_pointer_cast<ModifyStatVelkScriptFunction>(
      VelkScript::ParseFunction(R"(#ModifyStat("stat":"DAMAGE","type":"ADD","amount":5,"targets":"a,b"))"));
  ASSERT_NE(modify, nullptr);
  // The script names two targets, but a buff holds one and takes the first.
  EXPECT_EQ(modify->CreateBuff().target, "a");
  // DAMAGE is not a stat of the unit, so the rebuild drops its buff.
  UnitStatExtensions::UpdateStats(stats, {{modify, "skill"}}, {});
  EXPECT_FALSE(UnitStatExtensions::HasBuff(stats, "skill"));
  EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(stats, speed), 4);
}

TEST_F(Economy, DungeonStatsTakeThePassiveEffectsOfEquippedDungeonGearOnly) {
  // The sword and the hat share the effect "sharp", which adds 5 to DAMAGE. If only the sword
  // changes the stat, the reason must be the kind of item and not the effect.
  ConfigManager::LoadJsonData(R"json({
    "general_items": {"GeneralItemData": {"itemType": {"Weapon": {"rarityData": "chain"}, "Ring": {"rarityData": "chain"}, "Hat": {"rarityData": "chain"}}}},
    "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Uncommon"}, "Uncommon": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Epic"}, "Epic": {"nextRarity": "Legendary"}, "Legendary": {}}}},
    "sharp": {"ItemEffectConfig": {"effect": "#ModifyStat(\"stat\":\"DAMAGE\",\"type\":\"ADD\",\"amount\":5)"}},
    "sword": {"ItemConfig": {"type": "Weapon", "passiveEffect": "sharp"}},
    "plain_ring": {"ItemConfig": {"type": "Ring", "passiveEffect": "-"}},
    "sharp_hat": {"ItemConfig": {"type": "Hat", "passiveEffect": "sharp"}}})json");
  // Builds an item that is worn from the start. Its uid matters later, because it becomes part of
  // the name under which the item's buff is stored.
  auto equip = [this](const std::string& uid, const std::string& config, const std::string& slot) {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddUniqueId(uid);
    item->AddConfigId(config);
    item->AddItem(1, 1, ItemRarity::Common);
    item->AddEquippedItem(slot, 0);
    return item;
  };
  MetaEntity* hero = contexts.meta().CreateEntity();
  UnitStatsComponent stats;
  const StatAttribute damage{"DAMAGE"};
  UnitStatExtensions::SetBaseValue(stats, damage, 10);
  // Moves the dictionary into the hero, so the local component must not be read after this; the
  // tests below go through hero->unitStats().
  hero->AddUnitStats(std::move(stats.dict));

  struct Case {
    const char* uid;
    const char* config;
    const char* slot;
    double damage;  // after the rebuild, with every item so far equipped
  };
  // "-" names no effect: it adds nothing and is no missing configuration.
  for (const Case& c :
       {Case{"r1", "plain_ring", "Ring", 10}, Case{"h1", "sharp_hat", "Hat", 10}, Case{"s1", "sword", "Weapon", 15}}) {
    equip(c.uid, c.config, c.slot);
    // Drops whatever equipping may have logged, so that the check below sees only the lines of
    // ApplyDungeonStats.
    log.Clear();
    UnitStatExtensions::ApplyDungeonStats(*hero);
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), damage), c.damage) << c.config;
    EXPECT_TRUE(log.lines().empty()) << c.config << ": " << (log.lines().empty() ? "" : log.texts()[0]);
  }
  // The buff's source is made of the item's uid, "_passive" and the effect's id, which keeps the
  // buffs of different items apart.
  EXPECT_TRUE(UnitStatExtensions::HasBuff(hero->unitStats(), "s1_passivesharp"));
}

TEST_F(Economy, TwoGrantsOfOneCurrencyAreOneSharedEntry) {
  Currency("gold", 0);
  FunctionData record;
  auto script = VelkScript::ParseFunctions(
      R"(#AddCurrency("currency":"gold","amount":100) #AddCurrency("currency":"gold","amount":50))");
  // Both grants write into one record, which adds them up under the currency: 100 + 50 = 150.
  for (const auto& f : script) f->Execute(&record);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 150);
  RewardHelper::RewardData data = RewardHelper::GetRewardData(&record);
  ASSERT_EQ(data.currencies.size(), 1u);
  ASSERT_EQ(data.allRewards.size(), 1u);
  // Compares pointers: the map and the list hold the same view model, so an amount raised through
  // one is seen through the other.
  EXPECT_EQ(data.allRewards[0].second, data.currencies.at("gold"));
  EXPECT_EQ(data.allRewards[0].second->amount, 150);
  // This overload adds to existing data. Reading the same record again doubles the shown amount to
  // 300 without a second entry, and the player's balance stays at 150, as the check further down
  // confirms.
  RewardHelper::GetRewardData(&record, data);
  EXPECT_EQ(data.allRewards.size(), 1u);
  EXPECT_EQ(data.allRewards[0].second->amount, 300);
  EXPECT_TRUE(RewardHelper::HasAnyReward(data));

  FunctionData sandbox;
  // A sandbox run fills its record like a real one but leaves the balance alone, so it can tell
  // what a script would give.
  sandbox.isSandbox = true;
  for (const auto& f : script) f->Execute(&sandbox);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 150);
  EXPECT_EQ(RewardHelper::GetRewardData(&sandbox).totalDict.at("gold"), 150);

  FunctionData points;
  // Task set points are written to a key of their own and do not count as a reward to show.
  points.GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kTaskSetPoint)["daily"] = 3;
  EXPECT_FALSE(RewardHelper::HasAnyReward(RewardHelper::GetRewardData(&points)));
}

TEST_F(Economy, TheDailyRewardGrowsWithTheLevelsPastItsUnlock) {
  contexts.config().SetDailyRewardConfig(3, 0, {}, {});
  auto function = VelkScript::ParseFunction(R"(#GetDailyRewardAmount("baseValue":10))");
  // With the unlock at level 3, level 7 is four levels past it and gives 10 * 4 = 40. Level 2 lies
  // before the unlock and still gets the base amount of 10.
  for (const auto& [level, amount] : {std::pair{7, 40.0}, {2, 10.0}}) {
    // The first case finds no level and sets it; the second must replace the one already there.
    if (contexts.meta().hasPlayerLevel())
      contexts.meta().ReplacePlayerLevel(level);
    else
      contexts.meta().SetPlayerLevel(level);
    EXPECT_EQ(function->Execute(nullptr).As<double>(), amount) << level;
  }
}

TEST_F(Economy, AFeatureUnlockedTwiceIsListedTwiceAndFiresWaitingTriggers) {
  contexts.meta().SetMetaFeatureUnlock({});
  OnFeatureUnlockTriggerSystem system(contexts);
  // Initialized before the triggers and the unlocks are made, so that the system is ready for the
  // changes that follow.
  system.Initialize();
  MetaEntity* plain = contexts.meta().CreateEntity();
  plain->AddOnFeatureUnlockTrigger("Shop");
  MetaEntity* repeating = contexts.meta().CreateEntity();
  repeating->AddOnFeatureUnlockTrigger("Shop");
  // Marks the trigger as one that may fire again: it keeps its component after firing, while the
  // plain one loses it.
  repeating->isEventTrigger(true);
  // Held by pointer so that it can stop listening before the end of the test, once its payloads
  // have been copied out.
  auto telling = std::make_unique<TutorialEventRecorder>(TutorialEvents::FeatureUnlocked);
  FunctionData record;
  auto unlock = VelkScript::ParseFunction(R"(#UnlockMetaFeature("feature":"Shop"))");
  unlock->Execute(&record);
  // Unlocking does not look for an earlier entry, so both the list and the tutorial event get the
  // feature a second time.
  unlock->Execute(&record);
  std::vector<std::string> told;
  for (const auto& data : telling->Payloads<FeatureUnlockedTutorialEventData>()) told.push_back(data.id);
  telling.reset();
  EXPECT_EQ(contexts.meta().metaFeatureUnlock().unlockedFeatures, (std::vector<std::string>{"Shop", "Shop"}));
  EXPECT_EQ(told, (std::vector<std::string>{"Shop", "Shop"}));
  // The unlock itself only changes the list; the triggers fire when the system next executes.
  system.Execute();
  EXPECT_TRUE(plain->isTriggered());
  EXPECT_FALSE(plain->hasOnFeatureUnlockTrigger());
  EXPECT_TRUE(repeating->isTriggered());
  EXPECT_TRUE(repeating->hasOnFeatureUnlockTrigger());
}

TEST_F(Economy, XpLevelsUpOneLevelAFrameAndQueuesTheFeaturePopups) {
  std::vector<PlayerLevelConfigComponent_Data> levels(3);
  const int32_t required[] = {5, 8, 12};
  // Row i holds the xp needed to leave level i + 1. At level 1 the first row takes 5 of the 20 xp
  // and leaves 15.
  for (size_t i = 0; i < levels.size(); ++i) levels[i].requiredXp = required[i];
  // Features of the first row are unlocked on leaving level 1, and each of the two gets a popup of
  // its own.
  levels[0].features = {"Shop", "Pet"};
  ConfigEntity* table = contexts.config().CreateEntity();
  table->AddUniqueId("player_level_data");
  table->AddPlayerLevelConfig(levels);
  contexts.meta().SetPlayerLevel(1);
  contexts.meta().SetMetaFeatureUnlock({});
  Currency("xp", 0);
  ActionQueueService queue;
  PlayerLevelUpSystem system(contexts, nullptr, &queue);
  CurrencyExtensions::AddCurrency(contexts.meta(), "xp", 20);
  system.Execute();
  EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 2);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "xp"), 15);
  system.Execute();
  EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 3);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "xp"), 19);
  // Level 3 is the table's last row, so the level stays put although xp is left over.
  system.Execute();
  EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 3);
  // No level-up popup is open outside the main island: the first unlock shows
  // at once and the second waits for its close.
  ActionQueue& steps = queue.DefaultQueue();
  ASSERT_NE(steps.CurrentAction(), nullptr);
  EXPECT_EQ(steps.CurrentAction()->ToString(), "ShowPopupAction feature_unlock_popup");
  // Counts only the steps that wait behind the current one: one popup is showing and one is
  // queued.
  EXPECT_EQ(steps.GetNumberOfAction(), 1);
  EXPECT_EQ(UIViews::Popup::FeatureUnlock.Shown().size(), 1u);
  // The first call closes the first popup, which lets the queue show the second; the next call
  // closes that one and leaves the queue empty.
  UIViews::Popup::FeatureUnlock.Hide();
  UIViews::Popup::FeatureUnlock.Hide();
  EXPECT_FALSE(steps.HasAction());
  // This list is global like the popups of the other views, so it must not carry over into another
  // test.
  UIViews::Popup::FeatureUnlock.ClearShown();
  EXPECT_TRUE(MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(contexts.meta(), "Pet"));
  // Outside the main island no level-up popup is shown.
  EXPECT_TRUE(UIViews::Popup::LevelUp.Shown().empty());
}

TEST_F(Economy, SeededPicksRepeatAndLeaveTheGeneratorAsItWas) {
  // All four entries carry both tags, so the same data serves both functions. With four
  // candidates, three unseeded picks would agree by chance only once in sixteen runs.
  ConfigManager::LoadJsonData(R"({"a": {"Tag": {"tags": "basic_item, blueprint"}},
                                  "b": {"Tag": {"tags": "basic_item, blueprint"}},
                                  "c": {"Tag": {"tags": "basic_item, blueprint"}},
                                  "d": {"Tag": {"tags": "basic_item, blueprint"}}})");
  engine::Random& random = engine::Engine::Current().random();
  for (const char* script : {R"(#RandomItem())", R"(#RandomBlueprint())"}) {
    SCOPED_TRACE(script);
    auto pick = VelkScript::ParseFunction(script);
    // Taken before any pick, to show that a seeded one puts the shared generator back and does not
    // disturb the random sequence of other code.
    const engine::Random::State before = random.GetState();
    std::vector<std::string> picks;
    for (int i = 0; i < 3; ++i) {
      // A new record with the same seed for each pick, so nothing can carry over from the pick
      // before.
      FunctionData record;
      record.seed = 42;
      picks.push_back(pick->Execute(&record).As<std::string>());
    }
    EXPECT_EQ(picks, std::vector<std::string>(3, picks.front()));
    EXPECT_FALSE(picks.front().empty());
    EXPECT_EQ(random.GetState(), before);
  }
}

TEST_F(Economy, WithoutCandidatesAPickIsEmptyAndAGrantOfItGivesNothing) {
  FunctionData record;
  for (const auto& [script, warning] :
       {std::pair{R"(#RandomItem("tag":"nothing_has_it"))", "RandomItem: no item of the tag \"nothing_has_it\""},
        std::pair{R"(#RandomBlueprint())", "RandomBlueprint: no configuration is tagged \"blueprint\""}}) {
    SCOPED_TRACE(script);
    log.Clear();
    // Having no candidate is no error that throws: the result is an empty id, and the log says
    // why.
    EXPECT_EQ(VelkScript::ParseFunction(script)->Execute(&record).As<std::string>(), "");
    EXPECT_TRUE(log.Contains(warning));
  }
  // The inner call is evaluated first and hands its empty id to AddItem, which then neither writes
  // to the record nor creates an item entity.
  VelkScript::ParseFunction(R"(#AddItem("itemId":#RandomItem("tag":"nothing_has_it")))")->Execute(&record);
  EXPECT_FALSE(record.returnData.Find(RewardKeys::kItems));
  EXPECT_TRUE(contexts.meta().GetGroup(MetaMatcher::Item()).count() == 0);
}

TEST_F(Economy, AnSTierItemIsAtLeastEpic) {
  ConfigManager::LoadJsonData(R"({
                                  "general_items": {"GeneralItemData": {"itemType": {"Weapon": {"rarityData": "chain"}}}},
                                  "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Uncommon"}, "Uncommon": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Epic"}, "Epic": {"nextRarity": "Legendary"}, "Legendary": {}}}},
                                  "blade": {"ItemConfig": {"type": "Weapon", "allowDuplicate": true},
                                            "Tag": {"tags": "s_tier_item"}},
                                  "stick": {"ItemConfig": {"type": "Weapon", "allowDuplicate": true}}})");
  struct Case {
    const char* item;
    const char* rarity;
    ItemRarity expected;
  };
  // The tag sets a lower limit and not a fixed rarity: a Common blade is raised to Epic, a
  // Legendary one keeps its rank, and the untagged stick stays Common. The contexts are not reset
  // in between, so "blade" is granted twice, as its allowDuplicate permits.
  for (const Case& c : {Case{"blade", "Common", ItemRarity::Epic}, Case{"blade", "Legendary", ItemRarity::Legendary},
                        Case{"stick", "Common", ItemRarity::Common}}) {
    SCOPED_TRACE(std::string(c.item) + " " + c.rarity);
    FunctionData record;
    // Puts together a script such as #AddItem("itemId":"blade","rarity":"Common").
    VelkScript::ParseFunction(std::string(R"(#AddItem("itemId":")") + c.item + R"(","rarity":")" + c.rarity + "\")")
        ->Execute(&record);
    const auto& items = record.GetReturnData<std::vector<RewardItem>>(RewardKeys::kItems);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].rarity, c.expected);
    ASSERT_NE(items[0].entity.Get(), nullptr);
    // The rarity is held twice, in the record for display and on the item's entity, and the raise
    // has to reach both.
    EXPECT_EQ(items[0].entity.Get()->item().rarity, c.expected);
  }
}

TEST_F(Economy, BelowItsUnlockLevelACurrencyGrantGivesItsFallbackInstead) {
  Currency("gold", 0);
  Currency("gem", 0);
  // The last argument is the unlock level; the player, at level 4, is one short of 5.
  ConfigManager::GetConfig("gem")->ReplaceCurrencyConfig(0, "", "", "", "", "", 5);
  contexts.meta().SetPlayerLevel(4);
  FunctionData record;
  const ScriptValue result =
      VelkScript::ParseFunction(
          R"(#AddCurrency("currency":"gem","amount":3,"lockedFallback":#AddCurrency("currency":"gold","amount":10)))")
          ->Execute(&record);
  // The result names the currency that was really given, and the record lists it alone. A reward
  // view built from the record therefore never mentions the locked gem.
  EXPECT_EQ(result.As<ScriptList>().at(0).As<std::string>(), "gold");
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gem"), 0);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 10);
  const auto& currencies = record.GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kCurrencies);
  EXPECT_EQ(currencies.size(), 1u);
  EXPECT_FALSE(currencies.contains("gem"));
}

TEST_F(Economy, ABlockedTimerIsFrozenAndGoesOnWhereItWas) {
  GameEntity* entity = contexts.game().CreateEntity();
  TimerExtensions::AddTimer(*entity, "t", 3, false, TimerSkipData{});
  TimerSystem system(contexts, &clock);
  clock.delta = 0.75f;
  system.Execute();
  // A timer stands still while its entity has any blocker.
  BlockedExtensions::Block(*entity, "tutorial");
  system.Execute();
  system.Cleanup();
  EXPECT_FLOAT_EQ(entity->timer().activeTimers.at("t").current, 0.75f);
  BlockedExtensions::Unblock(*entity, "tutorial");
  // The blocked time is not made up for: 0.75 s from before the block plus 0.75 s now make 1.5 s.
  system.Execute();
  EXPECT_FLOAT_EQ(entity->timer().activeTimers.at("t").current, 1.5f);
}

TEST_F(Economy, AnAffordableSkipSpendsAndExpiresTheTimerThatFrame) {
  struct Case {
    const char* name;
    TimerSkipData price;
    double diamonds;
    bool expired;
    double left;
  };
  // Having exactly the price is enough and leaves 0. A timer without a price cannot be skipped,
  // which is different from being skipped for free.
  for (const Case& c : {Case{"affordable", {"diamond", 5}, 5, true, 0}, Case{"too dear", {"diamond", 6}, 5, false, 5},
                        Case{"no price", {}, 5, false, 5}}) {
    SCOPED_TRACE(c.name);
    Currency("diamond", c.diamonds);
    GameEntity* entity = contexts.game().CreateEntity();
    TimerExtensions::AddTimer(*entity, "build", 60, false, c.price);
    SkipTimerSystem skip(contexts);
    TimerSystem timers(contexts, &clock);
    // Half a second out of sixty, so an expiry in this frame can only come from the skip.
    clock.delta = 0.5f;
    entity->AddSkipTimer("build");
    // The skip has to run before the timer system, which then expires the timer in the same frame.
    // The other way round, the expiry would come a frame late.
    skip.Execute();
    timers.Execute();
    // Read before any Cleanup, which would remove the expired entry.
    EXPECT_EQ(entity->timer().expiredTimers.contains("build"), c.expired);
    EXPECT_EQ(TimerExtensions::HasTimer(*entity, "build"), !c.expired);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), c.left);
    contexts.Reset();
  }
}

TEST_F(Economy, StatsAreKeyedByTheirIds) {
  EXPECT_EQ(StatAttribute{"SPEED"}, StatAttribute{"SPEED"});
  EXPECT_NE(StatAttribute{"SPEED"}, StatAttribute{"speed"});
  UnitStatsComponent stats;
  UnitStatExtensions::SetBaseValue(stats, StatAttribute{"SPEED"}, 1);
  UnitStatExtensions::SetBaseValue(stats, StatAttribute{"speed"}, 2);
  // Ids are compared with their case, so the two spellings are separate stats with values of their
  // own.
  EXPECT_EQ(stats.dict.size(), 2u);
  EXPECT_EQ(UnitStatExtensions::GetStatBaseValue(stats, StatAttribute{"SPEED"}), 1);
}

TEST_F(Economy, AnUnlockIntoARecordThatHoldsAFeatureOverwritesIt) {
  contexts.meta().SetMetaFeatureUnlock({});
  FunctionData record;
  VelkScript::ParseFunction(R"(#UnlockMetaFeature("feature":"Shop"))")->Execute(&record);
  VelkScript::ParseFunction(R"(#UnlockMetaFeature("feature":"Pet"))")->Execute(&record);
  // The record keeps one value under "feature", so it shows only the latest unlock, while the
  // player's list holds both.
  EXPECT_EQ(record.returnData.Find("feature")->As<std::string>(), "Pet");
  EXPECT_EQ(contexts.meta().metaFeatureUnlock().unlockedFeatures, (std::vector<std::string>{"Shop", "Pet"}));
}

TEST_F(Economy, ATriggerForAnUnlockedFeatureFiresTheFrameAfterItsCreation) {
  // The feature is open before the trigger exists, so no later unlock will come to set it off.
  contexts.meta().SetMetaFeatureUnlock({{"Dungeon"}});
  OnFeatureUnlockTriggerSystem system(contexts);
  system.Initialize();
  // This function returns the entity it creates, as the base type, so the test casts it back to
  // reach its components. It runs without a record.
  const ScriptValue made = VelkScript::ParseFunction(R"(#OnFeatureUnlockTrigger("id":"Dungeon"))")->Execute(nullptr);
  auto* trigger = dynamic_cast<MetaEntity*>(made.As<entities::Entity*>());
  ASSERT_NE(trigger, nullptr);
  EXPECT_FALSE(trigger->isTriggered());
  // Besides new unlocks, the system checks newly made triggers against the features already open.
  // Without that, this trigger would wait for good.
  system.Execute();
  EXPECT_TRUE(trigger->isTriggered());
  EXPECT_FALSE(trigger->hasOnFeatureUnlockTrigger());
}

}  // namespace
