// The caret of a text field, keys that go down and up, the arrow keys'
// navigation between Selectables, pointer exits, the named colour red and
// the visible display height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using ui_testing::UiTest;
using ui_testing::Vec2;

// Each test gets a fresh fixture, so it builds its own canvas and widgets. Input goes into the
// engine's queue and is checked after the frames that take it in.
class KeyboardTest : public UiTest {
 protected:
  // Builds a field whose background Image sits on the root object and whose label is a child. The
  // label stops being a raycast target, so it doesn't compete with the field for pointer hits. The
  // label is also kept in the fixture's text pointer, which a second call in the same test would
  // overwrite.
  ui::InputField* MakeField() {
    GameObject* canvas = MakeCanvas();
    ui::RectTransform* root = MakeRect("Field", canvas, {200, 40});
    root->gameObject()->AddComponent<ui::Image>();
    ui::RectTransform* label = MakeRect("Text", root->gameObject(), {200, 40});
    text = label->gameObject()->AddComponent<ui::Text>();
    text->raycastTarget = false;
    auto* field = root->gameObject()->AddComponent<ui::InputField>();
    field->textComponent = text;
    return field;
  }
  // Queues the characters and runs one frame, so the field has handled them when this returns. The
  // field must already be selected for them to reach it.
  void Type(const std::string& typed) {
    engine().input().QueueText(typed);
    RunFrames(1);
  }
  // Queues a press and runs one frame. The key's release comes in the frame after that, which this
  // doesn't run.
  void Press(KeyCode key) {
    engine().input().QueueKey(key);
    RunFrames(1);
  }
  // The label of the last field built, null until MakeField has run. Tests read it to see the
  // drawn text, which can hold the caret mark that the field's own text lacks.
  ui::Text* text = nullptr;
};

TEST_F(KeyboardTest, TypingGoesInAtTheCaretWhichTheArrowsMove) {
  ui::InputField* field = MakeField();
  field->SetText("help");
  field->Select();
  EXPECT_EQ(field->caretPosition(), 4) << "a fresh edit goes on at the end";
  // Two characters go in at 4, so the caret ends at 6. On a single line Up then goes to the start
  // and Down to the end.
  Type(" x");
  EXPECT_EQ(field->caretPosition(), 6);
  Press(KeyCode::UpArrow);
  EXPECT_EQ(field->caretPosition(), 0);
  Type("a");
  EXPECT_EQ(field->text(), "ahelp x");
  EXPECT_EQ(field->caretPosition(), 1);
  // Position 5 lies just after "ahelp", so Backspace takes the p at index 4 and the caret steps
  // back to 4, not to the end of the text.
  field->SetCaretPosition(5);
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "ahel x");
  EXPECT_EQ(field->caretPosition(), 4);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(field->caretPosition(), 6);

  // Out of range positions are held to the text, and a shorter text pulls the caret in.
  field->SetCaretPosition(99);
  EXPECT_EQ(field->caretPosition(), 6);
  field->SetCaretPosition(-3);
  EXPECT_EQ(field->caretPosition(), 0);
  field->MoveTextEnd();
  // The caret stood at 6, and a text of two characters leaves 2 as the last valid position.
  field->SetText("ab");
  EXPECT_EQ(field->caretPosition(), 2);

  // Backspace at the start removes nothing; a character of several bytes counts once.
  field->SetText("é");
  field->MoveTextEnd();
  EXPECT_EQ(field->caretPosition(), 1);
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "");
  // The text is empty and the caret is at 0, so there is no character before it. The key must do
  // nothing rather than step to a negative index.
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "");
}

// The mark is put into the shown string at the caret's index: with the caret at 2, a and b keep
// indices 0 and 1, while c and d each move one further along.
TEST_F(KeyboardTest, ShownCaretKeepsTheIndicesOfTheCharactersBeforeIt) {
  ui::InputField* field = MakeField();
  field->SetText("abcd");
  field->Select();
  field->SetCaretPosition(2);
  RunFrames(1);  // unscaled time is below half a second: the caret shows
  EXPECT_EQ(text->text(), "ab|cd");
}

TEST_F(KeyboardTest, ReturnSubmitsAfterTheEditEndsSoTheFieldCanBeFocusedAgain) {
  ui::InputField* field = MakeField();
  std::vector<std::string> submitted;
  // Selecting the field again from inside its own submit callback works only if the edit has
  // already ended by then. Were the edit closed after the callback, that would undo the new focus
  // and the checks below would fail.
  field->onSubmit.AddListener([&](std::string line) {
    submitted.push_back(line);
    field->Select();
  });
  field->Select();
  Type("go");
  Press(KeyCode::Return);
  EXPECT_EQ(submitted, std::vector<std::string>{"go"});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(system().selected(), field->gameObject());
  // Escape ends the edit without a submit.
  Press(KeyCode::Escape);
  // The count stays at 1 from the Return above, so Escape added no second line. It must leave the
  // field unfocused too, as no callback runs to select it again.
  EXPECT_EQ(submitted.size(), 1u);
  EXPECT_FALSE(field->isFocused());
}

// QueueKey stands for a whole press spread over two frames: down is reported in the first, up in
// the second, and neither in the third. Code that polls once per frame can therefore see both
// edges.
TEST_F(KeyboardTest, KeysGoDownInOneFrameAndUpInTheNext) {
  engine::Input& input = engine().input();
  input.QueueKey(KeyCode::Tab);
  RunFrames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Tab));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Tab));
  RunFrames(1);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Tab));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Tab));
  RunFrames(1);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Tab));

  // A window's key held over frames goes up when released.
  input.QueueKeyDown(KeyCode::UpArrow);
  // Two frames pass with no release queued, so up must not be reported by itself as it is after
  // QueueKey.
  RunFrames(2);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::UpArrow));
  input.QueueKeyUp(KeyCode::UpArrow);
  RunFrames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::UpArrow));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::UpArrow));
}

// Script key names and KeyCodeFromName are checked side by side: the script's "up" and the
// setting's "uparrow" give the same key.
TEST_F(KeyboardTest, ScriptsAndSettingsNameTheNewKeys) {
  std::vector<engine::ScriptedInput> steps;
  std::string error;
  ASSERT_TRUE(engine::ParseInputScript(
      R"([{"frame": 1, "type": "key", "key": "tab"}, {"frame": 2, "type": "key", "key": "up"},
          {"frame": 3, "type": "key", "key": "down"}])",
      300, steps, error))
      << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].key, KeyCode::Tab);
  EXPECT_EQ(steps[1].key, KeyCode::UpArrow);
  EXPECT_EQ(steps[2].key, KeyCode::DownArrow);
  // An unknown key name fails the whole parse, and the error must list the accepted names so that
  // a script's writer can correct it.
  EXPECT_FALSE(engine::ParseInputScript(R"([{"frame": 1, "type": "key", "key": "left"}])", 300, steps, error));
  EXPECT_NE(error.find("tab, up, down"), std::string::npos) << error;

  EXPECT_EQ(engine::KeyCodeFromName("Tab"), KeyCode::Tab);
  EXPECT_EQ(engine::KeyCodeFromName("uparrow"), KeyCode::UpArrow);
  EXPECT_EQ(engine::KeyCodeFromName("Return"), KeyCode::Return);
  // An unknown name gives an empty optional, not some default key, so callers have to test the
  // result before using it.
  EXPECT_FALSE(engine::KeyCodeFromName("F13").has_value());
}

// Three buttons stand in a column 60 apart, with a fourth 150 to the side and 10 above the middle
// one.
TEST_F(KeyboardTest, ArrowKeysMoveTheSelectionVerticallyOrExplicitly) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  ui::Button* low = MakeButton("Low", canvas, {100, 30}, {0, -60}, clicks);
  ui::Button* mid = MakeButton("Mid", canvas, {100, 30}, {0, 0}, clicks);
  ui::Button* top = MakeButton("Top", canvas, {100, 30}, {0, 60}, clicks);
  ui::Button* aside = MakeButton("Aside", canvas, {100, 30}, {150, 10}, clicks);
  aside->navigation.mode = ui::NavigationMode::Vertical;
  for (ui::Button* b : {low, mid, top}) b->navigation.mode = ui::NavigationMode::Vertical;
  // The topmost goes down explicitly, and nowhere up.
  top->navigation = {ui::NavigationMode::Explicit, nullptr, mid};

  system().SetSelected(low->gameObject());
  Press(KeyCode::UpArrow);
  EXPECT_EQ(system().selected(), mid->gameObject()) << "the nearest above, not the one aside";
  // Aside is just 10 higher than Mid but 150 across, while Top is 60 straight up. Top must win, so
  // the smallest difference in height can't decide alone.
  Press(KeyCode::UpArrow);
  EXPECT_EQ(system().selected(), top->gameObject());
  // Top's explicit upward target is null, which leaves the selection where it is instead of
  // clearing it.
  Press(KeyCode::UpArrow);
  EXPECT_EQ(system().selected(), top->gameObject());
  Press(KeyCode::DownArrow);
  EXPECT_EQ(system().selected(), mid->gameObject());
  Press(KeyCode::DownArrow);
  EXPECT_EQ(system().selected(), low->gameObject());
  Press(KeyCode::DownArrow);
  EXPECT_EQ(system().selected(), low->gameObject()) << "nothing below";

  // An inactive one is passed over; one without navigation stays put.
  mid->gameObject()->SetActive(false);
  // With Mid inactive, Up from Low reaches Top, 120 above, rather than stopping at the gap.
  Press(KeyCode::UpArrow);
  EXPECT_EQ(system().selected(), top->gameObject());
  mid->gameObject()->SetActive(true);
  mid->navigation.mode = ui::NavigationMode::None;
  system().SetSelected(mid->gameObject());
  Press(KeyCode::UpArrow);
  EXPECT_EQ(system().selected(), mid->gameObject());
  // Moving the selection must not press the buttons it passes through.
  EXPECT_EQ(clicks, 0);
}

// Both the field and the button above it allow vertical navigation, so Up would have somewhere to
// go. The selection stays because the focused field uses the key itself.
TEST_F(KeyboardTest, AFocusedFieldKeepsTheArrowsForItsCaret) {
  ui::InputField* field = MakeField();
  field->navigation.mode = ui::NavigationMode::Vertical;
  int clicks = 0;
  ui::Button* above = MakeButton("Above", field->gameObject()->parent(), {100, 30}, {0, 80}, clicks);
  above->navigation.mode = ui::NavigationMode::Vertical;
  field->Select();
  Press(KeyCode::UpArrow);
  EXPECT_EQ(system().selected(), field->gameObject());
}

// Keeps the enter and exit calls of its own object in the order they arrive. Each object has its
// own list, so the order between two objects isn't recorded.
class ExitRecorder final : public engine::Behaviour, public ui::IPointerEnterHandler, public ui::IPointerExitHandler {
 public:
  void OnPointerEnter(ui::PointerEventData&) override { events.push_back("enter " + gameObject()->name()); }
  void OnPointerExit(ui::PointerEventData&) override { events.push_back("exit " + gameObject()->name()); }
  std::vector<std::string> events;
};

// A covers x from 50 to 150 on the screen and B from 250 to 350. The pointer goes from one to the
// other in a single move, with one frame run per event.
TEST_F(KeyboardTest, PointerExitsFollowEntersWhenSlidingOffAndWhenLifted) {
  GameObject* canvas = MakeCanvas();
  ui::RectTransform* a = MakeRect("A", canvas, {100, 100}, {-100, 0});
  ui::RectTransform* b = MakeRect("B", canvas, {100, 100}, {100, 0});
  a->gameObject()->AddComponent<ui::Image>();
  b->gameObject()->AddComponent<ui::Image>();
  auto* ra = a->gameObject()->AddComponent<ExitRecorder>();
  auto* rb = b->gameObject()->AddComponent<ExitRecorder>();
  // Screen 400x300: A's centre at (100, 150), B's at (300, 150).
  engine().input().Queue({engine::PointerEvent::Kind::Down, 0, {100, 150}});
  RunFrames(1);
  engine().input().Queue({engine::PointerEvent::Kind::Move, 0, {300, 150}});
  RunFrames(1);
  // Lifting over B must also send an exit, though the pointer hasn't left its area. Without it B
  // would stay entered after the touch is gone.
  engine().input().Queue({engine::PointerEvent::Kind::Up, 0, {300, 150}});
  RunFrames(1);
  EXPECT_EQ(ra->events, (std::vector<std::string>{"enter A", "exit A"}));
  EXPECT_EQ(rb->events, (std::vector<std::string>{"enter B", "exit B"}));
}

// The tags themselves yield no characters, so the string gives three: a, b and c. Only b carries a
// colour of its own.
TEST_F(KeyboardTest, RedIsTheOneColourNamedInRichText) {
  GameObject* canvas = MakeCanvas();
  auto* t = MakeRect("T", canvas, {300, 40})->gameObject()->AddComponent<ui::Text>();
  t->SetText("a<color=red>b</color>c");
  const std::vector<ui::TextCharacter>& chars = t->characters();
  // Stops the test before the indexing below could run past the end. The exact count is asserted
  // further down, ahead of the read of the third character.
  ASSERT_GE(chars.size(), 2u);
  EXPECT_FALSE(chars[0].customColor);
  EXPECT_TRUE(chars[1].customColor);
  EXPECT_EQ(chars[1].color.r, 255);
  EXPECT_EQ(chars[1].color.g, 0);
  EXPECT_EQ(chars[1].color.b, 0);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_FALSE(chars[2].customColor) << "the colour ends with its tag";
}

// The result is the smaller of the set height and the display's 300: 180 is taken as it is, and
// 500 is cut to 300.
TEST_F(KeyboardTest, VisibleHeightIsTheScreensUnlessSomethingCoversPart) {
  engine::Application& app = engine().application();
  EXPECT_EQ(app.VisibleDisplayHeight(), 300) << "headless: no on-screen keyboard";
  app.visibleHeight = 180;
  EXPECT_EQ(app.VisibleDisplayHeight(), 180);
  app.visibleHeight = 500;
  EXPECT_EQ(app.VisibleDisplayHeight(), 300);
}

}  // namespace
