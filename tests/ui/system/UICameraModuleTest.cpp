/*
 * Sets the UI scene's camera beside the main world camera and checks that the two keep separate
 * roles and places while sharing their size. The size and position are written to the camera
 * entity, and the camera systems carry them to the world camera when Frame executes them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../UISceneFixture.h"
#include "core/camera/CameraSizeSystem.h"
#include "core/camera/CameraSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"

namespace {

// The UI scene's camera beside the world's, with the systems that size and
// place the world camera.
class UICameraModuleTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
    // before the scene is used.
    if (HasFatalFailure()) return;
    world = engine::Camera::EnsureMain();
    systems.Add(std::make_unique<CameraSizeSystem>(contexts));
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Initialize();
    module = UIManager::GetModule<UICameraModule>();
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    UISceneTest::TearDown();
  }
  // The systems run after the engine's frame, so a component changed before this call has reached
  // the cameras when it returns.
  void Frame() {
    RunFrames(1);
    systems.Execute();
    systems.Cleanup();
  }
  GameEntity& camera() { return *contexts.game().cameraEntity(); }

  // Declared before the systems, and therefore destroyed after them, since they are built on these
  // contexts.
  Contexts contexts;
  Feature systems;
  engine::Camera* world = nullptr;
  UICameraModule* module = nullptr;
};

TEST_F(UICameraModuleTest, TheSceneHandsOutAUICameraThatDrawsItsCanvasAndIsNotMain) {
  engine::Camera* ui = module->Camera();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->role(), engine::CameraRole::UI);
  EXPECT_FALSE(ui->isMain());
  EXPECT_EQ(engine::Camera::main(), world);
  EXPECT_EQ(engine::Camera::ui(), ui);
  ui::Canvas* root = nullptr;
  // There is no early exit, so the last root object with a canvas is the one that is checked.
  for (engine::GameObject* o : ui->gameObject()->scene()->GetRootGameObjects())
    if (auto* canvas = o->GetComponent<ui::Canvas>()) root = canvas;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->renderMode, ui::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(root->eventCamera(), ui);
}

TEST_F(UICameraModuleTest, TheUICameraTakesEverySizeOfTheWorldCameraButNotItsPlace) {
  const engine::Vec3 uiAt = module->Camera()->gameObject()->position();
  // A second, smaller size shows that the UI camera follows each change; a size copied once would
  // pass only the first round.
  for (float size : {7.0f, 3.5f}) {
    camera().ReplaceOrtographicSize(size);
    camera().ReplacePosition({4, -2, -10});
    Frame();
    EXPECT_FLOAT_EQ(world->orthographicSize(), size);
    EXPECT_FLOAT_EQ(module->Camera()->orthographicSize(), size);
    EXPECT_EQ(world->gameObject()->position(), (engine::Vec3{4, -2, -10}));
    EXPECT_EQ(module->Camera()->gameObject()->position(), uiAt);
  }
}

}  // namespace
