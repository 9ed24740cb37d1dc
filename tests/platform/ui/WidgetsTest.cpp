/*
 * Exercises toggles, sliders, input fields, scroll views, text, finger events and group
 * permissions the way a player would, with queued pointer, text and key events handled by running
 * frames. Some checks call setters directly and read the result at once, which pins down what
 * takes effect without a frame. WidgetsTest supplies a paged view and a stepwise drag, and
 * ScrollTest builds on it with a vertical list made in its set-up. Expected numbers follow from
 * the 400x300 screen, whose centre is (200, 150), and the sizes given to the elements.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Concat.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using ui_testing::GameObject;
using ui_testing::Vec2;

namespace {

// Adds to the UI fixture a horizontal pager and a drag spread over several frames, which the
// scroll, slider and pager tests share.
class WidgetsTest : public ui_testing::UiTest {
 protected:
  // Three pages of 200 in a view of 200 x 100 at the screen's centre.
  struct Pages {
    ui::RectTransform* content;
    ui::ScrollRect* scroll;
    ui::ScrollSnap* snap;
  };
  Pages MakePages() {
    GameObject* canvas = MakeCanvas();
    ui::RectTransform* view = MakeRect("Pages", canvas, {200, 100});
    view->gameObject()->AddComponent<ui::Image>();
    ui::RectTransform* content = MakeRect("Content", view->gameObject(), {600, 0});
    // Anchors and pivot lie on the view's left edge, so the content's anchored x is 0 on the first
    // page, -200 on the second and -400 on the third.
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    auto* row = content->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    // The pages are created with no height; the row gives them theirs.
    row->SetChildControlHeight(true);
    for (int i = 0; i < 3; ++i) MakeRect("Page", content->gameObject(), {200, 0});
    auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    // With inertia off, what still moves the content after a release is the snap.
    scroll->inertia = false;
    return {content, scroll, view->gameObject()->AddComponent<ui::ScrollSnap>()};
  }
  // Takes steps + 2 frames: the press, one per move, then the release. The last move already lands
  // on the end point, so the release adds no distance. From x 250 to 190 in 3 steps the moves are
  // at 230, 210 and 190.
  void Drag(Vec2 from, Vec2 to, int steps = 5) {
    engine().input().Queue({engine::PointerEvent::Kind::Down, 0, from});
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      engine().input().Queue({engine::PointerEvent::Kind::Move, 0,
                              from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
      RunFrames(1);
    }
    engine().input().Queue({engine::PointerEvent::Kind::Up, 0, to});
    RunFrames(1);
  }
};

constexpr Vec2 kWidgetsCentre{200, 150};

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject* canvas = MakeCanvas();
  auto* group = canvas->AddComponent<ui::ToggleGroup>();
  std::vector<ui::Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles are centred at x 100, 200 and 300 and are 60 wide, so a tap 100 right of the
    // centre hits the third one alone.
    ui::RectTransform* rt = MakeRect(engine::Concat("T", std::to_string(i)), canvas, {60, 40},
                                     {-100.0f + 100.0f * static_cast<float>(i), 0});
    rt->gameObject()->AddComponent<ui::Image>();
    auto* t = rt->gameObject()->AddComponent<ui::Toggle>();
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    t->SetGroup(group);
    toggles.push_back(t);
  }
  RunFrames(1);  // the group's start turns the first one on
  EXPECT_TRUE(toggles[0]->isOn());
  // Drops what the start-up choice of the first toggle reported, so the list below holds the tap's
  // changes only.
  changes.clear();
  Tap(kWidgetsCentre + Vec2{100, 0});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  // The order matters here: the old toggle reports going off before the new one reports coming on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  Tap(kWidgetsCentre + Vec2{100, 0});  // the last one on stays on
  EXPECT_TRUE(toggles[2]->isOn());
  group->allowSwitchOff = true;
  Tap(kWidgetsCentre + Vec2{100, 0});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndClampsItsValue) {
  GameObject* canvas = MakeCanvas();
  ui::RectTransform* root = MakeRect("Slider", canvas, {200, 20});
  // Stretched over the slider, so that the fill's anchors are fractions of the slider's width.
  ui::RectTransform* fillArea = MakeRect("FillArea", root->gameObject(), {0, 0});
  fillArea->SetAnchorMin({0, 0});
  fillArea->SetAnchorMax({1, 1});
  ui::RectTransform* fill = MakeRect("Fill", fillArea->gameObject(), {0, 0});
  fill->gameObject()->AddComponent<ui::Image>();
  auto* slider = root->gameObject()->AddComponent<ui::Slider>();
  root->gameObject()->AddComponent<ui::Image>();
  slider->fillRect = fill;
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  float reported = -1;
  slider->onValueChanged.AddListener([&](float v) { reported = v; });
  // Above the maximum of 10: the value is clamped first and the listener hears the clamped one,
  // not 25.
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(reported, 10);
  // The fill must still follow, to 2 / 10 = 0.2, although the listener keeps its old 10.
  slider->SetValueWithoutNotify(2);
  EXPECT_FLOAT_EQ(reported, 10);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.2f);
  // Pressing at three quarters of its width; then dragging to the left end.
  Tap({100 + 150, 150});
  // The slider spans x 100 to 300, so the press at 250 is 150 / 200 = 0.75 of the range of 10.
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  // Switching this on rounds the present value at once, from 7.5 to 8, without waiting for new
  // input.
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 8);
  // Ends 40 left of the slider's edge, so the result has to be clamped to 0 instead of going below
  // it.
  Drag({250, 150}, {60, 150});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocused) {
  GameObject* canvas = MakeCanvas();
  ui::RectTransform* root = MakeRect("Field", canvas, {200, 40});
  root->gameObject()->AddComponent<ui::Image>();
  ui::RectTransform* label = MakeRect("Text", root->gameObject(), {200, 40});
  auto* text = label->gameObject()->AddComponent<ui::Text>();
  // Both labels cover the field completely; taking no touches, they leave the press to the image
  // on the field itself.
  text->raycastTarget = false;
  ui::RectTransform* hint = MakeRect("Placeholder", root->gameObject(), {200, 40});
  auto* placeholder = hint->gameObject()->AddComponent<ui::Text>();
  placeholder->raycastTarget = false;
  auto* field = root->gameObject()->AddComponent<ui::InputField>();
  field->textComponent = text;
  field->placeholder = placeholder;
  field->contentType = ui::ContentType::IntegerNumber;
  field->characterLimit = 4;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

  engine().input().QueueText("12");
  RunFrames(1);
  EXPECT_EQ(field->text(), "") << "typing reaches only a focused field";
  Tap(kWidgetsCentre);
  EXPECT_TRUE(field->isFocused());
  // The letter and the point are dropped, and the sign counts towards the limit: "-456" is already
  // four characters, so the 7 is refused.
  engine().input().QueueText("-4a5.67");
  RunFrames(1);
  EXPECT_EQ(field->text(), "-456");  // digits only, a sign first, four at most
  // The hint is hidden through its alpha as soon as the field has text.
  EXPECT_EQ(placeholder->drawColor().a, 0);
  engine().input().QueueKey(engine::KeyCode::Backspace);
  RunFrames(1);
  EXPECT_EQ(field->text(), "-45");
  engine().input().QueueKey(engine::KeyCode::Return);
  RunFrames(1);
  EXPECT_FALSE(field->isFocused());
  // Return reports the edit exactly once, with the text as it stood after the backspace.
  EXPECT_EQ(ended, std::vector<std::string>{"-45"});
  EXPECT_EQ(text->text(), "-45");

  // Escape gives back the text the edit began with.
  Tap(kWidgetsCentre);
  // Typing is added to the text already there, which reaches the limit of four again.
  engine().input().QueueText("9");
  RunFrames(1);
  EXPECT_EQ(field->text(), "-459");
  engine().input().QueueKey(engine::KeyCode::Escape);
  RunFrames(1);
  EXPECT_EQ(field->text(), "-45");
  // Pressing elsewhere ends the edit.
  Tap(kWidgetsCentre);
  Tap({10, 10});
  EXPECT_FALSE(field->isFocused());
}

// A vertical list for the scrolling tests: 300 of content behind a view 100 high. The content
// hangs from the view's top edge, so its anchored y is 0 when scrolled to the top and 300 - 100 =
// 200 at the bottom.
class ScrollTest : public WidgetsTest {
 protected:
  // A 200x100 viewport over a column of ten 30-high rows (340 with spacing 4... see below).
  void SetUp() override {
    // Has to come first: it sets the screen size and registers the UI types that the objects below
    // use.
    WidgetsTest::SetUp();
    GameObject* canvas = MakeCanvas();
    view = MakeRect("Scroll", canvas, {200, 100});
    view->gameObject()->AddComponent<ui::Image>();
    view->gameObject()->AddComponent<ui::RectMask2D>();
    content = MakeRect("Content", view->gameObject(), {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 300});
    for (int i = 0; i < 10; ++i)
      rows.push_back(MakeRect("Row", content->gameObject(), {200, 30}, {0, -15.0f - 30.0f * static_cast<float>(i)}));
    // Anchored to the content's top, the rows' offsets count down from there: row 0 covers 0 to
    // 30, row 5 covers 150 to 180 and row 9 covers 270 to 300.
    for (ui::RectTransform* r : rows) {
      r->SetAnchorMin({0.5f, 1});
      r->SetAnchorMax({0.5f, 1});
    }
    scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
  }
  ui::RectTransform* view = nullptr;
  ui::RectTransform* content = nullptr;
  std::vector<ui::RectTransform*> rows;
  ui::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, NormalisedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);  // 300 of content, 100 shown
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollTest, ScrollToBringsARowIntoViewAndNoFurther) {
  scroll->ScrollTo(rows[5]);  // rows 150..180 from the top: its bottom meets the view's
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 80);
  // At y = 80 the view shows 80 to 180 of the content, and this row covers 120 to 150, so nothing
  // may move.
  scroll->ScrollTo(rows[4]);  // already in view
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 80);
  scroll->ScrollTo(rows[0]);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
  // The row's bottom is at 300, and 300 - 100 gives 200, which is also the end of the range.
  scroll->ScrollTo(rows[9]);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);
}

TEST_F(ScrollTest, DraggingMovesTheContentAndItSettlesWithinBounds) {
  std::vector<Vec2> reported;
  scroll->onValueChanged.AddListener([&](Vec2 p) { reported.push_back(p); });
  Drag({200, 150}, {200, 210}, 6);  // 60 up
  const float moved = content->anchoredPosition().y;
  EXPECT_GT(moved, 40);
  EXPECT_FALSE(reported.empty());
  RunFrames(240);
  EXPECT_GE(content->anchoredPosition().y, 0);
  EXPECT_LE(content->anchoredPosition().y, 200.01f);
  // Pulled past the top, it springs back.
  scroll->SetVerticalNormalizedPosition(1);
  // A downward pull from the top takes y below 0. That is allowed while the finger holds it, and
  // the frames after the release bring it back.
  Drag({200, 150}, {200, 90}, 4);
  EXPECT_LT(content->anchoredPosition().y, 0);
  RunFrames(240);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(WidgetsTest, PagedScrollSnapsToPagesAndReportsThem) {
  auto [content, scroll, snap] = MakePages();
  std::vector<int32_t> pages;
  // Listening starts before the first frame, so the final list also shows that settling on page 0
  // at the start is not reported.
  snap->onPageChanged.AddListener([&](int32_t p) { pages.push_back(p); });
  RunFrames(1);
  EXPECT_EQ(snap->currentPage(), 0);
  EXPECT_EQ(snap->pageCount(), 3);
  // 60 is less than half of a 200-wide page, so the nearest page alone would not explain the turn.
  Drag({250, 150}, {190, 150}, 3);  // a short flick to the left: the next page
  RunFrames(120);
  EXPECT_EQ(snap->currentPage(), 1);
  EXPECT_NEAR(content->anchoredPosition().x, -200, 0.5f);
  Drag({250, 150}, {225, 150}, 3);  // too short: back to the same page
  RunFrames(120);
  EXPECT_EQ(snap->currentPage(), 1);
  EXPECT_NEAR(content->anchoredPosition().x, -200, 0.5f);
  snap->JumpToPage(2);
  // No frame runs after the jump, so the content has to be in place when the call returns.
  EXPECT_NEAR(content->anchoredPosition().x, -400, 0.5f);
  // One entry per real change: the swipe that fell back to page 1 added none.
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 2}));
}

TEST_F(WidgetsTest, PagedScrollKeepsAnEarlyJumpAndIgnoresSwipesWhileItsScrollViewIsOff) {
  auto [content, scroll, snap] = MakePages();
  // The view has not been laid out yet, so the page number has to be remembered and the position
  // applied by the frames that follow.
  snap->JumpToPage(2);  // before the snap's first frame
  RunFrames(2);
  EXPECT_EQ(snap->currentPage(), 2) << "the starting page does not undo it";
  EXPECT_NEAR(content->anchoredPosition().x, -400, 0.5f) << "on its page once the view is laid out";

  scroll->SetEnabled(false);
  Drag({250, 150}, {310, 150}, 3);  // a flick that would turn back a page
  RunFrames(120);
  EXPECT_EQ(snap->currentPage(), 2);
  // Unlike the jump, this is given frames to arrive, and it must work with the scroll view still
  // off.
  snap->GoToPage(0);  // asked for, it still turns
  RunFrames(120);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5f);
}

TEST_F(WidgetsTest, RichTextSetsSizesColoursAndSpritesPerCharacter) {
  GameObject* holder = GameObject::Create("Holder");
  ui::RectTransform* box = MakeRect("Box", holder, {400, 200});
  auto* text = box->gameObject()->AddComponent<ui::Text>();
  text->SetFontSize(20);
  // Known tags take no place in the character list, except that the break becomes one newline and
  // the sprite one entry. The hexadecimal alpha 80 is 128.
  text->SetText("a<size=40>b</size><color=#ff000080>c</color><br>d<sprite name=\"Sprites/Gallery#Coin\"><b>e</b><x>");
  const auto& chars = text->characters();
  // a b c \n d (sprite) e < x >
  ASSERT_EQ(text->CharacterCount(), 10);
  EXPECT_EQ(chars[0].size, 20);
  EXPECT_EQ(chars[1].size, 40);
  EXPECT_EQ(chars[2].size, 20);
  EXPECT_TRUE(chars[2].customColor);
  EXPECT_EQ(chars[2].color, (engine::Color{255, 0, 0, 128}));
  EXPECT_FALSE(chars[0].customColor);
  EXPECT_EQ(chars[3].code, U'\n');
  EXPECT_EQ(chars[4].line, 1);
  // Stops the test here if there is no sprite, since the next check dereferences it.
  ASSERT_TRUE(chars[5].sprite);
  EXPECT_FALSE(chars[5].sprite->missing());
  EXPECT_EQ(chars[6].code, U'e');
  EXPECT_EQ(chars[7].code, U'<');  // an unknown tag is shown as written
  EXPECT_EQ(text->lineCount(), 2);
  // The bigger letter pushes the first baseline down.
  EXPECT_LT(chars[0].position.y, box->rect().yMax() - 20);
  EXPECT_EQ(chars[0].position.y, chars[1].position.y);

  // Per-character animation state, reset by a new text.
  text->SetCharacterOffset(1, {0, -1});
  text->SetCharacterScale(1, 0);
  text->SetCharacterAlpha(2, 0.5f);
  text->SetCharacterScale(99, 2);  // out of range: ignored
  EXPECT_EQ(text->characterOffset(1), (Vec2{0, -1}));
  EXPECT_EQ(text->characterScale(1), 0);
  EXPECT_EQ(text->characterAlpha(2), 0.5f);
  text->SetText("xyz");
  EXPECT_EQ(text->CharacterCount(), 3);
  EXPECT_EQ(text->characterScale(1), 1);
  EXPECT_EQ(text->characterOffset(1), (Vec2{}));
}

TEST_F(WidgetsTest, TextAlignsAndTruncatesInsideItsMargins) {
  GameObject* holder = GameObject::Create("Holder");
  ui::RectTransform* box = MakeRect("Box", holder, {200, 40});
  auto* text = box->gameObject()->AddComponent<ui::Text>();
  text->SetFontSize(16);
  // Leaves 10 free at the left and right of a 200-wide box. With x measured from its centre, text
  // may run from -90 to 90.
  text->SetMargin({10, 0, 10, 0});
  text->SetText("left");
  EXPECT_FLOAT_EQ(text->characters()[0].position.x, -100 + 10);
  text->SetAlignment(ui::TextAnchor::UpperRight);
  const auto& right = text->characters();
  // A character's position is its left end, so the line's right end is the last position plus its
  // advance.
  EXPECT_NEAR(right.back().position.x + right.back().advance, 100 - 10, 0.01f);
  text->SetOverflow(ui::TextOverflow::Truncate);
  text->SetText("one\ntwo\nthree\nfour");
  const auto& lines = text->characters();
  EXPECT_TRUE(lines[0].visible);
  // Truncated characters stay in the list and are only marked as not visible.
  EXPECT_FALSE(lines.back().visible);  // the fourth line does not fit in 40
}

TEST_F(WidgetsTest, FingerEventsCarryPositionsAndTheGuiTest) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("B", canvas, {100, 100}, {}, clicks);
  std::vector<std::string> seen;
  auto& touch = system().touch();
  // The flags are written as 1 or 0. A finger's start over the UI is kept apart from its present
  // state, which is why the press logs 1 and the release 0.
  touch.onFingerDown.AddListener(
      [&](const ui::Finger& f) { seen.push_back("down " + std::to_string(f.startedOverGui)); });
  touch.onFingerUpdate.AddListener([&](const ui::Finger& f) {
    seen.push_back("update " + std::to_string(static_cast<int>(f.lastScreenPosition.x)) + ">" +
                   std::to_string(static_cast<int>(f.screenPosition.x)));
  });
  touch.onFingerUp.AddListener([&](const ui::Finger& f) { seen.push_back("up " + std::to_string(f.isOverGui)); });
  engine().input().Queue({engine::PointerEvent::Kind::Down, 0, kWidgetsCentre});
  RunFrames(1);
  engine().input().Queue({engine::PointerEvent::Kind::Move, 0, {300, 150}});
  RunFrames(1);
  engine().input().Queue({engine::PointerEvent::Kind::Up, 0, {300, 150}});
  RunFrames(1);
  // The press frame also sends an update, with equal old and new positions, while the release
  // frame sends none. The button ends at x = 250, so the release at 300 is off the UI.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "update 200>200", "update 200>300", "up 0"}));
  // The lifted finger is gone from the list by the end of the next frame.
  RunFrames(1);
  EXPECT_TRUE(touch.fingers().empty());
}

}  // namespace

TEST_F(ScrollTest, BoundsFollowTheContentAndAreNotMeasuredAgainWhileNothingMoves) {
  RunFrames(3);
  // A running count of measurements. It is read after a few frames so that the first layout is not
  // taken for idle work.
  const uint64_t settled = scroll->boundsUpdates();
  RunFrames(30);
  EXPECT_EQ(scroll->boundsUpdates(), settled) << "idle frames measure nothing";
  // The content grows: the next frames see it.
  content->SetSizeDelta({0, 600});
  RunFrames(3);
  EXPECT_GT(scroll->boundsUpdates(), settled);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500);  // 600 of content, 100 shown
  // The view grows: its bounds follow too.
  RunFrames(3);
  view->SetSizeDelta({200, 200});
  RunFrames(3);
  scroll->SetVerticalNormalizedPosition(0);
  // The content is 600 high and the view now 200, which leaves 400 to scroll.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
  // A row moved inside the content does not change its bounds, but is seen.
  RunFrames(3);
  const uint64_t before = scroll->boundsUpdates();
  // Moves the row by 5, still well inside the content, so a change of the outer bounds alone
  // cannot be what triggers the new measurement.
  rows[0]->SetAnchoredPosition({0, -20});
  RunFrames(3);
  EXPECT_GT(scroll->boundsUpdates(), before);
  const uint64_t again = scroll->boundsUpdates();
  RunFrames(30);
  EXPECT_EQ(scroll->boundsUpdates(), again);
}

TEST_F(WidgetsTest, AButtonKnowsWhatItsGroupsAllowWithoutLookingEachFrame) {
  GameObject* canvas = MakeCanvas();
  ui::RectTransform* panel = MakeRect("Panel", canvas, {300, 200});
  auto* group = panel->gameObject()->AddComponent<ui::CanvasGroup>();
  ui::RectTransform* other = MakeRect("Other", canvas, {300, 200});
  auto* closed = other->gameObject()->AddComponent<ui::CanvasGroup>();
  closed->SetInteractable(false);
  int clicks = 0;
  ui::Button* button = MakeButton("Button", panel->gameObject(), {100, 50}, {}, clicks);
  RunFrames(2);
  // The count is shared by all selectables and not reset between tests, so only differences
  // between two readings mean anything.
  const uint64_t settled = ui::Selectable::groupLookups();
  RunFrames(30);
  EXPECT_EQ(ui::Selectable::groupLookups(), settled) << "idle frames look nothing up";
  EXPECT_TRUE(button->IsInteractable());

  struct Step {
    const char* name;
    std::function<void()> change;
    bool interactable;
  };
  // The steps run in this order and build on one another, so moving one changes what the later
  // ones should expect. For instance, removing the button's own group forbids it again only
  // because the group above was switched back on before.
  const std::vector<Step> steps = {
      {"its group forbids", [&] { group->SetInteractable(false); }, false},
      {"its group allows again", [&] { group->SetInteractable(true); }, true},
      {"moved under a forbidding group", [&] { button->gameObject()->SetParent(other->gameObject(), false); }, false},
      {"that group ignores the groups above", [&] { closed->SetIgnoreParentGroups(true); }, false},
      {"that group switched off", [&] { closed->SetEnabled(false); }, true},
      {"that group switched on", [&] { closed->SetEnabled(true); }, false},
      {"a group of its own allows",
       [&] { button->gameObject()->AddComponent<ui::CanvasGroup>()->SetIgnoreParentGroups(true); }, true},
      {"its own group goes", [&] { engine().DestroyImmediate(button->gameObject()->GetComponent<ui::CanvasGroup>()); },
       false},
      // Switched off on an inactive object, where no hook runs.
      {"the group above, switched off while hidden",
       [&] {
         // The group changes while its object is inactive, so the button has to notice it when the
         // object becomes active again.
         other->gameObject()->SetActive(false);
         closed->SetEnabled(false);
         other->gameObject()->SetActive(true);
       },
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    RunFrames(1);
    EXPECT_EQ(button->IsInteractable(), step.interactable);
    // Read after the interactable check, so that a lookup made by that check is already counted
    // and the five idle frames must add none.
    const uint64_t looked = ui::Selectable::groupLookups();
    RunFrames(5);
    EXPECT_EQ(ui::Selectable::groupLookups(), looked) << "once after the change";
  }
  clicks = 0;
  // The last step left the button under a disabled group, so the tap goes through.
  Tap(kWidgetsCentre);
  EXPECT_EQ(clicks, 1);
  closed->SetInteractable(false);
  // Enabled after being set to forbid, with no frame of its own before the tap: the change has to
  // count within the tap's own two frames.
  closed->SetEnabled(true);
  Tap(kWidgetsCentre);
  EXPECT_EQ(clicks, 1) << "a forbidden button takes no click";
}
