/*
 * Checks that the UI system rebuilds only what a change touches and still shows what a full
 * rebuild would. The fixtures build a small scene and switch on the system's own check, which
 * compares each refresh with a full rebuild and ends the process on a difference. A test makes one
 * change, runs a frame and then reads rebuiltCanvases, which speaks of the latest refresh only and
 * must be read before the next one. The check and the incremental mode are static switches shared
 * by all tests, so whoever changes them has to set them back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

using ui::RectTransform;
using ui_testing::GameObject;
using ui_testing::Vec2;

namespace {

// Counts the layouts that reach its element, leaving out the check's.
class CountingController final : public engine::Behaviour, public ui::ILayoutController {
 public:
  // Summed up until a test takes the number and sets it back to zero.
  int runs = 0;
  // The flag adds 1 in a normal build and 0 in the check's full rebuild, where the incremental
  // mode is off. Only the horizontal pass counts, so a layout with both passes counts once.
  void SetLayoutHorizontal() override { runs += ui::UiSystem::incremental(); }
  void SetLayoutVertical() override {}
};

// An element whose asked-for width is a plain field: writing it marks
// nothing, as a careless element of a game's own would.
class UnmarkedWidth final : public engine::Behaviour, public ui::ILayoutElement {
 public:
  float width = 30;
  // Read afresh whenever a layout asks, so a full rebuild sees a new width that the incremental
  // build was not told about.
  float preferredWidth() const override { return width; }
};

// Two canvases: a panel with a row laid out by a group (an icon and a label
// sized by the group) under a mask, and a second canvas with one image.
// Every refresh is followed by the full rebuild's check.
class IncrementalBuildTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Switched on before anything is built, so the very first refresh is checked as well.
    ui::UiSystem::SetChecking(true);
    hud = MakeCanvas("Hud");
    panel = MakeRect("Panel", hud, {300, 200});
    panel->gameObject()->AddComponent<ui::Image>();
    panel->gameObject()->AddComponent<ui::RectMask2D>();
    row = MakeRect("Row", panel->gameObject(), {0, 40});
    // The anchors span the panel's top edge, and the row's own width of 0 is added to that. The
    // row is thus as wide as the panel and gets a new size whenever the panel does.
    row->SetAnchorMin({0, 1});
    row->SetAnchorMax({1, 1});
    auto* h = row->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    // The group sets the label's width from its text, which makes a longer text a matter of layout
    // and not only of drawing.
    h->SetChildControlWidth(true);
    h->SetSpacing(4);
    icon = MakeRect("Icon", row->gameObject(), {30, 30});
    icon->gameObject()->AddComponent<ui::Image>();
    label = MakeRect("Label", row->gameObject(), {10, 30})->gameObject()->AddComponent<ui::Text>();
    label->SetText("12");
    group = panel->gameObject()->AddComponent<ui::CanvasGroup>();
    other = MakeCanvas("Other", 1);
    // The second canvas is there to stay untouched: with it, a count of 1 differs from rebuilding
    // everything, which gives 2.
    MakeRect("Badge", other, {50, 50}, {100, 0})->gameObject()->AddComponent<ui::Image>();
    // The first build happens here, so a test starts with nothing waiting to be built.
    RunFrames(1);
  }
  void TearDown() override {
    // The switch outlives the engine, and left on it would also check the tests that follow.
    ui::UiSystem::SetChecking(false);
    UiTest::TearDown();
  }

  GameObject* hud = nullptr;
  GameObject* other = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* row = nullptr;
  RectTransform* icon = nullptr;
  ui::Text* label = nullptr;
  ui::CanvasGroup* group = nullptr;
};

TEST_F(IncrementalBuildTest, EachChangeRebuildsOnlyItsCanvasAndMatchesAFullRebuild) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"moved",
       [&] {
         icon->SetAnchoredPosition({5, 3});
       }},
      {"moved from outside",
       [&] {
         // Writes the position through the game object and not the rectangle; the build has to
         // notice this way too.
         icon->gameObject()->SetLocalPosition({7, 8, 0});
       }},
      {"resized parent",
       [&] {
         panel->SetSizeDelta({320, 180});
       }},
      {"turned and scaled",
       [&] {
         row->gameObject()->SetLocalRotation(15);
         row->gameObject()->SetLocalScale({2, 2, 1});
       }},
      {"hidden", [&] { icon->gameObject()->SetActive(false); }},
      {"graphic disabled", [&] { icon->gameObject()->GetComponent<ui::Image>()->SetEnabled(false); }},
      {"reordered", [&] { label->gameObject()->SetAsFirstSibling(); }},
      {"child added",
       [&] {
         MakeRect("New", row->gameObject(), {20, 20})->gameObject()->AddComponent<ui::Image>();
       }},
      {"child removed", [&] { engine().DestroyImmediate(icon->gameObject()); }},
      {"reparented", [&] { icon->gameObject()->SetParent(panel->gameObject(), false); }},
      {"text longer", [&] { label->SetText("12345678"); }},
      {"font larger", [&] { label->SetFontSize(40); }},
      {"faded", [&] { group->SetAlpha(0.5f); }},
      {"mask off", [&] { panel->gameObject()->GetComponent<ui::RectMask2D>()->SetEnabled(false); }},
      {"component removed", [&] { engine().DestroyImmediate(icon->gameObject()->GetComponent<ui::Image>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a new scene, since some changes remove or move the icon for good. The
    // lambdas read the fixture's pointers when they are called, so they reach the elements of the
    // new scene.
    TearDown();
    SetUp();
    // A frame without a change comes first, so that the later count of 1 can only stem from the
    // change.
    RunFrames(1);
    EXPECT_EQ(system().rebuiltCanvases(), 0) << "nothing changed";
    c.change();
    RunFrames(1);
    EXPECT_EQ(system().rebuiltCanvases(), 1) << "only the canvas with the change";
    RunFrames(1);
    EXPECT_EQ(system().rebuiltCanvases(), 0) << "nothing changed since";
  }
}

TEST_F(IncrementalBuildTest, SettingsWrittenWhileHiddenRebuildNothingAndShowOnceShown) {
  const float width = label->rectTransform()->rect().width;
  row->gameObject()->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(system().rebuiltCanvases(), 1) << "the row went";
  // The text is hidden with its row, so these writes have nothing on the screen to rebuild. The
  // values are kept and must be used by the layout that runs when the row is shown again.
  label->SetText("12345678");
  label->SetFontSize(40);
  RunFrames(1);
  EXPECT_EQ(system().rebuiltCanvases(), 0) << "nothing shown changed";
  row->gameObject()->SetActive(true);
  RunFrames(1);  // the check compares it with a full rebuild
  EXPECT_EQ(system().rebuiltCanvases(), 1);
  EXPECT_GT(label->rectTransform()->rect().width, width) << "the row was laid out with the longer text";
}

TEST_F(IncrementalBuildTest, ALayoutRunsOnlyWhereSomethingBelowChangedOrItsRectMoved) {
  // Beside the row, a column that shares its height among its children.
  RectTransform* side = MakeRect("Side", hud, {100, 100}, {0, -150});
  auto* column = side->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
  column->SetChildControlHeight(true);
  // The column's height of 100 is split evenly: 50 each for A and B, and all 100 for A once B is
  // hidden.
  column->SetChildForceExpandHeight(true);
  RectTransform* a = MakeRect("A", side->gameObject(), {100, 10});
  RectTransform* b = MakeRect("B", side->gameObject(), {100, 10});
  // The counters sit on the same objects as the groups or on their children, so each tells whether
  // the layout reached that very object.
  auto* rowRuns = row->gameObject()->AddComponent<CountingController>();
  auto* iconRuns = icon->gameObject()->AddComponent<CountingController>();
  auto* sideRuns = side->gameObject()->AddComponent<CountingController>();
  auto* aRuns = a->gameObject()->AddComponent<CountingController>();
  RunFrames(1);
  ASSERT_EQ(a->rect().height, 50);
  // Returns the counts in the order row, icon, column, A and sets them to zero, so each call
  // covers just the time since the last one.
  const auto runs = [&] {
    std::vector<int> out;
    for (CountingController* c : {rowRuns, iconRuns, sideRuns, aRuns}) out.push_back(std::exchange(c->runs, 0));
    return out;
  };
  // Throws away the counts of the first build, which laid out everything.
  runs();

  // The label's new width makes its row lay out once. The icon's rectangle stays the same, so
  // nothing runs there, and the column beside the row is left alone.
  label->SetText("1234");
  RunFrames(1);
  EXPECT_EQ(runs(), (std::vector<int>{1, 0, 0, 0})) << "the row, whose icon keeps its size";

  b->gameObject()->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(a->rect().height, 100);
  const std::vector<int> afterHiding = runs();
  // At least one run is asked for, not exactly one, so the build may go over the column again.
  EXPECT_GE(afterHiding[2], 1) << "the column lost a child";
  EXPECT_GE(afterHiding[3], 1) << "the child it resized";

  RunFrames(1);
  EXPECT_EQ(runs(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(IncrementalBuildTest, CardsAddedToAFittedGridUnderAScrollViewPlaceEveryRowAboveThemAtOnce) {
  // A scroll view's content stacks fitted rows, each a title over a fitted
  // grid of cards: the grid grows after its row took the grid's old height.
  const auto fitted = [](RectTransform* rt) {
    rt->gameObject()->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(
        ui::ContentSizeFitter::FitMode::PreferredSize);
  };
  RectTransform* viewport = MakeRect("Viewport", hud, {500, 900});
  viewport->gameObject()->AddComponent<ui::RectMask2D>();
  RectTransform* content = MakeRect("Content", viewport->gameObject(), {0, 0});
  // The content is as wide as the viewport and hangs from its top edge; with the pivot at the top
  // it grows downwards.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
  fitted(content);
  std::vector<RectTransform*> rows, grids;
  for (int i = 0; i < 2; ++i) {
    rows.push_back(MakeRect("Row", content->gameObject(), {480, 260}));
    rows.back()->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
    fitted(rows.back());
    MakeRect("Title", rows.back()->gameObject(), {480, 30});
    grids.push_back(MakeRect("Cards", rows.back()->gameObject(), {480, 200}));
    auto* grid = grids.back()->gameObject()->AddComponent<ui::GridLayoutGroup>();
    grid->SetCellSize({150, 200});
    // Three cells of 150 to a line, so the fourth card starts a second line.
    grid->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    fitted(grids.back());
  }
  MakeRect("Card", grids[1]->gameObject(), {150, 200})->gameObject()->AddComponent<ui::Image>();
  RunFrames(1);
  // The first row has a title of 30 over an empty grid. The second has 30 + 200 = 230 with its
  // single card, so the content is 30 + 230 = 260 high.
  EXPECT_EQ(rows[0]->rect().height, 30) << "fitted in the first build";
  EXPECT_EQ(content->rect().height, 260);

  // Four cards need two lines: the grid becomes 400, its row 430 and the content 430 + 230 = 660.
  // A height taken from before the grid grew would leave the rows overlapping.
  for (int i = 0; i < 4; ++i) MakeRect("Card", grids[0]->gameObject(), {150, 200});
  RunFrames(2);
  EXPECT_EQ(grids[0]->rect().height, 400);
  EXPECT_EQ(rows[0]->rect().height, 430);
  EXPECT_EQ(content->rect().height, 660);
  // Here 115 is half of the second row's 230, counted from where the first row ends.
  EXPECT_EQ(rows[1]->anchoredPosition().y, -430 - 115) << "the second row's middle, below the grown first";
  // A tap on the second row's card hits it where the build placed it.
  Vec2 corners[4];
  grids[1]->gameObject()->GetChild(0)->GetComponent<RectTransform>()->GetWorldCorners(corners);
  // Asks at the card's centre as the corners report it, so the test fails if the list for hits
  // still holds an older place.
  const auto hits = system().RaycastAll((corners[0] + corners[2]) * 0.5f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, grids[1]->gameObject()->GetChild(0));
}

TEST_F(IncrementalBuildTest, TheScreenSizeRebuildsEveryCanvas) {
  engine().application().screenWidth = 500;
  RunFrames(1);
  // Both canvases depend on the screen's size, so this is the one change here that reaches the
  // second canvas too.
  EXPECT_EQ(system().rebuiltCanvases(), 2);
}

TEST_F(IncrementalBuildTest, AFullRebuildGivesTheSameListAndLayout) {
  label->SetText("a longer count");
  icon->SetAnchoredPosition({0, 9});
  RunFrames(1);
  // A copy, because the refresh below replaces the system's own list.
  const std::vector<ui::DrawItem> kept = system().drawList();
  // Turned off for a single refresh and on again at once, because the switch is shared with later
  // tests.
  ui::UiSystem::SetIncremental(false);
  system().Refresh();
  ui::UiSystem::SetIncremental(true);
  // Stops here if the lengths differ, since the loop uses one index for both lists.
  ASSERT_EQ(kept.size(), system().drawList().size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].graphic.get(), system().drawList()[i].graphic.get()) << i;
    EXPECT_EQ(kept[i].toScreen, system().drawList()[i].toScreen) << i;
    EXPECT_EQ(kept[i].rect, system().drawList()[i].rect) << i;
  }
  EXPECT_EQ(system().rebuiltCanvases(), 2) << "the full rebuild builds every canvas";
}

// Beside the base scene, one element for each kind of setting: groups,
// a grid, a fitter, a layout element, a mask, canvas groups, nested
// canvases, and images, texts and a raw image drawn from a picture with
// red edges round a white middle.
class SettingsBuildTest : public IncrementalBuildTest {
 protected:
  void SetUp() override {
    // The base scene comes first and has already been built when these elements are added; the
    // frame at the end builds them in.
    IncrementalBuildTest::SetUp();
    RectTransform* column = MakeRect("Column", hud, {100, 100}, {-100, 0});
    this->column = column->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
    this->column->SetChildControlWidth(true);
    this->column->SetChildControlHeight(true);
    RectTransform* a = MakeRect("A", column->gameObject(), {10, 10});
    a->gameObject()->AddComponent<ui::Image>();
    // At double size the element takes another amount of room once the column counts its
    // children's scale; at a scale of 1 those two settings would show no change.
    a->gameObject()->SetLocalScale({2, 2, 1});
    element = a->gameObject()->AddComponent<ui::LayoutElement>();
    element->SetPreferredWidth(40);
    element->SetPreferredHeight(20);
    b = MakeRect("B", column->gameObject(), {10, 10})->gameObject()->AddComponent<ui::Image>();

    RectTransform* strip = MakeRect("Strip", hud, {100, 40}, {0, 100});
    // The strip does not control its child's size yet, so C keeps its own 10 although it asks for
    // 40. That difference is what the control settings bring out.
    this->strip = strip->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    MakeRect("C", strip->gameObject(), {10, 10})
        ->gameObject()
        ->AddComponent<ui::LayoutElement>()
        ->SetPreferredWidth(40);

    RectTransform* grid = MakeRect("Grid", hud, {100, 100}, {100, 0});
    this->grid = grid->gameObject()->AddComponent<ui::GridLayoutGroup>();
    this->grid->SetCellSize({20, 20});
    // The column count is set by the constraint and not by the grid's width, which lets both the
    // count and the change to a flexible grid move the three cells.
    this->grid->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
    for (int i = 0; i < 3; ++i) MakeRect("Cell", grid->gameObject(), {5, 5});

    RectTransform* fitted = MakeRect("Fitted", hud, {10, 10}, {0, -100});
    fitted->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    // The parts are larger than their parent of 10 by 10 and nothing is fitted yet, so turning on
    // either fit changes the parent's size.
    fitter = fitted->gameObject()->AddComponent<ui::ContentSizeFitter>();
    for (int i = 0; i < 2; ++i) MakeRect("Part", fitted->gameObject(), {30, 20});

    RectTransform* masked = MakeRect("Masked", hud, {50, 50}, {-150, 100});
    masked->gameObject()->AddComponent<ui::Image>();
    mask = masked->gameObject()->AddComponent<ui::Mask>();
    // Larger than its mask of 50, so its edges are cut off until it is no longer maskable.
    inside = MakeRect("Inside", masked->gameObject(), {80, 80})->gameObject()->AddComponent<ui::Image>();

    RectTransform* outer = MakeRect("Outer", hud, {40, 40}, {150, 100});
    outerGroup = outer->gameObject()->AddComponent<ui::CanvasGroup>();
    // The inner group has this half alpha only through its parent, so ignoring the parent groups
    // makes the inner image brighter.
    outerGroup->SetAlpha(0.5f);
    RectTransform* inner = MakeRect("Inner", outer->gameObject(), {20, 20});
    inner->gameObject()->AddComponent<ui::Image>();
    innerGroup = inner->gameObject()->AddComponent<ui::CanvasGroup>();

    // One canvas inside the HUD's list, one sorting itself below every other.
    RectTransform* nested = MakeRect("Nested", hud, {30, 30}, {-50, -50});
    nestedCanvas = nested->gameObject()->AddComponent<ui::Canvas>();
    MakeRect("N", nested->gameObject(), {10, 10})->gameObject()->AddComponent<ui::Image>();
    RectTransform* lifted = MakeRect("Lifted", hud, {30, 30}, {50, -50});
    liftedCanvas = lifted->gameObject()->AddComponent<ui::Canvas>();
    liftedCanvas->SetOverrideSorting(true);
    // Raising this from -5 to 5 moves the image from below the other canvases to above them.
    liftedCanvas->SetSortingOrder(-5);
    lifted->gameObject()->AddComponent<ui::Image>();
    // Added after the nested canvases, so a canvas that leaves the list for its own sorting
    // changes places with something drawn later.
    MakeRect("Last", hud, {10, 10}, {0, 50})->gameObject()->AddComponent<ui::Image>();

    std::vector<uint8_t> rgba;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 30; ++x) {
        // White from column 4 to 25 and row 4 to 7, red elsewhere. The red frame is 4 pixels wide
        // on all sides, the same as the sprite's border, so slicing, filling and cropping each
        // give a different picture.
        const uint8_t middle = x >= 4 && x < 26 && y >= 4 && y < 8 ? 255 : 0;
        rgba.insert(rgba.end(), {255, middle, middle, 255});
      }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(30, 12, std::move(rgba));
    sprite->rect = {0, 0, 30, 12};
    sprite->border = {4, 4, 4, 4};
    picture = sprite;
    const auto image = [&](const char* name, GameObject* parent, Vec2 size, Vec2 position) {
      ui::Image* i = MakeRect(name, parent, size, position)->gameObject()->AddComponent<ui::Image>();
      i->SetSprite(picture);
      return i;
    };
    // Stands in the column, so its shape comes from the layout, while the next three keep the
    // sizes given here.
    inColumn = image("Pictured", column->gameObject(), {10, 10}, {});
    photo = image("Photo", hud, {60, 20}, {-150, -100});
    frame = image("Frame", hud, {80, 80}, {150, -100});
    frame->SetType(ui::ImageType::Sliced);
    dial = image("Dial", hud, {40, 40}, {-100, 120});
    dial->SetType(ui::ImageType::Filled);
    dial->SetFillMethod(ui::FillMethod::Radial360);
    // A partly filled dial shows a change of method, origin or turning direction; a full one would
    // look the same for any of them.
    dial->SetFillAmount(0.3f);
    const auto text = [&](const char* name, GameObject* parent, Vec2 size, Vec2 position, std::string words) {
      ui::Text* t = MakeRect(name, parent, size, position)->gameObject()->AddComponent<ui::Text>();
      t->SetFontSize(12);
      t->SetText(std::move(words));
      return t;
    };
    // The column gives this text its width, so wrapping matters, and the size tag lets the rich
    // text setting show.
    words = text("Words", column->gameObject(), {10, 10}, {}, "one <size=20>two</size> three four five six");
    note = text("Note", hud, {60, 16}, {100, 120}, "<sprite name=\"star\"> up\ndown");
    raw = MakeRect("Raw", column->gameObject(), {10, 10})->gameObject()->AddComponent<ui::RawImage>();
    raw->SetTextureSprite(picture);
    RunFrames(1);
  }

  // What the screen shows, where every element sits, and the frame drawn.
  struct Shown {
    std::vector<ui::DrawItem> items;
    std::vector<std::pair<ui::Rect, engine::Vec3>> places;
    std::string frame;
  };
  // Takes a copy of everything to compare. Saving the screenshot refreshes the UI again, so the
  // count of rebuilt canvases has to be read before this is called.
  Shown Now() {
    Shown out{system().drawList(), {}, {}};
    const std::function<void(GameObject&)> collect = [&](GameObject& o) {
      // Objects without a rectangle add no entry, but their children are still visited.
      if (const RectTransform* rt = RectTransform::Of(o)) out.places.emplace_back(rt->rect(), o.localPosition());
      for (size_t i = 0; i < o.childCount(); ++i) collect(*o.GetChild(i));
    };
    collect(*hud);
    collect(*other);
    // Each call writes the same file anew; the bytes are read into the result, so an earlier
    // result stays as it was.
    const auto file = dataDir() / "frame.png";
    std::string error;
    EXPECT_TRUE(engine().SaveScreenshot(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    out.frame.assign(std::istreambuf_iterator<char>(in), {});
    return out;
  }
  static bool Same(const Shown& x, const Shown& y) {
    // Ends at once when the lists differ in length, so the loop can use one index for both. The
    // pictures are compared as the bytes of their files.
    if (x.items.size() != y.items.size() || x.places != y.places || x.frame != y.frame) return false;
    for (size_t i = 0; i < x.items.size(); ++i) {
      const ui::DrawItem &p = x.items[i], &q = y.items[i];
      // Graphics and canvases are compared by identity, the rest by value. Items that look alike
      // but have changed places therefore count as different.
      if (p.graphic.get() != q.graphic.get() || p.sortCanvas.get() != q.sortCanvas.get() ||
          !(p.toScreen == q.toScreen) || p.rect != q.rect || p.alpha != q.alpha ||
          p.blocksRaycasts != q.blocksRaycasts || p.drawn != q.drawn || p.clipped != q.clipped)
        return false;
    }
    return true;
  }

  ui::VerticalLayoutGroup* column = nullptr;
  ui::HorizontalLayoutGroup* strip = nullptr;
  ui::GridLayoutGroup* grid = nullptr;
  ui::ContentSizeFitter* fitter = nullptr;
  ui::LayoutElement* element = nullptr;
  ui::Image* b = nullptr;
  ui::Mask* mask = nullptr;
  ui::Image* inside = nullptr;
  ui::CanvasGroup* outerGroup = nullptr;
  ui::CanvasGroup* innerGroup = nullptr;
  ui::Canvas* nestedCanvas = nullptr;
  ui::Canvas* liftedCanvas = nullptr;
  // Shared by the images and the raw image, so it is kept here for the time of the test.
  engine::SpritePtr picture;
  ui::Image* inColumn = nullptr;
  ui::Image* photo = nullptr;
  ui::Image* frame = nullptr;
  ui::Image* dial = nullptr;
  ui::Text* words = nullptr;
  ui::Text* note = nullptr;
  ui::RawImage* raw = nullptr;
};

TEST_F(SettingsBuildTest, EachSettingChangedAfterTheFirstBuildShowsAsAFullRebuildAndTheSameValueMarksNothing) {
  using Fit = ui::ContentSizeFitter::FitMode;
  using Grid = ui::GridLayoutGroup;
  // As large as the picture but without a texture, so this case shows a sprite being set and not
  // merely a new size.
  auto blank = std::make_shared<engine::Sprite>();
  blank->rect = {0, 0, 30, 12};
  // Of another size than the picture and one colour throughout, so the swap shows in the drawn
  // frame.
  const auto small = std::make_shared<engine::Texture>(8, 6, std::vector<uint8_t>(8 * 6 * 4, 200));
  struct Case {
    const char* name;
    std::function<void()> change;
    // How many canvases the change should rebuild. The cases with 0 still have to show: a text
    // that no layout reads, and the order among the root canvases, which leaves the content of
    // each as it was.
    int rebuilt = 1;
  };
  const Case cases[] = {
      {"maskable", [&] { inside->SetMaskable(false); }},
      {"sprite", [&] { b->SetSprite(blank); }},
      {"image type", [&] { inColumn->SetType(ui::ImageType::Sliced); }},
      {"preserve aspect", [&] { photo->SetPreserveAspect(true); }},
      {"pixels per unit", [&] { frame->SetPixelsPerUnitMultiplier(0.5f); }},
      {"fill centre", [&] { frame->SetFillCenter(false); }},
      {"fill method", [&] { dial->SetFillMethod(ui::FillMethod::Vertical); }},
      {"fill origin", [&] { dial->SetFillOrigin(2); }},
      {"fill clockwise", [&] { dial->SetFillClockwise(false); }},
      // A text no layout reads is drawn from what it holds: it shows, and
      // no canvas is built for it.
      {"text", [&] { note->SetText("down\nup"); }, 0},
      {"text a group reads", [&] { words->SetText("six five four"); }},
      {"alignment", [&] { note->SetAlignment(ui::TextAnchor::LowerRight); }},
      {"overflow", [&] { note->SetOverflow(ui::TextOverflow::Truncate); }},
      {"sprite asset", [&] { note->SetSpriteAsset("Icons"); }},
      {"rich text", [&] { words->SetRichText(false); }},
      {"word wrap", [&] { words->SetWordWrap(false); }},
      {"line spacing", [&] { words->SetLineSpacing(50); }},
      {"text margin",
       [&] {
         words->SetMargin({2, 3, 4, 5});
       }},
      {"raw texture", [&] { raw->SetTexture(small); }},
      {"raw texture sprite", [&] { raw->SetTextureSprite(nullptr); }},
      {"uv rect",
       [&] {
         raw->SetUvRect({0, 0, 0.5f, 1});
       }},
      {"mask graphic", [&] { mask->SetShowMaskGraphic(false); }},
      {"blocks raycasts", [&] { outerGroup->SetBlocksRaycasts(false); }},
      {"ignores parent groups", [&] { innerGroup->SetIgnoreParentGroups(true); }},
      {"override sorting", [&] { nestedCanvas->SetOverrideSorting(true); }},
      {"nested sorting order", [&] { liftedCanvas->SetSortingOrder(5); }},
      {"nested sorting layer", [&] { liftedCanvas->SetSortingLayerName("UI"); }},
      {"root sorting order", [&] { other->GetComponent<ui::Canvas>()->SetSortingOrder(-1); }, 0},
      {"padding",
       [&] {
         column->SetPadding({5, 0, 3, 0});
       }},
      {"child alignment", [&] { column->SetChildAlignment(ui::TextAnchor::MiddleCenter); }},
      {"spacing", [&] { column->SetSpacing(7); }},
      {"force expand width", [&] { column->SetChildForceExpandWidth(true); }},
      {"force expand height", [&] { column->SetChildForceExpandHeight(true); }},
      {"control width", [&] { strip->SetChildControlWidth(true); }},
      {"control height", [&] { strip->SetChildControlHeight(true); }},
      {"scale width", [&] { column->SetChildScaleWidth(true); }},
      {"scale height", [&] { column->SetChildScaleHeight(true); }},
      {"reversed", [&] { column->SetReverseArrangement(true); }},
      {"start corner", [&] { grid->SetStartCorner(Grid::Corner::UpperRight); }},
      {"start axis", [&] { grid->SetStartAxis(Grid::StartAxis::Vertical); }},
      {"cell size",
       [&] {
         grid->SetCellSize({30, 30});
       }},
      {"grid spacing",
       [&] {
         grid->SetSpacing({5, 5});
       }},
      {"constraint", [&] { grid->SetConstraint(Grid::Constraint::Flexible); }},
      {"constraint count", [&] { grid->SetConstraintCount(1); }},
      {"horizontal fit", [&] { fitter->SetHorizontalFit(Fit::PreferredSize); }},
      {"vertical fit", [&] { fitter->SetVerticalFit(Fit::MinSize); }},
      {"ignores layout", [&] { element->SetIgnoreLayout(true); }},
      {"min width", [&] { element->SetMinWidth(70); }},
      {"min height", [&] { element->SetMinHeight(30); }},
      {"preferred width", [&] { element->SetPreferredWidth(60); }},
      {"preferred height", [&] { element->SetPreferredHeight(25); }},
      {"flexible width", [&] { element->SetFlexibleWidth(1); }},
      {"flexible height", [&] { element->SetFlexibleHeight(1); }},
      {"layout priority", [&] { element->SetLayoutPriority(-1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case keeps one setting from hiding the next, as when a text is changed
    // twice.
    TearDown();
    SetUp();
    // Taken before the change, for without a visible difference the case would prove nothing about
    // the rebuild.
    const Shown before = Now();
    c.change();  // the check stops the run should the kept build miss it
    RunFrames(1);
    const int rebuilt = system().rebuiltCanvases();  // before the screenshot refreshes again
    EXPECT_FALSE(Same(before, Now())) << "the change shows";
    EXPECT_EQ(rebuilt, c.rebuilt);
    // The setter gets the value it already holds. It must return without marking its canvas, or a
    // game that writes its settings in each frame would rebuild in each frame.
    c.change();
    EXPECT_FALSE(hud->changed() || other->changed()) << "the same value again marks nothing";
    RunFrames(1);
    EXPECT_EQ(system().rebuiltCanvases(), 0);
  }
}

TEST_F(SettingsBuildTest, ATextNoLayoutReadsGivesItsNewSizeToWhoeverAsks) {
  const float width = note->preferredWidth(), height = note->preferredHeight();
  // The first line gets longer and a third line is added, so both width and height have to grow.
  note->SetText("up up up up up up\ndown\ndown");
  EXPECT_GT(note->preferredWidth(), width) << "measured at once, not at the next layout";
  EXPECT_GT(note->preferredHeight(), height);
  RunFrames(1);
  // No group or fitter takes its size from this text, so the new size concerns no canvas.
  EXPECT_EQ(system().rebuiltCanvases(), 0);
}

using IncrementalBuildDeathTest = IncrementalBuildTest;

TEST_F(IncrementalBuildDeathTest, AChangeTheBuildMissedStopsWithTheElementsPath) {
  // In this style the child process starts the test program again and runs this test from its
  // beginning, instead of going on from a copy of the running process. The lines before the
  // expected end therefore run in the child too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A size written behind the build's back: the row lays the icon out anew
  // in the full rebuild only.
  auto* element = icon->gameObject()->AddComponent<UnmarkedWidth>();
  // This frame has to pass the check, so that the stop below can only come from the width written
  // afterwards.
  RunFrames(1);
  // The block runs in the child process alone: the new width does not reach this process, whose
  // scene is taken down as usual. The child has to fail and print the icon's path, so whoever
  // reads the message knows which element changed unnoticed.
  EXPECT_DEATH(
      {
        element->width = 80;
        RunFrames(1);
      },
      "Hud/Panel/Row/Icon");
}

}  // namespace
