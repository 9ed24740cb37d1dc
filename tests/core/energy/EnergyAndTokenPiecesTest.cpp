/*
 * Exercises energy refills, the redeeming of token pieces and the script function that plays a
 * token's unlock. The first two groups put a request component on an entity of the shared meta
 * context, run the system once by hand, then read back balances, request state and flights. The
 * last group parses a script and executes it directly, with its popups going to a queue service
 * owned by the fixture. Configuration is loaded as JSON inside the tests, and state that outlives
 * a test, such as the shared contexts and static hooks, has to be put back on teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/energy/AddEnergySystem.h"
#include "core/rewards/RewardHelper.h"
#include "core/token_pieces/ExecuteTokenPieceSystem.h"
#include "core/token_pieces/TokenPieceVSF.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/DateTime.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/core/token_pieces/token_pieces.ecs.h"
#include "generated/screens/energy/energy.ecs.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingUISceneTest.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// The id given here links the entity to the configuration entry of the same name and is what
// CurrencyExtensions looks the balance up by.
MetaEntity* MakePlayerCurrency(MetaContext& meta, const std::string& id, double amount) {
  MetaEntity* entity = meta.CreateEntity();
  entity->AddUniqueId(id);
  entity->AddCurrency(amount);
  return entity;
}

// Energy that refills to 25 and flies to its counter, and gems to pay with.
class AddEnergyTest : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    ConfigManager::LoadJsonData(
        R"({"energy": {"CurrencyConfig": {"floatingImageAsset": "Templates/Flying_gold",
                                          "floatingImageTarget": "HUD/energy"},
                       "CurrencyRechargeConfig": {"max": 25, "duration": 60, "amount": 1}},
            "gems": {"CurrencyConfig": {}}})");
    energy = MakePlayerCurrency(meta, "energy", 0);
    // Three advert chances, so that a refill which takes one (3 to 2) can be told from a paid one,
    // which leaves 3.
    energy->AddEnergyAdChance(resetDate, 3);
    MakePlayerCurrency(meta, "gems", 10);
  }
  // Only creates the request; nothing changes until system.Execute() runs, which also destroys the
  // returned entity.
  MetaEntity* Request(int amount, int cost, const std::string& costCurrency) {
    MetaEntity* command = meta.CreateEntity();
    command->AddAddEnergy(amount, cost, costCurrency);
    return command;
  }
  // Picks the energy particles out of everything the scene captured; the cast gives null for other
  // kinds of flying data, which are skipped. The pointers are borrowed from created, so they must
  // not be used after created.clear().
  std::vector<CurrencyFlyingObjectData*> EnergyFlights() const {
    std::vector<CurrencyFlyingObjectData*> flights;
    for (const auto& data : created)
      if (auto* particle = dynamic_cast<CurrencyFlyingObjectData*>(data.get());
          particle && particle->currencyId == "energy")
        flights.push_back(particle);
    return flights;
  }

  MetaContext& meta = Contexts::sharedInstance().meta();
  AddEnergySystem system{Contexts::sharedInstance()};
  MetaEntity* energy = nullptr;
  const DateTime resetDate = DateTime::FromUnixSeconds(1'800'000'000);
};

// Amount 30 goes past the configured max of 25 and is still added in full, while amount 0 gives
// 25, that max, to an empty balance. The particle count is the added energy capped at 20, and the
// particles share the total evenly: 30 / 20 = 1.5, 25 / 20 = 1.25, and 3 / 3 = 1.
TEST_F(AddEnergyTest, TheAmountAddsEnergyAndFliesAtMostTwentyParticles) {
  struct Case {
    int amount;
    double added;
    size_t flights;
    float each;
  };
  for (const Case& c : {Case{30, 30, 20, 1.5f}, Case{0, 25, 20, 1.25f}, Case{3, 3, 3, 1}}) {
    SCOPED_TRACE(c.amount);
    // Captured flights and the balance carry over between cases, so both are reset before the next
    // request.
    created.clear();
    CurrencyExtensions::SetCurrency(meta, "energy", 0);
    Request(c.amount, 0, "");
    system.Execute();
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "energy"), c.added);
    const auto flights = EnergyFlights();
    ASSERT_EQ(flights.size(), c.flights);
    for (auto* particle : flights) {
      EXPECT_FLOAT_EQ(particle->currencyAmount, c.each);
      EXPECT_EQ(particle->targetId, "HUD/energy");
      // Start positions are scattered around the middle of the viewport, here between 0.425 and
      // 0.575 across.
      EXPECT_NEAR(particle->startViewportPosition.x, 0.5f, 0.075f);
    }
    module->CancelAllFlyingObjects(true);
  }
}

// A cost of 0 marks the refill as an advert one: it is paid for with a chance, and the gems stay
// at 10. The reset date must survive the change of the chance count, since both live in the same
// component.
TEST_F(AddEnergyTest, AnAdvertRefillTakesOneChanceAndKeepsTheResetDate) {
  MetaEntity* command = Request(5, 0, "");
  system.Execute();
  EXPECT_FALSE(command->isEnabled()) << "the request is destroyed";
  EXPECT_EQ(energy->energyAdChance().adChances, 2);
  ASSERT_TRUE(energy->energyAdChance().resetDate.has_value());
  EXPECT_EQ(*energy->energyAdChance().resetDate, resetDate);
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "gems"), 10);
}

// With 10 gems, a cost of 4 leaves 6 and adds 5 energy in 5 flights. A cost of 11 cannot be met,
// so gems stay at 10 and neither energy nor flights appear; there is no partial payment.
TEST_F(AddEnergyTest, APaidRefillSpendsItsCostOrDoesNothing) {
  struct Case {
    int cost;
    double gems;
    double energy;
  };
  for (const Case& c : {Case{4, 6, 5}, Case{11, 10, 0}}) {
    SCOPED_TRACE(c.cost);
    created.clear();
    CurrencyExtensions::SetCurrency(meta, "gems", 10);
    CurrencyExtensions::SetCurrency(meta, "energy", 0);
    MetaEntity* command = Request(5, c.cost, "gems");
    system.Execute();
    EXPECT_FALSE(command->isEnabled()) << "destroyed, afforded or not";
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "gems"), c.gems);
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "energy"), c.energy);
    EXPECT_EQ(EnergyFlights().size(), c.energy > 0 ? 5u : 0u);
    EXPECT_EQ(energy->energyAdChance().adChances, 3) << "a paid refill leaves the advert chances";
    module->CancelAllFlyingObjects(true);
  }
}

// Counts its runs and keeps the record of each.
class RecordingFunction final : public AbstractVelkScriptFunction {
 public:
  // Notes "source/item" from the record, or "none" when called without one, so a test can check
  // both the number of runs and what each was told.
  ScriptValue Execute(FunctionData* data) const override {
    sources.push_back(data ? data->source + "/" + data->item : "none");
    return ScriptValue();
  }
  // Mutable because Execute is const in the base class, yet has to append here.
  mutable std::vector<std::string> sources;

 protected:
  void DescribeFields(ScriptFields&) override {}
};

class ExecuteTokenPieceTest : public testing_support::EngineTest {
 protected:
  // The contexts are a shared instance, so currencies and requests left in them would be seen by
  // the next test.
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }

  MetaContext& meta = Contexts::sharedInstance().meta();
  ExecuteTokenPieceSystem system{Contexts::sharedInstance()};
};

// With 3 pieces per unlock, 7 held and 4 unlocks requested, the balance goes 7, 4, 1 and then
// falls short. That makes two runs rather than four, and the unmet rest of the request is dropped
// with its component instead of waiting for more pieces.
TEST_F(ExecuteTokenPieceTest, RedeemsWhileEnoughPiecesAreHeldUpToTheRequest) {
  ConfigManager::LoadJsonData(R"({"puzzle_piece": {"CurrencyConfig": {}, "TokenPieceConfig": {"requiredPieces": 3}}})");
  auto unlock = std::make_shared<RecordingFunction>();
  // The JSON sets only the required count, so the recording function is put in as the unlock by
  // replacing the component.
  ConfigManager::GetConfig("puzzle_piece")->ReplaceTokenPieceConfig(3, unlock);
  MetaEntity* pieces = MakePlayerCurrency(meta, "puzzle_piece", 7);
  pieces->AddExecuteTokenPiece(4);
  system.Execute();
  EXPECT_EQ(unlock->sources, (std::vector<std::string>{"token_piece/puzzle_piece", "token_piece/puzzle_piece"}));
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "puzzle_piece"), 1);
  EXPECT_FALSE(pieces->hasExecuteTokenPiece());
}

TEST_F(ExecuteTokenPieceTest, ARequestWithoutATokenConfigurationIsRemovedAndSpendsNothing) {
  ConfigManager::LoadJsonData(R"({"gold": {"CurrencyConfig": {}}})");
  MetaEntity* gold = MakePlayerCurrency(meta, "gold", 7);
  gold->AddExecuteTokenPiece(2);
  system.Execute();
  EXPECT_FALSE(gold->hasExecuteTokenPiece());
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "gold"), 7);
}

// The configuration has a price but no unlock function. The 7 pieces would cover the 3 needed, yet
// nothing is spent, and the log names the currency so the bad entry can be found.
TEST_F(ExecuteTokenPieceTest, AnUnlockThatCannotRunKeepsThePieces) {
  ConfigManager::LoadJsonData(R"({"puzzle_piece": {"CurrencyConfig": {}, "TokenPieceConfig": {"requiredPieces": 3}}})");
  MetaEntity* pieces = MakePlayerCurrency(meta, "puzzle_piece", 7);
  pieces->AddExecuteTokenPiece(1);
  system.Execute();
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "puzzle_piece"), 7);
  EXPECT_TRUE(log.Contains("puzzle_piece"));
}

// A gold reward inside the token's script.
class GrantGold final : public AbstractVelkScriptFunction {
 public:
  // The run is counted before the null check, so a call without a record still shows up in runs.
  // The gold goes into the record's currency map, not to a player balance.
  ScriptValue Execute(FunctionData* data) const override {
    ++runs;
    if (data) data->GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kCurrencies)["gold"] += 5;
    return ScriptValue();
  }
  // Static because the script parser creates the instance and the test has no pointer to it; SetUp
  // sets it back to 0.
  static inline int runs = 0;

 protected:
  void DescribeFields(ScriptFields&) override {}
};

class TokenPieceFunctionTest : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    // The queue source is a static hook, and this lambda captures the fixture, so TearDown must
    // clear it before the fixture is gone.
    TokenPieceVSF::actionQueues = [this] { return &service; };
    // The registry outlives a single test, hence the check before each registration. Both names
    // have to be registered before the script below is parsed.
    if (!VelkScript::Registry().Contains("TestGrantGold"))
      VelkScript::Registry().AddFunction<GrantGold>("TestGrantGold");
    if (!VelkScript::Registry().Contains("TokenPiece")) VelkScript::Registry().AddFunction<TokenPieceVSF>("TokenPiece");
    // The gold grant is nested as the exec argument, so it runs only when the outer TokenPiece
    // function decides to run it.
    function = VelkScript::ParseFunction(R"(#TokenPiece("exec":#TestGrantGold()))");
    GrantGold::runs = 0;
  }
  void TearDown() override {
    TokenPieceVSF::actionQueues = nullptr;
    UIViews::Popup::Reward.ClearShown();
    UIViews::Popup::PuzzleAnimation.ClearShown();
    FlyingUISceneTest::TearDown();
  }

  ActionQueueService service;
  std::shared_ptr<AbstractVelkScriptFunction> function;
};

// A sandboxed run still executes the nested script, so the record shows what would be granted, but
// it leaves out the visible effects: no queued popup and no flights.
TEST_F(TokenPieceFunctionTest, ASandboxedRunGrantsInTheRecordAndQueuesNothing) {
  FunctionData data;
  data.isSandbox = true;
  function->Execute(&data);
  EXPECT_EQ(GrantGold::runs, 1);
  EXPECT_FALSE(service["token_piece"].HasAction());
  EXPECT_TRUE(created.empty());
  // GrantGold counts even a call with null, so an unchanged count shows that the outer function
  // stopped before reaching it.
  function->Execute(nullptr);
  EXPECT_EQ(GrantGold::runs, 1) << "no record, no run";
}

// The order matters to the player: the reward popup may become current only after the puzzle
// animation has closed. The 5 gold from the nested script are turned into 5 flights during the
// call itself.
TEST_F(TokenPieceFunctionTest, ARealRunQueuesThePuzzleAnimationThenTheReward) {
  FunctionData data;
  function->Execute(&data);
  ActionQueue& queue = service["token_piece"];
  // The cast gives null for an empty queue or another kind of action, and the assertion then ends
  // the test before the pointer is used.
  auto* first = dynamic_cast<ShowPopupAction*>(queue.CurrentAction());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->popupId, UIViews::Popup::PuzzleAnimation.Id());
  EXPECT_EQ(queue.GetNumberOfAction(), 1);
  EXPECT_EQ(created.size(), 5u) << "the paused gold flights";
  // Neither popup has a frame yet: its close is announced by hand.
  UIPopupShortcutBase::OnPopupClose.Raise(UIViews::Popup::PuzzleAnimation.Id());
  auto* second = dynamic_cast<ShowPopupAction*>(queue.CurrentAction());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->popupId, UIViews::Popup::Reward.Id());
}

}  // namespace
