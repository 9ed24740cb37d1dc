/*
 * Brings the shipped "World" templates up in two ways and checks the outcome. The fixture's test
 * creates entities that ask for a prefab, an effect and a widget, lets the systems run for several
 * frames, and then inspects the scene objects that the entities ended up with. The other test uses
 * no entity systems: it runs the scene on the headless and the SDL backend and counts the pixels
 * drawn in a screenshot. One object pool serves the views, the effects and the widgets of the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/camera/CameraSystem.h"
#include "core/vfx/VFXExtensions.h"
#include "core/vfx/VFXService.h"
#include "core/vfx/VFXView.h"
#include "core/views/GameElementViewController.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "core/world_ui/ContextUIModule.h"
#include "core/world_ui/ContextUIObject.h"
#include "core/world_ui/ContextUISystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/MonoService.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/vfx/vfx.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/SdlBackend.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"
#include "ui/system/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The shipped templates, driven by the real systems.
class WorldTemplatesTest : public testing_support::EngineTest {
 protected:
  // The base SetUp comes first because engine() is used right after it, and the service `mono` has
  // to exist before `vfx`, which is given a raw pointer to it.
  void SetUp() override {
    EngineTest::SetUp();
    format = InstallSceneFiles(engine());
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    vfx = std::make_unique<VFXService>(mono.get(), &pool);
  }
  // Takes things down in the reverse of their dependencies: the systems while contexts, pool and
  // scene still exist, then `vfx` before the `mono` it points to, and the engine last.
  void TearDown() override {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    vfx.reset();
    mono.reset();
    EngineTest::TearDown();
  }

  std::shared_ptr<engine::SceneFormat> format;
  std::unique_ptr<MonoService> mono;
  // Declared before `views`, whose initializer takes its address. Members are destroyed in reverse
  // order, so the pool also outlives `views`.
  SceneObjectPool pool;
  std::unique_ptr<VFXService> vfx;
  ViewServiceWithPool views{&pool};
  Contexts contexts;
  // Declared after `contexts`, so the systems it owns are destroyed before the contexts they were
  // built on.
  Feature systems;
};

TEST_F(WorldTemplatesTest, ViewsEffectAndWidgetComeUpThroughTheSystems) {
  ASSERT_TRUE(engine().scenes().Load("World"));
  RunFrames(1);
  systems.Add(std::make_unique<CameraSystem>(contexts));
  systems.Add(std::make_unique<ViewSystem>(contexts, &views));
  systems.Add(std::make_unique<GameEventSystems>(contexts));
  // No module is passed here. The check at the end of the test compares the badge's parent with
  // the module that UIManager finds for the loaded scene.
  systems.Add(std::make_unique<ContextUISystem>(contexts, nullptr, &pool));
  systems.Initialize();
  contexts.game().cameraEntity()->AddOrtographicSize(5);

  GameEntity* tree = contexts.game().CreateEntity();
  // The tree needs an id because it will own a widget, and AddContextUI throws for an owner
  // without one. The crate owns none, so it does without.
  tree->AddUniqueId("tree");
  tree->AddPosition({0, 3, 0});
  tree->AddPrefab("World/Tree");
  GameEntity* crate = contexts.game().CreateEntity();
  crate->AddPosition({1, 3, 0});
  crate->AddPrefab("World/Crate");
  VFXExtensions::AddVFX(*vfx, *tree, "VFX/Sparkle");
  GameEntity* badge = ContextUIExtensions::AddContextUI(contexts.game(), pool, *tree, "UI/Context/Badge");
  // The checks wait until all ten frames have run, so the test does not pin down the frame in
  // which each object appears.
  for (int i = 0; i < 10; ++i) {
    RunFrames(1);
    systems.Execute();
    systems.Cleanup();
  }

  ASSERT_TRUE(tree->hasView());
  GameObject* treeObject = tree->view().controller->gameObject();
  EXPECT_NE(dynamic_cast<GameElementViewController*>(tree->view().controller.get()), nullptr);
  EXPECT_NE(treeObject->GetComponent<physics::CircleCollider2D>(), nullptr);
  EXPECT_EQ(treeObject->localPosition(), (Vec3{0, 3, 0}));
  ASSERT_TRUE(tree->hasContextUIAnchor()) << "the view's anchor object sets the offset";
  EXPECT_EQ(tree->contextUIAnchor().offset, (Vec3{0, 0.9f, 0}));
  ASSERT_TRUE(crate->hasView());
  EXPECT_NE(crate->view().controller->gameObject()->GetComponent<physics::BoxCollider2D>(), nullptr);

  VFXView* sparkle = nullptr;
  // The second half of an `ids` entry is the handle that looks up the running effect. at(0) throws
  // if no effect was recorded, which fails the test instead of reading past the end.
  ASSERT_TRUE(vfx->TryGetVFX(tree->vFX().ids.at(0).second, sparkle));
  EXPECT_TRUE(sparkle->gameObject()->activeSelf());
  EXPECT_GT(sparkle->gameObject()->GetComponent<engine::ParticleSystem>()->particleCount(), 0);

  ASSERT_TRUE(badge->hasActiveContextUIView()) << "shown under the scene's context-UI layer";
  EXPECT_EQ(badge->activeContextUIView().view->gameObject()->parent(),
            UIManager::GetModule<ContextUIModule>()->Parent());
}

// Runs the World scene for 60 frames, as ./play --scene World does, and
// counts the screenshot's pixels that differ from the background.
int DrawnPixels(std::unique_ptr<engine::Backend> backend, const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  engine::EngineConfig config;
  config.dataDir = dataDir;
  // A fixed seed gives both backends the same random numbers, and the same ones on every run.
  config.randomSeed = false;
  config.seed = 1;
  engine::Engine engine(config, std::move(backend));
  std::string error;
  if (!engine.Start(error)) {
    // The ASSERT macros return without a value and so cannot be used in a function returning int.
    // The failure is recorded here instead, and -1 also fails the caller's pixel comparison.
    ADD_FAILURE() << error;
    return -1;
  }
  InstallSceneFiles(engine);
  if (!engine.scenes().Load("World")) {
    ADD_FAILURE() << "the World scene did not load";
    return -1;
  }
  engine.Run(60);
  const auto file = dataDir / "world.png";
  engine::RgbaImage image;
  // Decoding only starts once saving has succeeded, so `error` describes the step that failed.
  if (!engine.SaveScreenshot(file, error) || !engine::DecodeImageFile(file.string(), image, error)) {
    ADD_FAILURE() << error;
    return -1;
  }
  engine.Shutdown();
  int drawn = 0;
  const uint8_t* background = image.pixels.data();  // the top-left corner is empty
  // Steps through four bytes per pixel and ignores alpha. The i + 3 bound keeps the last pixel
  // whole: with 8 bytes, i takes the values 0 and 4 and stops at 8.
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    if (image.pixels[i] != background[0] || image.pixels[i + 1] != background[1] ||
        image.pixels[i + 2] != background[2])
      ++drawn;
  return drawn;
}

TEST(WorldScene, DrawsInTheWindowAndHeadless) {
  // The final 0 keeps a value that is already set, so the environment can still choose a real
  // driver. Otherwise the dummy drivers let SDL start without a display or sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetConsoleOutput(false);
  const auto dir = testing_support::MakeTempDir("world-scene");
  const int headless = DrawnPixels(std::make_unique<engine::HeadlessBackend>(), dir / "headless");
  const int window = DrawnPixels(std::make_unique<engine::SdlBackend>(), dir / "window");
  // Two views of 77 px squares, two badges, the sparkle and the title.
  EXPECT_GT(headless, 2 * 70 * 70);
  // The bound is 9,800 pixels while two 77-pixel squares cover 11,858, so there is room for small
  // differences in size, but one square alone (5,929) is not enough.
  EXPECT_GT(window, 2 * 70 * 70);
  std::filesystem::remove_all(dir);
}

}  // namespace
