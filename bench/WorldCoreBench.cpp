// A frame of the world core while the camera is dragged (the baseline: the
// same world with the finger still), and a crowded pick (the baseline: the
// bare overlap query).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "core/camera/CameraBoundsSystem.h"
#include "core/camera/CameraDraggingSystem.h"
#include "core/camera/CameraSizeSystem.h"
#include "core/camera/CameraSystem.h"
#include "core/input/DragInputSystem.h"
#include "core/input/InputController.h"
#include "core/input/InputExtensions.h"
#include "core/input/TapInputSystem.h"
#include "core/move/MoveExtensions.h"
#include "core/move/MoveSystem.h"
#include "core/views/GameElementViewController.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "core/world_ui/ContextUIModule.h"
#include "core/world_ui/ContextUIObject.h"
#include "core/world_ui/ContextUISystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/InputCleanupSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/AllocationCounting.h"

namespace {

using Kind = engine::PointerEvent::Kind;

// Builds a small game world for each benchmark call and times either whole frames of it or single
// picks against a crowd of colliders. World wires engine, pool, contexts and systems together in
// its constructor; DragFrame queues pointer events through Send and then runs Frame, which steps
// the engine before the systems. The frame benchmarks work on the shared Contexts instance, so one
// World has to be gone before the next is built, while Pick makes contexts of its own. The
// threshold below is a squared length, 32 * 32 = 1024, given to the drag and tap systems as a
// function pointer.
float DragThresholdSqr() { return 32.0f * 32.0f; }

// With the anchors on opposite corners and no size delta, the rect takes exactly its parent's size
// and follows it when that changes.
void Stretch(ui::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
}

// The input, move, camera, view and world-widget systems over `views`
// entities with pooled views that take touches, `moves` of them moving and
// the first `widgets` of them showing a world-anchored widget each.
class World {
 public:
  // The order matters: the templates are registered before any entity names them, the widget layer
  // exists before the system that is given its module, and the camera entity is fetched only after
  // Initialize, since it is dereferenced without a null check.
  World(int views, int moves, int widgets) {
    engine().application().screenDpi = 160;
    RegisterTemplates();
    engine::GameObject* canvas = engine::GameObject::Create("UI");
    canvas->AddComponent<ui::Canvas>();
    engine::GameObject* layer = engine::GameObject::Create("ContextUI", canvas);
    Stretch(*layer->AddComponent<ui::RectTransform>());
    auto* module = layer->AddComponent<ContextUIModule>();
    // Input systems are added first, then movement, camera, views and events, then the widgets
    // that follow them; the two cleanup systems come last. Keep that order when adding a system,
    // so that it sits after those whose results it reads.
    systems.Add(std::make_unique<DragInputSystem>(contexts, &DragThresholdSqr));
    systems.Add(std::make_unique<TapInputSystem>(contexts, &DragThresholdSqr));
    systems.Add(std::make_unique<MoveSystem>(contexts));
    systems.Add(std::make_unique<CameraDraggingSystem>(contexts));
    systems.Add(std::make_unique<CameraBoundsSystem>(contexts));
    systems.Add(std::make_unique<CameraSizeSystem>(contexts));
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Add(std::make_unique<ViewSystem>(contexts, &viewService));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Add(std::make_unique<ContextUISystem>(contexts, module, &pool));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Add(std::make_unique<InputCleanupSystems>(contexts));
    systems.Initialize();
    GameEntity& camera = *contexts.game().cameraEntity();
    camera.AddOrtographicSize(5);
    camera.AddCameraBounds(Bounds{{0, 0, 0}, {1000, 1000, 0}}, MinMax{3, 8});
    engine::GameObject::Create("_Game")->AddComponent<InputController>();
    // With 300 widgets the owners fill 15 rows of 20: entity 299 stands at x = -2.5 + 0.25 * 19 =
    // 2.25 and y = 2 + 0.15 * 14 = 4.1. The others start at (20, 20), so entity 1999 stands at
    // (69, 59).
    for (int i = 0; i < views; ++i) {
      // Widget owners stand on screen above the finger, the other views away
      // from it on a grid of their own; the finger stays on open ground.
      const engine::Vec3 at =
          i < widgets
              ? engine::Vec3{-2.5f + 0.25f * static_cast<float>(i % 20), 2 + 0.15f * static_cast<float>(i / 20), 0}
              : engine::Vec3{static_cast<float>(20 + i % 50), static_cast<float>(20 + i / 50), 0};
      GameEntity* e = contexts.game().CreateEntity();
      e->AddUniqueId("view_" + std::to_string(i));
      e->AddPosition(at);
      e->AddPrefab("Bench/View");
      // Every third view is tappable, 667 of 2000, so the world holds both kinds.
      if (i % 3 == 0) e->isTappable(true);
      if (i < widgets) ContextUIExtensions::AddContextUI(contexts.game(), pool, *e, "Bench/Widget");
      // The movers are counted from the same end as the widget owners: with 500 moves and 300
      // widgets, every widget has a moving owner and 200 movers have no widget. The last argument
      // alternates between even and odd entities.
      if (i < moves)
        MoveExtensions::AddMove(*e, at + engine::Vec3{5, 0, 0}, 1e6f, Easing_EaseType::QuadInOut, i % 2 == 0);
    }
  }
  // The systems are torn down and their reactive parts switched off while the entities still
  // exist; only then are the contexts reset. The reset is needed because the shared instance
  // outlives this object and would otherwise carry 2000 entities into the next World.
  ~World() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }
  // The engine goes first so that input queued before the call can reach the contexts before the
  // systems execute. Cleanup closes the frame, after every system has had its chance to read what
  // lasts for one frame.
  void Frame() {
    engine().Frame();
    systems.Execute();
    systems.Cleanup();
  }
  // Only queues the event; nothing reacts until the next Frame. Each event carries the same 0, so
  // a Down and the Moves after it belong together.
  void Send(Kind kind, engine::Vec2 at) { engine().input().Queue({kind, 0, at}); }
  engine::Engine& engine() { return *bench; }
  // Walks every game entity, so call it outside the timed loop.
  int shownWidgets() {
    int shown = 0;
    for (GameEntity* e : contexts.game().GetEntities<GameEntity>()) shown += e->hasActiveContextUIView() ? 1 : 0;
    return shown;
  }
  int views() {
    int viewed = 0;
    for (GameEntity* e : contexts.game().GetEntities<GameEntity>()) viewed += e->hasView() ? 1 : 0;
    return viewed;
  }

  // Members are destroyed in reverse order, and the order here relies on that: the systems go
  // first, then the view service and the pool they point to, and the engine last.
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();  // where the controller files its events
  SceneObjectPool pool;
  ViewServiceWithPool viewService{&pool};
  Feature systems;

 private:
  // The lambdas are factories, each building one object under the given parent. The names have to
  // match the strings the constructor passes to AddPrefab and AddContextUI. The collider is what
  // lets a view be found by a touch.
  void RegisterTemplates() {
    engine().resources().RegisterTemplate("Bench/View", [](engine::GameObject* parent) {
      engine::GameObject* o = engine::GameObject::Create("View", parent);
      o->AddComponent<GameElementViewController>();
      o->AddComponent<physics::CircleCollider2D>();
      return o;
    });
    engine().resources().RegisterTemplate("Bench/Widget", [](engine::GameObject* parent) {
      engine::GameObject* o = engine::GameObject::Create("Widget", parent);
      o->AddComponent<ui::RectTransform>()->SetSizeDelta({40, 20});
      o->AddComponent<ContextUIObject>();
      return o;
    });
  }
};

// With `drag`, a finger on open ground sweeps 10 px a frame to and fro.
void DragFrame(benchmark::State& state, bool drag) {
  // 2000 views, 500 of them moving, the first 300 with widgets. The first frame runs before the
  // loop, so the work of the initial set-up is not counted in the timing.
  World world(2000, 500, 300);
  if (drag) world.Send(Kind::Down, {270, 480});
  world.Frame();
  int step = 0;
  for (auto _ : state) {
    if (drag) world.Send(Kind::Move, {270.0f + static_cast<float>((step++ % 20 < 10) ? 10 : -10), 480});
    world.Frame();
  }
  // Read after the loop and so not timed. The counts come from the entities themselves, so a run
  // that failed to show its views or widgets can be told from a fast one.
  state.counters["camera_x"] = world.contexts.game().cameraEntity()->position().value.x;
  state.counters["views"] = world.views();
  state.counters["widgets"] = world.shownWidgets();
}

void BM_WorldFrame_Baseline(benchmark::State& state) { DragFrame(state, false); }
void BM_WorldFrame_Drag(benchmark::State& state) { DragFrame(state, true); }
BENCHMARK(BM_WorldFrame_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrame_Drag)->Unit(benchmark::kMicrosecond);

// 600 linked colliders under one circle; the condition refuses them all, so
// every hit is looked at.
void Pick(benchmark::State& state, bool linked) {
  // The engine is declared before the contexts and so outlives them.
  BenchEngine bench;
  Contexts contexts;
  for (int i = 0; i < 600; ++i) {
    GameEntity* e = contexts.game().CreateEntity();
    engine::GameObject* o = engine::GameObject::Create("hit");
    // The centres run from x = 0 to 0.599. The query circle has its centre at 0.3 and radius 1, so
    // the farthest centre is 0.3 away and all 600 lie well inside.
    o->SetPosition({0.001f * static_cast<float>(i), 0, 0});
    o->AddComponent<physics::CircleCollider2D>();
    o->AddComponent<physics::EntityLink>()->Link(e);
  }
  // No entity here is ever made draggable, so the search can't stop early at a match.
  const auto never = [](const GameEntity& e) { return e.isDraggable(); };
  auto hits = InputExtensions::ColliderBuffer();
  std::int64_t allocated = 0;
  for (auto _ : state) {
    // A new counter for each pass, in both variants alike, so its own small cost falls on the
    // baseline too.
    const AllocationCounter counter;
    if (linked)
      benchmark::DoNotOptimize(InputExtensions::GetObject<GameEntity>({0.3f, 0}, never, 1));
    else
      benchmark::DoNotOptimize(physics::Physics2D::OverlapCircleNonAlloc({0.3f, 0}, 1, hits));
    allocated += counter.allocations();
  }
  // kAvgIterations divides the total by the iteration count, which gives allocations for one pick.
  state.counters["allocs_per_pick"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 600);
}

void BM_Pick600_Baseline(benchmark::State& state) { Pick(state, false); }
void BM_Pick600(benchmark::State& state) { Pick(state, true); }
BENCHMARK(BM_Pick600_Baseline);
BENCHMARK(BM_Pick600);

}  // namespace
