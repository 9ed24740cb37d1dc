// The console screen: suggestions paged above the caret, typing, the
// history on Up, choosing and submitting, the panel's height and the text
// it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleScreenFixture.h"
#include "platform/ui/Selectable.h"

namespace testing_support {
namespace {

using engine::KeyCode;

class ConsoleViewTest : public ConsoleScreenTest {};

// Hands the typed text back as the sole suggestion, so "zz" gives {"zz"}. The typing test needs
// such a provider to reach the case where the list has an entry but nothing to add to the line.
std::optional<std::vector<std::string>> OnlyTheTypedText(const std::string& text) {
  return std::vector<std::string>{text};
}
// Ignores what is typed. The space in "a b" is there to make the chosen value need quotes.
std::optional<std::vector<std::string>> Spaced(const std::string&) { return std::vector<std::string>{"a b", "c"}; }
void Pick(const std::string&) {}

TEST_F(ConsoleViewTest, SuggestionsPageWithEllipsesAndTheFirstSitsLowest) {
  VelkConsoleView& view = OpenScreen();
  RunFrames(1);  // the empty line's caret is seen, and hides nothing later
  AutoCompleteLayoutView& list = *view.autoCompleteLayout;
  // With three texts a page, seven texts make pages starting at 0, 3 and 6, the last holding s7
  // alone.
  list.maxElement = 3;
  const std::vector<std::string> texts{"s1", "s2", "s3", "s4", "s5", "s6", "s7"};
  list.SetElements(texts, {0, 0});
  struct Page {
    std::vector<std::string> labels;
    int32_t cursor;
  };
  // The limit counts texts, not rows: the middle page has three texts and an ellipsis at each end,
  // five rows in all. The cursor is the index of the page's first text.
  const Page pages[] = {{{"s1", "s2", "s3", "..."}, 0}, {{"...", "s4", "s5", "s6", "..."}, 3}, {{"...", "s7"}, 6}};
  for (const Page& page : pages) {
    EXPECT_EQ(Labels(list), page.labels);
    EXPECT_EQ(list.currentCursorIndex(), page.cursor);
    const float n = static_cast<float>(page.labels.size());
    // n rows have n - 1 gaps between them. At a template height of 26 the five-row page is 130
    // plus four gaps plus the two paddings.
    EXPECT_FLOAT_EQ(list.rectTransform->rect().height,
                    list.templateHeight() * n + list.elementSpace * (n - 1) + list.padding.z + list.padding.w);
    // Added first, shown lowest: the container holds them in reverse.
    engine::GameObject* first = list.currentList().front()->gameObject();
    // The front entry must be the last sibling, so on a five-row page its index is 4.
    EXPECT_EQ(first->GetSiblingIndex() + 1, static_cast<int>(page.labels.size()));
    RunFrames(1);
    EXPECT_LT(first->position().y, list.currentList().back()->gameObject()->position().y);
    // The topmost goes down to the one below it, and nowhere up.
    const ui::Navigation& top = list.currentList().back()->gameObject()->GetComponent<ui::Selectable>()->navigation;
    EXPECT_EQ(top.mode, ui::NavigationMode::Explicit);
    EXPECT_EQ(top.selectOnUp.get(), nullptr);
    // The index size - 2 needs at least two rows. The shortest page, "..." and s7, just meets
    // that, and its neighbour is then entry 0.
    EXPECT_EQ(top.selectOnDown->gameObject(), list.currentList()[list.currentList().size() - 2]->gameObject());
    if (page.cursor == 0) {
      list.currentList().back()->Selected();  // the next "..."
      // On the second page the front entry is the leading "...", not s4, so the focus lands on the
      // ellipsis row.
      EXPECT_EQ(Selected(), list.currentList().front()->gameObject()) << "the next page focuses its first entry";
    } else if (page.cursor == 3) {
      // Turns to the last page. That page, with cursor 6, takes neither branch, so the loop leaves
      // the list on s7 for the steps below.
      list.currentList().back()->Selected();
    }
  }
  // The previous "..." goes back and focuses the last entry.
  list.currentList().front()->Selected();
  // Going back from 6 by one page of three gives 3. The entry focused there is the trailing "..."
  // of the middle page.
  EXPECT_EQ(list.currentCursorIndex(), 3);
  EXPECT_EQ(Selected(), list.currentList().back()->gameObject());
  EXPECT_EQ(list.templateHeight(), 26);
  EXPECT_GT(list.templateHeight(), 0);
}

TEST_F(ConsoleViewTest, TypingOffersCommandNamesThenTheParametersProvider) {
  VelkConsoleView& view = OpenScreen([](VelkConsoleBuilder& builder) {
    // The command and its provider are joined by names: the pair "pick" and "value" has to match
    // in both calls.
    builder.VelkConsoleCommand("pick", &Pick, {"value"});
    builder.VelkConsoleParameterAutoComplete("pick", "value", &OnlyTheTypedText);
  });
  AutoCompleteLayoutView& list = *view.autoCompleteLayout;
  Type("cmdl");
  EXPECT_TRUE(Shown(list));
  EXPECT_EQ(list.elements(), std::vector<std::string>{"cmdlist"});
  // Type appends, so the line now reads "cmdlist", the same as the sole candidate.
  Type("ist");
  EXPECT_FALSE(Shown(list)) << "the name is complete";
  view.ClearText();
  // The space ends the command token. The caret then stands in an empty second token, and that
  // empty text is what the parameter's provider is asked about.
  Type("help ");
  EXPECT_TRUE(Shown(list)) << "help's provider asked with an empty text";
  EXPECT_EQ(list.elements(), VelkConsole::Instance().GetCommands(""));
  view.ClearText();
  Type("pick zz");
  EXPECT_FALSE(Shown(list)) << "the one answer is what is typed";
  view.ClearText();
  Type("nothing");
  EXPECT_FALSE(Shown(list));
}

TEST_F(ConsoleViewTest, UpShowsTheHistoryNewestFirstAndEscapeGivesTheLineBack) {
  VelkConsoleView& view = OpenScreen();
  AutoCompleteLayoutView& list = *view.autoCompleteLayout;
  ui::InputField& field = *view.inputField;
  RunFrames(1);
  Press(KeyCode::UpArrow);
  EXPECT_FALSE(Shown(list)) << "an empty history shows nothing";
  // Run straight on the console, without the input field: the history belongs to the console, and
  // the view reads it when Up is pressed.
  VelkConsole::Instance().Execute("cmdlist");
  VelkConsole::Instance().Execute("help help");
  Press(KeyCode::UpArrow);
  ASSERT_TRUE(Shown(list));
  RunFrames(1);
  EXPECT_EQ(list.elements(), (std::vector<std::string>{"help help", "cmdlist"}));
  // Up went up: the newest entry has the focus, the line has lost it.
  EXPECT_EQ(Selected(), list.currentList().front()->gameObject());
  EXPECT_FALSE(field.isFocused());
  for (KeyCode back : {KeyCode::Escape, KeyCode::Backspace}) {
    // Both keys must start from a focused list entry. Without this the second pass would begin
    // with the field already focused by the first, and would prove nothing.
    list.FocusFirst();
    Press(back);
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(Selected(), field.gameObject());
  }
  // The button shows and hides the history.
  list.ClearElements();
  // This call is a toggle, which is why the list is emptied first: with the history still up, the
  // first call would hide it.
  view.ShowHistory();
  EXPECT_TRUE(Shown(list));
  view.ShowHistory();
  EXPECT_FALSE(Shown(list));
}

TEST_F(ConsoleViewTest, ChoosingASuggestionReplacesTheTokenAtTheCaret) {
  VelkConsoleView& view = OpenScreen([](VelkConsoleBuilder& builder) {
    builder.VelkConsoleCommand("pick", &Pick, {"value"});
    builder.VelkConsoleParameterAutoComplete("pick", "value", &Spaced);
  });
  ui::InputField& field = *view.inputField;
  struct Case {
    std::string typed;
    std::string chosen;
    std::string line;
  };
  // Only the token under the caret changes: in "help x" the x goes and "help " stays. An opening
  // quote counts as part of the token, so "q is replaced whole and c comes back in a closed pair,
  // though it has no space itself.
  const Case cases[] = {
      {"help x", "a b", "help \"a b\" "},  // quoted, with a space behind
      {"cm", "cmdlist", "cmdlist "},       // ready for an argument
      {"pick \"q", "c", "pick \"c\" "},
  };
  for (const Case& c : cases) {
    view.ClearText();
    Type(c.typed);
    // The handler is called directly, so a choice can be tested that the provider for that line
    // would not have to offer.
    view.OnAutoCompleteElementSelected(*view.autoCompleteLayout, c.chosen);
    EXPECT_EQ(field.text(), c.line) << c.typed;
    // The caret goes behind the trailing space, to 11 for the first case, so typing carries on
    // with the next argument.
    EXPECT_EQ(field.caretPosition(), static_cast<int>(c.line.size())) << c.typed;
    EXPECT_TRUE(field.isFocused());
  }
  // Pressing a shown suggestion does the same.
  view.ClearText();
  Type("cmdl");
  view.autoCompleteLayout->currentList().front()->Selected();
  EXPECT_EQ(field.text(), "cmdlist ");
}

TEST_F(ConsoleViewTest, ASubmitRunsTheLineUnlessEscapeWentDownInThatFrame) {
  VelkConsoleView& view = OpenScreen();
  ui::InputField& field = *view.inputField;
  Type("print one");
  Press(KeyCode::Return);
  EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), "print one");
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(field.isFocused()) << "focused again for the next line";
  // Only the tail of the log line is matched, so whatever precedes the closing bracket does not
  // matter here.
  EXPECT_NE(VelkConsole::Logger().Content().find("] print one\n"), std::string::npos);

  field.SetText("print two");
  ui::UiSystem::Of(engine()).SetSelected(nullptr);
  Press(KeyCode::Escape);
  // Follows the Escape with no RunFrames between, so the key still counts as pressed in this frame
  // and the submit is dropped. The text has to survive.
  view.Submit();
  EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), "print one") << "nothing ran";
  EXPECT_EQ(field.text(), "print two");
  // A further frame ends the key's pressed state, and the untouched line can now run.
  RunFrames(1);
  view.Submit();
  EXPECT_EQ(VelkConsole::Instance().GetHistory().front(), "print two");
}

TEST_F(ConsoleViewTest, ThePanelShrinksToTheVisibleHeightUntilShownAgain) {
  engine::Application& app = engine().application();
  app.screenHeight = 960;
  app.visibleHeight = 600;
  VelkConsoleView& view = OpenScreen();
  const float own = view.rectTransform->rect().height;
  ASSERT_GT(own, 0);
  EXPECT_FLOAT_EQ(view.rootRectTransform->sizeDelta().y, -0.15f * own) << "it starts 15% short";
  RunFrames(1);
  // The covered part is taken as a share of the screen and applied to the panel's own height, as
  // the two may differ in units: 360 of 960 is 0.375 of own.
  EXPECT_FLOAT_EQ(view.rootRectTransform->sizeDelta().y, -(960.0f - 600.0f) / 960.0f * own);
  app.visibleHeight = 800;
  // Height 800 would ask for only 160 of 960, less than the 0.375 already taken, so the larger cut
  // stays.
  RunFrames(25);
  EXPECT_FLOAT_EQ(view.rootRectTransform->sizeDelta().y, -(960.0f - 600.0f) / 960.0f * own) << "it never grows";
  app.visibleHeight = 500;
  RunFrames(10);
  EXPECT_FLOAT_EQ(view.rootRectTransform->sizeDelta().y, -(960.0f - 500.0f) / 960.0f * own) << "it shrinks again";
  // Hiding and showing is what forgets the largest cut and returns to the starting 15%.
  view.Hide();
  view.Show();
  EXPECT_FLOAT_EQ(view.rootRectTransform->sizeDelta().y, -0.15f * own);
  // Headless, nothing covers the screen: the panel covers all of it.
  app.visibleHeight = 0;
  // A visible height of 0 means that nothing is reported as covering. Put through the formula
  // above it would take away the whole panel.
  RunFrames(1);
  EXPECT_FLOAT_EQ(view.rootRectTransform->sizeDelta().y, 0);
}

TEST_F(ConsoleViewTest, TheTextIsLaidOutOnceAFrameAndOnlyItsLastLines) {
  VelkConsoleView& view = OpenScreen();
  RunFrames(1);
  // Opening the screen may already have laid out text, so the checks compare against this count
  // rather than zero.
  const int64_t before = view.contentUpdates();
  for (int i = 0; i < 100; ++i) VelkConsole::Logger().Log("line " + std::to_string(i));
  RunFrames(1);
  EXPECT_EQ(view.contentUpdates(), before + 1);
  EXPECT_NE(view.content->text().find("line 99\n"), std::string::npos);
  RunFrames(1);
  EXPECT_EQ(view.contentUpdates(), before + 1) << "no change, no layout";

  for (int i = 0; i < 2500; ++i) VelkConsole::Logger().Log("many " + std::to_string(i));
  RunFrames(1);
  const std::string& shown = view.content->text();
  // Of the 2500 new lines the last 2000 remain, 500 to 2499. The hundred "line" entries before
  // them drop out of the view altogether.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2000);
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(shown.rfind("many 500\n", 0), 0u) << shown.substr(0, 20);
  EXPECT_NE(VelkConsole::Logger().Content().find("line 0\n"), std::string::npos) << "the logger keeps everything";
  // A hidden screen does not follow the log.
  view.Hide();
  VelkConsole::Logger().Log("unseen");
  // The frame is needed: without it the text would be missing merely because no update had its
  // turn.
  RunFrames(1);
  EXPECT_EQ(view.content->text().find("unseen"), std::string::npos);
}

}  // namespace
}  // namespace testing_support
