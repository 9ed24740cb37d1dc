/*
 * Checks that UI elements can be looked up by string id in the target module, and that a tutorial
 * step keeps its view on the first listed id with an element on screen. Elements are created after
 * the UI scene is up, so the lookup has to cope with ones that come, go and share an id. The step
 * is entered by hand, and a frame is run after each change before its view and hand are checked.
 */
#include <gtest/gtest.h>

#include "game/tasks/tutorial/steps/PlacementTutorialSteps.h"
#include "platform/engine/GameObject.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"

using engine::GameObject;

namespace {

// A hand that follows the first of its targets on screen, over the UI scene.
class FollowUITargetsTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    targets = UIManager::GetModule<UITargetModule>();
    ASSERT_NE(targets, nullptr);
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    UISceneTest::TearDown();
  }
  // An element made after the scene, as a list row or a marker is.
  static GameObject* Element(const std::string& id, engine::Vec3 at, bool shown = true) {
    GameObject* element = GameObject::Create("Element " + id);
    // Kept inactive while it is put together, so that it first becomes active with its position
    // and id already set.
    element->SetActive(false);
    element->SetPosition(at);
    element->AddComponent<UITarget>()->id = id;
    element->SetActive(shown);
    return element;
  }

  UITargetModule* targets = nullptr;
};

TEST_F(FollowUITargetsTest, AnElementMadeLateIsFoundByItsIdAndTheFirstShownOfOneIdStandsIn) {
  EXPECT_EQ(targets->GetTransform("row_button"), nullptr);
  GameObject* first = Element("row_button", {1, 2, 0});
  GameObject* second = Element("row_button", {3, 4, 0});
  EXPECT_EQ(targets->GetTransform("row_button"), first);
  first->SetActive(false);
  EXPECT_EQ(targets->GetTransform("row_button"), second) << "a hidden row gives way to one on screen";
  first->SetActive(true);
  EXPECT_EQ(targets->GetTransform("row_button"), first);
  // What is registered by name keeps its place while it is on screen.
  GameObject* named = GameObject::Create("Named");
  targets->SetTarget("row_button", named);
  EXPECT_EQ(targets->GetTransform("row_button"), named);
}

TEST_F(FollowUITargetsTest, TheHandFollowsTheFirstTargetOnScreenAndHidesWhileNoneIs) {
  GameObject* view = GameObject::Create("View");
  // The hand is a child of the view that carries the step. The step moves the view but hides just
  // the hand, so its own object stays active and can notice a target that appears later.
  GameObject* hand = GameObject::Create("Hand", view);
  auto* step = view->AddComponent<FollowUITargets>();
  step->targetIds = {"popup_button", "bar_button"};
  step->pointer = engine::Ref<GameObject>(hand);
  step->Enter("step_1");
  EXPECT_FALSE(hand->activeSelf()) << "nothing to point at yet";

  GameObject* bar = Element("bar_button", {10, 20, 0});
  RunFrames(1);
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_EQ(view->position(), (engine::Vec3{10, 20, 0}));
  bar->SetPosition({12, 20, 0});  // a marker moving with the world's camera
  RunFrames(1);
  EXPECT_EQ(view->position(), (engine::Vec3{12, 20, 0}));

  GameObject* popup = Element("popup_button", {50, 60, 0});
  RunFrames(1);
  EXPECT_EQ(view->position(), (engine::Vec3{50, 60, 0})) << "the first listed target wins";
  popup->SetActive(false);
  bar->SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(hand->activeSelf());

  step->Exit();
  // A listed target is on screen again and a frame runs, so a step that was still following would
  // show the hand here.
  bar->SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(hand->activeSelf()) << "a step left follows nothing";
}

}  // namespace
