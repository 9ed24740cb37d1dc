/*
 * Checks the order in which two message popups run their callbacks and close. The callbacks write
 * into the same events list as the popups' closing and closed entries, so one comparison covers
 * the whole sequence. The confirmation popup calls back after its close has begun, the in-game
 * message before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/migrations/InGameMessagePopupProperties.h"
#include "game/shop/rewarded_video/RewardedConfirmationPopupProperties.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/InGameMessagePopup.h"
#include "screens/shop/RewardedConfirmationPopup.h"
#include "ui/registry/UIViews.h"

namespace {

class MessagePopupsTest : public ScreensTest {
 protected:
  void TearDown() override {
    UIViews::Popup::RewardedConfirmation.ClearShown();
    UIViews::Popup::IngameMessage.ClearShown();
    ScreensTest::TearDown();
  }
};

TEST_F(MessagePopupsTest, OnlyWatchPlaysTheAdvertAfterTheCloseHasStarted) {
  for (bool watch : {true, false}) {
    // The list outlives a pass of the loop; uncleared, the second pass would still hold the three
    // entries of the first.
    events.clear();
    UIViews::Popup::RewardedConfirmation.Show([this](RewardedConfirmationPopupProperties& p) {
      p.description = "Watch a video for 5 diamonds?";
      p.onPlay = [this] { events.push_back("play"); };
    });
    Settle();
    auto* popup = Frame<RewardedConfirmationPopup>("rewarded_confirmation_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Description(), "Watch a video for 5 diamonds?") << "no term: the text as given";
    // Both ways out close the popup, and watching adds just the play entry between closing and
    // closed.
    watch ? popup->Watch() : popup->Close();
    Settle();
    if (watch)
      EXPECT_EQ(events, (std::vector<std::string>{"closing rewarded_confirmation_popup", "play",
                                                  "closed rewarded_confirmation_popup"}));
    else
      EXPECT_EQ(events, (std::vector<std::string>{"closing rewarded_confirmation_popup",
                                                  "closed rewarded_confirmation_popup"}));
  }
}

TEST_F(MessagePopupsTest, ClaimingAMessageRunsItsOnCloseThenClosesEvenWithoutFlights) {
  UIViews::Popup::IngameMessage.Show([this](InGameMessagePopupProperties& p) {
    p.title = "Sorry!";
    p.rewards = {{"diamond", RewardViewModel::FromAmount(50)}};
    p.onClose = [this] { events.push_back("granted"); };
  });
  Settle();
  auto* popup = Frame<InGameMessagePopup>("ingame_message_popup");
  ASSERT_NE(popup, nullptr);
  // Claiming calls onClose first, so granted stands ahead of the closing entry and the reward is
  // given before the popup starts to leave.
  popup->Claim();
  Settle();
  EXPECT_EQ(events,
            (std::vector<std::string>{"granted", "closing ingame_message_popup", "closed ingame_message_popup"}));
}

}  // namespace
