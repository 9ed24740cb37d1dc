#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/StartupEvents.h"
#include "game/world/level/LevelConstants.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/SdlBackend.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/entities/Collector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "platform/physics/PhysicsTypes.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

// The main loop on a small world, driven by a touch script in the format of
// the game's --input option: once headless, once in a window with the
// script's touches sent as mouse events.
namespace {

// 540 x 960 at size 5: 96 pixels a unit, world (0, 0) at the centre; script
// positions are pixels from the top-left.
constexpr const char* kScript = R"([
  {"frame": 5, "type": "tap", "x": 174, "y": 288},
  {"frame": 15, "type": "tap", "x": 174, "y": 288},
  {"frame": 30, "type": "drag", "from": [366, 672], "to": [366, 572], "frames": 10},
  {"frame": 60, "type": "drag", "from": [270, 480], "to": [78, 480], "frames": 12}
])";
constexpr int kDragEnd = 72;  // the open-ground drag's last move
constexpr int kFrames = 200;

struct Outcome {
  int tapped = 0, doubleTapped = 0, pickups = 0, draggingFrames = 0, putDowns = 0;
  float cameraXAfterBoxDrag = 0;
  float cameraXAtDragEnd = 0;
  float touchedPointX = 0;  // the world x under the finger at the drag's end
  float cameraXAtEnd = 0;
  float cameraXBeforeEnd = 0;  // ten frames before the end: the glide has stopped
  bool screenshotsDiffer = false;
};

class World {
 public:
  World(std::unique_ptr<engine::Backend> backend, const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::EngineConfig config;
    config.dataDir = dataDir;
    config.randomSeed = false;
    config.seed = 7;
    engine_ = std::make_unique<engine::Engine>(config, std::move(backend));
    std::string error;
    started = engine_->Start(error);
    EXPECT_TRUE(started) << error;
  }
  ~World() {
    if (started) {
      // Destroying the scenes tears both service roots down.
      engine_->scenes().DestroyAll();
      engine_->Shutdown();
    }
    StartupEvents::InitializationCompleted.Clear();
    testing_support::ServicesTest::Reset();
    Contexts::sharedInstance().Reset();
  }

  // The fixture: bounds, size 5, a tappable tree and a draggable box.
  void Build() {
    // The game's own start-up, up to its main loop and the camera entity.
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
    RegisterStartupScenes(engine().scenes());
    // The "UI" scene is a file of the UI's components.
    InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    for (int i = 0; i < 300 && game().cameraEntity() == nullptr; ++i) engine().Frame();
    ASSERT_NE(game().cameraEntity(), nullptr);
    // The island's hero would take every touch and hold the camera; these
    // touches are for the world objects and the camera alone.
    for (int i = 0; i < 300 && game().heroEntity() == nullptr; ++i) engine().Frame();
    if (GameEntity* hero = game().heroEntity()) hero->Destroy();
    GameEntity& camera = *game().cameraEntity();
    camera.ReplacePosition(LevelConstants::kCameraPosition);
    camera.ReplaceOrtographicSize(5);
    camera.AddCameraBounds(Bounds{{0, 0, 0}, {20, 20, 0}}, MinMax{3, 8});
    tree = &Linked("tree", {-1, 2});
    tree->isTappable(true);
    box = &Linked("box", {1, -2});
    box->isDraggable(true);
  }

  Outcome Play(const std::vector<engine::ScriptedInput>& steps, bool asMouse, const std::filesystem::path& shots) {
    // Script frames count from the first frame the script plays in, as a
    // run's count from its start.
    const int64_t first = engine().time().frameCount;
    if (!asMouse) {
      std::vector<engine::ScriptedInput> shifted = steps;
      for (engine::ScriptedInput& step : shifted) step.frame += first;
      engine().input().SetScript(std::move(shifted));
    }
    auto tapped = game().CreateCollector(GameMatcher::Tapped());
    auto doubleTapped = game().CreateCollector(GameMatcher::DoubleTapped());
    auto pickup = game().CreateCollector(GameMatcher::Pickup());
    auto putDown = game().CreateCollector(GameMatcher::PutDown());
    Outcome out;
    std::string error;
    for (int frame = 1; frame <= kFrames; ++frame) {
      if (asMouse) SendAsMouse(steps, engine().time().frameCount + 1 - first);
      engine().Frame();
      out.tapped += static_cast<int>(tapped->count());
      out.doubleTapped += static_cast<int>(doubleTapped->count());
      out.pickups += static_cast<int>(pickup->count());
      out.putDowns += static_cast<int>(putDown->count());
      for (auto* c : {tapped.get(), doubleTapped.get(), pickup.get(), putDown.get()}) c->ClearCollectedEntities();
      out.draggingFrames += box->hasDragging();
      const GameEntity& camera = *game().cameraEntity();
      if (frame == 50) {
        out.cameraXAfterBoxDrag = camera.position().value.x;
        EXPECT_TRUE(engine().SaveScreenshot(shots / "before.png", error)) << error;
      }
      if (frame == kDragEnd) {
        out.cameraXAtDragEnd = camera.position().value.x;
        out.touchedPointX = InputExtensions::GetWorldPosition(camera, {78, 480, 0}).x;
      }
      if (frame == kFrames - 10) out.cameraXBeforeEnd = camera.position().value.x;
    }
    out.cameraXAtEnd = game().cameraEntity()->position().value.x;
    EXPECT_TRUE(engine().SaveScreenshot(shots / "after.png", error)) << error;
    out.screenshotsDiffer = Bytes(shots / "before.png") != Bytes(shots / "after.png");
    return out;
  }

  engine::Engine& engine() { return *engine_; }
  GameContext& game() { return Contexts::sharedInstance().game(); }
  bool started = false;

 private:
  GameEntity& Linked(const char* id, engine::Vec2 at) {
    GameEntity* e = game().CreateEntity();
    e->AddUniqueId(id);
    e->AddPosition({at.x, at.y, 0});
    engine::GameObject* o = engine::GameObject::Create(id);
    o->SetPosition({at.x, at.y, 0});
    o->AddComponent<physics::CircleCollider2D>();
    o->AddComponent<physics::EntityLink>()->Link(e);
    return *e;
  }
  // The script's finger-0 steps of this frame as the window's mouse.
  void SendAsMouse(const std::vector<engine::ScriptedInput>& steps, int64_t frame) {
    const int height = engine().application().screenHeight;
    for (const engine::ScriptedInput& step : steps) {
      if (step.frame != frame || step.kind != engine::ScriptedInput::Kind::Pointer) continue;
      const int x = static_cast<int>(std::lround(step.pointer.position.x));
      const int y = height - static_cast<int>(std::lround(step.pointer.position.y));
      SDL_Event e{};
      switch (step.pointer.kind) {
        case engine::PointerEvent::Kind::Down:
        case engine::PointerEvent::Kind::Up:
          e.type = step.pointer.kind == engine::PointerEvent::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
          e.button.button = SDL_BUTTON_LEFT;
          e.button.x = x;
          e.button.y = y;
          break;
        case engine::PointerEvent::Kind::Move:
          e.type = SDL_MOUSEMOTION;
          e.motion.state = SDL_BUTTON_LMASK;
          e.motion.x = x;
          e.motion.y = y;
          break;
        default: continue;
      }
      SDL_PushEvent(&e);
    }
  }
  static std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<engine::Engine> engine_;
  GameEntity* tree = nullptr;
  GameEntity* box = nullptr;
};

class ScriptedTouches : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleOutput(false);
    dir = testing_support::MakeTempDir("touches");
    const std::filesystem::path file = dir / "touches.json";
    std::ofstream(file) << kScript;
    std::string error;
    ASSERT_TRUE(engine::LoadInputScript(file, 960, steps, error)) << error;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Outcome Run(std::unique_ptr<engine::Backend> backend, bool asMouse) {
    World world(std::move(backend), dir / (asMouse ? "window" : "headless"));
    if (!world.started) return {};
    world.Build();
    return world.Play(steps, asMouse, dir);
  }

  std::filesystem::path dir;
  std::vector<engine::ScriptedInput> steps;
};

void ExpectTheStory(const Outcome& o) {
  EXPECT_EQ(o.tapped, 2);
  EXPECT_EQ(o.doubleTapped, 1);
  EXPECT_EQ(o.pickups, 1);
  EXPECT_GT(o.draggingFrames, 0);
  EXPECT_EQ(o.putDowns, 1);
  EXPECT_EQ(o.cameraXAfterBoxDrag, 0);  // dragging the box leaves the camera still
  EXPECT_NEAR(o.cameraXAtDragEnd, 2, 0.01);
  EXPECT_NEAR(o.touchedPointX, 0, 0.01);          // the touched point stayed under the finger
  EXPECT_GT(o.cameraXAtEnd, o.cameraXAtDragEnd);  // it glided on
  EXPECT_EQ(o.cameraXAtEnd, o.cameraXBeforeEnd);  // and stopped
  EXPECT_LE(o.cameraXAtEnd, 20);
  EXPECT_TRUE(o.screenshotsDiffer);
}

TEST_F(ScriptedTouches, TapsDragsAndACameraDragPlayOutHeadless) {
  ExpectTheStory(Run(std::make_unique<engine::HeadlessBackend>(), false));
}

// The window as it is, with frames of 1/60 s whatever the machine's load,
// so the taps' timing is the script's, as in the headless run.
class SteadyWindow final : public engine::Backend {
 public:
  const char* name() const override { return window_.name(); }
  bool headless() const override { return window_.headless(); }
  bool Start(engine::Engine& engine, std::string& error) override {
    if (!window_.Start(engine, error)) return false;
    // The window opens to fit the display; at the frame's own size its
    // pixels are the frame's, so the mouse replays the script exactly.
    SDL_Window* newest = nullptr;
    for (Uint32 id = 1; id < 1024; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) newest = w;
    if (newest != nullptr)
      SDL_SetWindowSize(newest, engine.application().screenWidth, engine.application().screenHeight);
    return true;
  }
  double BeginFrame(engine::Engine& engine) override {
    window_.BeginFrame(engine);
    return 1.0 / 60.0;
  }
  void PollEvents(engine::Engine& engine) override { window_.PollEvents(engine); }
  void Present(engine::Engine& engine) override { window_.Present(engine); }
  void Pace(engine::Engine& engine) override { window_.Pace(engine); }
  bool SaveScreenshot(engine::Engine& engine, const std::filesystem::path& file, std::string& error) override {
    return window_.SaveScreenshot(engine, file, error);
  }
  engine::AudioOutput* audioOutput() override { return window_.audioOutput(); }
  void Shutdown() override { window_.Shutdown(); }

 private:
  engine::SdlBackend window_;
};

TEST_F(ScriptedTouches, AWindowRunWithTheMouseAsFingerZeroMatches) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const Outcome headless = Run(std::make_unique<engine::HeadlessBackend>(), false);
  const Outcome window = Run(std::make_unique<SteadyWindow>(), true);
  ExpectTheStory(window);
  EXPECT_FLOAT_EQ(window.cameraXAtEnd, headless.cameraXAtEnd);
}

}  // namespace
