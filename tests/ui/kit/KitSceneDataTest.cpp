/*
 * Loads UI components from JSON scene text and checks the values they end up with. The fixture
 * registers the component types first; each test then passes one string to InstantiateText and
 * reads the built objects through GetComponent, Get and Find. No frames are run in between, so
 * whatever the binders show must already have happened during loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "ui/UITypes.h"
#include "ui/binders/KitViewModel.h"
#include "ui/binders/UIStateBinder.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/widgets/ForceLayout.h"
#include "ui/widgets/SlicedFilledImage.h"

namespace {

class KitSceneDataTest : public ui_testing::UiTest {
 protected:
  // The scene text refers to components by registered name, so the UI types and the test's own
  // view model go into the global registry before a test loads anything.
  void SetUp() override {
    UiTest::SetUp();
    RegisterUITypes(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global().Register<binder_testing::KitViewModel>("KitViewModel");
  }
};

TEST_F(KitSceneDataTest, TheKitsComponentsLoadFromSceneData) {
  // Two inputs are out of the ordinary: "missing" is bound without a value to show, and the fill
  // amount 1.5 lies above a full image.
  const std::string text = R"({"object": {"name": "View", "components": [
      {"component": "KitViewModel", "i32": 5},
      {"component": "Text"},
      {"component": "UITextBinder", "bindProperties": ["i32", "missing"], "format": "{0} of {1}"},
      {"component": "SlicedFilledImage", "fillDirection": "Left", "fillAmount": 1.5},
      {"component": "ForceLayout", "auto": false, "frameDelay": 2}]}})";
  std::string error;
  engine::GameObject* view = format->InstantiateText(text, "kit", nullptr, error);
  ASSERT_NE(view, nullptr) << error;
  // {0} takes i32, which is 5, and {1} takes the property without a value, which formats as
  // nothing, so the text ends in the space after "of".
  EXPECT_EQ(view->GetComponent<ui::Text>()->text(), "5 of ");
  auto* image = view->GetComponent<SlicedFilledImage>();
  EXPECT_EQ(image->fillDirection(), FillDirection::Left);
  // The 1.5 from the text is held to 1.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  auto* layout = view->GetComponent<ForceLayout>();
  // The key in the text is "auto" while the field is autoForce, so this also covers the mapping
  // between the two names.
  EXPECT_FALSE(layout->autoForce);
  EXPECT_EQ(layout->frameDelay, 2);

  // The game's copies go by their own names beside the library's.
  for (const char* name :
       {"UIEulerAngleBinder", "Game.UIEulerAngleBinder", "UINormalizedPositionBinder",
        "Game.UINormalizedPositionBinder", "UIImageNormalizedFillBinder", "Game.UIImageNormalizedFillBinder",
        "UIStateBinder", "UIListBinder", "UIComplexViewModelBinder", "UIAnimatedProgressBarBinder", "AnimatedToggle",
        "Tooltip", "RewardViewModel", "RewardChestAnimation", "RewardProgressionUIAnimationController",
        "BannerCloseUI"})
    EXPECT_NE(engine::TypeRegistry::Global().Find(name), nullptr) << name;
}

TEST_F(KitSceneDataTest, StatesAndTransitionCurvesLoadFromSceneData) {
  // A dotted key over "states" spreads its list across the elements: idInt [1, 2] gives two states
  // with ids 1 and 2. An index as in "states[1]" reaches one element alone.
  const std::string text = R"({"object": {"name": "View", "components": [
      {"component": "KitViewModel", "i32": 2},
      {"component": "CanvasGroup"},
      {"component": "UIFadeTransition", "appearData.transitionType": "Curve", "appearData.curve": [0, 0, 1, 0.5]},
      {"component": "UIStateBinder", "stateBindingProperty": "i32", "states.stateId.idInt": [1, 2],
       "states.stateId.idBool": [true, false], "states.activeGameObjects": ["#one", "#two"],
       "states[1].events.onEnter": [{"target": "#entered", "component": "GameObject", "method": "SetActive",
                                     "argument": true}]}],
    "children": [{"name": "One", "id": "one"}, {"name": "Two", "id": "two", "active": false},
                 {"name": "Entered", "id": "entered", "active": false}]}})";
  std::string error;
  engine::GameObject* view = format->InstantiateText(text, "kit", nullptr, error);
  ASSERT_NE(view, nullptr) << error;
  auto* binder = view->GetComponent<UIStateBinder>();
  // An assertion and not an expectation, because the lines below index both states.
  ASSERT_EQ(binder->states.size(), 2u);
  EXPECT_EQ(binder->states[1].stateId.idInt, 2);
  // Reading the same dotted path back gathers one value per state into a list, the reverse of how
  // it was loaded.
  EXPECT_EQ(binder->Get("states.stateId.idInt"), engine::FieldValue(engine::FieldValue::List{1, 2}));
  EXPECT_TRUE(binder->states[0].stateId.idBool);
  EXPECT_FALSE(binder->states[1].stateId.idBool);
  EXPECT_EQ(binder->Get("states.stateId.idBool"), engine::FieldValue(engine::FieldValue::List{true, false}));
  // i32 is 2, so the second state applies: One, which started active, goes off, and Two, which
  // started inactive, comes on.
  EXPECT_FALSE(view->Find("One")->activeSelf());
  EXPECT_TRUE(view->Find("Two")->activeSelf());
  EXPECT_TRUE(view->Find("Entered")->activeSelf()) << "state 2's enter event came from the file";

  auto* fade = view->GetComponent<UIFadeTransition>();
  EXPECT_EQ(fade->appearData.transitionType, TransitionType::Curve);
  // The four numbers are two keys, (0, 0) and (1, 0.5), so the curve ends at 0.5.
  EXPECT_FLOAT_EQ(fade->appearData.Evaluate(1), 0.5f);
  EXPECT_EQ(fade->Get("appearData.curve"), engine::FieldValue(std::vector<float>{0, 0, 1, 0.5f}));
}

}  // namespace
