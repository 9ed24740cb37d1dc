/*
 * Puts overlapping, nested, masked and filtered elements on a 400x300 screen and checks which of
 * them a press reaches. Tests build their own hierarchy with the fixture's helpers, send pointer
 * events through the engine's input queue and run frames so that the UI system handles them. The
 * outcome is read from click counters that the button listeners increment by reference, or from
 * the UI system's own raycast queries. Elements sit at the screen's centre unless given an offset,
 * so one tap at kCentre meets the whole overlapping stack.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Mask.h"

using ui_testing::GameObject;
using ui_testing::Vec2;

namespace {

class RaycastTest : public ui_testing::UiTest {};

// The screen is 400x300; a canvas's centre is the screen's centre.
constexpr Vec2 kCentre{200, 150};

TEST_F(RaycastTest, AGroupThatDoesNotBlockLetsTheClickThroughWhateverItsAlpha) {
  struct Case {
    float alpha;
    bool blocks;
    bool belowClicked;
    bool aboveClicked;
  };
  const Case cases[] = {
      {0, false, true, false},  // invisible and not blocking: through to the element beneath
      {1, false, true, false},  // visible but not blocking: through as well
      {0, true, false, true},   // invisible but blocking: an alpha of 0 still takes touches
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas();
    int below = 0, above = 0;
    MakeButton("Below", canvas, {200, 100}, {}, below);
    // Same size and place as the button below but created later, so it is drawn on top and is the
    // first candidate for the tap.
    ui::Button* top = MakeButton("Above", canvas, {200, 100}, {}, above);
    auto* group = top->gameObject()->AddComponent<ui::CanvasGroup>();
    group->SetAlpha(c.alpha);
    group->SetBlocksRaycasts(c.blocks);
    Tap(kCentre);
    EXPECT_EQ(below == 1, c.belowClicked) << c.alpha << " " << c.blocks;
    EXPECT_EQ(above == 1, c.aboveClicked) << c.alpha << " " << c.blocks;
    // The next case builds its buttons at the same spot, so this canvas has to be gone before its
    // tap.
    engine().DestroyImmediate(canvas);
  }
}

TEST_F(RaycastTest, TheTopmostTargetUnderThePointerGetsTheClick) {
  GameObject* canvas = MakeCanvas();
  int first = 0, second = 0, third = 0;
  MakeButton("First", canvas, {200, 100}, {}, first);
  // Spans x 150 to 350 while the first spans 100 to 300: the tap at 200 meets both, the one at 120
  // only the first.
  MakeButton("Second", canvas, {200, 100}, {50, 0}, second);  // drawn after, overlapping
  ui::Button* ignored = MakeButton("Decoration", canvas, {400, 300}, {}, third);
  ignored->gameObject()->GetComponent<ui::Image>()->raycastTarget = false;  // drawn on top, takes nothing
  Tap(kCentre);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 0);
  Tap(kCentre - Vec2{80, 0});  // only the first lies there
  EXPECT_EQ(first, 1);

  const auto hits = system().RaycastAll(kCentre);
  ASSERT_EQ(hits.size(), 2u);  // every target under the point, nearest first
  EXPECT_EQ(hits[0].gameObject->name(), "Second");
  EXPECT_EQ(hits[1].gameObject->name(), "First");
  EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(RaycastTest, APopupDrawnAboveAButtonTakesTheClickMeantForIt) {
  int clicks = 0;
  // The popup's canvas comes first in the hierarchy; only its sorting order
  // puts it above.
  GameObject* popupCanvas = MakeCanvas("Popups", 10);
  // Created later, so hierarchy order alone would put it over the popup; order 10 against 0
  // decides otherwise.
  GameObject* hudCanvas = MakeCanvas("Hud", 0);
  MakeButton("Shop", hudCanvas, {120, 60}, {}, clicks);
  ui::RectTransform* popup = MakeRect("Popup", popupCanvas, {300, 200});
  popup->gameObject()->AddComponent<ui::Image>();
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(system().RaycastAll(kCentre).front().gameObject, popup->gameObject());
  popup->gameObject()->SetActive(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);

  // A nested canvas that overrides sorting lifts its part above the rest.
  popup->gameObject()->SetActive(true);
  int lifted = 0;
  // Lies at the centre inside both the shop button and the popup, so the three compete for the
  // same tap.
  ui::Button* highlight = MakeButton("Lifted", hudCanvas, {60, 30}, {}, lifted);
  auto* own = highlight->gameObject()->AddComponent<ui::Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingLayerName("UI");
  own->SetSortingOrder(100);
  Tap(kCentre);
  EXPECT_EQ(lifted, 0) << "a canvas without a raycaster of its own takes no touches";
  highlight->gameObject()->AddComponent<ui::GraphicRaycaster>();
  Tap(kCentre);
  EXPECT_EQ(lifted, 1);
  // Still the one click from when the popup was hidden; the lifted button did not pass its tap on.
  EXPECT_EQ(clicks, 1);
}

TEST_F(RaycastTest, ACanvasWithoutRaycasterAndAnInteractionFreeGroupTakeNoClicks) {
  GameObject* canvas = GameObject::Create("Bare");
  canvas->AddComponent<ui::Canvas>();
  int clicks = 0;
  MakeButton("B", canvas, {100, 100}, {}, clicks);
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  // Without a raycaster the point does not even count as over the UI, whereas the forbidden button
  // further down still does.
  EXPECT_FALSE(system().IsPointOverUI(kCentre));
  canvas->AddComponent<ui::GraphicRaycaster>();
  canvas->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, 0) << "hit, but a group forbids interaction";
  EXPECT_TRUE(system().IsPointOverUI(kCentre));
}

TEST_F(RaycastTest, MasksClipWhatLiesBelowThemForTouchesToo) {
  GameObject* canvas = MakeCanvas();
  ui::RectTransform* viewport = MakeRect("Viewport", canvas, {100, 100});
  viewport->gameObject()->AddComponent<ui::RectMask2D>();
  int inside = 0, outside = 0;
  MakeButton("Inside", viewport->gameObject(), {80, 80}, {}, inside);
  // Spans x 280 to 360, so the tap at 320 is inside its own rectangle but outside the viewport's
  // 150 to 250.
  MakeButton("Outside", viewport->gameObject(), {80, 80}, {120, 0}, outside);
  Tap(kCentre);
  Tap(kCentre + Vec2{120, 0});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 0);
}

// Takes touches only on the left half of the screen.
class LeftHalfOnly final : public engine::Behaviour, public ui::ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vec2 p, const engine::Camera*) const override { return p.x < 200; }
};

TEST_F(RaycastTest, ARaycastFilterAboveAnElementDecidesWhereItIsHit) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  ui::RectTransform* panel = MakeRect("Panel", canvas, {400, 300});
  panel->gameObject()->AddComponent<LeftHalfOnly>();
  // Spans x 50 to 350, so both taps fall inside it and only the filter on its parent tells 120
  // from 280.
  MakeButton("Wide", panel->gameObject(), {300, 100}, {}, clicks);
  Tap({120, 150});
  Tap({280, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(RaycastTest, ReleasingOutsideOrDraggingAwayIsNoClick) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("B", canvas, {100, 100}, {}, clicks);
  // Queued by hand because Tap releases where it pressed, and the state between press and release
  // is checked here.
  engine().input().Queue({engine::PointerEvent::Kind::Down, 0, kCentre});
  RunFrames(1);
  EXPECT_TRUE(system().IsPointerOverUI());
  EXPECT_TRUE(system().IsPointerOverUI(0));
  EXPECT_FALSE(system().IsPointerOverUI(3));
  // x = 350 is beyond the button's right edge at 250, and the canvas holds nothing else to hit.
  engine().input().Queue({engine::PointerEvent::Kind::Move, 0, kCentre + Vec2{150, 0}});
  RunFrames(1);
  EXPECT_FALSE(system().IsPointerOverUI());
  engine().input().Queue({engine::PointerEvent::Kind::Up, 0, kCentre + Vec2{150, 0}});
  RunFrames(1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
