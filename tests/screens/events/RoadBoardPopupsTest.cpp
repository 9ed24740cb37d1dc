/*
 * Drives the road board panel and its skelly and quit popups through button clicks and direct
 * calls, then checks currency, hero components and which views are open. The fixture builds a
 * three-tile ring in the shared contexts with the hero on the skelly tile; a test then acts, lets
 * frames settle and reads the state back. Shop and offer popups are judged by their recorded
 * showings, which have to be cleared for a count to mean anything. The last test needs no fixture,
 * since it compares two reward lists through a static function.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/events/RoadBoardPanel.h"
#include "screens/events/RoadBoardPopups.h"
#include "support/Currencies.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// The continue price is picked by finished laps. The session in SetUp starts with one lap, so a
// skelly costs 10, the middle entry, and not 5.
constexpr const char* kRoadBoardPopupsConfig = R"json({
  "board": {"RoadBoardConfig": {"enemyEncounterContinueCost": [5, 10, 20], "maxTileLevel": 2}}
})json";

class RoadBoardPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The contexts are a shared instance, so entities left by an earlier test must go before the
    // board is built.
    contexts.Reset();
    AppServices::Initialize();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kRoadBoardPopupsConfig));
    testing_support::MakeCurrency(contexts, "diamond", 50);
    contexts.meta().SetStats(StatsData{});
    GameContext& game = contexts.game();
    game.CreateEntity()->AddRoadBoard({}, RoadBoardComponent::SessionData{1, {}});
    for (int32_t i = 0; i < 3; ++i) {
      GameEntity* tile = game.CreateEntity();
      tile->AddRoadBoardTile(i, i, 0, i == 2);
      // Modulo links the tiles into a ring: tile 0 gets 1 and 2, tile 1 gets 2 and 0, tile 2 gets
      // 0 and 1. The last flag is true for tile 2 alone, the one Skelly() looks up.
      tile->AddRoadBoardTileInfo((i + 1) % 3, (i + 2) % 3, "", i == 2);
      tile->AddPosition(engine::Vec3{static_cast<float>(i), 0, 0});
      if (i == 0) tile->isRoadBoardStartTile(true);
    }
    hero = game.CreateEntity();
    hero->AddRoadBoardHero(2);
    // Must agree with the hero's tile index: tile 2 was placed at x = 2.
    hero->AddPosition(engine::Vec3{2, 0, 0});
  }
  // Popups are hidden and settled while services and contexts still exist. The recorded showings
  // are cleared after that, and the world is taken down last.
  void TearDown() override {
    UIViews::Popup::RoadBoardSkelly.Hide();
    UIViews::Popup::RoadBoardQuit.Hide();
    UIViews::Popup::ShopConfirmation.Hide();
    Settle();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // A missing object gives a marker such as "<no Box/Cost>", so a wrong path fails as a readable
  // text mismatch instead of a null dereference.
  static std::string TextOf(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    return object != nullptr ? object->GetComponent<ui::Text>()->text() : "<no " + path + ">";
  }
  // Fires the button's onClick directly, so no pointer input is simulated. A fatal assertion in
  // here leaves this helper but not the calling test.
  static void Click(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<ui::Button>()->onClick.Invoke();
  }
  GameEntity* Skelly() { return ContextsExtensions::GetEntityWithRoadBoardTile(contexts.game(), 2); }
  double Diamonds() { return CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"); }

  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* hero = nullptr;
};

// Runs the popup twice against a price of 10: 50 diamonds lead to the confirmation and end at 40,
// while 9 lead to the shop and stay at 9. Continue alone must not touch the balance in either run,
// because payment belongs to the confirmation's Buy.
TEST_F(RoadBoardPopupsTest, TheSkellyIsSkippedOnlyThroughTheConfirmationAndOnlyWhenPaidFor) {
  struct Case {
    double diamonds;
    bool skipped;
  };
  for (const Case& c : {Case{50, true}, Case{9, false}}) {
    SCOPED_TRACE(c.diamonds);
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", c.diamonds);
    // Undoes the first case's skip. Without this the second case would start with the skelly
    // already passed and its check for false would fail.
    Skelly()->isRoadBoardSkellySkipped(false);
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::RoadBoardSkelly.Show();
    Settle();
    auto* popup = Frame<RoadBoardSkellyPopup>("road_board_skelly_popup");
    ASSERT_NE(popup, nullptr);
    // One lap finished: the second price.
    EXPECT_EQ(TextOf(*popup->gameObject(), "Box/Cost"), UIHelper::FormatCurrency("diamond", 10));
    Click(*popup->gameObject(), "Box/Continue");
    Settle();
    EXPECT_DOUBLE_EQ(Diamonds(), c.diamonds) << "nothing is spent before the player says yes";
    if (c.skipped) {
      auto* confirmation = layer->Find("shop_confirmation_popup");
      ASSERT_NE(confirmation, nullptr);
      ASSERT_TRUE(layer->IsActive("shop_confirmation_popup"));
      // The layer returns the popup through its own interface, so a cast to Behaviour is needed to
      // reach the game object that holds the button.
      Click(*dynamic_cast<engine::Behaviour*>(confirmation)->gameObject(), "Box/Buy");
      Settle();
    }
    EXPECT_EQ(Skelly()->isRoadBoardSkellySkipped(), c.skipped);
    EXPECT_DOUBLE_EQ(Diamonds(), c.skipped ? c.diamonds - 10 : c.diamonds);
    // Being one diamond short opens the shop once; the paid route must not open it at all.
    EXPECT_EQ(UIViews::Popup::Shop.Shown().size(), c.skipped ? 0u : 1u);
    EXPECT_EQ(layer->IsActive("road_board_skelly_popup"), !c.skipped) << "stays open while short";
    UIViews::Popup::RoadBoardSkelly.Hide();
    Settle();
  }
}

// Walks both exits of the quit popup. GoBack closes that popup alone, so Lose can be pressed again
// on the skelly popup beneath. GiveUp closes both and moves the hero from tile 2 to tile 0, with a
// reached-start marker flagged as a reset.
TEST_F(RoadBoardPopupsTest, GivingUpFromTheQuitPopupResetsTheRunAndClosesBoth) {
  UIViews::Popup::RoadBoardSkelly.Show();
  Settle();
  Click(*Frame<RoadBoardSkellyPopup>("road_board_skelly_popup")->gameObject(), "Box/Lose");
  Settle();
  auto* quit = Frame<RoadBoardQuitPopup>("road_board_quit_popup");
  ASSERT_NE(quit, nullptr);
  EXPECT_TRUE(quit->Rewards().empty());
  // Going back leaves the skelly's question open.
  Click(*quit->gameObject(), "Box/GoBack");
  Settle();
  EXPECT_FALSE(layer->IsActive("road_board_quit_popup"));
  EXPECT_TRUE(layer->IsActive("road_board_skelly_popup"));
  Click(*Frame<RoadBoardSkellyPopup>("road_board_skelly_popup")->gameObject(), "Box/Lose");
  Settle();
  // Reuses the pointer from the first showing, which relies on the popup keeping the same frame
  // when it is shown again.
  Click(*quit->gameObject(), "Box/GiveUp");
  Settle();
  EXPECT_FALSE(layer->IsActive("road_board_quit_popup"));
  EXPECT_FALSE(layer->IsActive("road_board_skelly_popup"));
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, 0);
  ASSERT_TRUE(hero->hasRoadBoardReachedStart());
  EXPECT_TRUE(hero->roadBoardReachedStart().isReset);
}

// With a balance of zero a roll turns into one offer: no spin starts, no move is put on the hero
// and the balance does not go negative.
TEST_F(RoadBoardPopupsTest, ARollWithoutDiceOffersThePackAndSpendsNothing) {
  testing_support::MakeCurrency(contexts, "road_board_dice", 0);
  // The fixture's TearDown does not clear the offer popup, so the count of one below depends on
  // clearing it here.
  UIViews::Popup::Offer.ClearShown();
  UIViews::Panel::RoadBoard.Show();
  Settle();
  auto* panel = dynamic_cast<RoadBoardPanel*>(control->panelLayer->Find("road_board_panel"));
  ASSERT_NE(panel, nullptr);
  panel->RollDice();
  Settle();
  ASSERT_EQ(UIViews::Popup::Offer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Offer.Shown().front().id, "dv_iap_dice_pack");
  EXPECT_FALSE(panel->IsRolling());
  EXPECT_FALSE(hero->hasMoveRoadBoardHero());
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "road_board_dice"), 0);
  UIViews::Panel::RoadBoard.Hide();
  UIViews::Popup::Offer.ClearShown();
}

// Pins the order of checks in RollDice: a walking or settling hero blocks the roll before the dice
// are counted. The case with no dice shows it, since an idle board would offer the pack there and
// a busy one stays silent. An idle board with 3 dice drops to 2 at once, and the move is checked
// after the spin.
TEST_F(RoadBoardPopupsTest, ARollSpendsOneDieAndMovesByTheFaceButNotWhileBusyOrRolling) {
  UIViews::Popup::Offer.ClearShown();
  UIViews::Panel::RoadBoard.Show();
  Settle();
  auto* panel = dynamic_cast<RoadBoardPanel*>(control->panelLayer->Find("road_board_panel"));
  ASSERT_NE(panel, nullptr);
  const double faces = static_cast<double>(panel->diceResults.size());
  ASSERT_GE(faces, 1);
  MetaEntity* held = testing_support::MakeCurrency(contexts, "road_board_dice", 0);
  const auto dice = [&] { return CurrencyExtensions::GetCurrency(contexts.meta(), "road_board_dice"); };
  struct Case {
    const char* name;
    bool walking, settling;
    double dice = 3;
  };
  for (const Case& c : {Case{"ready", false, false}, Case{"walking", true, false}, Case{"settling", false, true},
                        Case{"walking without dice", true, false, 0}}) {
    SCOPED_TRACE(c.name);
    held->ReplaceCurrency(c.dice);
    hero->ReplaceRoadBoardHero(0);
    // The ready case ends with a move still on the hero. It is removed so that the next case's
    // final check sees its own result.
    if (hero->hasMoveRoadBoardHero()) hero->RemoveMoveRoadBoardHero();
    if (c.walking) hero->AddMoveRoadBoardHero(2, 0, 0);
    if (c.settling) hero->AddRoadBoardReachedStart(0, 0, false, false);
    panel->RollDice();
    panel->RollDice();  // a second tap while the die spins
    EXPECT_DOUBLE_EQ(dice(), c.walking || c.settling ? c.dice : 2);
    EXPECT_TRUE(UIViews::Popup::Offer.Shown().empty()) << "a busy board offers nothing";
    EXPECT_EQ(panel->IsRolling(), !c.walking && !c.settling);
    // The blocker is taken off before the frames run, so a move found afterwards could come only
    // from a roll that should have been refused.
    if (c.walking) hero->RemoveMoveRoadBoardHero();
    if (c.settling) hero->RemoveRoadBoardReachedStart();
    RunFrames(60);  // past the spin
    EXPECT_FALSE(panel->IsRolling());
    if (c.walking || c.settling) {
      EXPECT_FALSE(hero->hasMoveRoadBoardHero());
      continue;
    }
    ASSERT_TRUE(hero->hasMoveRoadBoardHero());
    // The test does not fix the rolled face, so it checks a range from 1 to the panel's number of
    // faces.
    EXPECT_GE(hero->moveRoadBoardHero().tilesToMove, 1);
    EXPECT_LE(hero->moveRoadBoardHero().tilesToMove, faces);
    EXPECT_EQ(hero->moveRoadBoardHero().currentTileIndex, 0);
    EXPECT_DOUBLE_EQ(dice(), 2) << "the second tap spent nothing";
  }
  UIViews::Panel::RoadBoard.Hide();
}

// Each case puts one reward on the board and then empties the list while a reached-start marker is
// on the hero. The marker decides the label's wording and colours: granted for a closed lap, lost
// for a reset.
TEST_F(RoadBoardPopupsTest, TheEndOfARunSpringsInGreenWhenGrantedAndOrangeWhenLost) {
  // The pool's reward is a script call, so the function it names has to be registered before it
  // can be resolved.
  VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
  ASSERT_TRUE(ConfigManager::LoadJsonData(
      R"json({"field": {"RoadBoardRewardPool": {"pools": {"0": ["#AddCurrency(\"currency\":\"gold\",\"amount\":4)"]}}}})json"));
  testing_support::MakeCurrency(contexts, "gold", 0);
  GameEventSystems events{contexts};
  UIViews::Panel::RoadBoard.Show();
  Settle();
  auto* panel = dynamic_cast<RoadBoardPanel*>(control->panelLayer->Find("road_board_panel"));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->rewardsGrantedText);
  GameContext& game = contexts.game();
  // Copied by value because the component it comes from is replaced several times below. The lap
  // data stays the same while the rewards change.
  const RoadBoardComponent::SessionData session = game.roadBoard().sessionData;
  struct Case {
    bool lost;
    const char* term;
    engine::Color left, right;
  };
  for (const Case& c : {Case{false, "UI/road_board/rewards_granted", {0x9D, 0xFF, 0x00, 255}, {0xE5, 0xFF, 0x02, 255}},
                        Case{true, "UI/road_board/rewards_lost", {0xFF, 0x5B, 0x00, 255}, {0xFF, 0xA6, 0x02, 255}}}) {
    SCOPED_TRACE(c.term);
    game.ReplaceRoadBoard({{"field", 0, 0, 1}}, session);
    // Delivers the one-reward board first, so the empty list that follows is a change from
    // something to nothing.
    events.Execute();
    Settle();
    // A closed lap grants; a reset (a skelly given up) loses.
    hero->ReplaceRoadBoardReachedStart(0, 0, !c.lost, c.lost);
    // The marker is set before the list is emptied, so it is already on the hero when the event
    // pass below reports the change.
    game.ReplaceRoadBoard({}, session);
    events.Execute();
    ui::Text& label = *panel->rewardsGrantedText;
    EXPECT_TRUE(label.gameObject()->activeSelf());
    EXPECT_EQ(label.text(), UIHelper::Translate(c.term));
    const auto* gradient = label.gameObject()->GetComponent<ui::Gradient>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->direction, ui::GradientDirection::Corners);
    // Colours 1 and 3 share the left value and 2 and 4 the right one, which makes the four corners
    // a left-to-right blend.
    EXPECT_EQ(gradient->color1, c.left);
    EXPECT_EQ(gradient->color3, c.left);
    EXPECT_EQ(gradient->color2, c.right);
    EXPECT_EQ(gradient->color4, c.right);
    hero->RemoveRoadBoardReachedStart();
    events.Execute();
    RunFrames(300);  // the message springs in, rests and shrinks away
    EXPECT_FALSE(label.gameObject()->activeSelf());
  }
  UIViews::Panel::RoadBoard.Hide();
}

// The result is a cell index: -1 when nothing is new, the existing index when an amount grew, and
// the old cell count when an id has no cell yet. Growth wins over a new id: with gold going from
// 10 to 20 and a diamond added, the answer is 0 and not 2.
TEST(RoadBoardPanel, TheNewestRewardLandsOnItsGrownCellOrAfterTheLast) {
  using Reward = RoadBoardPanel::Reward;
  // Makes a new object on each call, so equal entries in the two lists share no pointer. The
  // matching case can then give -1 only if contents are compared.
  const auto entry = [](double amount) {
    auto data = std::make_shared<RewardViewModel_RewardData>();
    data->amount = amount;
    return data;
  };
  const std::vector<Reward> cells = {{"gold", entry(10)}, {"energy", entry(3)}};
  struct Case {
    std::vector<Reward> bundle;
    int32_t target;
  };
  const Case cases[] = {
      {{{"gold", entry(10)}, {"energy", entry(3)}}, -1},                        // the strip matches
      {{{"gold", entry(10)}, {"energy", entry(6)}}, 1},                         // energy grew
      {{{"gold", entry(10)}, {"energy", entry(3)}, {"diamond", entry(1)}}, 2},  // a new id
      {{{"gold", entry(20)}, {"energy", entry(3)}, {"diamond", entry(1)}}, 0},  // a grown cell comes first
  };
  for (const Case& c : cases) {
    RewardHelper::RewardData bundle;
    bundle.allRewards = c.bundle;
    EXPECT_EQ(RoadBoardPanel::GetRewardTarget(cells, bundle), c.target);
  }
  EXPECT_EQ(RoadBoardPanel::GetRewardTarget({}, RewardHelper::RewardData{}), -1);
}

}  // namespace
