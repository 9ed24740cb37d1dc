/*
 * Plays short dialogues written as JSON and checks how the popup types lines, reacts to taps,
 * places portraits and reports its steps. Open parses the text into an asset and shows it without
 * settling, so a test can catch the first line while it is still typing. A tap during typing
 * completes the line, and a tap on a typed line advances or, on the last line, closes. Time is
 * counted in frames at sixty a second, and Steps reads the analytics back out of the log, which
 * needs logging switched on.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/map/chapters/DialoguePopupProperties.h"
#include "game/map/chapters/DialogueSO.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/DialoguePopup.h"
#include "support/AnalyticsEvents.h"
#include "ui/registry/UIViews.h"

namespace {

class DialoguePopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    AppServices::Initialize();
    GameServices::Initialize();
    Dbg::isLoggable = true;  // the analytics handler logs what it sends
  }
  void TearDown() override {
    UIViews::Popup::Dialogue.Hide();
    Settle();
    // Done after the hide has settled, so the popup is no longer on screen when its shown state is
    // dropped.
    UIViews::Popup::Dialogue.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    Dbg::isLoggable = false;
    ScreensTest::TearDown();
  }

  // The name ends the asset's path and comes back as the id in the analytics, so "talk" gives
  // "talk 0 start". A parse error is reported with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  DialoguePopup* Open(const std::string& json, const std::string& name) {
    std::string error;
    DialogueSO* dialogue = DialogueSO::Parse(json, "Dialogue/" + name, error);
    EXPECT_NE(dialogue, nullptr) << error;
    UIViews::Popup::Dialogue.Show([dialogue](DialoguePopupProperties& p) { p.dialogueAsset = dialogue; });
    return Frame<DialoguePopup>("dialogue_popup");
  }

  // Turns each comic_strip event into "id step type", in log order, so a whole run can be compared
  // with one list.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const Json& e : testing_support::AnalyticsEvents(log, "comic_strip"))
      steps.push_back(e["id"].get<std::string>() + " " + std::to_string(e["step"].get<int>()) + " " +
                      e["type"].get<std::string>());
    return steps;
  }
};

// A line of 100 characters at fifty a second takes two seconds, long enough to look at it half
// typed and again when done.
TEST_F(DialoguePopupTest, TypesFiftyCharactersASecondATapCompletesTheNextAdvances) {
  const std::string hundred(100, 'a');
  DialoguePopup* popup =
      Open(R"({"lines": [{"text": ")" + hundred + R"("}, {"text": "second"}, {"text": "third"}]})", "talk");
  ASSERT_NE(popup, nullptr);
  RunFrames(60);  // one second of two
  EXPECT_TRUE(popup->IsTyping());
  EXPECT_NEAR(popup->visibleCharacters(), 50, 2);
  // Character 99 is the last one: it is already part of the text but stays transparent until the
  // typing reaches it.
  EXPECT_EQ(popup->text->characterAlpha(99), 0.0f);
  EXPECT_EQ(popup->tapToContinue->alpha(), 0.0f);
  // Makes 122 frames in all, just past the 120 the line needs.
  RunFrames(62);
  EXPECT_FALSE(popup->IsTyping());
  EXPECT_EQ(popup->visibleCharacters(), 100);
  EXPECT_EQ(popup->text->characterAlpha(99), 1.0f);
  // 100 frames are about 1.67 seconds, more than the 1.5 that the delay and the fade take
  // together.
  RunFrames(100);  // the hint fades in after half a second, over one
  EXPECT_NEAR(popup->tapToContinue->alpha(), 1.0f, 1e-3f);

  popup->OnNextButtonClicked();  // typed: moves on
  EXPECT_EQ(popup->currentLineIndex(), 1u);
  EXPECT_TRUE(popup->IsTyping());
  EXPECT_EQ(popup->tapToContinue->alpha(), 0.0f);
  popup->OnNextButtonClicked();  // typing: completes the line only
  EXPECT_EQ(popup->currentLineIndex(), 1u);
  EXPECT_FALSE(popup->IsTyping());
  // "second" has six letters, all shown at once by the tap.
  EXPECT_EQ(popup->visibleCharacters(), 6);
  popup->OnNextButtonClicked();
  EXPECT_EQ(popup->currentLineIndex(), 2u);
  // Three taps leave only two "next" steps, as the tap that completed the typing is not reported.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"talk 0 start", "talk 1 next", "talk 2 next"}));
}

TEST_F(DialoguePopupTest, OneLineClosesOnTheTapAfterTyping) {
  DialoguePopup* popup = Open(R"({"lines": [{"text": "Hello"}]})", "hello");
  ASSERT_NE(popup, nullptr);
  Settle();  // five characters type in a tenth of a second
  EXPECT_FALSE(popup->IsTyping());
  EXPECT_TRUE(layer->IsActive("dialogue_popup"));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"hello 0 start"}));
  popup->nextButton->Press();  // through the full-screen button
  Settle();
  EXPECT_FALSE(layer->IsActive("dialogue_popup"));
  // The finish carries the index of the line it ends on, here 0.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"hello 0 start", "hello 0 finish"}));
}

// Walks through a left portrait, a right one, a line without an actor and an emotion that has no
// picture. The last two must both leave the popup without a portrait, but only the missing emotion
// is expected in the log.
TEST_F(DialoguePopupTest, PortraitsStandOnTheirSideAndMissingOnesAreLogged) {
  DialoguePopup* popup = Open(R"({"lines": [
    {"actor": "Dialogue/Actors/Hero", "actorPosition": "Left", "actorEmotion": "happy", "text": "one"},
    {"actor": "Dialogue/Actors/Magician", "actorPosition": "Right", "actorEmotion": "calm", "text": "two"},
    {"text": "three"},
    {"actor": "Dialogue/Actors/Magician", "actorPosition": "Right", "actorEmotion": "angry", "text": "four"}]})",
                              "sides");
  ASSERT_NE(popup, nullptr);
  struct Case {
    engine::GameObject* parent;  // null: no portrait
    float scaleX;
  };
  // A portrait on the right is mirrored by a scale of -1 in x.
  const Case cases[] = {{popup->leftContainer.get(), 1}, {popup->rightContainer.get(), -1}, {nullptr, 0}, {nullptr, 0}};
  engine::GameObject* previous = nullptr;
  for (size_t line = 0; line < std::size(cases); ++line) {
    SCOPED_TRACE(line);
    // The first line is already showing; each later one takes two taps, one to complete the typing
    // and one to move on.
    if (line > 0) {
      popup->OnNextButtonClicked();  // completes the typing
      popup->OnNextButtonClicked();
    }
    ASSERT_EQ(popup->currentLineIndex(), line);
    engine::GameObject* portrait = popup->actorVisual();
    if (cases[line].parent == nullptr) {
      EXPECT_EQ(portrait, nullptr);
    } else {
      ASSERT_NE(portrait, nullptr);
      EXPECT_EQ(portrait->parent(), cases[line].parent);
      EXPECT_EQ(portrait->localScale().x, cases[line].scaleX);
      EXPECT_TRUE(portrait->activeSelf());
    }
    // The portrait before went back to the pool: idle, and no longer shown.
    if (previous != nullptr) {
      EXPECT_FALSE(previous->activeSelf());
    }
    // Null after a line without a portrait, so the next pass then has nothing to check for.
    previous = portrait;
  }
  EXPECT_TRUE(log.Contains("No visual for angry emotion of Magician!"));
}

}  // namespace
