/*
 * Plays the shop's funds, island pass, season pass and reward tracks against a small config
 * written below. A test puts requests or script calls on entities, runs a frame, and reads
 * currencies, components and reward popups; view models are built on the same entities and follow
 * them through change events. Start() must come first in a test, because it loads the config,
 * creates the currencies and the player, and initialises the systems. The wall clock is pinned, so
 * passes and seasons age only when a test moves it. Reward amounts differ from cell to cell, which
 * lets the currency totals show what was paid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/funds/FundSystems.h"
#include "game/shop/funds/FundViewModel.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "game/shop/island_pass/IslandPassSystems.h"
#include "game/shop/island_pass/IslandPassViewModel.h"
#include "game/shop/reward_progression/RewardProgressionExtensions.h"
#include "game/shop/reward_progression/RewardProgressionSystems.h"
#include "game/shop/reward_progression/RewardProgressionViewModel.h"
#include "game/shop/season_pass/SeasonPassBonusSystem.h"
#include "game/shop/season_pass/SeasonPassExtensions.h"
#include "game/shop/season_pass/SeasonPassStatusSystem.h"
#include "game/shop/season_pass/SeasonPassViewModel.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "support/Currencies.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardProgressionExtensions.h"

namespace {

constexpr double kMar2 = 1772442000;  // 2026-03-02T09:00:00Z
constexpr double kFundsHour = 3600;
constexpr double kFundsDay = 86400;

// The quotes keep their backslashes because the script is placed inside a JSON string; parsing the
// JSON removes them. Scripts parsed directly in the tests are written without them.
std::string Gold(int amount) {
  return R"(#AddCurrency(\"currency\":\"gold\",\"amount\":)" + std::to_string(amount) + ")";
}
std::string Diamond(int amount) {
  return R"(#AddCurrency(\"currency\":\"diamond\",\"amount\":)" + std::to_string(amount) + ")";
}

// A grid whose cell (L, S) pays L gold on stage 0 and 10 * L diamonds on
// stage 1, so each cell shows in the sums.
std::string Levels(std::vector<int> levels) {
  // Levels are written in the order given, so {3, 1, 2} makes a config whose first level is 3.
  // Level 2 becomes a row with 2 gold and 20 diamonds.
  std::string out;
  for (int level : levels) {
    if (!out.empty()) out += ",";
    out += engine::Concat("\"", std::to_string(level), "\": [\"", Gold(level), "\", \"", Diamond(10 * level), "\"]");
  }
  return "{" + out + "}";
}

// Builds the whole config; only the end of the season varies. The funds differ in what moves them:
// "island_fund" and "out_of_order" follow the player level, "order_fund" and "season" count
// orders, and "ten" has an empty init and is moved by hand. Of the two tracks, "track" advances by
// itself and ends after three levels, while "repeating" starts over and waits to be advanced.
std::string Content(int64_t seasonEnd) {
  // The J delimiter is needed because the JSON has a closing bracket followed by a quote, as in
  // "#IslandFund()", which would end a plain raw string.
  return R"J({
    "island_fund": {"Info": {"name": "fund_name"}, "FundConfig": {"levels": )J" +
         Levels({1, 2, 3}) + R"J(, "stageIaps": ["", "-", "sku"], "init": "#IslandFund()"}},
    "ten": {"FundConfig": {"levels": )J" +
         Levels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) +
         R"J(, "stageIaps": [""], "init": ""}},
    "out_of_order": {"FundConfig": {"levels": )J" +
         Levels({3, 1, 2}) + R"J(, "stageIaps": [""], "init": "#IslandFund()"}},
    "order_fund": {"FundConfig": {"levels": )J" +
         Levels({1, 2, 3, 4}) + R"J(, "stageIaps": [""], "init": ""},
      "OrderFundConfig": {"requirements": {"1": 5, "2": 5, "3": 10}}},
    "season": {"Info": {"name": "Spring"}, "FundConfig": {"levels": )J" +
         Levels({1, 2, 3, 4, 5}) + R"J(, "stageIaps": ["", "sku.season"], "init": "#SeasonPassFund()"},
      "OrderFundConfig": {"requirements": {"1": 1, "2": 1, "3": 1}},
      "SeasonPassConfig": {"startDateEpoch": 1767225600, "endDateEpoch": )J" +
         std::to_string(seasonEnd) + R"J(, "bonusRequirement": 4, "maxBonus": 2,
        "bonus": ")J" +
         Diamond(1000) +
         R"J("}},
    "pass": {"IslandPassConfig": {"duration": 604800, "adFree": true,
      "purchaseRewardScript": ")J" +
         Diamond(100) + R"J(", "dailyRewardScript": ")J" + Gold(5) + R"J("}},
    "track": {"RewardProgressionConfig": {"auto": true, "showRewardPopup": true, "levels": [
      {"requiredPoints": 10, "rewards": ")J" +
         Gold(1) + R"J("}, {"requiredPoints": 20, "rewards": ")J" + Gold(2) + R"J("},
      {"requiredPoints": 30, "rewards": ")J" +
         Gold(3) + R"J("}]}},
    "repeating": {"RewardProgressionConfig": {"repeat": true, "levels": [
      {"requiredPoints": 10}, {"requiredPoints": 20}, {"requiredPoints": 30}]}}
  })J";
}

// Starts the services for each test but leaves the systems to Start(), so a test can choose the
// season's end and the player level before anything is initialised.
class FundsAndPassesTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    ScriptFunctionTable::RegisterAll();
    SetClock(kMar2);
  }
  // The views go first, while the entities they listen to still exist; then the systems, the
  // services and the contexts they worked on. Both checks matter: root stays null if no view was
  // made, and there are no systems if Start() was not reached or stopped early.
  void TearDown() override {
    if (root != nullptr) engine().DestroyImmediate(root);
    UIViews::Popup::Reward.ClearShown();
    if (systems) systems->TearDown();
    systems.reset();
    events.reset();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }
  // The default end is one second before 2027, far from the pinned day, so the season does not end
  // by accident. A failed load leaves this method but not the test that called it.
  void Start(int64_t seasonEnd = 1798761599, int32_t playerLevel = 3) {
    ASSERT_TRUE(ConfigManager::LoadJsonData(Content(seasonEnd)));
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    // The list of unlocked features starts empty, so no season begins until a test unlocks
    // "SeasonPass".
    contexts.meta().SetMetaFeatureUnlock(std::vector<std::string>{});
    contexts.meta().SetPlayerLevel(playerLevel);
    contexts.game().SetWorld("dv_world_main");
    systems = std::make_unique<Feature>("Systems");
    systems->Add(std::make_unique<FundSystems>(contexts));
    systems->Add(std::make_unique<IslandPassSystems>(contexts));
    systems->Add(std::make_unique<SeasonPassBonusSystem>(contexts));
    systems->Add(std::make_unique<SeasonPassStatusSystem>(contexts));
    systems->Add(std::make_unique<AutoRewardProgressionSystem>(contexts));
    systems->Add(std::make_unique<ClaimRewardProgressionSystem>(contexts));
    // Kept apart from the other systems so that a test can deliver change events to the views
    // alone, without paying claims or moving levels.
    events = std::make_unique<MetaEventSystems>(contexts);
    systems->Initialize();
  }
  void SetClock(double unixSeconds) { engine().wallClock().SetManual(unixSeconds); }
  // One game frame in its fixed order: the systems act on requests, listeners then hear of the
  // changes, and cleanup comes last, after the events have been delivered.
  void Frame() {
    RunFrames(1);
    systems->Execute();
    events->Execute();
    systems->Cleanup();
  }
  // Frames past the season check's one-second pace.
  void Second() {
    for (int i = 0; i < 90; ++i) Frame();
  }
  MetaEntity* Find(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id); }
  // Completes one order and runs the frame that counts it. The entity is destroyed right after, so
  // that the next frame does not meet the same order again.
  void CompleteOrder() {
    GameEntity* order = contexts.game().CreateEntity();
    order->AddCompleteOrder(engine::Vec2{}, false);
    order->isDestroyed(true);
    Frame();
    order->Destroy();
  }
  // Reads the current balance. The totals add up over a test, so the expected values in a sequence
  // are running sums.
  double Currency(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  // Counts the popups shown so far, including closed ones, until ClearShown() is called.
  size_t Popups() { return UIViews::Popup::Reward.Shown().size(); }

  // Puts a new view on its own child object below a common root, which is created on first use.
  // Destroying the root in TearDown() removes all of them.
  template <class T>
  T* Make() {
    if (root == nullptr) root = engine::GameObject::Create("Root");
    return engine::GameObject::Create("Model", root)->template AddComponent<T>();
  }

  Contexts& contexts = Contexts::sharedInstance();
  engine::GameObject* root = nullptr;
  std::unique_ptr<Feature> systems;
  std::unique_ptr<MetaEventSystems> events;
};

// Counts how often a fund or its level is announced, to prove that a change is told once and that
// an unchanged fund stays silent.
struct Announcements final : IFundListener, ILevelListener {
  int funds = 0;
  int levels = 0;
  void OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override {
    ++funds;
  }
  void OnLevel(MetaEntity*, int32_t) override { ++levels; }
};

// A spent trigger turns into a fund entity, which is then used to probe the search for an
// unclaimed cell.
TEST_F(FundsAndPassesTest, ATriggeredFundOpensItsFreeStagesAndFindsTheFirstUnclaimedCell) {
  Start();
  MetaEntity* trigger = contexts.meta().CreateEntity();
  trigger->AddFundTrigger("island_fund");
  trigger->isTriggered(true);
  Frame();
  MetaEntity* fund = Find("island_fund");
  ASSERT_NE(fund, nullptr);
  EXPECT_FALSE(trigger->isEnabled()) << "the trigger is spent";
  EXPECT_EQ(fund->fund().unlockedStages, (std::vector<int32_t>{0, 1})) << "an empty entry and \"-\" are free";
  EXPECT_TRUE(fund->isPlayerLevelFund());
  EXPECT_EQ(fund->level().value, 3) << "it joins at the player level";

  // At level 2 with only stage 0 open, the cells in reach are levels 1 and 2 of that stage. Level
  // 1 is claimed, which leaves stage 0, level 2.
  fund->ReplaceLevel(2);
  fund->ReplaceFund(OrderedMap<int32_t, std::vector<int32_t>>{{1, {0}}}, {0});
  int32_t stage = 0;
  int32_t level = 0;
  EXPECT_TRUE(FundExtensions::HasUnclaimedReward(*fund, stage, level));
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(level, 2);
  // With no open stage there is nothing to find. Both results are then set to -1 and do not keep
  // the 0 and 2 of the call before.
  fund->ReplaceFund({}, {});
  EXPECT_FALSE(FundExtensions::HasUnclaimedReward(*fund, stage, level));
  EXPECT_EQ(stage, -1);
  EXPECT_EQ(level, -1);
  EXPECT_EQ(FundExtensions::RewardSource("f", 3, 1), "f_3_1");
}

// Sends four requests in turn to a fund at level 2. A request is removed in its frame whether it
// was paid or refused, so a refused one cannot pay out later when the level or stage has changed.
TEST_F(FundsAndPassesTest, AClaimPaysAnOpenReachedCellOnceAndDropsEveryOtherRequest) {
  Start(1798761599, 2);
  MetaEntity* fund = FundExtensions::CreateFund(contexts.meta(), "island_fund");
  // Creation opens stages 0 and 1, as both are free; stage 1 is closed again here to have a locked
  // one.
  fund->ReplaceFund({}, {0});
  struct Case {
    int32_t level;
    int32_t stage;
    double gold;
    double diamonds;
  };
  const Case cases[] = {
      {1, 0, 1, 0},  // paid
      {1, 0, 1, 0},  // claimed already
      {3, 0, 1, 0},  // not reached
      {1, 1, 1, 0},  // stage locked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stage));
    // The request takes the stage first and the level second, the other way round from the fields
    // of Case.
    fund->AddClaimFundReward(c.stage, c.level);
    Frame();
    EXPECT_FALSE(fund->hasClaimFundReward());
    EXPECT_DOUBLE_EQ(Currency("gold"), c.gold);
    EXPECT_DOUBLE_EQ(Currency("diamond"), c.diamonds);
  }
  // One popup for four requests: the three refused ones show nothing.
  EXPECT_EQ(Popups(), 1u);
  EXPECT_EQ(fund->fund().claimedRewards.at(1), std::vector<int32_t>{0});

  // A preview of the stage product leaves the stage locked; the purchase opens it.
  auto unlock = VelkScript::ParseFunction(R"(#UnlockFundStage("fundId":"island_fund","stage":1))");
  FunctionData preview;
  // With this flag the script runs as a preview, and the fund must come out of it unchanged.
  preview.isSandbox = true;
  unlock->Execute(&preview);
  EXPECT_EQ(fund->fund().unlockedStages, std::vector<int32_t>{0});
  FunctionData bought;
  unlock->Execute(&bought);
  EXPECT_EQ(fund->fund().unlockedStages, (std::vector<int32_t>{0, 1}));
  // Level 1 on stage 1 pays 10 * 1 diamonds, and the same request was refused while the stage was
  // locked.
  fund->AddClaimFundReward(1, 1);
  Frame();
  EXPECT_DOUBLE_EQ(Currency("diamond"), 10);

  // The same purchase granted again, and stages the fund does not have.
  unlock->Execute(&bought);
  // A stage that is already open counts as success and is not listed twice. The fund has stages 0
  // to 2, so 3 and -1 are refused and change nothing.
  EXPECT_TRUE(FundExtensions::UnlockFundStage(*fund, 1));
  EXPECT_FALSE(FundExtensions::UnlockFundStage(*fund, 3));
  EXPECT_FALSE(FundExtensions::UnlockFundStage(*fund, -1));
  EXPECT_EQ(fund->fund().unlockedStages, (std::vector<int32_t>{0, 1}));
}

// A purchase can arrive before the trigger has fired. It then creates the fund with its free
// stages plus the bought one, and the later trigger is used up on the existing fund. An unknown
// fund id creates nothing.
TEST_F(FundsAndPassesTest, AStageBoughtBeforeItsFundExistsMakesTheFundAndItsTriggerNoSecond) {
  Start();
  MetaEntity* trigger = contexts.meta().CreateEntity();
  trigger->AddFundTrigger("island_fund");
  FunctionData bought;
  VelkScript::ParseFunction(R"(#UnlockFundStage("fundId":"island_fund","stage":2))")->Execute(&bought);
  VelkScript::ParseFunction(R"(#UnlockFundStage("fundId":"no_such_fund","stage":1))")->Execute(&bought);
  EXPECT_EQ(Find("no_such_fund"), nullptr);
  MetaEntity* fund = Find("island_fund");
  ASSERT_NE(fund, nullptr) << "the payment is kept in a fund made for it";
  EXPECT_EQ(fund->fund().unlockedStages, (std::vector<int32_t>{0, 1, 2}));
  trigger->isTriggered(true);
  Frame();
  EXPECT_FALSE(trigger->isEnabled());
  // Counts every fund entity, because a lookup by id returns a single one and would not reveal a
  // duplicate.
  size_t funds = 0;
  for (MetaEntity* entity : contexts.meta().GetEntities<MetaEntity>())
    if (entity->hasFund()) ++funds;
  EXPECT_EQ(funds, 1u);
  EXPECT_EQ(Find("island_fund"), fund);
  EXPECT_EQ(fund->level().value, 3);
}

// Two player-level funds stand at 7 and 8 when the player reaches 8, so only the first has a step
// to make. The second part moves a fund by orders and shows that neither kind reacts to the
// other's progress.
TEST_F(FundsAndPassesTest, ThePlayerLevelMovesEachPlayerLevelFundOnceAndOrdersOnlyMoveOrderFunds) {
  Start();
  MetaEntity* behind = FundExtensions::CreateFund(contexts.meta(), "island_fund");
  MetaEntity* ahead = FundExtensions::CreateFund(contexts.meta(), "out_of_order");
  Frame();
  Frame();  // the join announces the funds, which collects them once more
  // Both are put above the player's level of 3; the frame after this must not pull them back down.
  behind->ReplaceLevel(7);
  ahead->ReplaceLevel(8);
  Frame();
  ASSERT_EQ(ahead->level().value, 8);
  Announcements heardBehind;
  Announcements heardAhead;
  // One object listens for both kinds of news on its fund, and it is attached late so that the
  // frames of the setup are not counted.
  behind->AddFundListener(&heardBehind);
  behind->AddLevelListener(&heardBehind);
  ahead->AddFundListener(&heardAhead);
  ahead->AddLevelListener(&heardAhead);
  contexts.meta().ReplacePlayerLevel(8);
  Frame();
  EXPECT_EQ(behind->level().value, 8);
  EXPECT_EQ(heardBehind.funds, 1);
  EXPECT_EQ(heardBehind.levels, 1);
  EXPECT_EQ(heardAhead.funds + heardAhead.levels, 0);

  MetaEntity* orders = FundExtensions::CreateFund(contexts.meta(), "order_fund");
  // Starts one order short: level 3 asks for 10, so 9 + 1 lifts the fund from level 2 to 3 and
  // brings the count back to 0.
  orders->AddOrderFund(9);
  orders->ReplaceLevel(2);
  CompleteOrder();
  EXPECT_EQ(orders->orderFund().currentOrderCount, 0);
  EXPECT_EQ(orders->level().value, 3);
  EXPECT_EQ(behind->level().value, 8) << "orders leave player-level funds alone";
  contexts.game().ReplaceWorld("dv_world_other");
  CompleteOrder();
  EXPECT_EQ(orders->orderFund().currentOrderCount, 0) << "only the home island's orders count";
  contexts.game().ReplaceWorld("dv_world_main");
  // The requirements end at level 3, so from here the two orders have no level to buy and simply
  // add up to 2.
  orders->ReplaceLevel(3);
  CompleteOrder();
  CompleteOrder();
  EXPECT_EQ(orders->orderFund().currentOrderCount, 2) << "past the last requirement the count only grows";
  EXPECT_EQ(orders->level().value, 3);
}

// The view is given its fund in both possible ways, as the bound value and through its id field.
// The cells then show that a view only places a request, and that the reward is paid by the
// systems in the next frame.
TEST_F(FundsAndPassesTest, TheFundViewShowsHowFarItsLevelReachedAndItsCellsAskOnce) {
  Start(1798761599, 1);  // the player-level fund below stays at level 1
  MetaEntity* ten = FundExtensions::CreateFund(contexts.meta(), "ten");
  FundViewModel* view = Make<FundViewModel>();
  view->Initialize(BindingValue(std::string("ten")));
  // The progress is the level divided by the highest one: 3 of 10 gives 0.3.
  for (const auto& [level, progression] : {std::pair{0, 0.0f}, std::pair{3, 0.3f}, std::pair{10, 1.0f}}) {
    ten->ReplaceLevel(level);
    // Only the events run here, so the view must pick up the new level from the announcement.
    events->Execute();
    EXPECT_FLOAT_EQ(view->Progression(), progression) << level;
    EXPECT_EQ(view->IsStartLevel(), level == 0);
  }
  EXPECT_EQ(view->MaxLevel(), 10);

  MetaEntity* shuffled = FundExtensions::CreateFund(contexts.meta(), "out_of_order");
  FundViewModel* sorted = Make<FundViewModel>();
  sorted->id = "out_of_order";
  sorted->Initialize(BindingValue());
  std::vector<int32_t> levels;
  // This config lists its levels as 3, 1, 2; the view sorts them, and its highest level is 3
  // although the last one listed is 2.
  for (const FundCellItem* item : sorted->Levels()) levels.push_back(item->level);
  EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(sorted->MaxLevel(), 3);
  EXPECT_EQ(sorted->Stages().size(), 1u);
  Make<FundViewModel>()->Initialize(BindingValue());  // no id: nothing

  shuffled->ReplaceLevel(1);
  FundRewardViewModel* cell = Make<FundRewardViewModel>();
  cell->Initialize(shuffled, 1, 0);
  ASSERT_NE(cell->RewardData(), nullptr);
  EXPECT_EQ(cell->RewardData()->reward.first, "gold");
  EXPECT_DOUBLE_EQ(Currency("gold"), 0) << "the preview grants nothing";
  EXPECT_EQ(cell->CurrentStatus(), FundRewardViewModel::Status::Claimable);
  // Two claims before a frame leave a single request, and the total of 1 gold afterwards shows
  // that it paid once.
  cell->Claim();
  cell->Claim();
  EXPECT_TRUE(shuffled->hasClaimFundReward());
  Frame();
  EXPECT_DOUBLE_EQ(Currency("gold"), 1);
  EXPECT_EQ(cell->CurrentStatus(), FundRewardViewModel::Status::Claimed);
  FundRewardViewModel* ahead = Make<FundRewardViewModel>();
  // Level 3 is beyond the fund's level of 1. The cell shows locked, and claiming it does not even
  // place a request.
  ahead->Initialize(shuffled, 3, 0);
  EXPECT_EQ(ahead->CurrentStatus(), FundRewardViewModel::Status::Locked);
  ahead->Claim();
  EXPECT_FALSE(shuffled->hasClaimFundReward());
}

// The markers, rows and cells are initialised once and must then follow the fund through its
// events, while the screen stays open. Rows list their cells as configured, unlike the sorted
// level list of the whole fund.
TEST_F(FundsAndPassesTest, LevelMarkersFollowTheFundAndStageRowsKeepTheConfiguredOrder) {
  Start(1798761599, 1);
  MetaEntity* shuffled = FundExtensions::CreateFund(contexts.meta(), "out_of_order");
  FundLevelViewModel* marker = Make<FundLevelViewModel>();
  // Level 2 is not passed while the fund is at 1, and counts as passed as soon as the fund stands
  // on it.
  marker->Initialize(shuffled, 2);
  EXPECT_EQ(marker->Level(), 2);
  EXPECT_FALSE(marker->IsStartLevel());
  EXPECT_FALSE(marker->IsPassed());
  shuffled->ReplaceLevel(2);
  events->Execute();
  EXPECT_TRUE(marker->IsPassed());

  MetaEntity* fund = FundExtensions::CreateFund(contexts.meta(), "island_fund");
  FundStageViewModel* row = Make<FundStageViewModel>();
  row->Initialize(shuffled, 0);
  std::vector<int32_t> cells;
  for (const FundCellItem* item : row->Rewards()) cells.push_back(item->level);
  EXPECT_EQ(cells, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_TRUE(row->IsUnlocked());

  FundStageViewModel* paid = Make<FundStageViewModel>();
  paid->Initialize(fund, 2);
  EXPECT_FALSE(paid->IsUnlocked());
  EXPECT_EQ(paid->IAPId(), "sku");
  // Opens the stage directly on the fund; running the events alone is enough for the row to learn
  // of it.
  FundExtensions::UnlockFundStage(*fund, 2);
  events->Execute();
  EXPECT_TRUE(paid->IsUnlocked()) << "a bought stage opens in the open row";

  // A reached cell of a stage not bought yet shows locked until the purchase.
  MetaEntity* season = FundExtensions::CreateFund(contexts.meta(), "season");
  // The level is high enough for the cell at level 1, so the unbought stage is what keeps it
  // locked.
  season->ReplaceLevel(2);
  FundRewardViewModel* premium = Make<FundRewardViewModel>();
  premium->Initialize(season, 1, 1);
  EXPECT_EQ(premium->CurrentStatus(), FundRewardViewModel::Status::Locked);
  premium->Claim();
  EXPECT_FALSE(season->hasClaimFundReward());
  FundExtensions::UnlockFundStage(*season, 1);
  events->Execute();
  EXPECT_EQ(premium->CurrentStatus(), FundRewardViewModel::Status::Claimable);
}

// The pass lasts 604800 seconds, seven days, and has a day's reward due at once and again after
// each 24 hours. Claims are flags on the pass which the next frame serves, paying everything due
// together.
TEST_F(FundsAndPassesTest, ANewPassPaysPurchaseAndDayInOnePopupThenDailyWindows) {
  Start();
  auto unlock = VelkScript::ParseFunction(R"(#UnlockIslandPass("passId":"pass"))");
  FunctionData preview;
  preview.isSandbox = true;
  unlock->Execute(&preview);
  EXPECT_EQ(Find("pass"), nullptr) << "a preview buys nothing";
  FunctionData bought;
  unlock->Execute(&bought);
  MetaEntity* pass = Find("pass");
  ASSERT_NE(pass, nullptr);
  EXPECT_TRUE(pass->isAdFree());
  EXPECT_EQ(IslandPassExtensions::GetCurrentDailyRewardIndex(*pass), 1);
  EXPECT_TRUE(IslandPassExtensions::HasClaimableReward(*pass));
  // The first claim pays the 100 diamonds of the purchase and the 5 gold of the first day, both in
  // one popup.
  pass->isClaimIslandPassReward(true);
  Frame();
  EXPECT_DOUBLE_EQ(Currency("diamond"), 100);
  EXPECT_DOUBLE_EQ(Currency("gold"), 5);
  EXPECT_EQ(Popups(), 1u);

  // An hour before the second window opens, the claim finds nothing to pay.
  SetClock(kMar2 + 23 * kFundsHour);
  pass->isClaimIslandPassReward(true);
  Frame();
  EXPECT_DOUBLE_EQ(Currency("gold"), 5);
  EXPECT_EQ(Popups(), 1u) << "nothing due, no popup";

  // The windows at 24 and 48 hours have opened since the first claim, so 2 * 5 is added to the 5
  // gold already paid.
  SetClock(kMar2 + 49 * kFundsHour);
  pass->isClaimIslandPassReward(true);
  Frame();
  EXPECT_DOUBLE_EQ(Currency("gold"), 15) << "two windows of 24 hours";

  // Expired with days due: ad-free goes, the pass stays until claimed.
  SetClock(kMar2 + 8 * kFundsDay);
  pass->isRefreshIslandPass(true);
  Frame();
  ASSERT_TRUE(pass->isEnabled());
  EXPECT_FALSE(pass->isAdFree());
  pass->isClaimIslandPassReward(true);
  Frame();
  EXPECT_DOUBLE_EQ(Currency("gold"), 35) << "days up to an hour before the expiry";
  EXPECT_EQ(Find("pass"), nullptr);
}

// The daily reward in the view changes its meaning with the pass: without one it previews a single
// day, with one it adds up the days that are due.
TEST_F(FundsAndPassesTest, ThePassViewShowsOneDayWithoutAPassTheSumOfDueDaysAndTheRemovalAlone) {
  Start();
  IslandPassViewModel* view = Make<IslandPassViewModel>();
  view->passId = "pass";
  view->Initialize(BindingValue());
  EXPECT_FALSE(view->PassActive());
  EXPECT_FALSE(view->CanClaimReward());
  ASSERT_TRUE(view->DailyReward()->reward.second);
  EXPECT_DOUBLE_EQ(view->DailyReward()->reward.second->amount, 5) << "one day's reward";
  EXPECT_DOUBLE_EQ(view->PurchaseReward()->reward.second->amount, 100);

  FunctionData bought;
  VelkScript::ParseFunction(R"(#UnlockIslandPass("passId":"pass"))")->Execute(&bought);
  // Initialised a second time now that the pass exists, so that the view attaches to it.
  view->Initialize(BindingValue());
  MetaEntity* pass = Find("pass");
  pass->isClaimIslandPassReward(true);
  Frame();
  // The purchase day has been claimed, and the windows at 24, 48 and 72 hours have opened since: 3
  // * 5 = 15.
  SetClock(kMar2 + 3 * kFundsDay + 5 * kFundsHour);
  // Moving the clock changes no component, so the pass has to be announced for the view to compute
  // its values again.
  IslandPassExtensions::AnnouncePass(*pass);
  events->Execute();
  EXPECT_TRUE(view->PassActive());
  EXPECT_TRUE(view->CanClaimReward());
  EXPECT_DOUBLE_EQ(view->DailyReward()->reward.second->amount, 15) << "three days due, summed";
  EXPECT_FALSE(view->RemainingTimeToExpire().empty());
  // Raises the claim flag and nothing more. No frame runs the systems after it, which is why the
  // gold is still 5 at the end.
  view->ClaimRewards();
  EXPECT_TRUE(pass->isClaimIslandPassReward());

  pass->Destroy();
  events->Execute();
  EXPECT_FALSE(view->PassActive()) << "the removal shows without a new start";
  EXPECT_DOUBLE_EQ(Currency("gold"), 5) << "the view granted nothing";
}

// The new pass gets its seven days plus the 86400 seconds of the extension, so it expires eight
// days from now. A preview creates no pass.
TEST_F(FundsAndPassesTest, ExtendingAMissingPassBuysItWithTheExtraTime) {
  Start();
  auto extend = VelkScript::ParseFunction(R"(#ExtendIslandPass("passId":"pass","duration":86400))");
  FunctionData preview;
  preview.isSandbox = true;
  extend->Execute(&preview);
  EXPECT_EQ(Find("pass"), nullptr);
  FunctionData bought;
  extend->Execute(&bought);
  ASSERT_NE(Find("pass"), nullptr);
  EXPECT_EQ(Find("pass")->islandPass().expireDate, DateTime::FromUnixSeconds(kMar2 + 8 * kFundsDay));
}

// Levels on a track count from 0, and a level's points are the price of leaving it. The first half
// checks the lookups on both configs, the second lets the systems spend the points.
TEST_F(FundsAndPassesTest, TrackLookupsAndTheAutomaticStepClimbOneLevelPerFrame) {
  Start();
  const ConfigEntity& track = *ConfigManager::GetConfig("track");
  const ConfigEntity& repeating = *ConfigManager::GetConfig("repeating");
  EXPECT_EQ(RewardProgressionExtensions::GetRewardProgressionMaxLevel(track), 3);
  // The valid levels are 0 to 2, so 3 yields null. The maximum level is therefore also the level
  // of a finished track.
  EXPECT_EQ(RewardProgressionExtensions::GetRewardProgressionLevelData(track, 3), nullptr);
  EXPECT_DOUBLE_EQ(RewardProgressionExtensions::GetCumulativePointsUntilLevel(track, 2), 30);
  EXPECT_DOUBLE_EQ(RewardProgressionExtensions::GetCumulativePointsUntilLevel(track, 3), 60);
  // A repeating track has no end, so its maximum is the largest 32-bit integer. Level 4 falls on
  // entry 4 % 3 = 1 with 20 points, and the way to it costs a full round of 60 plus 10.
  EXPECT_EQ(RewardProgressionExtensions::GetRewardProgressionMaxLevel(repeating), 2147483647);
  EXPECT_DOUBLE_EQ(RewardProgressionExtensions::GetRewardProgressionLevelData(repeating, 4)->requiredPoints, 20);
  EXPECT_DOUBLE_EQ(RewardProgressionExtensions::GetCumulativePointsUntilLevel(repeating, 4), 70);

  MetaEntity* owner = contexts.meta().CreateEntity();
  owner->AddUniqueId("fishing");
  owner->AddRewardProgression("track", 0, 0, std::vector<int32_t>{});
  Frame();
  // 35 points pay 10 for level 0, leaving 25, and 20 for level 1, leaving 5. The third step asks
  // for 30, so the third frame changes nothing. The gold is 1 + 2.
  RewardProgressionExtensions::AddRewardProgressionPoint(*owner, 35);
  Frame();
  EXPECT_EQ(owner->rewardProgression().currentLevel, 1);
  EXPECT_DOUBLE_EQ(owner->rewardProgression().points, 25);
  Frame();
  EXPECT_EQ(owner->rewardProgression().currentLevel, 2);
  EXPECT_DOUBLE_EQ(owner->rewardProgression().points, 5);
  Frame();
  EXPECT_EQ(owner->rewardProgression().currentLevel, 2);
  EXPECT_EQ(owner->rewardProgression().claimedLevels, (std::vector<int32_t>{0, 1}));
  EXPECT_DOUBLE_EQ(Currency("gold"), 3);

  // A track that is not automatic waits for the claim, however many points.
  MetaEntity* manual = contexts.meta().CreateEntity();
  manual->AddRewardProgression("repeating", 0, 100, std::vector<int32_t>{});
  Frame();
  EXPECT_EQ(manual->rewardProgression().currentLevel, 0);
  // Advancing moves the level at once and leaves a claim request for the level just finished.
  EXPECT_TRUE(RewardProgressionExtensions::AdvanceLevel(*manual));
  EXPECT_EQ(manual->rewardProgression().currentLevel, 1);
  EXPECT_EQ(manual->claimRewardProgression().levels, std::vector<int32_t>{0});
}

// Takes a season through its life: locked feature, start, orders counted towards bonuses, and the
// end, when unclaimed cells and bonuses are paid out and the season entity disappears.
TEST_F(FundsAndPassesTest, SeasonBonusesNeedStageOneAndTheEndGrantsWhatIsLeft) {
  const int64_t end = static_cast<int64_t>(kMar2) + 3600;
  Start(end);
  Second();
  EXPECT_FALSE(contexts.meta().hasSeasonPass()) << "the feature is locked";
  MetaFeatureUnlockExtensions::UnlockMetaFeature(contexts.meta(), "SeasonPass");
  // The end is inclusive, so at that very second the season is still found. The clock then goes
  // back a minute to let it begin.
  SetClock(static_cast<double>(end));
  EXPECT_NE(SeasonPassExtensions::GetCurrentSeasonPass(), nullptr) << "a season ending now still runs";
  SetClock(static_cast<double>(end) - 60);
  Second();
  ASSERT_TRUE(contexts.meta().hasSeasonPass());
  MetaEntity* season = contexts.meta().seasonPassEntity();
  EXPECT_EQ(season->seasonPass().endDate, DateTime::FromUnixSeconds(static_cast<double>(end)));

  // Stage 1 locked: orders never turn into bonuses.
  season->ReplaceLevel(3);
  season->ReplaceOrderFund(8);
  CompleteOrder();
  EXPECT_EQ(season->orderFund().currentOrderCount, 9) << "past the last requirement the count only grows";
  EXPECT_EQ(season->seasonPass().bonusCount, 0);
  // Added directly to the component, without an announcement; the next order reads the list as it
  // is then.
  season->fund().unlockedStages.push_back(1);
  // This order makes 10, and 10 = 2 * 4 + 2: two bonuses, which is also the maximum, with 2 orders
  // left on the counter.
  CompleteOrder();
  EXPECT_EQ(season->seasonPass().bonusCount, 2) << "10 counted, two bonuses of 4, the maximum";
  EXPECT_EQ(season->orderFund().currentOrderCount, 2);

  // The end: (1, 1), (2, 0), (2, 1), (3, 0), (3, 1) and both bonuses.
  season->ReplaceFund(OrderedMap<int32_t, std::vector<int32_t>>{{1, {0}}}, {0, 1});
  SetClock(static_cast<double>(end) + 1);
  UIViews::Popup::Reward.ClearShown();
  Second();
  EXPECT_FALSE(contexts.meta().hasSeasonPass());
  EXPECT_DOUBLE_EQ(Currency("gold"), 2 + 3);
  EXPECT_DOUBLE_EQ(Currency("diamond"), 10 + 20 + 30 + 2000);
  ASSERT_EQ(Popups(), 1u);
  EXPECT_EQ(UIViews::Popup::Reward.Shown().back().title, "Season Spring");
}

// No orders were completed, so the season ends at level 0 with no bonus. It must still be removed,
// but without an empty popup.
TEST_F(FundsAndPassesTest, ASeasonEndingWithNothingLeftShowsNoPopup) {
  const int64_t end = static_cast<int64_t>(kMar2) + 3600;
  Start(end);
  MetaFeatureUnlockExtensions::UnlockMetaFeature(contexts.meta(), "SeasonPass");
  Second();
  ASSERT_TRUE(contexts.meta().hasSeasonPass());
  SetClock(static_cast<double>(end) + 1);
  Second();
  EXPECT_FALSE(contexts.meta().hasSeasonPass());
  EXPECT_EQ(Popups(), 0u);
  SeasonPassExtensions::ClaimBonus(contexts.meta());  // no season: nothing
}

// The season view needs no id; it finds the running season by itself, which is why the season has
// to exist before the view is made.
TEST_F(FundsAndPassesTest, TheSeasonViewCountsTowardTheNextLevelThenTowardBonusesOnceStageOneIsBought) {
  Start();
  MetaFeatureUnlockExtensions::UnlockMetaFeature(contexts.meta(), "SeasonPass");
  Second();
  MetaEntity* season = contexts.meta().seasonPassEntity();
  ASSERT_NE(season, nullptr);
  SeasonPassViewModel* view = Make<SeasonPassViewModel>();
  EXPECT_EQ(view->MaxProgression(), 1) << "level 1 asks one order";
  EXPECT_FALSE(view->BonusActive());
  EXPECT_EQ(view->BonusMaxCount(), 2);
  EXPECT_FALSE(view->HasReward()) << "no level reached yet";
  EXPECT_FALSE(view->RemainingTime().empty());

  // Each of the first three levels asks one order, so three orders lead to level 3, the last one
  // with a requirement.
  for (int i = 0; i < 3; ++i) CompleteOrder();
  ASSERT_EQ(season->level().value, 3);
  EXPECT_EQ(view->MaxProgression(), 4) << "past the last requirement the bonus requirement counts";
  EXPECT_FALSE(view->BonusActive()) << "stage 1 is not bought";
  EXPECT_TRUE(view->HasReward());

  // Opens stage 1 while keeping the claims made so far. With 9 orders on the counter, the next one
  // makes two bonuses and leaves 2.
  season->ReplaceFund(season->fund().claimedRewards, {0, 1});
  season->ReplaceOrderFund(9);
  CompleteOrder();
  EXPECT_TRUE(view->BonusActive());
  EXPECT_EQ(view->BonusCount(), 2);
  EXPECT_TRUE(view->CompletedBonus());
  EXPECT_TRUE(view->CanClaimBonus());
  EXPECT_EQ(view->CurrentProgression(), 2);

  UIViews::Popup::Reward.ClearShown();
  // The bonus is paid by the call itself; only the events are run, so that the view sees the count
  // go down. Two bonuses of 1000 diamonds come in one popup.
  view->ClaimBonus();
  events->Execute();
  EXPECT_EQ(Popups(), 1u);
  EXPECT_DOUBLE_EQ(Currency("diamond"), 2000);
  EXPECT_FALSE(view->CanClaimBonus());
  view->ClaimBonus();
  EXPECT_DOUBLE_EQ(Currency("diamond"), 2000) << "each bonus pays once";

  // A destroyed view has to take its listeners off the season; otherwise the next change would be
  // announced to an object that no longer exists.
  view->Destroy();
  EXPECT_FALSE(season->hasOrderFundListener());
  EXPECT_FALSE(season->hasAnySeasonPassListener()) << "it lets the season go";
}

// Shows a track halfway through and then finished. The owner has left level 0 and holds 25 points,
// 5 more than level 1 asks.
TEST_F(FundsAndPassesTest, TheTrackViewShowsTheNextLevelAndACompletedTrackClaimsNothing) {
  Start();
  MetaEntity* owner = contexts.meta().CreateEntity();
  owner->AddUniqueId("fishing");
  owner->AddRewardProgression("track", 1, 25, std::vector<int32_t>{0});
  RewardProgressionViewModel* view = Make<RewardProgressionViewModel>();
  view->Initialize(owner);
  EXPECT_EQ(view->CurrentLevel(), 1);
  EXPECT_DOUBLE_EQ(view->RequiredPoints(), 20);
  EXPECT_TRUE(view->CanClaimRewards());
  EXPECT_FALSE(view->IsCompleted());
  ASSERT_TRUE(view->NextReward()->reward.second);
  EXPECT_DOUBLE_EQ(view->NextReward()->reward.second->amount, 2) << "a preview of level 1's reward";
  EXPECT_DOUBLE_EQ(Currency("gold"), 0) << "the preview grants nothing";

  // The claim takes level 1 and leaves 25 - 20 = 5 points. The track also advances by itself, yet
  // the total of 2 gold after two frames shows that the reward is paid once.
  view->ClaimRewards();
  Frame();
  Frame();
  EXPECT_EQ(view->CurrentLevel(), 2);
  EXPECT_DOUBLE_EQ(view->CurrentPoints(), 5);
  EXPECT_DOUBLE_EQ(view->RequiredPoints(), 30);
  EXPECT_FALSE(view->CanClaimRewards());
  EXPECT_DOUBLE_EQ(Currency("gold"), 2);

  // Level 3 equals the number of levels, so the track is finished. The points needed read 0, which
  // any balance meets; the claim button is therefore still on, and it is ClaimRewards() that
  // refuses.
  owner->ReplaceRewardProgression("track", 3, 7, std::vector<int32_t>{0, 1, 2});
  events->Execute();
  EXPECT_TRUE(view->IsCompleted());
  EXPECT_DOUBLE_EQ(view->RequiredPoints(), 0);
  EXPECT_TRUE(view->CanClaimRewards());
  view->ClaimRewards();
  EXPECT_EQ(owner->rewardProgression().currentLevel, 3) << "a completed track has no level to take";
  EXPECT_FALSE(owner->hasClaimRewardProgression());
}

}  // namespace
