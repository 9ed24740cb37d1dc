/*
 * Runs the preview scenes headless with scripted touches and checks the state they reach after a
 * fixed number of frames. Most tests go through RunScene, which starts an engine, loads the scene,
 * runs the frames, hands the scene to a callback and shuts down. The frame counts and the frames
 * named in the scripts belong together: a touch must come early enough for its effect to be
 * finished, or still under way, when the callback looks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "devtools/preview/PreviewListViewModels.h"
#include "devtools/preview/UIFramesPreview.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/production/ProducerViewModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTypes.h"
#include "screens/popups/RewardPopup.h"
#include "support/EngineFixture.h"
#include "ui/UITypes.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/frames/PreviewEngine.h"
#include "ui/lists/VelkVirtualGridLayoutGroup.h"
#include "ui/meta/MetaScreenModule.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/UITooltipModule.h"

namespace {

// A preview scene run headless as ./play --headless --scene NAME --input
// does; `inspect` looks at it after the last frame.
template <class Inspect>
void RunScene(const std::string& scene, int frames, const std::string& input, const std::string& tag, Inspect inspect) {
  // The empty script "[]" is turned into an empty string, so no script is parsed or set on the
  // input.
  const std::unique_ptr<engine::Engine> started =
      testing_support::StartPreviewEngine(testing_support::MakeTempDir(tag), input == "[]" ? "" : input);
  engine::Engine& engine = *started;
  engine::Scene* loaded = engine.scenes().Load(scene);
  ASSERT_NE(loaded, nullptr);
  engine.Run(frames);
  // The callback runs before Shutdown, while the scene and its modules are alive. An ASSERT that
  // fails in it leaves only the callback, so the engine is still shut down.
  inspect(*loaded);
  engine.Shutdown();
}

VelkVirtualGridLayoutGroup* GridOf(engine::Scene& scene) {
  for (size_t i = 0; i < scene.rootCount(); ++i)
    if (auto* grid = scene.GetRoot(i)->GetComponentInChildren<VelkVirtualGridLayoutGroup>()) return grid;
  // Null when no root has a grid beneath it; callers assert on it before use.
  return nullptr;
}

TEST(PreviewScenes, TheMetaScreenOpensAtHomeAndASwipeTurnsToTheNextPage) {
  struct Case {
    const char* input;
    int32_t page;
    float highlightX;  // on screen the tabs sit at 90, 270 and 450
  };
  // The screen opens on page 1. Dragging 100 pixels to the left turns to page 2, and tapping the
  // tab at 90 goes to page 0. The tabs are 180 apart, so the highlight stands at 90 + 180 * page:
  // 450 for page 2.
  const Case cases[] = {
      {"[]", 1, 270},
      {R"([{"frame": 30, "type": "drag", "from": [400, 400], "to": [300, 400], "frames": 6}])", 2, 450},
      {R"([{"frame": 30, "type": "tap", "x": 90, "y": 905}])", 0, 90},
  };
  for (const Case& c : cases)
    RunScene("MetaScreen", 150, c.input, "meta-scene", [&c](engine::Scene&) {
      auto* meta = UIManager::GetModule<MetaScreenModule>();
      ASSERT_NE(meta, nullptr);
      EXPECT_EQ(meta->currentPage(), c.page) << c.input;
      // The UI draws through its camera: compare where the highlight shows.
      engine::Camera* camera = UIManager::GetModule<UICameraModule>()->Camera();
      ASSERT_NE(camera, nullptr);
      EXPECT_NEAR(camera->WorldToScreenPoint(meta->navigationBarHighlight->position()).x, c.highlightX, 1) << c.input;
      // Pages are 540 wide and the content moves left to show a later one: page 2 puts it at
      // -1080.
      EXPECT_NEAR(meta->rect->content->anchoredPosition().x, -540.0f * static_cast<float>(c.page), 1) << c.input;
    });
}

TEST(PreviewScenes, TheLongListHoldsItsVisibleRowsPlusTwoWhileAScriptScrollsIt) {
  RunScene("Lists", 60, "[]", "lists-top", [](engine::Scene& scene) {
    VelkVirtualGridLayoutGroup* grid = GridOf(scene);
    ASSERT_NE(grid, nullptr);
    // The 200 entries fill 50 rows, which makes four to a row, so eleven rows are 44 items.
    EXPECT_EQ(grid->visibleList().size(), 44u) << "ten rows in view and one below";
    // 50 * 60 - 10 + 5 = 2995: the content is as tall as the whole list, although only a few rows
    // exist as objects.
    EXPECT_FLOAT_EQ(grid->rectTransform()->sizeDelta().y, 50 * 60 - 10 + 5) << "all 200 entries";
  });
  RunScene("Lists", 90, R"([{"frame": 30, "type": "drag", "from": [270, 650], "to": [270, 290], "frames": 20}])",
           "lists-scrolled", [](engine::Scene& scene) {
             VelkVirtualGridLayoutGroup* grid = GridOf(scene);
             ASSERT_NE(grid, nullptr);
             EXPECT_GT(grid->rectTransform()->anchoredPosition().y, 200);
             // Ten rows fit; eleven show in part between row edges; one more above and below.
             EXPECT_LE(grid->visibleList().size(), 52u);
             // Between eleven rows (44 items) and thirteen (52), depending on where the scrolling
             // stands against the row edges.
             EXPECT_GE(grid->visibleList().size(), 44u);
           });
}

TEST(PreviewScenes, TheInfoButtonOpensATooltipAndTheNextTapClosesIt) {
  const char* open = R"([{"frame": 30, "type": "tap", "x": 270, "y": 870}])";
  RunScene("Lists", 40, open, "tip-open", [](engine::Scene&) {
    auto* tips = UIManager::GetModule<UITooltipModule>();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->HasTooltip());
  });
  // The second tap lands at 60, 60, away from the button, ten frames after the one that opened the
  // tooltip.
  const char* closed =
      R"([{"frame": 30, "type": "tap", "x": 270, "y": 870}, {"frame": 40, "type": "tap", "x": 60, "y": 60}])";
  RunScene("Lists", 50, closed, "tip-closed", [](engine::Scene&) {
    auto* tips = UIManager::GetModule<UITooltipModule>();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->HasTooltip());
  });
}

TEST(PreviewScenes, TheSecondRewardCountsUpWhileTheFirstOnesFlightsAreInTheAir) {
  RunScene("Rewards", 68, "[]", "rewards", [](engine::Scene&) {
    UIPopupLayer& layer = *UIManager::GetModule<UIControlModule>()->popupLayer;
    ASSERT_TRUE(layer.IsActive("reward_popup"));
    auto* popup = layer.Find("reward_popup")->Instance()->GetComponent<RewardPopup>();
    ASSERT_EQ(popup->listController->Length(), 5u);
    auto* gold = popup->listController->Item(0).SceneObject()->GetComponent<RewardViewModel>();
    // The count must be caught midway: above 0 shows that it has begun, below 120 that it has not
    // finished. Changing the timing of the popup or of the flights can therefore mean choosing
    // another frame than 68.
    EXPECT_GT(gold->AmountNumber(), 0);
    EXPECT_LT(gold->AmountNumber(), 120) << "still counting";
    size_t flying = 0;
    // The lookup may give null, which leaves the count at 0 and fails the check below instead of
    // crashing.
    if (const auto* flights =
            UIManager::GetModule<FlyingObjectModule>()->GetFlyingObjectsWithId("Templates/Flying_gold"))
      for (const auto& flight : *flights)
        if (flight->gameObject && !flight->isDestroyed) ++flying;
    EXPECT_GT(flying, 0u) << "the first bundle's gold on its way";
  });
  Contexts::sharedInstance().Reset();  // the scene loaded the currencies
}

TEST(PreviewScenes, AProducersButtonDrawsItsBuildingAndOpensItsProducerOnATap) {
  // The handle is shared by the whole process and remembers what it was asked to show. It is
  // emptied first so that the single entry expected below can only come from this tap.
  UIViews::Popup::Producer.ClearShown();
  const auto dir = testing_support::MakeTempDir("producer-scene");
  // RunScene is not used here because the test needs the folder again for its picture, which it
  // reads after the engine has shut down.
  const std::unique_ptr<engine::Engine> started =
      testing_support::StartPreviewEngine(dir, R"([{"frame": 10, "type": "tap", "x": 270, "y": 470}])");
  engine::Engine& engine = *started;
  engine::Scene* loaded = engine.scenes().Load("Producer");
  ASSERT_NE(loaded, nullptr);
  engine.Run(20);
  auto* model = loaded->GetRoot(0)->GetComponentInChildren<ProducerViewModel>();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->IsReady());
  EXPECT_TRUE(model->IsProducing());
  EXPECT_EQ(model->ProductSpeedUpCost(), "Free");
  EXPECT_NE(model->View(), nullptr) << "the building's view sits in the window";
  ASSERT_EQ(UIViews::Popup::Producer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Producer.Shown().front().configId, "df_producer_farmhouse");
  const auto file = dir / "producer.png";
  std::string error;
  // The picture is taken while the engine still runs; decoding it needs only the file.
  ASSERT_TRUE(engine.SaveScreenshot(file, error)) << error;
  engine.Shutdown();
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
  // The building's wall, beside its door, in the middle of the button.
  const size_t at = (static_cast<size_t>(460) * static_cast<size_t>(image.width) + 230) * 4;
  // Each channel may be off by 12: 0xb5 is 181, so red passes from 169 to 193.
  EXPECT_NEAR(image.pixels[at], 0xb5, 12);
  EXPECT_NEAR(image.pixels[at + 1], 0x65, 12);
  EXPECT_NEAR(image.pixels[at + 2], 0x3a, 12);
  UIViews::Popup::Producer.ClearShown();
  Contexts::sharedInstance().Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
