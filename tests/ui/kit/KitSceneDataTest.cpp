#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "ui/UITypes.h"
#include "ui/binders/KitViewModel.h"
#include "ui/widgets/ForceLayout.h"
#include "ui/widgets/SlicedFilledImage.h"

namespace {

class KitSceneDataTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterUITypes(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global().Register<binder_testing::KitViewModel>("KitViewModel");
  }
};

TEST_F(KitSceneDataTest, TheKitsComponentsLoadFromSceneData) {
  const std::string text = R"({"object": {"name": "View", "components": [
      {"component": "KitViewModel", "i32": 5},
      {"component": "Text"},
      {"component": "UITextBinder", "bindProperties": ["i32", "missing"], "format": "{0} of {1}"},
      {"component": "SlicedFilledImage", "fillDirection": "Left", "fillAmount": 1.5},
      {"component": "ForceLayout", "auto": false, "frameDelay": 2}]}})";
  std::string error;
  engine::GameObject* view = format->InstantiateText(text, "kit", nullptr, error);
  ASSERT_NE(view, nullptr) << error;
  EXPECT_EQ(view->GetComponent<ui::Text>()->text(), "5 of ");
  auto* image = view->GetComponent<SlicedFilledImage>();
  EXPECT_EQ(image->fillDirection(), FillDirection::Left);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  auto* layout = view->GetComponent<ForceLayout>();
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

}  // namespace
