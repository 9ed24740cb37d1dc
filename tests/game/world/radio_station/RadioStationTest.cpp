/*
 * Checks how radio station claims turn into rewards. A claim is a flagged entity that stays until
 * the system pays it, which it does only while the main island is the current world. Paying runs a
 * configured reward script, collects what it put into the return data and shows a popup if there
 * is anything to show. Most tests use the RadioGold script, whose static counters reveal each run,
 * and the last one runs the shipped config against real wallets.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Json.h"
#include "framework/utils/OrderedMap.h"
#include "game/world/radio_station/RadioStationSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/radio_station/radio_station.ecs.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// A reward script that grants `amount` gold, or nothing for 0, and counts
// its runs and their source.
class RadioGold final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> amount;

  ScriptValue Execute(FunctionData* data) const override {
    ++runs;
    source = data != nullptr ? data->source : std::string();
    const double a = amount.GetValue(data);
    // Adding to the map entry lets several grants in one run sum up. For 0 the "gold" key is never
    // created, so the result stays empty instead of holding a zero amount.
    if (data != nullptr && a > 0)
      data->GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kCurrencies)["gold"] += a;
    return ScriptValue();
  }
  // Static, since the tests name the script only in config text and never hold the instance that
  // runs.
  static inline int runs = 0;
  static inline std::string source;

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("amount", amount); }
};

class RadioStationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // The registry outlives a single test, so the function may still be there from an earlier one.
    if (!VelkScript::Registry().Contains("TestRadioGold"))
      VelkScript::Registry().AddFunction<RadioGold>("TestRadioGold");
    RadioGold::runs = 0;
    UIViews::Popup::Reward.ClearShown();
  }
  void TearDown() override {
    // The system lets go of the contexts before they are reset, as it is a member and is destroyed
    // only after this method.
    system.TearDown();
    UIViews::Popup::Reward.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // The list is pasted as it is between the brackets of a JSON array, so each reward must come as
  // a quoted JSON string with its inner quotes escaped.
  void Rewards(const std::string& list) {
    ConfigManager::LoadJsonData(R"({"radio_station": {"RadioStationConfig": {"unlockLevel": 4,
        "maxAmountPerDay": 5, "rewards": [)" +
                                list + "]}}}");
    system.Initialize();
  }
  GameContext& game() { return contexts.game(); }
  void Claim() { game().CreateEntity()->isClaimRadioStationRewards(true); }
  // Counts the claims still waiting, since a paid claim no longer carries the flag.
  size_t Claims() { return game().GetGroup(GameMatcher::ClaimRadioStationRewards()).count(); }
  // The level state of `world` being entered in this frame.
  GameEntity* Enter(const char* world) {
    // The world is unique within the context, so the old one is removed before the next is set.
    if (game().hasWorld()) game().RemoveWorld();
    game().SetWorld(world);
    GameEntity* state = game().CreateEntity();
    state->isLevelGameState(true);
    state->isOnEnteringGameState(true);
    return state;
  }

  Contexts& contexts = Contexts::sharedInstance();
  RadioStationSystem system{contexts};
};

TEST_F(RadioStationTest, AClaimOnTheMainIslandIsPaidAtOnceWithTheRewardPopup) {
  // The script text itself contains a closing parenthesis followed by a quote, which would end a
  // plain raw string early, hence the x delimiter.
  Rewards(R"x("#TestRadioGold(\"amount\":40)")x");
  // The island counts as already entered before the claim is raised, so the payment must come from
  // the claim itself and not from an entry.
  Enter("dv_world_main")->isOnEnteringGameState(false);
  system.Execute();
  Claim();
  system.Execute();
  EXPECT_EQ(RadioGold::runs, 1);
  EXPECT_EQ(RadioGold::source, "radio_station");
  EXPECT_EQ(Claims(), 0u);
  const auto& shown = UIViews::Popup::Reward.Shown();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_TRUE(shown.back().currencies.contains("gold"));
  EXPECT_DOUBLE_EQ(shown.back().currencies.at("gold")->amount, 40);
  EXPECT_TRUE(shown.back().autoOpen);
  EXPECT_EQ(shown.back().title, RadioStationSystem::kTitleTerm) << "no localization here: the term itself";
  EXPECT_TRUE(shown.back().description.empty());
  system.Execute();
  EXPECT_EQ(RadioGold::runs, 1) << "paid once";
}

TEST_F(RadioStationTest, AClaimRaisedOffTheMainIslandWaitsForTheNextMainEntry) {
  Rewards(R"x("#TestRadioGold(\"amount\":40)")x");
  GameEntity* state = Enter("dv_world_event");
  system.Execute();
  // Without this, the event island's state would still be around, flagged as entering, when the
  // next island is entered.
  state->Destroy();
  Claim();
  // Two claims show that waiting ones are neither merged nor dropped: the main entry below runs
  // the script twice and shows two popups.
  Claim();
  system.Execute();
  EXPECT_EQ(RadioGold::runs, 0);
  EXPECT_EQ(Claims(), 2u);

  Enter("dv_world_other");
  system.Execute();
  EXPECT_EQ(Claims(), 2u) << "another island that is not the main one";

  Enter("dv_world_main");
  system.Execute();
  EXPECT_EQ(RadioGold::runs, 2);
  EXPECT_EQ(Claims(), 0u);
  EXPECT_EQ(UIViews::Popup::Reward.Shown().size(), 2u);
}

TEST_F(RadioStationTest, ARewardThatGrantsNothingShowsNoPopup) {
  Rewards(R"x("#TestRadioGold(\"amount\":0)")x");
  Enter("dv_world_main");
  Claim();
  system.Execute();
  EXPECT_EQ(RadioGold::runs, 1);
  // The claim is used up although it granted nothing, otherwise it would run the script again in
  // every frame.
  EXPECT_EQ(Claims(), 0u);
  EXPECT_TRUE(UIViews::Popup::Reward.Shown().empty());
}

TEST_F(RadioStationTest, WithNoRewardsConfiguredAClaimWaitsAndSaysWhy) {
  Rewards("");
  Enter("dv_world_main");
  Claim();
  system.Execute();
  // Here the claim is kept, unlike one whose script ran and granted nothing, so it is not lost
  // while there is nothing to pick from.
  EXPECT_EQ(Claims(), 1u);
  EXPECT_TRUE(log.Contains("RadioStationConfig lists no rewards"));
}

TEST_F(RadioStationTest, TheShippedRewardsPayGoldOrDiamondsIntoTheWallet) {
  const auto format = InstallSceneFiles(engine());
  const std::optional<std::string> worlds = engine().resources().LoadText("Data/World");
  ASSERT_TRUE(worlds);
  if (!VelkScript::Registry().Contains("AddCurrency"))
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
  Json radio = Json::object();
  // Only the radio station's entry is taken over, which keeps the rest of the world data out of
  // this test.
  radio["radio_station"] = Json::parse(*worlds)["radio_station"];
  ConfigManager::LoadJsonData(radio.dump());
  system.Initialize();
  for (const char* id : {"gold", "diamond"}) {
    MetaEntity* wallet = contexts.meta().CreateEntity();
    wallet->AddUniqueId(id);
    // The wallets start at 0, so at the end each balance equals the sum of what was paid into it.
    wallet->AddCurrency(0);
  }
  Enter("dv_world_main");
  // Which reward a claim yields is not fixed here, so the test adds up the popups instead of
  // expecting set amounts.
  for (int i = 0; i < 6; ++i) {
    Claim();
    system.Execute();
  }
  EXPECT_EQ(Claims(), 0u);
  const auto& shown = UIViews::Popup::Reward.Shown();
  ASSERT_EQ(shown.size(), 6u);
  double gold = 0, diamonds = 0;
  for (const RewardPopupProperties& popup : shown) {
    EXPECT_FALSE(popup.currencies.empty());
    if (popup.currencies.contains("gold")) gold += popup.currencies.at("gold")->amount;
    if (popup.currencies.contains("diamond")) diamonds += popup.currencies.at("diamond")->amount;
  }
  // What was shown must match what was paid. If two popups showed 40 gold each, the wallet would
  // have to hold 80.
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), gold);
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), diamonds);
  // Without this check, popups and wallets that all read 0 would still agree and pass.
  EXPECT_GT(gold + diamonds, 0);
}

}  // namespace
