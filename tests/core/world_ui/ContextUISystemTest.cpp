/*
 * Checks when ContextUISystem gives a widget a view, where it places it and when it hands it back
 * to the pool. Tests request widgets for owner entities, call Frame to run the engine, the systems
 * and the cleanup, and then read the result from the widget entity. Badge, the component on every
 * registered template, counts the calls it receives. With an orthographic size of 5 on a 400x300
 * screen, one world unit is 30 pixels, and the expected positions follow from that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/camera/CameraSystem.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "core/world_ui/ContextUIModule.h"
#include "core/world_ui/ContextUIObject.h"
#include "core/world_ui/ContextUISystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Counts its calls and remembers whom it was shown for.
class Badge final : public ContextUIObject {
 public:
  // The entity is stored while the widget is being shown, and the pointer is not cleared on
  // hiding, so it tells whom the latest show was for.
  void OnShow() override {
    ++shows;
    owner = gameEntity();
  }
  void OnHide() override { ++hides; }
  // Counts first, then passes the call on so that the base class still does its own positioning.
  void RePosition(Vec3 viewport) override {
    ++moves;
    ContextUIObject::RePosition(viewport);
  }
  int shows = 0, hides = 0, moves = 0;
  GameEntity* owner = nullptr;
};

// Anchors on the parent's corners and a zero size delta make the rectangle exactly as large as its
// parent.
void Stretch(ui::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
}

class ContextUISystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The camera shows 2 * 5 = 10 units over the height, so 300 / 10 gives 30 pixels per unit, and
    // the width of 400 pixels spans 13.33 units. Changing either number changes the positions
    // expected below.
    engine().application().screenWidth = 400;
    engine().application().screenHeight = 300;
    GameObject* canvas = GameObject::Create("UI");
    canvas->AddComponent<ui::Canvas>();
    GameObject* layer = GameObject::Create("ContextUI", canvas);
    Stretch(*layer->AddComponent<ui::RectTransform>());
    module = layer->AddComponent<ContextUIModule>();
    RegisterWidget("UI/Badge", false);
    RegisterWidget("UI/Arrow", true);
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Add(std::make_unique<ContextUISystem>(contexts, module, &pool));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Initialize();
    contexts.game().cameraEntity()->AddOrtographicSize(5);
  }
  // The systems are shut down before the base fixture, while the module and the widgets they work
  // with still exist.
  void TearDown() override {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    EngineTest::TearDown();
  }
  void RegisterWidget(const std::string& path, bool alwaysActive) {
    // Captures copies because the template outlives this call, while `path` is only a reference to
    // the caller's string.
    engine().resources().RegisterTemplate(path, [path, alwaysActive](GameObject* parent) {
      GameObject* o = GameObject::Create(path, parent);
      Stretch(*o->AddComponent<ui::RectTransform>());
      o->AddComponent<Badge>()->alwaysActive = alwaysActive;
      return o;
    });
  }
  // One call is a complete round, with the cleanup last. Tests make their changes before it and
  // expect to see the effect after a single round.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      systems.Execute();
      systems.Cleanup();
    }
  }
  // Passing nullopt leaves the position component off altogether, which is a different case from
  // standing at the origin.
  GameEntity* Owner(const std::string& id, std::optional<Vec3> position) {
    GameEntity* e = contexts.game().CreateEntity();
    e->AddUniqueId(id);
    if (position) e->AddPosition(*position);
    return e;
  }
  GameEntity* Add(GameEntity& owner, const std::string& path = "UI/Badge") {
    return ContextUIExtensions::AddContextUI(contexts.game(), pool, owner, path);
  }
  // Returns null while the widget has no view. The cast holds because RegisterWidget puts a Badge
  // on each template.
  static Badge* ViewOf(const GameEntity& widget) {
    return widget.hasActiveContextUIView() ? static_cast<Badge*>(widget.activeContextUIView().view.get()) : nullptr;
  }
  // Only for a widget that is being shown, as the view is used without a null check.
  static Vec2 Placed(const GameEntity& widget) {
    return ui::RectTransform::Of(*ViewOf(widget)->gameObject())->anchoredPosition();
  }
  GameEntity& camera() { return *contexts.game().cameraEntity(); }

  Contexts contexts;
  SceneObjectPool pool;
  ContextUIModule* module = nullptr;
  Feature systems;
};

// Both x and y must lie strictly between -0.1 and 1.1, so the limits themselves count as off
// screen. Depth plays no part: the case with z at -50 is shown.
TEST(ContextUIOnScreen, TheMarginIsStrictOnEverySide) {
  struct Case {
    Vec3 viewport;
    bool shown;
  };
  const Case cases[] = {
      {{0.5f, -0.1f, 0}, false}, {{0.5f, -0.09f, 0}, true}, {{1.1f, 0.5f, 0}, false}, {{1.05f, 0.5f, 0}, true},
      {{-0.1f, 0.5f, 0}, false}, {{0.5f, 1.1f, 0}, false},  {{0.5f, 1.09f, 0}, true}, {{0.5f, 0.5f, -50}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContextUISystem::IsOnScreen(c.viewport), c.shown) << c.viewport.x << "," << c.viewport.y;
}

TEST_F(ContextUISystemTest, AWidgetShowsForItsOwnerWhereItsAnchorIsOnScreen) {
  // Size 5 over a 400x300 screen: the view is 13.33 by 10 units.
  GameEntity* low = Owner("low", Vec3{0, -6, 0});       // viewport y -0.1
  // Viewport y is 0.5 + y / 10 here, so -5.9 gives -0.09, just inside the margin, while the -6 of
  // `low` gives -0.1, which is already outside.
  GameEntity* edge = Owner("edge", Vec3{0, -5.9f, 0});  // viewport y -0.09
  GameEntity* anchored = Owner("anchored", Vec3{0, -6, 0});
  // The offset is added to the owner's position: -6 + 1 = -5, which is viewport y 0. Without it
  // this owner would be as hidden as `low`.
  anchored->AddContextUIAnchor(Vec3{0, 1, 0});
  GameEntity* lowWidget = Add(*low);
  GameEntity* edgeWidget = Add(*edge);
  GameEntity* anchoredWidget = Add(*anchored);
  EXPECT_FALSE(edgeWidget->hasOnScreen()) << "nothing shows before the cleanup";
  Frame();

  EXPECT_FALSE(lowWidget->hasOnScreen());
  EXPECT_FALSE(lowWidget->hasActiveContextUIView());
  ASSERT_TRUE(edgeWidget->hasOnScreen());
  EXPECT_NEAR(edgeWidget->onScreen().viewportPosition.y, -0.09f, 1e-5f);
  Badge* view = ViewOf(*edgeWidget);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->owner, edge) << "the widget is shown for its owner";
  EXPECT_EQ(view->gameObject()->parent(), module->Parent());
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->shows, 1);
  EXPECT_NEAR(Placed(*edgeWidget).x, 0, 1e-3f);
  // Positions are measured from the centre of the layer, so this is -0.59 * 300 = -177 pixels.
  EXPECT_NEAR(Placed(*edgeWidget).y, (-0.09f - 0.5f) * 300, 1e-2f);
  ASSERT_TRUE(anchoredWidget->hasOnScreen()) << "the anchor's offset lifts it on screen";
  EXPECT_NEAR(anchoredWidget->onScreen().viewportPosition.y, 0, 1e-5f);
  EXPECT_EQ(edgeWidget->contextUIObject().assignedEntityUid, "edge");
  EXPECT_EQ(edgeWidget->uniqueId().id.size(), 36u);
}

TEST_F(ContextUISystemTest, ACameraChangeMovesEveryWidgetThatFrameAnOwnersMoveOnlyItsOwn) {
  GameEntity* aOwner = Owner("a", Vec3{1, 1, 0});
  GameEntity* a = Add(*aOwner);
  GameEntity* b = Add(*Owner("b", Vec3{-2, 0, 0}));
  Frame();
  const Vec2 aWas = Placed(*a);
  const Vec2 bWas = Placed(*b);
  camera().ReplacePosition({1, 0, -10});
  Frame();
  EXPECT_NEAR(Placed(*a).x, aWas.x - 30, 1e-2f) << "one unit is 30 pixels";
  EXPECT_NEAR(Placed(*b).x, bWas.x - 30, 1e-2f);
  // The camera and the owner now both stand at x 1, which puts the widget in the exact middle.
  // Before the move it was 1 / 13.33 of the width, or 30 pixels, to the right.
  EXPECT_EQ(a->onScreen().viewportPosition.x, 0.5f);

  const int bMoves = ViewOf(*b)->moves;
  // With the camera at 1, an owner at 2 is again one unit to the right, so the widget returns to
  // its first position.
  aOwner->ReplacePosition({2, 1, 0});
  Frame();
  EXPECT_NEAR(Placed(*a).x, aWas.x, 1e-2f);
  // The call count is compared instead of the position, because moving the widget to the same
  // place again would not show in its position.
  EXPECT_EQ(ViewOf(*b)->moves, bMoves);

  // Off screen: back to the pool; on screen again: shown anew.
  Badge* view = ViewOf(*a);
  // Viewport x becomes 0.5 + 39 / 13.33, about 3.4, far beyond the margin.
  aOwner->ReplacePosition({40, 1, 0});
  Frame();
  EXPECT_FALSE(a->hasOnScreen());
  EXPECT_EQ(view->hides, 1);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  // Only the view went back to the pool. The widget entity lived on, so moving its owner is enough
  // to show it again, without a new request.
  aOwner->ReplacePosition({1, 1, 0});
  Frame();
  EXPECT_EQ(ViewOf(*a), view) << "the pooled instance is reused";
}

TEST_F(ContextUISystemTest, AlwaysActiveStaysOffScreenAndHideContextUIHidesEvenIt) {
  GameEntity* owner = Owner("far", Vec3{100, 100, 0});
  GameEntity* arrow = Add(*owner, "UI/Arrow");
  GameEntity* badge = Add(*owner);
  EXPECT_TRUE(arrow->contextUIObject().alwaysActive) << "read from the template";
  Frame();
  EXPECT_TRUE(arrow->hasOnScreen());
  EXPECT_FALSE(badge->hasOnScreen());
  arrow->isHideContextUI(true);
  // The owner is still far off screen, where the arrow was shown a frame earlier, so the hide flag
  // is what makes the difference.
  owner->ReplacePosition({101, 100, 0});
  Frame();
  EXPECT_FALSE(arrow->hasOnScreen());
}

TEST_F(ContextUISystemTest, ADestroyedOwnersWidgetsGoBackToThePoolThatCleanup) {
  // The first pass destroys the owner itself, the second only its view. Both must release the
  // widgets, but in the second the owner stays, with an empty list.
  for (bool destroy : {true, false}) {
    GameEntity* owner = Owner(destroy ? "gone" : "viewless", Vec3{});
    GameEntity* first = Add(*owner);
    GameEntity* second = Add(*owner, "UI/Arrow");
    Frame();
    Badge* firstView = ViewOf(*first);
    Badge* secondView = ViewOf(*second);
    ASSERT_NE(firstView, nullptr);
    // The counts are taken just before the change and compared by difference, since pooled
    // instances can carry hides over from the first pass.
    const size_t idle = pool.IdleCount("UI/Badge");
    const int firstHides = firstView->hides;
    const int secondHides = secondView->hides;
    if (destroy)
      owner->isDestroyed(true);
    else
      owner->isDestroyView(true);
    Frame();
    EXPECT_EQ(firstView->hides, firstHides + 1) << destroy;
    EXPECT_EQ(secondView->hides, secondHides + 1) << destroy;
    EXPECT_FALSE(firstView->gameObject()->activeSelf()) << destroy;
    EXPECT_EQ(pool.IdleCount("UI/Badge"), idle + 1) << destroy;
    // What remains is the camera entity, plus the owner in the pass that destroyed only its view.
    EXPECT_EQ(contexts.game().GetEntities().size(), destroy ? 1u : 2u) << "the widget entities are destroyed";
    if (!destroy) {
      EXPECT_TRUE(owner->assignedContextUIs().data.empty());
      owner->isDestroyView(false);
    }
  }
}

TEST_F(ContextUISystemTest, AnOwnerWithoutAPositionIsReportedOnACameraChange) {
  GameEntity* owner = Owner("nowhere", std::nullopt);
  GameEntity* widget = Add(*owner);
  camera().ReplacePosition({0, 1, -10});
  // Cleared right before the frame, so that a match can only come from what the frame itself logs.
  log.Clear();
  Frame();
  EXPECT_FALSE(widget->hasOnScreen());
  EXPECT_TRUE(log.Contains("Invalid entity " + owner->ToString())) << testing::PrintToString(log.texts());
}

TEST_F(ContextUISystemTest, RequestsOfOnePathGoLastFirstAndAnOwnerNeedsAnId) {
  GameEntity* owner = Owner("twice", Vec3{});
  GameEntity* first = Add(*owner);
  GameEntity* second = Add(*owner);
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*owner, "UI/Badge"));
  ContextUIExtensions::RemoveContextUI(contexts.game(), *owner, "UI/Badge");
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_FALSE(first->isDestroyed());
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*owner, "UI/Badge"));
  ContextUIExtensions::RemoveContextUI(contexts.game(), *owner, "UI/Badge");
  EXPECT_FALSE(ContextUIExtensions::HasContextUI(*owner, "UI/Badge"));
  ContextUIExtensions::RemoveContextUI(contexts.game(), *owner, "UI/Badge");  // none left: nothing happens

  GameEntity* anonymous = contexts.game().CreateEntity();
  EXPECT_FALSE(ContextUIExtensions::HasContextUI(*anonymous, "UI/Badge"));
  EXPECT_THROW(Add(*anonymous), std::invalid_argument);
  // The refusal must come before anything is written: the entity is left without a record list.
  EXPECT_FALSE(anonymous->hasAssignedContextUIs());
}

TEST_F(ContextUISystemTest, ClampInScreenPinsToThePaddedBorder) {
  GameEntity* widget = Add(*Owner("pin", Vec3{}));
  Frame();
  Badge* view = ViewOf(*widget);
  bool inScreen = false;
  const ContextUIObject::RectOffset padding{10, 20, 30, 40};
  // From the centre, x is (0.75 - 0.5) * 400 = 100 and y is 0. That is within the padded border,
  // so the point is returned unclamped.
  Vec3 p = view->ClampInScreen({0.75f, 0.5f, 0}, padding, inScreen);
  EXPECT_TRUE(inScreen);
  EXPECT_EQ(p, (Vec3{100, 0, 0}));
  // Unclamped this would be (600, -450). The right edge at 200 less 20 gives 180, and the bottom
  // edge at -150 plus 40 gives -110.
  p = view->ClampInScreen({2, -1, 0}, padding, inScreen);
  EXPECT_FALSE(inScreen);
  EXPECT_EQ(p, (Vec3{180, -110, 0}));
  // The call also moves the widget there, besides returning the point.
  EXPECT_EQ(Placed(*widget), (Vec2{180, -110}));
}

}  // namespace
