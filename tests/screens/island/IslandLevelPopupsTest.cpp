/*
 * Runs the popups around an island level: picking and claiming rewards, the completed banner, the
 * level-up, leaving, and the selected island with its enter and complete actions. The popups and
 * models do not carry everything out themselves. Claiming, leaving and entering leave request
 * entities in the game context, and the tests read those instead of running the systems behind
 * them. Amounts come from the reward scripts in the configuration below, which need their
 * functions registered first. Contexts, services and the log switch are shared state, so the
 * fixture sets them up and takes them down for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/lists/ListController.h"
#include "game/map/islands/IslandScriptFunctions.h"
#include "game/map/islands/IslandViewModel.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchInput.h"
#include "screens/ScreensFixture.h"
#include "screens/island/IslandLevelPopups.h"
#include "screens/island/IslandLevelRewardsPopup.h"
#include "screens/map/SelectedIslandPopup.h"
#include "support/AnalyticsEvents.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// Worker amounts scale with the collect goal inside a world and give the
// last amount when collected at once, so a preview shows which it saw.
constexpr const char* kIslandLevelPopupsConfig = R"json({
  "diamond": {"CurrencyConfig": {}},
  "gold": {"CurrencyConfig": {}},
  "r_gold": {"LevelRewards": {"rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":#GetWorkerAmountByProgression(\"amounts\":[1,2,3]))",
                              "cost": 0, "costCurrency": "diamond", "text": "",
                              "extraRewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":4)"}},
  "r_none": {"LevelRewards": {"rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":0)", "cost": 0,
                              "costCurrency": "diamond", "text": ""}},
  "r_six": {"LevelRewards": {"rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":60)", "cost": 6,
                             "costCurrency": "diamond", "text": "Six",
                             "extraRewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":6)"}},
  "r_five": {"LevelRewards": {"rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":50)", "cost": 5,
                              "costCurrency": "diamond", "text": "",
                              "extraRewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":5)"}},
  "board_rows": {"BoardConfig": {"levels": [
    {"size": {"x": 2, "y": 2}, "limit": 10, "cameraSize": 5},
    {"size": {"x": 3, "y": 3}, "limit": 14, "cameraSize": 6},
    {"size": {"x": 3, "y": 3}, "limit": 18, "cameraSize": 6}]}},
  "player_level_data": {"PlayerLevelConfig": {"levels": [{"requiredXp": 10}, {"requiredXp": 20}]}},
  "dv_world_isle": {"WorldConfig": {"transitionId": "island",
                    "boardFuncScript": "#GetBoardByLevel(\"configId\":\"board_rows\",\"level\":2)",
                    "goals": [{"goalFuncScript": "",
                               "goalCompletedFuncScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)"}]},
                    "LevelConfig": {"freeRewards": {"r_gold": 1}, "paidRewards": {"r_six": 1},
                                    "requiredEnergy": 5, "requiredEnergyToCompleteImmediately": 8}},
  "map_config": {"MapConfig": {"cooldownDuration": 60}},
  "energy": {"CurrencyConfig": {}},
  "dv_world_flat": {"WorldConfig": {"boardFuncScript": "#GetBoardByLevel(\"configId\":\"board_rows\",\"level\":3)"}}
})json";

class IslandLevelPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // A player past the islands' flow: islands cost and rest.
    GameServices::Tutorial()->SetFlowCompleted("islands");
    // The scripts in the configuration call these by name, so they are registered before any popup
    // evaluates one.
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::Registry().AddFunction<GetWorkerAmountByProgressionVSF>("GetWorkerAmountByProgression");
    VelkScript::Registry().AddFunction<GetBoardByLevelVSF>("GetBoardByLevel");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kIslandLevelPopupsConfig));
    // Chosen against the costs below: 10 diamonds pay for the reward of 6 or the one of 5 but not
    // both, and 20 energy pays for entering at 5 or completing at 8.
    for (const auto& [id, amount] : {std::pair{"gold", 0.0}, {"diamond", 10.0}, {"energy", 20.0}}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(amount);
    }
    // The first of the two configured player levels, so there is still one to reach.
    contexts.meta().SetPlayerLevel(1);
    contexts.game().SetWorld("dv_world_isle");
    // Nothing gathered of a collect goal: a worker reward inside the world gives its first amount.
    contexts.game().CreateEntity()->AddCollectMaterialWorldGoal(std::vector<std::string>{"pa_raspberry"}, 10);
    // The leaving test reads its analytics event out of the log. The switch is static, so the
    // teardown turns it off again.
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    // Popups close first and settle while the services and entities they use are still there.
    // Hiding covers every popup the tests open, whether or not it is still up.
    for (const char* id : {"island_level_rewards_popup", "island_level_up_popup", "island_leave_popup",
                           "selected_island_popup", "island_level_completed_popup"})
      layer->Hide(id);
    Settle();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }

  // Without `worldId` the rewards are previewed as inside the running world; with it, as those of
  // that world completed at once.
  IslandLevelRewardsPopup* OpenRewards(std::vector<std::string> free, std::vector<std::string> paid,
                                       std::optional<std::string> worldId = std::nullopt) {
    UIViews::Popup::IslandLevelRewards.Show([&](IslandLevelRewardsPopupProperties& p) {
      p.freeRewards = free;
      p.paidRewards = paid;
      p.collectImmediatelyWorldId = worldId;
    });
    Settle();
    return Frame<IslandLevelRewardsPopup>("island_level_rewards_popup");
  }
  static IslandLevelRewardViewModel* Row(IslandLevelRewardsPopup* popup, const std::string& id) {
    std::vector<IslandLevelRewardViewModel*> rows;
    // The flag takes inactive rows in as well, so a hidden row can still be found.
    popup->rewardList->gameObject()->GetComponentsInChildren(rows, true);
    for (IslandLevelRewardViewModel* row : rows)
      if (row->RewardId() == id) return row;
    return nullptr;
  }
  GameEntity* ClaimRequest() {
    std::vector<GameEntity*> requests;
    contexts.game().GetGroup(GameMatcher::ClaimLevelRewards()).GetEntities(requests);
    // Null for more than one request as well as for none, so a claim made twice fails the caller's
    // check too.
    return requests.size() == 1 ? requests.front() : nullptr;
  }
  // The state a single change request leads to, behind its transition.
  GameEntity* NextState() {
    std::vector<GameEntity*> requests;
    contexts.game().GetGroup(GameMatcher::ChangeGameState()).GetEntities(requests);
    // The new state is not on the request itself but on an entity the transition refers to. Null
    // also covers several requests or one without a transition.
    if (requests.size() != 1 || !requests[0]->hasTransitionGameState()) return nullptr;
    return requests[0]->transitionGameState().nextGameStateEntity.Get();
  }

  Contexts& contexts = Contexts::sharedInstance();
};

// A cost is weighed against what the other picks leave over, not against the diamonds held.
// Toggling a row that cannot be afforded changes nothing.
TEST_F(IslandLevelPopupsTest, PaidRowsArePickedWhileTheDiamondsLeftCoverThem) {
  IslandLevelRewardsPopup* popup = OpenRewards({"r_gold"}, {"r_six", "r_five"});
  ASSERT_NE(popup, nullptr);
  IslandLevelRewardViewModel* six = Row(popup, "r_six");
  IslandLevelRewardViewModel* five = Row(popup, "r_five");
  IslandLevelRewardViewModel* free = Row(popup, "r_gold");
  ASSERT_TRUE(six && five && free);
  EXPECT_EQ(popup->TotalRewardCount(), 3);
  EXPECT_EQ(popup->SelectedRewardCount(), 1) << "the free row starts picked";
  EXPECT_EQ(popup->DiamondCount(), "10");

  // 10 - 6 leaves 4, which is too little for the row of 5 although 10 are held.
  six->Toggle();
  EXPECT_TRUE(six->IsSelected());
  EXPECT_EQ(popup->DiamondCount(), "4");
  five->Toggle();
  EXPECT_FALSE(five->IsSelected()) << "5 is not below the 4 left";
  EXPECT_EQ(popup->SelectedRewardCount(), 2);

  six->Toggle();
  EXPECT_FALSE(six->IsSelected());
  EXPECT_EQ(popup->DiamondCount(), "10");
  // With 6 given back, 10 - 5 leaves 5, and now the row of 6 is the one out of reach.
  five->Toggle();
  EXPECT_TRUE(five->IsSelected()) << "unpicking 6 freed its diamonds";
  EXPECT_EQ(popup->DiamondCount(), "5");
  EXPECT_FALSE(popup->CanAffordReward(six->Index())) << "6 is not below the 5 left";

  free->Toggle();
  EXPECT_EQ(popup->SelectedRewardCount(), 2) << "a free row never unselects";

  // The held diamonds move the count as they change, while the popup is open.
  MetaEntity* diamond = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "diamond");
  ASSERT_TRUE(diamond->hasCurrencyListener());
  const auto& listeners = diamond->currencyListener().value;
  // The popup itself must be among the listeners, or the call below would not reach it.
  EXPECT_NE(std::find(listeners.begin(), listeners.end(), popup), listeners.end());
  CurrencyExtensions::AddCurrency(contexts.meta(), "diamond", 2);
  // No event system runs, so the new total of 10 + 2 = 12 is passed on by hand. The pick of 5
  // still counts: 12 - 5 = 7.
  for (ICurrencyListener* listener : listeners) listener->OnCurrency(diamond, 12);
  EXPECT_EQ(popup->DiamondCount(), "7");
  layer->Hide("island_level_rewards_popup");
  Settle();
  // Closing must unregister the popup, or the entity would keep calling it afterwards.
  EXPECT_FALSE(diamond->hasCurrencyListener());
}

// Three lists leave the popup separately: free rows, picked paid rows and watched extras. An extra
// does not depend on its row being picked.
TEST_F(IslandLevelPopupsTest, ClaimPassesThePicksAndEveryWatchedExtra) {
  IslandLevelRewardsPopup* popup = OpenRewards({"r_none", "r_gold"}, {"r_six", "r_five"});
  ASSERT_NE(popup, nullptr);
  IslandLevelRewardViewModel* none = Row(popup, "r_none");
  ASSERT_NE(none, nullptr);
  // A free row that gives nothing shows so and is not shown picked.
  EXPECT_TRUE(none->IsEmpty());
  // Not picked on screen, yet the claim below still lists it: free rows are passed on by what was
  // offered, not by the selection.
  EXPECT_FALSE(none->IsSelected());
  EXPECT_EQ(Row(popup, "r_six")->Text(), "Six");
  EXPECT_TRUE(Row(popup, "r_six")->HasText());
  EXPECT_FALSE(Row(popup, "r_five")->HasText());

  Row(popup, "r_six")->Toggle();
  IslandLevelRewardViewModel* five = Row(popup, "r_five");
  ASSERT_TRUE(five->HasExtra());
  EXPECT_EQ(five->ExtraAmount(), 5);
  // The row's own 50 and its extra 5 make the 55 shown, although the row stays out of the paid
  // list.
  five->WatchedRewarded();  // watched, never picked
  EXPECT_TRUE(five->ExtraUnlocked());
  EXPECT_FALSE(five->HasExtra());
  EXPECT_EQ(five->Amount(), 55) << "the shown amount takes the extra in";
  Row(popup, "r_gold")->WatchedRewarded();

  popup->Claim();
  // Claim leaves a single request entity. Nothing here carries it out, so the balances checked
  // further down are untouched by it.
  GameEntity* request = ClaimRequest();
  ASSERT_NE(request, nullptr);
  const ClaimLevelRewardsComponent& claim = request->claimLevelRewards();
  EXPECT_EQ(claim.freeRewards, (std::vector<std::string>{"r_none", "r_gold"})) << "an empty free row is claimed too";
  EXPECT_EQ(claim.paidRewards, (std::vector<std::string>{"r_six"}));
  std::vector<std::string> extras = claim.extraRewards;
  // Sorted because the order in which extras are collected is not part of what is tested.
  std::sort(extras.begin(), extras.end());
  EXPECT_EQ(extras, (std::vector<std::string>{"r_five", "r_gold"}));
  EXPECT_TRUE(claim.worldId.empty());
  // The previews spent and granted nothing.
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 0);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 10);
  Settle();
  EXPECT_EQ(Frame<IslandLevelRewardsPopup>("island_level_rewards_popup")->gameObject()->activeSelf(), false);
}

TEST_F(IslandLevelPopupsTest, ALevelCompletedAtOncePreviewsEveryRowWithCollectImmediately) {
  // Inside the world the worker reward follows the goal; collected at once it is the last amount.
  struct Case {
    std::optional<std::string> worldId;
    double amount;
  };
  // The collect goal stands at 0 of 10, so inside the world the worker reward gives the first of
  // [1,2,3]. Collected at once, it gives the last, 3. The maximum is 3 in both cases.
  for (const Case& c : {Case{std::nullopt, 1}, Case{"dv_world_isle", 3}}) {
    IslandLevelRewardsPopup* popup = OpenRewards({"r_gold"}, {}, c.worldId);
    ASSERT_NE(popup, nullptr);
    IslandLevelRewardViewModel* row = Row(popup, "r_gold");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Amount(), c.amount) << c.worldId.value_or("in the world");
    EXPECT_TRUE(row->HasMaxAmount());
    EXPECT_EQ(row->MaxAmount(), 3);
    // Closed between the cases so that the next opening takes its own world id and builds its rows
    // anew.
    layer->Hide("island_level_rewards_popup");
    Settle();
  }
}

TEST_F(IslandLevelPopupsTest, TheBannerSpellsTheTermAndClosesItself) {
  UIViews::Popup::IslandLevelCompleted.Show();
  // Just enough frames for the banner to open. It closes by itself, so waiting longer could miss
  // it.
  RunFrames(2);
  auto* popup = Frame<IslandLevelCompletedPopup>("island_level_completed_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->text.get(), nullptr);
  EXPECT_EQ(popup->text->text(), "Island completed!");
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  // 240 frames without any input, after which the banner has to be gone.
  RunFrames(static_cast<int>(4 * 60));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// Land counts as extended when the board's size grows and the player is below the last level.
// Capacity is judged apart from that and rises in every case.
TEST_F(IslandLevelPopupsTest, LevelUpExtendsTheLandOnlyBelowTheLastPlayerLevel) {
  struct Case {
    const char* world;
    int32_t playerLevel;
    bool landExtended;
    int32_t oldCapacity;
    int32_t newCapacity;
  };
  // Each world's script names its new board row, and the old capacity is that of the row before.
  // The isle's row 2 goes from a limit of 10 and size 2x2 to 14 and 3x3. The flat world's row 3
  // goes from 14 to 18 with the size left at 3x3.
  const Case cases[] = {
      {"dv_world_isle", 1, true, 10, 14},
      {"dv_world_isle", 2, false, 10, 14},  // the board grows, yet no land at the last level
      {"dv_world_flat", 1, false, 14, 18},  // same size, more room
  };
  for (const Case& c : cases) {
    contexts.game().ReplaceWorld(c.world);
    contexts.meta().ReplacePlayerLevel(c.playerLevel);
    // The popup's level is 2 in all the cases, yet the flat world shows 14 and 18: the capacities
    // follow the world's own board script.
    UIViews::Popup::IslandLevelUp.Show([](IslandLevelUpPopupProperties& p) { p.level = 2; });
    Settle();
    auto* popup = Frame<IslandLevelUpPopup>("island_level_up_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->HasLandExtended(), c.landExtended) << c.world << " " << c.playerLevel;
    EXPECT_EQ(popup->OldCapacity(), c.oldCapacity) << c.world;
    EXPECT_EQ(popup->NewCapacity(), c.newCapacity) << c.world;
    EXPECT_TRUE(popup->HasCapacityIncreased());
    layer->Hide("island_level_up_popup");
    Settle();
  }
}

TEST_F(IslandLevelPopupsTest, LeavingAnIslandLevelReportsItAndAsksForTheMap) {
  GameEntity* state = contexts.game().CreateEntity();
  // The popup is tried with an active island level state, which the map state is to replace.
  state->isActiveGameState(true);
  state->AddIslandLevel("island_uid");
  ASSERT_EQ(contexts.game().activeGameStateEntity(), state);
  UIViews::Popup::IslandLeave.Show();
  Settle();
  auto* popup = Frame<IslandLeavePopup>("island_leave_popup");
  ASSERT_NE(popup, nullptr);
  // Drops what opening the popup may have logged, so the one event counted below belongs to the
  // press.
  log.Clear();
  popup->gameObject()->Find("Box/Leave")->GetComponent<ui::Button>()->Press();
  const auto events = testing_support::AnalyticsEvents(log, "level_end");
  ASSERT_EQ(events.size(), 1u);
  // The level is reported by its world id, not by the island id that the state carries.
  EXPECT_EQ(events[0]["level_id"], "dv_world_isle");
  EXPECT_EQ(events[0]["type"], "leave");
  // The map state is only asked for. It waits behind the transition on a request, and no system
  // here performs the change.
  GameEntity* next = NextState();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isMapGameState());

  // A second press while the change is pending asks for nothing more.
  popup->Leave();
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ChangeGameState()).count(), 1u);
}

// The popup is given an entity handle and works on that island: it builds the island's own view
// model for cost and actions, and clears the selection when it closes.
TEST_F(IslandLevelPopupsTest, TheSelectedIslandPopupFindsTheTutorialCanvasAndLetsTheIslandGo) {
  GameEntity* island = contexts.game().CreateEntity();
  island->AddIsland("dv_world_isle");
  island->isSelectedIsland(true);
  UIViews::Popup::SelectedIsland.Show(
      [island](SelectedIslandPopupProperties& p) { p.entity = entities::EntityHandle<GameEntity>(island); });
  Settle();
  auto* popup = Frame<SelectedIslandPopup>("selected_island_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->tutorialPanel.get(), nullptr);
  // The panel is found through its tag, so renaming the tag in the layout would break the link.
  EXPECT_EQ(popup->tutorialPanel->tag(), "TutorialCanvas");
  auto* island_view = popup->islandViewModel.get();
  ASSERT_NE(island_view, nullptr);
  // Entering costs the world's 5 energy, formatted by the same helper the view uses, so the test
  // does not depend on the exact markup.
  EXPECT_EQ(island_view->EnterCost(), UIHelper::FormatCurrency("energy", 5));
  // Completing at once costs 8, and the fixture holds 20.
  EXPECT_TRUE(island_view->CanCompleteImmediately());
  EXPECT_TRUE(island_view->HasRewards());
  // A press on nothing closes it, and the island is no longer selected.
  popup->OnFingerDown(ui::Finger{});
  Settle();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(island->isSelectedIsland());
}

// A pending state change blocks both actions before they take any energy. Otherwise entering takes
// 5 and asks for the level state, while completing takes 8 and pays out on the spot without a
// state change.
TEST_F(IslandLevelPopupsTest, EnteringOrCompletingAnIslandPaysOnlyWhenNoStateChangeIsPending) {
  struct Case {
    const char* what;
    bool pending;
    double energy;
    bool complete;
    double energyAfter;
    size_t requests;
    bool energyPopup;
  };
  // `requests` counts all state changes present, so the 1 in the pending cases is the one made
  // beforehand and means that nothing was added. Energy goes 20 - 5 = 15 on entering and 20 - 8 =
  // 12 on completing. With 2 held, entering is refused and the energy popup opens instead.
  const Case cases[] = {
      {"enter", false, 20, false, 15, 1, false},
      {"enter while a change is pending", true, 20, false, 20, 1, false},
      {"enter without the energy", false, 2, false, 2, 0, true},
      {"complete", false, 20, true, 12, 0, false},
      {"complete while a change is pending", true, 20, true, 20, 1, false},
  };
  for (const Case& c : cases) {
    // Clears the island, the requests and the world of the case before, so the world is set again.
    // The meta entities stay, which is why energy here and gold at the end of the loop are put
    // back by hand.
    contexts.game().DestroyAllEntities();
    contexts.game().SetWorld("dv_world_isle");
    CurrencyExtensions::SetCurrency(contexts.meta(), "energy", c.energy);
    UIViews::Popup::Energy.ClearShown();
    // Made before the model acts, as a change already under way would be.
    if (c.pending) GameStateContextExtensions::ChangeGameState(contexts.game());
    GameEntity* island = contexts.game().CreateEntity();
    island->AddIsland("dv_world_isle");
    island->AddUniqueId("island_uid");
    island->isTappable(true);
    IslandViewModel* model = engine::GameObject::Create("IslandModel")->AddComponent<IslandViewModel>();
    model->Initialize(island);
    c.complete ? model->CompleteWorld() : model->EnterWorld();
    EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "energy"), c.energyAfter) << c.what;
    EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ChangeGameState()).count(), c.requests) << c.what;
    EXPECT_EQ(UIViews::Popup::Energy.Shown().size(), c.energyPopup ? 1u : 0u) << c.what;
    // Derived from the table: energy went down exactly where the action went through.
    const bool paid = c.energyAfter < c.energy;
    // A paid action of either kind puts the island to rest; a refused one must leave it without a
    // cooldown.
    EXPECT_EQ(island->hasIslandCooldown(), paid) << c.what;
    if (paid && c.complete) {
      // Completing also takes the island out of reach for taps.
      EXPECT_FALSE(island->isTappable()) << c.what;
    }
    if (paid && !c.complete) {
      // Entering passes on both ids: the world to load and the unique id of the island it was
      // entered from.
      GameEntity* next = NextState();
      ASSERT_NE(next, nullptr);
      EXPECT_TRUE(next->isLevelGameState());
      EXPECT_EQ(next->loadWorld().worldId, "dv_world_isle");
      EXPECT_EQ(next->islandLevel().islandId, "island_uid");
    }
    // The single gold comes from the world's goal-completed script. Entering pays nothing yet, and
    // neither does a completion that was blocked.
    EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), c.complete && paid ? 1 : 0) << c.what;
    CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 0);
    model->Destroy();
    // The model lets go first, then its object goes at once without waiting for a frame, because
    // the next case destroys the island entity straight away.
    engine().DestroyImmediate(model->gameObject());
  }
}

}  // namespace
