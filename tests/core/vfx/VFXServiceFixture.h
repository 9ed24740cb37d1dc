/*
 * Sets up an effect service with known templates, so that the tests sharing it can play effects by
 * path and step them frame by frame. Frame runs the engine first, which advances the timing, and
 * then the position system; ObjectOf and Idle show whether an effect is playing or back in the
 * pool.
 */
#pragma once

#include <memory>
#include <string>

#include "core/vfx/VFXPositionSystem.h"
#include "core/vfx/VFXService.h"
#include "core/vfx/VFXView.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/MonoService.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace vfx_testing {

using engine::GameObject;

// A service over its own pool and engine-loop service, with particle
// effects "VFX/Burst" (1.5 s after 0.25 s), "VFX/Glow" (looping), "VFX/Quick"
// (0.5 s) and "VFX/NoView" without a view.
class VFXServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    service = std::make_unique<VFXService>(mono.get(), &pool);
    Register("VFX/Burst", 1.5f, false, 0.25f);
    Register("VFX/Glow", 1, true, 0);
    Register("VFX/Quick", 0.5f, false, 0);
    engine().resources().RegisterTemplate("VFX/NoView",
                                          [](GameObject* parent) { return GameObject::Create("Smoke", parent); });
    systems.Add(std::make_unique<VFXPositionSystem>(contexts, service.get()));
    systems.Initialize();
  }
  void TearDown() override {
    systems.TearDown();
    // The service was given a raw pointer to the engine-loop service, so it goes first; the pool
    // is a member and outlives both.
    service.reset();
    mono.reset();
    EngineTest::TearDown();
  }
  void Register(const std::string& path, float duration, bool loop, float delay) {
    // Captures by value, because the template runs at a later Play, when the arguments of Register
    // are gone.
    engine().resources().RegisterTemplate(path, [=](GameObject* parent) {
      GameObject* o = GameObject::Create(path, parent);
      auto* ps = o->AddComponent<engine::ParticleSystem>();
      ps->main.duration = duration;
      ps->main.loop = loop;
      o->AddComponent<VFXView>()->delay = delay;
      return o;
    });
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      systems.Execute();
    }
  }
  GameObject* ObjectOf(int32_t id) {
    VFXView* view = nullptr;
    // Null means the id is not playing, so tests use this to see that an effect has ended.
    return service->TryGetVFX(id, view) ? view->gameObject() : nullptr;
  }
  size_t Idle(const std::string& path) { return pool.IdleCount(path); }

  std::unique_ptr<MonoService> mono;
  SceneObjectPool pool;
  std::unique_ptr<VFXService> service;
  Contexts contexts;
  Feature systems;
};

}  // namespace vfx_testing
