/*
 * Tests how objects are marked as near the hero and what follows from the mark. HeroNearbySystem
 * gives HeroNearby to at most one object, the nearest whose shape contains the hero.
 * InteractableObjectSystem turns standing by a marked object into an interaction, and
 * NearbyTooltipSystem shows a tooltip for it. The mark comes first: MoveHero runs only the marking
 * system, and each test then runs the system it is about.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../island/IslandFixture.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/interactables/HeroNearbySystem.h"
#include "game/world/interactables/InteractableObjectSystem.h"
#include "game/world/interactables/NearbyTooltipSystem.h"
#include "game/world/interactables/RectangleCheckHeroNearbyShape.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "ui/registry/UIViews.h"

namespace {

class HeroNearby : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // The hero has to have a position before any test moves it, because MoveHero replaces both
    // components.
    heroEntity = game().SetHero(false, engine::Vec2{});
    heroEntity->AddPosition({});
    system.Initialize();
  }
  void TearDown() override {
    system.TearDown();
    // An open popup keeps new marks from being given and is not part of the contexts, so one left
    // open would spoil the next test.
    UIViews::Popup::Settings.Hide();
    IslandTest::TearDown();
  }
  GameEntity* Object(engine::Vec3 at, std::shared_ptr<ICheckHeroNearbyShape> shape) {
    GameEntity* object = game().CreateEntity();
    object->AddPosition(at);
    object->AddCheckHeroNearby(std::move(shape));
    return object;
  }
  static std::shared_ptr<ICheckHeroNearbyShape> Circle(float radius) {
    return std::make_shared<CircleCheckHeroNearbyShape>(radius, engine::Vec2{});
  }
  // Sets the position and the walking flag in one go, keeps the old direction and then runs the
  // marking system. With walking false the mark given reports the hero as stopped.
  void MoveHero(engine::Vec3 to, bool walking) {
    heroEntity->ReplacePosition(to);
    heroEntity->ReplaceHero(walking, heroEntity->hero().direction);
    system.Execute();
  }

  HeroNearbySystem system{contexts};
  GameEntity* heroEntity = nullptr;
};

TEST(CheckHeroNearbyShapes, CountTheirBordersAndReadAsText) {
  Contexts& contexts = Contexts::sharedInstance();
  // This test has no fixture and works on the shared contexts, so it clears them before and after
  // itself.
  contexts.Reset();
  GameEntity* hero = contexts.game().CreateEntity();
  GameEntity* object = contexts.game().CreateEntity();
  object->AddPosition({1, 1, 0});
  // The offsets are added to the object at (1, 1). The circle is then centred on (1, 2) and
  // reaches up to y 4, and the rectangle is centred on (2, 1), covering x from 1 to 3 and y from
  // -1 to 3.
  const CircleCheckHeroNearbyShape circle(2, {0, 1});
  const RectangleCheckHeroNearbyShape rectangle({2, 4}, {1, 0});
  struct Case {
    engine::Vec3 hero;
    bool inCircle, inRectangle;
  };
  // The first two rows lie on the circle's border and 0.01 beyond it. (3, 3, 5) is a corner of the
  // rectangle, so the border counts and z does not. It is outside the circle, being about 2.24
  // from its centre.
  for (const Case& c :
       {Case{{1, 4, 0}, true, false}, Case{{1, 4.01f, 0}, false, false}, Case{{3, 3, 5}, false, true},
        Case{{1, -1, 0}, false, true}, Case{{0.99f, 0, 0}, false, false}, Case{{2, -1.01f, 0}, false, false}}) {
    hero->ReplacePosition(c.hero);
    EXPECT_EQ(circle.IsInRange(*hero, *object), c.inCircle) << c.hero.x << ", " << c.hero.y;
    EXPECT_EQ(rectangle.IsInRange(*hero, *object), c.inRectangle) << c.hero.x << ", " << c.hero.y;
  }
  EXPECT_EQ(circle.ToString(), "Circle radius: 2, offset: (0.00, 1.00)");
  EXPECT_EQ(rectangle.ToString(), "Rectangle size: (2.00, 4.00), offset: (1.00, 0.00)");
  contexts.Reset();
}

TEST_F(HeroNearby, OnlyTheNearerOfTwoHoldersIsMarkedAndTheMarkFollowsTheNearer) {
  GameEntity* left = Object({-1, 0, 0}, Circle(3));
  GameEntity* right = Object({2, 0, 0}, Circle(3));
  // The hero is within 3 of both objects: 0.5 from the left and 2.5 from the right. At x 1 the
  // distances are 2 and 1, so the mark changes sides although the left one is still in range.
  MoveHero({-0.5f, 0, 0}, true);
  EXPECT_TRUE(left->hasHeroNearby());
  EXPECT_FALSE(right->hasHeroNearby());
  EXPECT_FALSE(left->heroNearby().isHeroStopped) << "walking";
  MoveHero({1, 0, 0}, true);
  EXPECT_FALSE(left->hasHeroNearby());
  EXPECT_TRUE(right->hasHeroNearby());
  // Same place, but no longer walking: the mark stays on the object and its stopped flag is
  // brought up to date.
  MoveHero({1, 0, 0}, false);
  EXPECT_TRUE(right->heroNearby().isHeroStopped) << "stopped";
  MoveHero({9, 0, 0}, false);
  EXPECT_FALSE(left->hasHeroNearby());
  EXPECT_FALSE(right->hasHeroNearby());
}

TEST_F(HeroNearby, EqualDistancesKeepTheFirstAndAMovedObjectIsRetested) {
  GameEntity* first = Object({-1, 0, 0}, Circle(2));
  GameEntity* second = Object({1, 0, 0}, Circle(2));
  system.Execute();
  // Both are exactly 1 away. The sum shows that just one is marked, and the lines below take
  // whichever it is, so the test does not depend on the order in which objects are visited.
  EXPECT_EQ(first->hasHeroNearby() + second->hasHeroNearby(), 1);
  GameEntity* marked = first->hasHeroNearby() ? first : second;
  GameEntity* other = marked == first ? second : first;
  // The hero stands still; the object walking away hands the mark over.
  marked->ReplacePosition({5, 0, 0});
  // Only the marked object has moved. Were the check tied to the hero's own movement, the mark
  // would stay where it was.
  system.Execute();
  EXPECT_FALSE(marked->hasHeroNearby());
  EXPECT_TRUE(other->hasHeroNearby());
}

TEST_F(HeroNearby, AnOpenPopupTakesMarksAwayButGivesNone) {
  GameEntity* near = Object({0, 0, 0}, Circle(1));
  GameEntity* far = Object({4, 0, 0}, Circle(1));
  MoveHero({0, 0, 0}, false);
  ASSERT_TRUE(near->hasHeroNearby());
  UIViews::Popup::Settings.Show();
  // Leaves the first object and reaches the second while the popup is open, so one step shows both
  // the removal and the refusal.
  MoveHero({4, 0, 0}, false);
  EXPECT_FALSE(near->hasHeroNearby()) << "out of range";
  EXPECT_FALSE(far->hasHeroNearby()) << "no mark under a popup";
  UIViews::Popup::Settings.Hide();
  MoveHero({4, 0, 0}, false);
  EXPECT_TRUE(far->hasHeroNearby());
}

TEST_F(HeroNearby, NothingIsMarkedWithoutAHero) {
  GameEntity* object = Object({0, 0, 0}, Circle(1));
  // The entity keeps its position and loses only the Hero component, and that alone must stop the
  // marking.
  heroEntity->RemoveHero();
  system.Execute();
  EXPECT_FALSE(object->hasHeroNearby());
}

}  // namespace

namespace {

// Adds the two systems that read the marks. Neither is run by MoveHero, so every test decides when
// they execute.
class Interactables : public HeroNearby {
 protected:
  InteractableObjectSystem interactables{contexts};
  NearbyTooltipSystem tooltips{contexts};
};

TEST_F(Interactables, StandingLongerThanTheStayInteractsUntilTheHeroMoves) {
  GameEntity* object = Object({0, 0, 0}, Circle(1));
  // With a stay of 1 and frames of 0.5 the timer starts at 0, then goes to 0.5 and 1, which is not
  // yet more than the stay. The fourth frame passes it, sets the interaction and removes the
  // timer.
  object->AddInteractableObject(1.0f);
  SetDelta(0.5f);
  MoveHero({0, 0, 0}, false);
  const auto frame = [&] { interactables.Execute(); };
  frame();
  ASSERT_TRUE(object->hasInteractingTimer()) << "timing starts at 0";
  EXPECT_EQ(object->interactingTimer().timer, 0);
  frame();
  frame();
  EXPECT_FALSE(object->isInteracted()) << "exactly the stay is not more than it";
  frame();
  EXPECT_TRUE(object->isInteracted());
  EXPECT_FALSE(object->hasInteractingTimer());
  frame();
  EXPECT_TRUE(object->isInteracted()) << "kept while the hero stands";
  // 0.1 is still well inside the radius of 1, so it is the walking and not the distance that ends
  // the interaction.
  MoveHero({0.1f, 0, 0}, true);
  frame();
  EXPECT_FALSE(object->isInteracted());
  EXPECT_FALSE(object->hasInteractingTimer()) << "a walking hero starts no timer";
}

TEST_F(Interactables, APopupHoldsTheTimerAndLeavingDropsIt) {
  GameEntity* object = Object({0, 0, 0}, Circle(1));
  // The stay is shorter than one frame, so a single counted frame would finish it. A timer still
  // at 0 therefore proves that the popup held it.
  object->AddInteractableObject(0.1f);
  SetDelta(0.5f);
  MoveHero({0, 0, 0}, false);
  interactables.Execute();
  UIViews::Popup::Settings.Show();
  interactables.Execute();
  EXPECT_EQ(object->interactingTimer().timer, 0) << "held under a popup";
  UIViews::Popup::Settings.Hide();
  MoveHero({5, 0, 0}, false);
  interactables.Execute();
  EXPECT_FALSE(object->hasInteractingTimer());
  EXPECT_FALSE(object->isInteracted());
}

TEST_F(Interactables, ATooltipShowsWithTheMarkAndGoesWithIt) {
  GameEntity* object = Object({0, 0, 0}, Circle(1));
  object->AddNearbyTooltip("Prefabs/UI/ContextUIs/MagicianTooltip");
  const std::string path = object->nearbyTooltip().path;
  MoveHero({0, 0, 0}, true);
  tooltips.Execute();
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*object, path));
  EXPECT_TRUE(object->hasUniqueId()) << "given an id the widget finds it by";
  // The mark goes from walking to stopped here, which is a change the tooltip system may react to;
  // the object must still hold one tooltip only.
  MoveHero({0, 0, 0}, false);
  tooltips.Execute();
  EXPECT_EQ(object->assignedContextUIs().data.size(), 1u) << "a changed mark adds no second tooltip";
  MoveHero({5, 0, 0}, true);
  tooltips.Execute();
  EXPECT_FALSE(ContextUIExtensions::HasContextUI(*object, path));
}

}  // namespace
