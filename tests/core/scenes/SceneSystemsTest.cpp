/*
 * Runs SceneSystems against a scripted scene service and checks what a scene entity carries at
 * each stage of loading and unloading. Frame lets the systems turn a request into a service call;
 * the test then plays the service by invoking the stored callbacks, and the entity changes at
 * once, without another frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/SceneSystems.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/ISceneService.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/scenes/scenes.ecs.h"
#include "platform/entities/EntityHandle.h"

namespace {

// Answers when the test says so.
struct ScriptedScenes final : ISceneService {
  // One request as the service got it. The callbacks are kept rather than run, so a test can
  // report progress and finish when it likes, even after the entity is gone.
  struct Call {
    std::string what;
    Completed done;
    Progression progress;
  };
  std::vector<Call> calls;

  void LoadScene(const std::string& name, Completed done, Progression progress) override {
    calls.push_back({"load " + name, std::move(done), std::move(progress)});
  }
  void UnloadScene(const std::string& name, Completed done, Progression progress) override {
    calls.push_back({"unload " + name, std::move(done), std::move(progress)});
  }
  void OnInit() override {}
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
  std::vector<std::string> What() const {
    std::vector<std::string> what;
    for (const Call& c : calls) what.push_back(c.what);
    return what;
  }
};

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    systems.Add(std::make_unique<SceneSystems>(contexts, &scenes));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
  }
  // The systems are declared last and so destroyed first, while the contexts and the service they
  // were given still exist.
  ~Scenes() override { systems.DeactivateReactiveSystems(); }
  void Frame() {
    systems.Execute();
    systems.Cleanup();
  }
  GameEntity& Request(const char* name) {
    GameEntity* e = contexts.game().CreateEntity();
    e->AddScene(name);
    return *e;
  }

  Contexts contexts;
  ScriptedScenes scenes;
  Feature systems;
};

TEST_F(Scenes, ALoadMirrorsItsProgressAndEndsLoaded) {
  GameEntity& scene = Request("Shop");
  Frame();
  ASSERT_EQ(scenes.What(), std::vector<std::string>{"load Shop"});
  scenes.calls[0].progress(0.5f);
  ASSERT_TRUE(scene.hasSceneLoading());
  EXPECT_FLOAT_EQ(scene.sceneLoading().progression, 0.5f);
  scenes.calls[0].done();
  EXPECT_FALSE(scene.hasSceneLoading());
  EXPECT_TRUE(scene.isSceneLoaded());
}

TEST_F(Scenes, ALoadWithoutProgressEndsLoadedAndAReplacedLoadedSceneLoadsNothing) {
  GameEntity& scene = Request("Shop");
  Frame();
  scenes.calls[0].done();
  EXPECT_TRUE(scene.isSceneLoaded());
  EXPECT_FALSE(scene.hasSceneLoading());
  // Replacing the component asks for the scene again, yet it is already loaded, so the list of
  // calls stays at one.
  scene.ReplaceScene("Shop");
  Frame();
  EXPECT_EQ(scenes.What(), std::vector<std::string>{"load Shop"});
}

TEST_F(Scenes, ALoadedSceneUnloadsAndItsEntityGoesThatFrame) {
  GameEntity& scene = Request("Shop");
  Frame();
  scenes.calls[0].done();
  scene.isUnloadScene(true);
  Frame();
  ASSERT_EQ(scenes.What(), (std::vector<std::string>{"load Shop", "unload Shop"}));
  scenes.calls[1].progress(0.25f);
  EXPECT_FLOAT_EQ(scene.sceneUnloading().progression, 0.25f);
  // The next frame destroys the entity, after which the reference must not be used; the handle can
  // still be asked.
  const entities::EntityHandle<GameEntity> handle(&scene);
  scenes.calls[1].done();
  EXPECT_TRUE(scene.isSceneUnloaded());
  Frame();
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(scenes.What().size(), 2u);
}

TEST_F(Scenes, AnUnloadAskedForDuringTheLoadRunsAfterIt) {
  GameEntity& scene = Request("Shop");
  Frame();
  scenes.calls[0].progress(0.1f);
  // The request is held back while the load is open and sent in the first frame after it has
  // finished.
  scene.isUnloadScene(true);
  Frame();
  EXPECT_EQ(scenes.What(), std::vector<std::string>{"load Shop"});
  scenes.calls[0].done();
  Frame();
  EXPECT_EQ(scenes.What(), (std::vector<std::string>{"load Shop", "unload Shop"}));
}

TEST_F(Scenes, AnswersForAnEntityThatIsGoneChangeNothing) {
  GameEntity& scene = Request("Shop");
  Frame();
  scene.Destroy();
  // The new entity may take the destroyed one's place, so a late answer that went by place alone
  // would end up on it.
  GameEntity& other = Request("Map");
  scenes.calls[0].progress(0.5f);
  scenes.calls[0].done();
  EXPECT_FALSE(other.hasSceneLoading());
  EXPECT_FALSE(other.isSceneLoaded());
}

}  // namespace
