/*
 * Binds names to a bar object through the two target view models and checks what the UI target
 * module and the flying object module then find under those names. The fixture fetches both
 * modules from the UI manager for each test and places the bar under the flight module's target
 * root. Flights made by the helper start at the viewport centre, and the tests bring them to their
 * end by running frames. One flight reaches the bar, while another loses it on the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/utils/pools/SceneObjectPool.h"
#include "game/shop/reward_progression/DynamicTargetViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"

namespace {

class DynamicTargetViewModelTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    SceneObjectPool::Instance().Reset();
    engine().resources().RegisterTemplate("Test/TrackFlight", [](engine::GameObject* parent) {
      engine::GameObject* o = engine::GameObject::Create("Flight", parent);
      o->AddComponent<DefaultFlyingObject>()->speed = 600;
      return o;
    });
    flights = UIManager::GetModule<FlyingObjectModule>();
    targets = UIManager::GetModule<UITargetModule>();
    ASSERT_NE(flights, nullptr);
    ASSERT_NE(targets, nullptr);
    // The bar stands at (120, 200), so a flight aimed at it and one aimed at the zero point end at
    // different heights.
    bar = engine::GameObject::Create("Bar", flights->targetRoot.get());
    bar->AddComponent<ui::RectTransform>()->SetSizeDelta({40, 40});
    bar->SetLocalPosition({120, 200, 0});
  }
  void TearDown() override {
    flights->CancelAllFlyingObjects(true);
    // A test that has destroyed the bar itself sets the pointer to null, which prevents a second
    // destruction here.
    if (bar != nullptr) engine().DestroyImmediate(bar);
    SceneObjectPool::Instance().Reset();
    UISceneTest::TearDown();
  }
  std::shared_ptr<FlyingObjectData> Fly(const std::string& target) {
    auto data = std::make_shared<FlyingObjectData>("Test/TrackFlight");
    data->startViewportPosition = {0.5f, 0.5f, 0};
    data->targetId = target;
    flights->CreateFlyingObject(data);
    return data;
  }

  FlyingObjectModule* flights = nullptr;
  UITargetModule* targets = nullptr;
  engine::GameObject* bar = nullptr;
};

TEST_F(DynamicTargetViewModelTest, AUITargetTakesTheOverrideAndGoesWithItsView) {
  auto* model = bar->AddComponent<DynamicTargetViewModel>();
  model->Initialize(BindingValue(std::string("fg_fishing")));
  EXPECT_EQ(targets->GetTransform("fg_fishing"), bar);
  // A number leaves the earlier name in place instead of clearing it.
  model->Initialize(BindingValue(int32_t{3}));
  EXPECT_EQ(model->TargetId(), "fg_fishing") << "only text names a target";

  model->Destroy();
  EXPECT_EQ(targets->GetTransform("fg_fishing"), nullptr);
  model->overrideTargetId = "bar_override";
  model->Initialize(BindingValue(std::string("fg_fishing")));
  EXPECT_EQ(targets->GetTransform("bar_override"), bar);
  EXPECT_EQ(targets->GetTransform("fg_fishing"), nullptr);
}

TEST_F(DynamicTargetViewModelTest, FlightsLandOnTheTargetAndEndAtTheOriginOnceItIsGone) {
  auto* model = bar->AddComponent<DynamicFlyingObjectTargetViewModel>();
  int reached = 0;
  model->onReached.AddListener([&reached] { ++reached; });
  model->Initialize(BindingValue(std::string("track_bar")));
  ASSERT_TRUE(flights->HasTarget("track_bar"));

  auto landed = Fly("track_bar");
  auto other = Fly("elsewhere");
  // Waiting for both flights gives the one aimed elsewhere time to be counted wrongly. The limit
  // of 300 frames ends the loop even if a flight never finishes.
  for (int i = 0; i < 300 && !(landed->isDestroyed && other->isDestroyed); ++i) RunFrames(1);
  EXPECT_EQ(reached, 1) << "only its own flights count";

  auto onTheWay = Fly("track_bar");
  // Two frames leave the flight still under way when the bar is destroyed.
  RunFrames(2);
  ASSERT_FALSE(onTheWay->isReached);
  const engine::Vec2 atBar = onTheWay->EndCanvasPosition;
  engine().DestroyImmediate(bar);
  bar = nullptr;
  flights->RegisterTarget("origin", [] { return engine::Vec3{}; });
  // A flight aimed at a registered zero point supplies the expected end position, so no canvas
  // numbers have to be written out.
  auto toOrigin = Fly("origin");
  EXPECT_NE(onTheWay->EndCanvasPosition.y, atBar.y) << "the bar stood away from the origin";
  EXPECT_FLOAT_EQ(onTheWay->EndCanvasPosition.x, toOrigin->EndCanvasPosition.x);
  EXPECT_FLOAT_EQ(onTheWay->EndCanvasPosition.y, toOrigin->EndCanvasPosition.y);
  for (int i = 0; i < 300 && !onTheWay->isDestroyed; ++i) RunFrames(1);
  EXPECT_TRUE(onTheWay->isReached);
  EXPECT_EQ(reached, 1) << "a target gone raises nothing more";
}

}  // namespace
