/*
 * Checks small scene components that change a rectangle, a scroll position or an object's active
 * flag. Many calls go through Invoke with the method's name as text, so renaming such a method
 * breaks its callers without a compile error; the true result proves that the name was found. The
 * remaining calls are made directly, among them the frame callbacks and the cases with nothing to
 * act on.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "ui/overlays/ObjectViewController.h"
#include "ui/overlays/PositionRectTransform.h"
#include "ui/overlays/ResetScrollPosition.h"
#include "ui/overlays/ResizeRectTransform.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The hooks that clips, buttons and frames call by name.
class SceneHooksTest : public testing_support::EngineTest {
 protected:
  ui::RectTransform* Element(const char* name) {
    GameObject* o = GameObject::Create(name);
    auto* rect = o->AddComponent<ui::RectTransform>();
    // Four different non-zero values, so a hook that clears or swaps the other coordinate is
    // caught.
    rect->SetAnchoredPosition({10, 20});
    rect->SetSizeDelta({100, 50});
    return rect;
  }
};

TEST_F(SceneHooksTest, PositionAndSizeChangeOneCoordinateAndKeepTheOther) {
  ui::RectTransform* rect = Element("Moved");
  auto* position = rect->gameObject()->AddComponent<PositionRectTransform>();
  auto* size = rect->gameObject()->AddComponent<ResizeRectTransform>();
  EXPECT_TRUE(position->Invoke("PositionX", 5.0f));
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{5, 20}));
  EXPECT_TRUE(position->Invoke("PositionY", -7.5f));
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{5, -7.5f}));
  EXPECT_TRUE(size->Invoke("ResizeX", 240.0f));
  EXPECT_EQ(rect->sizeDelta(), (Vec2{240, 50}));
  // Zero is a valid size and must be stored like any other value.
  EXPECT_TRUE(size->Invoke("ResizeY", 0.0f));
  EXPECT_EQ(rect->sizeDelta(), (Vec2{240, 0}));

  // An object without a rectangle: nothing to move, nothing fails.
  GameObject* plain = GameObject::Create("Plain");
  // Neither object has a RectTransform, so both calls must cope with a missing one.
  plain->AddComponent<PositionRectTransform>()->PositionX(3);
  plain->AddComponent<ResizeRectTransform>()->ResizeY(3);
}

TEST_F(SceneHooksTest, AScrollViewIsResetBeforeItsFrameAppearsAndOnRequest) {
  ui::RectTransform* viewport = Element("Scroll");
  auto* scroll = viewport->gameObject()->AddComponent<ui::ScrollRect>();
  ui::RectTransform* content = Element("Content");
  content->gameObject()->SetParent(viewport->gameObject());
  scroll->content = engine::Ref<ui::RectTransform>(content);
  auto* reset = viewport->gameObject()->AddComponent<ResetScrollPosition>();
  reset->scrollView = engine::Ref<ui::ScrollRect>(scroll);

  // Content starts at (10, 20) from Element, so reading (0, 0) proves that both coordinates were
  // reset. The callback gets null for both arguments and must not depend on them.
  reset->OnBeforeAppear(nullptr, nullptr);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));
  content->SetAnchoredPosition({0, 300});
  // Scrolled to 300 first, so a reset in either of these callbacks would show.
  reset->OnAfterAppear(nullptr, nullptr);
  reset->OnBeforeDisappear(nullptr, nullptr);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 300})) << "only the appear resets";
  EXPECT_TRUE(reset->Invoke("ResetPosition"));
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));

  reset->scrollView = nullptr;
  reset->ResetPosition();  // no scroll view: nothing to do
}

TEST_F(SceneHooksTest, AnObjectViewShowsAndReturnsItsOwnObject) {
  GameObject* o = GameObject::Create("View");
  GameObject* child = GameObject::Create("Child", o);
  auto* view = child->AddComponent<ObjectViewController>();
  IObjectView& asView = *view;
  // Return switches off the object that carries the component, not its parent.
  asView.Return();
  EXPECT_FALSE(child->activeSelf());
  EXPECT_TRUE(o->activeSelf());
  // The object is inactive here, so the call by name has to work on an inactive object too;
  // otherwise a returned view could not be shown again this way.
  EXPECT_TRUE(view->Invoke("Show"));
  EXPECT_TRUE(child->activeSelf());
}

}  // namespace
