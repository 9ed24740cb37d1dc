// A frame of the world core while the camera is dragged, and a crowded pick.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/core/camera/CameraBoundsSystem.h"
#include "game/core/camera/CameraDraggingSystem.h"
#include "game/core/camera/CameraSizeSystem.h"
#include "game/core/camera/CameraSystem.h"
#include "game/core/input/DragInputSystem.h"
#include "game/core/input/InputController.h"
#include "game/core/input/InputExtensions.h"
#include "game/core/input/TapInputSystem.h"
#include "game/core/move/MoveExtensions.h"
#include "game/core/move/MoveSystem.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputCleanupSystems.h"
#include "generated/game/core/camera/camera.ecs.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/core/input/input.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "platform/physics/Physics2D.h"
#include "tests/support/AllocationCounting.h"

namespace {

using Kind = engine::PointerEvent::Kind;

float DragThresholdSqr() { return 32.0f * 32.0f; }

// The input, move and camera systems over a world of `views` linked scene
// objects, `moves` of them moving, and `widgets` plain objects standing in
// for world-anchored widgets.
class World {
 public:
  World(int views, int moves, int widgets) {
    engine().application().screenDpi = 160;
    systems.Add(std::make_unique<DragInputSystem>(contexts, &DragThresholdSqr));
    systems.Add(std::make_unique<TapInputSystem>(contexts, &DragThresholdSqr));
    systems.Add(std::make_unique<MoveSystem>(contexts));
    systems.Add(std::make_unique<CameraDraggingSystem>(contexts));
    systems.Add(std::make_unique<CameraBoundsSystem>(contexts));
    systems.Add(std::make_unique<CameraSizeSystem>(contexts));
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Add(std::make_unique<InputCleanupSystems>(contexts));
    systems.Initialize();
    GameEntity& camera = *contexts.game().cameraEntity();
    camera.AddOrtographicSize(5);
    camera.AddCameraBounds(Bounds{{0, 0, 0}, {1000, 1000, 0}}, MinMax{3, 8});
    engine::GameObject::Create("_Game")->AddComponent<InputController>();
    for (int i = 0; i < views; ++i) {
      // Views stand away from the finger, on a grid of their own.
      const engine::Vec3 at{static_cast<float>(20 + i % 50), static_cast<float>(20 + i / 50), 0};
      GameEntity* e = contexts.game().CreateEntity();
      e->AddUniqueId("view_" + std::to_string(i));
      e->AddPosition(at);
      if (i % 3 == 0) e->isTappable(true);
      engine::GameObject* o = engine::GameObject::Create("view");
      o->SetPosition(at);
      o->AddComponent<physics::CircleCollider2D>();
      o->AddComponent<physics::EntityLink>()->Link(e);
      if (i < moves)
        MoveExtensions::AddMove(*e, at + engine::Vec3{5, 0, 0}, 1e6f, Easing_EaseType::QuadInOut, i % 2 == 0);
    }
    engine::GameObject* layer = engine::GameObject::Create("widgets");
    for (int i = 0; i < widgets; ++i) engine::GameObject::Create("widget", layer);
  }
  ~World() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }
  void Frame() {
    engine().Frame();
    systems.Execute();
    systems.Cleanup();
  }
  void Send(Kind kind, engine::Vec2 at) { engine().input().Queue({kind, 0, at}); }
  engine::Engine& engine() { return *bench; }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();  // where the controller files its events
  Feature systems;
};

// With `drag`, a finger on open ground sweeps 10 px a frame to and fro.
void DragFrame(benchmark::State& state, bool drag) {
  World world(2000, 500, 300);
  if (drag) world.Send(Kind::Down, {270, 480});
  world.Frame();
  int step = 0;
  for (auto _ : state) {
    if (drag) world.Send(Kind::Move, {270.0f + static_cast<float>((step++ % 20 < 10) ? 10 : -10), 480});
    world.Frame();
  }
  state.counters["camera_x"] = world.contexts.game().cameraEntity()->position().value.x;
}

void BM_WorldFrame_Baseline(benchmark::State& state) { DragFrame(state, false); }
void BM_WorldFrame_Drag(benchmark::State& state) { DragFrame(state, true); }
BENCHMARK(BM_WorldFrame_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrame_Drag)->Unit(benchmark::kMicrosecond);

// 600 linked colliders under one circle; the condition refuses them all, so
// every hit is looked at.
void Pick(benchmark::State& state, bool linked) {
  BenchEngine bench;
  Contexts contexts;
  for (int i = 0; i < 600; ++i) {
    GameEntity* e = contexts.game().CreateEntity();
    engine::GameObject* o = engine::GameObject::Create("hit");
    o->SetPosition({0.001f * static_cast<float>(i), 0, 0});
    o->AddComponent<physics::CircleCollider2D>();
    o->AddComponent<physics::EntityLink>()->Link(e);
  }
  const auto never = [](const GameEntity& e) { return e.isDraggable(); };
  auto hits = InputExtensions::ColliderBuffer();
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    if (linked)
      benchmark::DoNotOptimize(InputExtensions::GetObject<GameEntity>({0.3f, 0}, never, 1));
    else
      benchmark::DoNotOptimize(physics::Physics2D::OverlapCircleNonAlloc({0.3f, 0}, 1, hits));
    allocated += counter.allocations();
  }
  state.counters["allocs_per_pick"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 600);
}

void BM_Pick600_Baseline(benchmark::State& state) { Pick(state, false); }
void BM_Pick600(benchmark::State& state) { Pick(state, true); }
BENCHMARK(BM_Pick600_Baseline);
BENCHMARK(BM_Pick600);

}  // namespace
