#include <gtest/gtest.h>

#include "core/camera/CameraSystem.h"
#include "ecs/Contexts.h"
#include "game/tasks/tutorial/steps/PlacementTutorialSteps.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/ui/UISceneFixture.h"

namespace {

class CameraStepTest : public UISceneTest {
 protected:
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    UISceneTest::TearDown();
  }
  // The camera as a scene makes it, sized as entering a level sizes it.
  GameEntity& MakeCamera(float size) {
    CameraSystem(Contexts::sharedInstance()).Initialize();
    GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
    camera->ReplaceOrtographicSize(size);
    return *camera;
  }
};

// A step entered before there was a camera remembers the origin at size 0,
// and goes back there when the camera has come by the time it is left.
TEST_F(CameraStepTest, SetCameraEnteredWithoutACameraMovesBackToTheOriginAtSizeZero) {
  for (bool moveBack : {false, true}) {
    SCOPED_TRACE(moveBack);
    Contexts::sharedInstance().Reset();
    auto* step = engine::GameObject::Create("Step")->AddComponent<SetCamera>();
    step->position = {2, 3};
    step->zoom = 6;
    step->moveBack = moveBack;
    step->Enter("camera_1");
    GameEntity& camera = MakeCamera(7);
    const engine::Vec3 at = camera.position().value;
    step->Exit();
    ASSERT_EQ(camera.hasMoveCamera(), moveBack);
    if (!moveBack) continue;
    const MoveCameraComponent& move = camera.moveCamera();
    EXPECT_EQ(move.targetPosition, (engine::Vec3{0, 0, at.z})) << "the camera's own depth is kept";
    EXPECT_FLOAT_EQ(move.targetZoom, 0);
    EXPECT_FLOAT_EQ(move.startZoom, 7);
  }
}

}  // namespace
