/*
 * Brings up the "World" scene with camera, view and event systems, so that tests can look at real
 * views of entities. A test calls Start once, changes entities, then calls Frame to let the views
 * catch up. The contexts are shared by the whole process and are reset both before and after each
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/camera/CameraSystem.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameEventSystems.h"
#include "platform/engine/SceneFormat.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

namespace world_view_testing {

// The shipped templates over the "World" scene, brought up by the view
// system: Start loads the scene and starts the systems, Frame runs one.
class WorldViewTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    format = InstallSceneFiles(engine());
  }
  void TearDown() override {
    // The systems are shut down while the contexts and the engine they work on are still there.
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
    EngineTest::TearDown();
  }
  void Start() {
    ASSERT_TRUE(engine().scenes().Load("World"));
    RunFrames(1);
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Add(std::make_unique<ViewSystem>(contexts, &views));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Initialize();
  }
  void Frame() {
    // The engine frame comes first, so the systems see its results; Cleanup closes the same frame.
    RunFrames(1);
    systems.Execute();
    systems.Cleanup();
  }

  std::shared_ptr<engine::SceneFormat> format;
  SceneObjectPool pool;
  // Keeps a pointer to the pool, which is declared before it and so outlives it.
  ViewServiceWithPool views{&pool};
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
};

}  // namespace world_view_testing
