// A drag frame of the world's presentation: the camera moves, a tenth of the
// 2,000 viewed entities move, 300 widgets and 200 following effects keep up.
// The baseline runs the same systems over the same entities without views,
// widgets or effects, so the difference is what presentation costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/camera/CameraSystem.h"
#include "core/vfx/VFXExtensions.h"
#include "core/vfx/VFXPositionSystem.h"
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
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using engine::GameObject;

// Times the systems that keep views, widgets and effects in step with a moving camera and moving
// entities. WorldFrame builds the whole world on its stack, runs one untimed frame to settle it,
// then alternately nudges positions back and forth and executes and cleans up the systems. The
// flag it takes decides whether entities get a prefab, a widget or an effect; the systems and the
// movement are the same either way. The engine's own frame runs only once, before the loop, so the
// timing covers the position changes and the systems alone.
constexpr int kViews = 2000;
constexpr int kWidgets = 300;
constexpr int kEffects = 200;
// The loop moves every tenth entity, so its last index is 199 * 10 = 1990. The stride of 10 there
// and the divisor here belong together: a smaller divisor alone would index past the end of the
// entity list.
constexpr int kMoving = kViews / 10;

// Used for the widget layer and for each widget, so a widget's rect follows the size of whatever
// it is placed under.
void StretchView(ui::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
}

// Has to run before the first entity names a template. The names are repeated as plain strings in
// WorldFrame and must stay equal to these.
void RegisterTemplates(engine::Engine& e) {
  e.resources().RegisterTemplate("Bench/View", [](GameObject* parent) {
    GameObject* o = GameObject::Create("View", parent);
    o->AddComponent<GameElementViewController>();
    return o;
  });
  e.resources().RegisterTemplate("Bench/Widget", [](GameObject* parent) {
    GameObject* o = GameObject::Create("Widget", parent);
    StretchView(*o->AddComponent<ui::RectTransform>());
    o->AddComponent<ContextUIObject>();
    return o;
  });
  e.resources().RegisterTemplate("Bench/Effect", [](GameObject* parent) {
    GameObject* o = GameObject::Create("Effect", parent);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    // With no emission over time the effects stay free of a steady stream of particles, and the
    // cost left is mostly that of following their owners.
    ps->rateOverTime = 0;
    o->AddComponent<VFXView>();
    return o;
  });
}

void WorldFrame(benchmark::State& state, bool presented) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  RegisterTemplates(e);
  GameObject* canvas = GameObject::Create("UI");
  canvas->AddComponent<ui::Canvas>();
  GameObject* layer = GameObject::Create("ContextUI", canvas);
  StretchView(*layer->AddComponent<ui::RectTransform>());
  auto* module = layer->AddComponent<ContextUIModule>();

  // Services are declared before the contexts and systems that use them by pointer, so on return
  // the systems are destroyed first. The mono service is initialised before the effect service
  // receives it.
  MonoService mono;
  mono.OnInit();
  SceneObjectPool pool;
  ViewServiceWithPool views(&pool);
  VFXService vfx(&mono, &pool);
  Contexts contexts;
  Feature systems;
  // The camera comes first, effects and views next, and the widgets after the event systems;
  // cleanup is last. The widgets are thus handled after the camera and entity changes of the same
  // frame.
  systems.Add(std::make_unique<CameraSystem>(contexts));
  systems.Add(std::make_unique<VFXPositionSystem>(contexts, &vfx));
  systems.Add(std::make_unique<ViewSystem>(contexts, &views));
  systems.Add(std::make_unique<GameEventSystems>(contexts));
  systems.Add(std::make_unique<ContextUISystem>(contexts, module, &pool));
  systems.Add(std::make_unique<GameCleanupSystems>(contexts));
  systems.Initialize();
  // Valid only after Initialize; the pointer is used without a null check and kept for the whole
  // loop.
  GameEntity* camera = contexts.game().cameraEntity();
  // Wide enough that every widget is on screen.
  camera->AddOrtographicSize(45);
  // No camera size system is among those added above, so the engine's camera is given the same
  // size by hand.
  engine::Camera::main()->SetOrthographicSize(45);

  std::vector<GameEntity*> entities;
  for (int i = 0; i < kViews; ++i) {
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddUniqueId("entity-" + std::to_string(i));
    // A grid of 50 columns and 40 rows: entity 0 stands at (-25, -20) and entity 1999 at (24, 19).
    entity->AddPosition({static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) - 20, 0});
    if (presented) {
      entity->AddPrefab("Bench/View");
      // Widgets go to the first 300 entities and effects to the last 200, from 1800 on, so no
      // entity has both. Among the 200 that move, 30 own a widget and 20 an effect.
      if (i < kWidgets) ContextUIExtensions::AddContextUI(contexts.game(), pool, *entity, "Bench/Widget");
      if (i >= kViews - kEffects) VFXExtensions::AddVFX(vfx, *entity, "Bench/Effect");
    }
    entities.push_back(entity);
  }
  e.Frame();
  systems.Execute();
  systems.Cleanup();

  float step = 0.01f;
  for (auto _ : state) {
    // The sign flips on each pass, so a position changes every time, yet returns after two passes.
    // However many iterations run, nothing drifts off the screen.
    step = -step;
    engine::Vec3 at = camera->position().value;
    at.x += step;
    camera->ReplacePosition(at);
    for (int i = 0; i < kMoving; ++i) {
      GameEntity* entity = entities[static_cast<size_t>(i * 10)];
      engine::Vec3 p = entity->position().value;
      p.y += step;
      entity->ReplacePosition(p);
    }
    systems.Execute();
    systems.Cleanup();
  }
  // This counter is the intended number, not a measured one; the widget counter below is counted
  // from the entities found on screen.
  state.counters["views"] = presented ? kViews : 0;
  int shown = 0;
  for (GameEntity* entity : contexts.game().GetEntities<GameEntity>()) shown += entity->hasOnScreen() ? 1 : 0;
  state.counters["widgets"] = shown;
  // Done by hand while the contexts, pool and services are still alive. The contexts are local, so
  // they need no reset for the next run.
  systems.TearDown();
  systems.DeactivateReactiveSystems();
}

void BM_WorldDragFrame_Baseline(benchmark::State& state) { WorldFrame(state, false); }
void BM_WorldDragFrame(benchmark::State& state) { WorldFrame(state, true); }
BENCHMARK(BM_WorldDragFrame_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
