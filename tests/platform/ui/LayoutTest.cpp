/*
 * Checks how rectangles get their size and place: from anchors and offsets, from layout groups and
 * size fitters, and from the canvas that maps them to the screen. Most group tests build a small
 * tree under a plain holder object, force a rebuild on its root and read the rectangles back, with
 * no frame run. Tests of the camera canvas and of deferred destruction do run frames, as their
 * results depend on them. Expected numbers follow from the sizes set in each test, save for text,
 * which is compared with its own measured line height.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

using ui::RectTransform;
using ui_testing::GameObject;
using ui_testing::Vec2;

namespace {

class LayoutTest : public ui_testing::UiTest {
 protected:
  // The top edge of a child, in its parent's space, less the parent's top.
  static float TopBelowParentTop(RectTransform& child) {
    // The child must sit directly under an object with a RectTransform, since the result is used
    // without a null check.
    RectTransform& parent = *child.parentRect();
    // Brings the objects' positions up to date with their rectangles; the local position read next
    // could otherwise be an earlier one.
    child.ApplyChain();
    // A rect is measured from its own pivot, so the pivot's position plus yMax gives the top edge.
    // For a row 20 high with its pivot at y 140 in a parent 300 high, that is 140 + 10 - 150 = 0.
    const float top = child.gameObject()->localPosition().y + child.rect().yMax();
    return top - parent.rect().yMax();
  }
};

TEST_F(LayoutTest, AnchorsOffsetsAndSizeDeltaGiveTheSize) {
  struct Case {
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    Vec2 size;
  };
  // Size is the anchors' span times the parent's size, plus offsetMax less offsetMin. For the
  // band: width 1 * 200 - 20 - 20 = 160, height 0 * 100 + 15 + 15 = 30.
  const Case cases[] = {
      {{0, 0}, {1, 1}, {10, 10}, {-10, -10}, {180, 80}},             // stretched with insets
      {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {200, 100}},                  // filling the parent
      {{0, 0.5f}, {1, 0.5f}, {20, -15}, {-20, 15}, {160, 30}},       // a horizontal band
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {-25, -10}, {25, 10}, {50, 20}},  // fixed size
      {{0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {100, 100}},          // half the width
  };
  // The holder has no rectangle, so the parent's size is simply the 200 by 100 it is given.
  GameObject* holder = GameObject::Create("Holder");
  RectTransform* parent = MakeRect("Parent", holder, {200, 100});
  for (const Case& c : cases) {
    RectTransform* child = MakeRect("Child", parent->gameObject(), {0, 0});
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetOffsetMin(c.offsetMin);
    child->SetOffsetMax(c.offsetMax);
    EXPECT_EQ(child->rect().size(), c.size);
    // The lower offset was set before the upper one, so this also shows that setting the second
    // leaves the first as it was.
    EXPECT_EQ(child->offsetMin(), c.offsetMin);
    EXPECT_EQ(child->offsetMax(), c.offsetMax);
  }
}

TEST_F(LayoutTest, PivotAtTopLeftPlacesTheCornerFromTheParentsCentre) {
  GameObject* holder = GameObject::Create("Holder");
  // The holder and the parent are both moved off the origin, so a result that left out either
  // one's position would show in the world corners.
  holder->SetLocalPosition({1000, 500, 0});
  RectTransform* parent = MakeRect("Parent", holder, {200, 100}, {30, 40});
  RectTransform* child = MakeRect("Child", parent->gameObject(), {40, 20});
  child->SetAnchorMin({0.5f, 0.5f});
  child->SetAnchorMax({0.5f, 0.5f});
  child->SetPivot({0, 1});
  child->SetAnchoredPosition({5, -5});
  Vec2 corners[4];
  child->GetWorldCorners(corners);
  Vec2 parentCorners[4];
  parent->GetWorldCorners(parentCorners);
  // Corners run from bottom-left through top-left and top-right to bottom-right. Corners 0 and 2
  // are thus opposite, and their midpoint is the centre whatever the pivot.
  const Vec2 centre = (parentCorners[0] + parentCorners[2]) * 0.5f;
  EXPECT_EQ(corners[1] - centre, (Vec2{5, -5}));    // top-left: 5 right, 5 down
  // The size is 40 by 20, so the right edge is at 5 + 40 = 45 and the bottom at -5 - 20 = -25.
  EXPECT_EQ(corners[3] - centre, (Vec2{45, -25}));  // bottom-right follows from the size
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithSpacing) {
  GameObject* holder = GameObject::Create("Holder");
  RectTransform* content = MakeRect("Content", holder, {200, 300});
  auto* group = content->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
  group->SetSpacing(4);
  RectTransform* children[3];
  for (auto*& c : children) c = MakeRect("Row", content->gameObject(), {100, 20});
  // Lays the group out at once, so the rows can be read without running a frame.
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  // Each row starts 20 + 4 = 24 below the one before.
  const float tops[3] = {0, -24, -48};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(TopBelowParentTop(*children[i]), tops[i]) << i;
    // The first row's pivot is 10 below the parent's top and its anchored y is -10, so the group
    // has anchored the rows to the top edge. Code that reads anchoredPosition after a layout must
    // count from there, not from the centre.
    EXPECT_FLOAT_EQ(children[i]->anchoredPosition().y, tops[i] - 10) << i;  // the pivot is mid-height
    EXPECT_EQ(children[i]->rect().size(), (Vec2{100, 20}));
  }
  // An inactive child or one that ignores layout takes no place.
  children[0]->gameObject()->SetActive(false);
  children[1]->gameObject()->AddComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  // Both the inactive row and the ignored one give up their spacing as well as their height, so
  // the third row moves right up to the top.
  EXPECT_FLOAT_EQ(TopBelowParentTop(*children[2]), 0);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleWeight) {
  GameObject* holder = GameObject::Create("Holder");
  RectTransform* row = MakeRect("Row", holder, {330, 40});
  auto* group = row->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
  // With control of the width on, the group sets the children's widths itself; the flexible
  // weights have their effect through this.
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(true);
  group->SetSpacing(10);
  group->SetPadding({10, 10, 5, 5});
  // Both children start with no size and ask for no width, so what they end up with comes from
  // their weights alone.
  RectTransform* a = MakeRect("A", row->gameObject(), {0, 0});
  RectTransform* b = MakeRect("B", row->gameObject(), {0, 0});
  a->gameObject()->AddComponent<ui::LayoutElement>()->SetFlexibleWidth(1);
  b->gameObject()->AddComponent<ui::LayoutElement>()->SetFlexibleWidth(2);
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // 330 - 20 padding - 10 spacing = 300, split 1:2.
  EXPECT_FLOAT_EQ(a->rect().width, 100);
  EXPECT_FLOAT_EQ(b->rect().width, 200);
  // The forced height fills the row less the vertical padding: 40 - 5 - 5 = 30.
  EXPECT_FLOAT_EQ(a->rect().height, 30);
  EXPECT_FLOAT_EQ(a->offsetMin().x, 10);
  // The second child starts after the left padding, the first child and the spacing: 10 + 100 + 10
  // = 120.
  EXPECT_FLOAT_EQ(b->offsetMin().x, 120);
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
  GameObject* holder = GameObject::Create("Holder");
  RectTransform* gridRect = MakeRect("Grid", holder, {200, 200});
  auto* grid = gridRect->gameObject()->AddComponent<ui::GridLayoutGroup>();
  grid->SetCellSize({40, 30});
  grid->SetSpacing({10, 5});
  grid->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  RectTransform* cells[5];
  // The cells begin at 1 by 1, so a size of 40 by 30 afterwards can only have come from the grid.
  for (auto*& c : cells) c = MakeRect("Cell", gridRect->gameObject(), {1, 1});
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*gridRect);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(cells[i]->rect().size(), (Vec2{40, 30})) << i;
    // Columns step by 40 + 10 = 50 and rows by 30 + 5 = 35, with y going down from the top. The
    // fifth cell, i = 4, is in column 0 of row 2, so at x 0 and y -70.
    EXPECT_FLOAT_EQ(cells[i]->offsetMin().x, static_cast<float>(i % 2) * 50) << i;
    EXPECT_FLOAT_EQ(cells[i]->offsetMax().y, -static_cast<float>(i / 2) * 35) << i;
  }
  // Five cells in two columns need three rows, the last one half filled but counted in full: 90 +
  // 10 = 100.
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 3 * 30 + 2 * 5);
  grid->SetStartCorner(ui::GridLayoutGroup::Corner::UpperRight);
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*gridRect);
  // The two columns keep their places at the left of the 200 wide grid, and only the filling order
  // turns round. The first cell therefore starts at 50, not at the grid's own right edge.
  EXPECT_FLOAT_EQ(cells[0]->offsetMin().x, 50);  // the first cell moved to the right
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheLayoutsPreferredSize) {
  GameObject* holder = GameObject::Create("Holder");
  RectTransform* content = MakeRect("Content", holder, {120, 10});
  auto* group = content->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
  group->SetSpacing(4);
  group->SetPadding({0, 0, 6, 6});
  content->gameObject()->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(
      ui::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) MakeRect("Row", content->gameObject(), {100, 20});
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  // The content started 10 high and grows to 60 for the rows, 8 for the gaps and 12 for the
  // padding, 80 in all.
  EXPECT_FLOAT_EQ(content->rect().height, 3 * 20 + 2 * 4 + 12);
  EXPECT_FLOAT_EQ(content->rect().width, 120);  // the other axis left alone
}

TEST_F(LayoutTest, TextAsksForItsSizeAndWrapsToTheWidth) {
  GameObject* holder = GameObject::Create("Holder");
  RectTransform* box = MakeRect("Box", holder, {1000, 10});
  auto* text = box->gameObject()->AddComponent<ui::Text>();
  text->SetFontSize(20);
  text->SetText("one two three four");
  auto* fitter = box->gameObject()->AddComponent<ui::ContentSizeFitter>();
  fitter->SetHorizontalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // The one-line height and width are measured here and used as units below, so the checks don't
  // depend on the font's metrics.
  const float oneLine = box->rect().height;
  const float width = box->rect().width;
  EXPECT_GT(width, 100);
  EXPECT_EQ(text->lineCount(), 1);
  // Narrower than the text: it wraps, the height grows by whole lines.
  fitter->SetHorizontalFit(ui::ContentSizeFitter::FitMode::Unconstrained);
  // The horizontal fit had to be released first, or the rebuild would put the preferred width back
  // and the text would not wrap.
  box->SetSizeDelta({width * 0.6f, box->sizeDelta().y});
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  EXPECT_EQ(text->lineCount(), 2);
  EXPECT_FLOAT_EQ(box->rect().height, 2 * oneLine);
  // Margins add to what it asks for.
  text->SetMargin({0, 7, 0, 3});
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  EXPECT_FLOAT_EQ(box->rect().height, 2 * oneLine + 10);
  // Kept lines follow the width back, and a new text at that same width.
  box->SetSizeDelta({width, box->sizeDelta().y});
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  EXPECT_EQ(text->lineCount(), 1);
  EXPECT_FLOAT_EQ(box->rect().height, oneLine + 10);
  // The width stays the same while the text changes, so lines kept from the earlier text must not
  // be reused just because the width still matches.
  text->SetText("one two three four five six seven eight");
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  // How many lines this gives depends on the font, so the test asks for more than one and then
  // checks that the height agrees with the count.
  EXPECT_GT(text->lineCount(), 1);
  EXPECT_FLOAT_EQ(box->rect().height, static_cast<float>(text->lineCount()) * oneLine + 10);
}

TEST_F(LayoutTest, StretchedChildrenFollowTheirParentAndOutsideMovesAreKept) {
  GameObject* holder = GameObject::Create("Holder");
  RectTransform* parent = MakeRect("Parent", holder, {200, 100});
  RectTransform* child = MakeRect("Child", parent->gameObject(), {0, 0});
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 0});
  child->SetOffsetMin({10, 0});
  child->SetOffsetMax({-10, 20});
  parent->SetSizeDelta({300, 100});
  // The anchors span the parent's full width, so the child follows it without being touched: 300 -
  // 10 - 10 = 280.
  EXPECT_FLOAT_EQ(child->rect().width, 280);
  // The child's local position is read next, so its rectangle is first written to the object.
  child->Apply();
  EXPECT_FLOAT_EQ(child->gameObject()->localPosition().y, -40);  // 10 above the bottom edge, mid-height
  // Moving the object itself moves its anchored position with it.
  child->gameObject()->SetLocalPosition({7, -30, 0});
  // The anchors' reference point is the middle of the bottom edge, (0, -50) in the parent's space.
  // A local position of (7, -30) is therefore an anchored one of (7, 20).
  EXPECT_EQ(child->anchoredPosition(), (Vec2{7, 20}));
  // Applying again must not bring back the old place at y -40; the outside move has become part of
  // the rectangle.
  child->Apply();
  EXPECT_EQ(child->gameObject()->localPosition(), (engine::Vec3{7, -30, 0}));
}

TEST_F(LayoutTest, RootCanvasScalesToItsReferenceResolution) {
  GameObject* o = MakeCanvas();
  auto* canvas = o->GetComponent<ui::Canvas>();
  canvas->referenceResolution = {800, 600};
  // Both axes give the same scale, 400 / 800 and 300 / 600. Canvas coordinates start at the
  // middle, so a screen point less (200, 150) is divided by 0.5.
  canvas->Place(400, 300);
  EXPECT_FLOAT_EQ(canvas->effectiveScale(), 0.5f);
  EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vec2{800, 600}));
  EXPECT_EQ(canvas->ScreenToCanvas({200, 150}), (Vec2{0, 0}));
  EXPECT_EQ(canvas->ScreenToCanvas({400, 300}), (Vec2{400, 300}));
  EXPECT_EQ(canvas->CanvasToScreen({-400, -300}), (Vec2{0, 0}));
  // Matching the height of a wider screen.
  canvas->matchWidthOrHeight = 1;
  // With a match of 1 the height alone decides: 300 / 600 = 0.5, where the width would give 1.5.
  // The canvas then spans 1200 / 0.5 = 2400 across.
  canvas->Place(1200, 300);
  EXPECT_FLOAT_EQ(canvas->effectiveScale(), 0.5f);
  EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vec2{2400, 600}));
}

TEST_F(LayoutTest, CameraCanvasCoversItsCamerasViewInTheCamerasWorld) {
  GameObject* eye = GameObject::Create("UI Camera");
  eye->SetPosition({10, 20, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetRole(engine::CameraRole::UI);
  // The orthographic size is half the view's height in world units, so 300 pixels cover 10 units,
  // or 30 pixels a unit.
  camera->SetOrthographicSize(5);
  GameObject* o = MakeCanvas();
  auto* canvas = o->GetComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  int clicks = 0;
  ui::Button* button = MakeButton("Centre", o, {40, 40}, {}, clicks);
  // The canvas takes its size and place from the camera during a frame, so one has to run before
  // they are read.
  RunFrames(1);
  EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vec2{400, 300}));
  // The scene objects' world is the camera's: the canvas's middle is where it looks.
  const engine::Vec3 centre = button->gameObject()->position();
  EXPECT_NEAR(centre.x, 10, 1e-4);
  EXPECT_NEAR(centre.y, 20, 1e-4);
  // The canvas's lower left corner must land on the screen's. The tolerance allows for rounding on
  // the way through the camera's world units.
  const Vec2 corner = canvas->CanvasToScreen({-200, -150});
  EXPECT_NEAR(corner.x, 0, 1e-2);
  EXPECT_NEAR(corner.y, 0, 1e-2);
  const Vec2 middle = canvas->ScreenToCanvas({200, 150});
  EXPECT_NEAR(middle.x, 0, 1e-2);
  EXPECT_NEAR(middle.y, 0, 1e-2);
  // The button lies at the canvas's middle, so this tap also checks that hit testing goes through
  // the same camera mapping.
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
  // The camera's own projection of the element agrees with the canvas.
  const engine::Vec3 seen = camera->WorldToScreenPoint(centre);
  EXPECT_NEAR(seen.x, 200, 1e-2);
  EXPECT_NEAR(seen.y, 150, 1e-2);
}

TEST_F(LayoutTest, SafeAreaIsTheScreenUnlessSet) {
  EXPECT_EQ(ui::Screen::safeArea(), (ui::Rect{0, 0, 400, 300}));
  ui::Screen::SetSafeArea(ui::Rect{0, 12, 400, 270});
  EXPECT_EQ(ui::Screen::safeArea(), (ui::Rect{0, 12, 400, 270}));
  // An empty value drops the set area, and the answer is the whole 400 by 300 screen again.
  ui::Screen::SetSafeArea(std::nullopt);
  EXPECT_EQ(ui::Screen::safeArea(), (ui::Rect{0, 0, 400, 300}));
}

}  // namespace

// RectTransform::Of must agree with GetComponent through adding, replacing and destroying. A stale
// result would hand out a rectangle that no longer exists.
TEST_F(LayoutTest, AnObjectKeepsItsFirstLiveRectTransformAtHand) {
  GameObject* canvas = MakeCanvas();
  RectTransform* first = MakeRect("Row", canvas, {10, 10});
  GameObject* row = first->gameObject();
  EXPECT_EQ(RectTransform::Of(*row), first);
  EXPECT_EQ(row->GetComponent<RectTransform>(), first);
  EXPECT_EQ(RectTransform::Of(*canvas), canvas->GetComponent<ui::Canvas>()->rectTransform());
  EXPECT_EQ(first->parentRect(), RectTransform::Of(*canvas));
  auto* second = row->AddComponent<RectTransform>();
  EXPECT_EQ(RectTransform::Of(*row), first) << "the first added stays";
  // Destroying at once makes the pointer unusable, so from here on the test compares with the
  // second one.
  engine().DestroyImmediate(first);
  EXPECT_EQ(RectTransform::Of(*row), second) << "the next takes its place";
  EXPECT_EQ(row->GetComponent<RectTransform>(), second);
  engine().DestroyImmediate(second);
  EXPECT_EQ(RectTransform::Of(*row), nullptr);
  EXPECT_EQ(row->GetComponent<RectTransform>(), nullptr);
  // Neither this child nor the row above it has a rectangle now, so the grandchild finds no parent
  // rectangle and gets null.
  GameObject* child = GameObject::Create("Child", row);
  EXPECT_EQ(MakeRect("Grandchild", child, {1, 1})->parentRect(), nullptr) << "a parent without one";
  // A deferred destroy takes the rectangle out of reach at the frame's end.
  RectTransform* third = row->AddComponent<RectTransform>();
  EXPECT_EQ(RectTransform::Of(*row), third);
  engine().Destroy(third);
  // The destroy is only queued, so the rectangle can still be reached until the frame has run.
  EXPECT_EQ(RectTransform::Of(*row), third);
  RunFrames(1);
  EXPECT_EQ(RectTransform::Of(*row), nullptr);
}
