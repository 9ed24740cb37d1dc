/*
 * Covers the road board's skelly and quit popups, a dice roll without dice, and the choice of the
 * cell where a new reward lands. The fixture builds a ring of three tiles with the hero standing
 * on the skelly's tile after one finished lap. Tests click the popups' buttons and then compare
 * the board entities, the diamond balance and the layer, since an action must change all of them
 * together or none. The last test needs no fixture because it calls a static function on plain
 * data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/core/rewards/RewardHelper.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/panels/RoadBoardPanel.h"
#include "screens/popups/RoadBoardPopups.h"
#include "support/Currencies.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// The cost is picked by the number of finished laps, so the session's 1 selects the second entry,
// 10.
constexpr const char* kConfig = R"json({
  "board": {"RoadBoardConfig": {"enemyEncounterContinueCost": [5, 10, 20], "maxTileLevel": 2}}
})json";

class RoadBoardPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    testing_support::MakeCurrency(contexts, "diamond", 50);
    contexts.meta().SetStats(StatsData{});
    GameContext& game = contexts.game();
    game.CreateEntity()->AddRoadBoard({}, RoadBoardComponent::SessionData{1, {}});
    // Tiles 0, 1 and 2 lie in a row and link to both neighbours with wraparound, so tile 2 leads
    // to 0 and 1. Tile 0 is the start and only tile 2 carries the skelly.
    for (int32_t i = 0; i < 3; ++i) {
      GameEntity* tile = game.CreateEntity();
      tile->AddRoadBoardTile(i, i, 0, i == 2);
      tile->AddRoadBoardTileInfo((i + 1) % 3, (i + 2) % 3, "", i == 2);
      tile->AddPosition(engine::Vec3{static_cast<float>(i), 0, 0});
      if (i == 0) tile->isRoadBoardStartTile(true);
    }
    hero = game.CreateEntity();
    // The tile index and the position must agree: the hero is on tile 2, which stands at x = 2.
    hero->AddRoadBoardHero(2);
    hero->AddPosition(engine::Vec3{2, 0, 0});
  }
  void TearDown() override {
    // Popups are closed and settled while the board still exists. The lists of shown popups are
    // cleared last, so they hold nothing for the next test.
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
  // A missing object gives a text naming its path, so a failed comparison says what was not found
  // instead of crashing on null.
  static std::string TextOf(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    return object != nullptr ? object->GetComponent<ui::Text>()->text() : "<no " + path + ">";
  }
  // Invokes the click event directly. The assertion leaves only this helper, so the calling test
  // goes on after a missing button.
  static void Click(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<ui::Button>()->onClick.Invoke();
  }
  // Looked up by tile index on each call, so no pointer has to be kept between steps.
  GameEntity* Skelly() { return ContextsExtensions::GetEntityWithRoadBoardTile(contexts.game(), 2); }
  double Diamonds() { return CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"); }

  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* hero = nullptr;
};

TEST_F(RoadBoardPopupsTest, TheSkellyIsSkippedOnlyThroughTheConfirmationAndOnlyWhenPaidFor) {
  struct Case {
    double diamonds;
    bool skipped;
  };
  // 50 diamonds cover the price of 10, while 9 falls just one short.
  for (const Case& c : {Case{50, true}, Case{9, false}}) {
    SCOPED_TRACE(c.diamonds);
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", c.diamonds);
    // The first case leaves the skelly skipped and may leave entries in the shop's list; both are
    // put back so that each case is judged alone.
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
    // The confirmation appears only when the player can pay; otherwise the shop is opened instead,
    // and there is nothing to confirm.
    if (c.skipped) {
      auto* confirmation = layer->Find("shop_confirmation_popup");
      ASSERT_NE(confirmation, nullptr);
      ASSERT_TRUE(layer->IsActive("shop_confirmation_popup"));
      // The layer returns the popup through a type without a gameObject, so it is cast to
      // Behaviour to reach its buttons.
      Click(*dynamic_cast<engine::Behaviour*>(confirmation)->gameObject(), "Box/Buy");
      Settle();
    }
    EXPECT_EQ(Skelly()->isRoadBoardSkellySkipped(), c.skipped);
    // Paid, 50 becomes 40; refused, the 9 stay as they were.
    EXPECT_DOUBLE_EQ(Diamonds(), c.skipped ? c.diamonds - 10 : c.diamonds);
    EXPECT_EQ(UIViews::Popup::Shop.Shown().size(), c.skipped ? 0u : 1u);
    EXPECT_EQ(layer->IsActive("road_board_skelly_popup"), !c.skipped) << "stays open while short";
    UIViews::Popup::RoadBoardSkelly.Hide();
    Settle();
  }
}

TEST_F(RoadBoardPopupsTest, GivingUpFromTheQuitPopupResetsTheRunAndClosesBoth) {
  UIViews::Popup::RoadBoardSkelly.Show();
  Settle();
  Click(*Frame<RoadBoardSkellyPopup>("road_board_skelly_popup")->gameObject(), "Box/Lose");
  Settle();
  auto* quit = Frame<RoadBoardQuitPopup>("road_board_quit_popup");
  ASSERT_NE(quit, nullptr);
  // The session has collected nothing, so there is nothing to list as lost.
  EXPECT_TRUE(quit->Rewards().empty());
  // Going back leaves the skelly's question open.
  Click(*quit->gameObject(), "Box/GoBack");
  Settle();
  EXPECT_FALSE(layer->IsActive("road_board_quit_popup"));
  EXPECT_TRUE(layer->IsActive("road_board_skelly_popup"));
  Click(*Frame<RoadBoardSkellyPopup>("road_board_skelly_popup")->gameObject(), "Box/Lose");
  Settle();
  // Uses the pointer from the first opening, so it relies on the quit popup keeping its instance
  // when it is hidden and shown again.
  Click(*quit->gameObject(), "Box/GiveUp");
  Settle();
  EXPECT_FALSE(layer->IsActive("road_board_quit_popup"));
  EXPECT_FALSE(layer->IsActive("road_board_skelly_popup"));
  // The hero goes from tile 2 back to the start. The isReset flag tells this arrival from a lap
  // that was really finished.
  EXPECT_EQ(hero->roadBoardHero().currentTileIndex, 0);
  ASSERT_TRUE(hero->hasRoadBoardReachedStart());
  EXPECT_TRUE(hero->roadBoardReachedStart().isReset);
}

TEST_F(RoadBoardPopupsTest, ARollWithoutDiceOffersThePackAndSpendsNothing) {
  // The currency exists with a balance of zero, so the roll is refused for lack of dice and not
  // for an unknown currency.
  testing_support::MakeCurrency(contexts, "road_board_dice", 0);
  // Cleared first so that the single entry checked below can only come from this roll.
  UIViews::Popup::Offer.ClearShown();
  UIViews::Panel::RoadBoard.Show();
  Settle();
  auto* panel = dynamic_cast<RoadBoardPanel*>(control->panelLayer->Find("road_board_panel"));
  ASSERT_NE(panel, nullptr);
  panel->RollDice();
  Settle();
  ASSERT_EQ(UIViews::Popup::Offer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Offer.Shown().front().id, "dv_iap_dice_pack");
  // A refused roll must leave no trace: a panel stuck rolling or a pending move would block or
  // shift the next turn.
  EXPECT_FALSE(panel->IsRolling());
  EXPECT_FALSE(hero->hasMoveRoadBoardHero());
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "road_board_dice"), 0);
  UIViews::Panel::RoadBoard.Hide();
  UIViews::Popup::Offer.ClearShown();
}

TEST(RoadBoardPanel, TheNewestRewardLandsOnItsGrownCellOrAfterTheLast) {
  using Reward = RoadBoardPanel::Reward;
  // Builds a new entry on each call, so cells and bundles never share a pointer and can only be
  // matched by id and amount.
  const auto entry = [](double amount) {
    auto data = std::make_shared<RewardViewModel_RewardData>();
    data->amount = amount;
    return data;
  };
  // What the strip already shows: gold in cell 0 and energy in cell 1.
  const std::vector<Reward> cells = {{"gold", entry(10)}, {"energy", entry(3)}};
  struct Case {
    std::vector<Reward> bundle;
    int32_t target;
  };
  // In the last case gold grew from 10 to 20 and diamond is new, yet the answer is cell 0. Without
  // growth the new diamond would go to index 2, just past the two cells.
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
  // With no cells and no rewards nothing has changed, so the result is -1 and not index 0.
  EXPECT_EQ(RoadBoardPanel::GetRewardTarget({}, RewardHelper::RewardData{}), -1);
}

}  // namespace
