/*
 * Runs the camera systems frame by frame on one camera entity and checks locks, bounds, shakes,
 * moves and size. CameraExtensions places a request on the entity as a component, the systems work
 * it off during Execute, and the outcome is read from the entity or from the engine's main camera.
 * A change made between frames therefore shows its effect only after the next call of Frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/camera/CameraBoundsSystem.h"
#include "core/camera/CameraExtensions.h"
#include "core/camera/CameraMoveSystem.h"
#include "core/camera/CameraShakeSystem.h"
#include "core/camera/CameraSizeSystem.h"
#include "core/camera/CameraSystem.h"
#include "core/camera/ICameraController.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class CameraSystems : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    systems.Add(std::make_unique<CameraBoundsSystem>(contexts));
    systems.Add(std::make_unique<CameraShakeSystem>(contexts));
    systems.Add(std::make_unique<CameraMoveSystem>(contexts));
    systems.Add(std::make_unique<CameraSizeSystem>(contexts));
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Initialize();
    // The fixture does not create the camera entity itself; it takes the one that exists once the
    // systems are initialized, so this line has to come after Initialize.
    camera().AddOrtographicSize(5);
  }
  void TearDown() override {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    EngineTest::TearDown();
  }
  // Advances the engine first, so that the systems see the new frame's time, and then runs both of
  // their phases as a game frame would.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      systems.Execute();
      systems.Cleanup();
    }
  }
  GameEntity& camera() { return *contexts.game().cameraEntity(); }

  // Private to the fixture instead of the shared instance. It is declared before the systems built
  // on it, so they are destroyed first.
  Contexts contexts;
  Feature systems;
};

TEST_F(CameraSystems, TheCameraEntityStandsOnTheMainCamera) {
  EXPECT_EQ(camera().position().value, (engine::Vec3{0, 0, -10}));
  Frame();
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(camera().camera().cameraController->Camera(), engine::Camera::main());
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), 5);
}

TEST_F(CameraSystems, LocksCountAndAnExtraUnlockIsHarmless) {
  CameraExtensions::LockCamera(contexts.game());
  CameraExtensions::LockCamera(contexts.game());
  // One of two locks is given back, so the component stays; the next unlock removes it.
  CameraExtensions::UnlockCamera(contexts.game());
  EXPECT_TRUE(camera().hasLockCamera());
  CameraExtensions::UnlockCamera(contexts.game());
  EXPECT_FALSE(camera().hasLockCamera());
  CameraExtensions::UnlockCamera(contexts.game());
  EXPECT_FALSE(camera().hasLockCamera());
}

TEST_F(CameraSystems, AnOutOfBoundsPositionIsClampedAtDepthMinusTenTheNextFrame) {
  // The second vector reaches out from the centre to both sides: x may run from -4 to 4 and y from
  // -3 to 3. So 9 becomes 4, -7 becomes -3, and a size of 12 drops to the upper limit of 8.
  camera().AddCameraBounds(Bounds{{0, 0, 0}, {4, 3, 0}}, MinMax{3, 8});
  Frame();
  camera().ReplacePosition({9, -7, -3});
  camera().ReplaceOrtographicSize(12);
  Frame();
  EXPECT_EQ(camera().position().value, (engine::Vec3{4, -3, -10}));
  EXPECT_FLOAT_EQ(camera().ortographicSize().value, 8);
}

TEST_F(CameraSystems, AShortShakeDoesNotCutALongOneAndLeavesThePosition) {
  CameraExtensions::ShakeCamera(contexts.game(), 1);
  CameraExtensions::ShakeCamera(contexts.game(), 0.4f);
  EXPECT_FLOAT_EQ(camera().cameraShake().duration, 1);
  // Half a second: past the end of the 0.4 s shake but well inside the 1 s one, so a shake still
  // running must be the longer.
  Frame(30);
  EXPECT_TRUE(camera().hasCameraShake());
  // The shake displaces the engine object only; the entity's position keeps its value throughout.
  EXPECT_NE(engine::Camera::main()->gameObject()->position(), (engine::Vec3{0, 0, -10}));
  // Makes 61 frames in all, one beyond the full second, to allow for rounding in the summed frame
  // times.
  Frame(31);
  EXPECT_FALSE(camera().hasCameraShake());
  EXPECT_EQ(camera().position().value, (engine::Vec3{0, 0, -10}));
  EXPECT_EQ(engine::Camera::main()->gameObject()->position(), (engine::Vec3{0, 0, -10}));
}

TEST_F(CameraSystems, AMoveBySpeedTakesItsTimeAndLandsInTheLastFrame) {
  struct Case {
    float speed, maxDuration, expected;
  };
  // Duration is distance over speed: 6 / 2 = 3 s. A speed of 0 counts as 1 and gives 6 s, a
  // maximum of 1 cuts 3 s down to 1, and a maximum of -1 sets no limit. The target's z plays no
  // part in the distance.
  const Case cases[] = {{2, -1, 3}, {0, -1, 6}, {2, 1, 1}};
  for (const Case& c : cases) {
    camera().ReplacePosition({0, 0, -10});
    CameraExtensions::MoveCamera(contexts.game(), {6, 0, 4}, 5, c.speed, c.maxDuration, Easing_EaseType::Lerp);
    EXPECT_FLOAT_EQ(camera().moveCamera().duration, c.expected);
    EXPECT_EQ(camera().moveCamera().targetPosition, (engine::Vec3{6, 0, -10}));  // keeps z
  }
  camera().ReplacePosition({0, 0, -10});
  CameraExtensions::MoveCamera(contexts.game(), {6, 0, 0}, 5, 2, -1, Easing_EaseType::Lerp);
  Frame(179);
  EXPECT_TRUE(camera().hasMoveCamera());
  EXPECT_LT(camera().position().value.x, 6);
  // 180 frames of a float 1/60 add up to a hair under 3 s: one more lands it.
  Frame(2);
  EXPECT_FALSE(camera().hasMoveCamera());
  EXPECT_EQ(camera().position().value, (engine::Vec3{6, 0, -10}));
}

TEST_F(CameraSystems, AMoveWithoutASizeIsRefused) {
  // The fixture gives the camera a size, so it has to be taken away to reach the refusal.
  camera().RemoveOrtographicSize();
  EXPECT_THROW(CameraExtensions::MoveCamera(contexts.game(), {1, 0, 0}, 5, 1, -1, Easing_EaseType::Lerp),
               std::logic_error);
}

}  // namespace
