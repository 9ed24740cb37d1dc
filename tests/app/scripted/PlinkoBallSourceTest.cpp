#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/PlinkoEvent.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The plinko balls a player spends come back from the board itself: the
// first stage pays one, so three paid sessions leave a ball for a fourth.
namespace {

class PlinkoBallSource : public IslandGameTest {
 protected:
  GameContext& game() { return Contexts::sharedInstance().game(); }
  double Balls() { return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), "plinko_ball"); }
  static bool Open(const std::string& popup) { return UIPopupShortcutBase::IsActive(popup); }
  UIPopupLayer& Popups() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  engine::GameObject* Part(const std::string& popup, const std::string& path) {
    UIBase* frame = Popups().Find(popup);
    return frame != nullptr ? frame->gameObject()->Find(path) : nullptr;
  }
  bool Board() { return game().hasPlinkoMiniGame(); }
  bool SessionOver() { return Open("plinko_out_of_balls_popup") || Open("plinko_completed_popup"); }

  // The event popup's Play and the shop's confirmation of the ball it
  // costs. True once on the board.
  bool EnterFromPopup() {
    UIViews::Popup::PlinkoEvent.Show();
    Frames(30);
    TapObject(Part("plinko_event_popup", "Box/Enter"));
    Frames(30);
    if (Open("shop_confirmation_popup")) TapObject(Part("shop_confirmation_popup", "Box/Buy"));
    for (int i = 0; i < 600 && !Board(); ++i) Frames(1);
    Frames(90);
    return Board();
  }

  // Every ball dropped from the middle spawner, the undo of a blocked sink
  // declined, then the board left from the popup that ends the session.
  // The total it reached.
  double PlayAndLeave() {
    for (int frame = 0; frame < 20000 && !SessionOver(); ++frame) {
      if (Open("plinko_undo_popup")) {
        Frames(30);
        UIViews::Popup::PlinkoUndo.Hide();  // closing it keeps the result
      } else if (game().GetGroup(GameMatcher::PlinkoBall()).GetEntities().empty() &&
                 game().plinkoMiniGame().remainingBalls > 0) {
        Tap(300, 78);
      }
      Frames(1);
    }
    EXPECT_TRUE(SessionOver()) << "the last ball ends the session";
    const double total = game().plinkoMiniGameEntity()->plinkoScore().total;
    Frames(30);
    TapObject(
        Part(Open("plinko_completed_popup") ? "plinko_completed_popup" : "plinko_out_of_balls_popup", "Box/Leave"));
    for (int i = 0; i < 600 && Board(); ++i) Frames(1);
    EXPECT_FALSE(Board()) << "leaving goes home";
    Frames(120);
    return total;
  }
};

TEST_F(PlinkoBallSource, ThreePaidSessionsLeaveABallForAFourth) {
  testing_support::StartedPlinkoEvent();
  const int32_t firstStage = Contexts::sharedInstance().config().plinkoConfig().progression.front().requiredPoints;
  ASSERT_EQ(Balls(), 3) << "a new player's balls";
  double balls = 3;
  int returned = 0;
  for (int session = 1; session <= 3; ++session) {
    ASSERT_TRUE(EnterFromPopup()) << "paid session " << session;
    EXPECT_EQ(Balls(), balls - 1) << "the entry takes a ball";
    const double total = PlayAndLeave();
    const bool reached = total >= firstStage;
    std::cout << "plinko session " << session << " total " << total << "\n";
    returned += reached ? 1 : 0;
    balls = balls - 1 + (reached ? 1 : 0);
    EXPECT_EQ(Balls(), balls) << "session " << session << " reached " << total;
  }
  ASSERT_GT(returned, 0) << "no session reached the first stage";
  ASSERT_TRUE(EnterFromPopup()) << "a fourth session, on a ball the board paid";
  EXPECT_EQ(Balls(), balls - 1);
}

}  // namespace
