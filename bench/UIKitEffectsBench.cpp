// The UI kit's hot reads and effects. A cached sprite lookup runs beside a
// plain map lookup of the same path, the floor any cache could reach, with
// and without copying the shared sprite out; a frame of 50 particle systems
// picking between two start colours and trailing a line runs beside the same
// frame with one colour and no trail.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchEngine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PlaceholderRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

using engine::GameObject;

constexpr const char* kPath = "Currencies#Currencies_RandomBlueprint";
constexpr int kSystems = 50;

void BM_SpriteLoaderCachedSprite(benchmark::State& state) {
  BenchEngine bench;
  if (!SpriteLoader::GetSprite(kPath)) state.SkipWithError("the currency atlas did not load");
  const std::string path = kPath;
  for (auto _ : state) benchmark::DoNotOptimize(SpriteLoader::GetSprite(path));
}
BENCHMARK(BM_SpriteLoaderCachedSprite);

void BM_SpriteLoaderBaselinePlainMapLookup(benchmark::State& state) {
  BenchEngine bench;
  std::unordered_map<std::string, engine::SpritePtr> sprites;
  sprites[kPath] = SpriteLoader::GetSprite(kPath);
  const std::string path = kPath;
  for (auto _ : state) benchmark::DoNotOptimize(sprites.find(path)->second);
}
BENCHMARK(BM_SpriteLoaderBaselinePlainMapLookup);

// The same lookup handing out its own reference, as GetSprite does.
void BM_SpriteLoaderBaselinePlainMapLookupCopied(benchmark::State& state) {
  BenchEngine bench;
  std::unordered_map<std::string, engine::SpritePtr> sprites;
  sprites[kPath] = SpriteLoader::GetSprite(kPath);
  const std::string path = kPath;
  for (auto _ : state) {
    engine::SpritePtr copy = sprites.find(path)->second;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SpriteLoaderBaselinePlainMapLookupCopied);

// 50 looping systems of about 20 live particles each, every object moving
// on a small circle; `draw` adds an off-screen render of them.
void ParticleFrame(benchmark::State& state, bool rich, bool draw) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  GameObject* root = GameObject::Create("Effects");
  std::vector<GameObject*> objects;
  for (int i = 0; i < kSystems; ++i) {
    GameObject* o = GameObject::Create("Effect", root);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 20;
    ps->main.startLifetime = 1;
    ps->main.startColor =
        rich ? engine::ParticleColorGradient(engine::Color{255, 200, 0, 255}, engine::Color{255, 80, 0, 255})
             : engine::ParticleColorGradient(engine::Color{255, 200, 0, 255});
    if (rich) {
      auto* trail = o->AddComponent<engine::TrailRenderer>();
      trail->time = 0.5f;
      trail->minVertexDistance = 0.02f;
    }
    objects.push_back(o);
  }
  for (int i = 0; i < 120; ++i) e.Frame();  // the particles reach their steady count
  int frame = 0;
  int points = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 60.0f;
    for (size_t i = 0; i < objects.size(); ++i) {
      const float a = t * 3 + static_cast<float>(i);
      objects[i]->SetPosition(
          {std::cos(a) + static_cast<float>(i % 10) - 5, std::sin(a) + static_cast<float>(i / 10) - 3, 0});
    }
    e.Frame();
    if (draw) {
      std::string error;
      benchmark::DoNotOptimize(engine::RenderTreeToTexture(e, *root, e.view(), 270, 480, error));
    }
  }
  int particles = 0;
  for (GameObject* o : objects) {
    particles += o->GetComponent<engine::ParticleSystem>()->particleCount();
    if (auto* trail = o->GetComponent<engine::TrailRenderer>()) points += trail->positionCount();
  }
  state.counters["particles"] = particles;
  state.counters["trail_points"] = points;
}

void BM_ParticleFrameGradientsAndTrails(benchmark::State& state) { ParticleFrame(state, true, false); }
void BM_ParticleFrameBaselinePlain(benchmark::State& state) { ParticleFrame(state, false, false); }
void BM_ParticleFrameDrawnGradientsAndTrails(benchmark::State& state) { ParticleFrame(state, true, true); }
void BM_ParticleFrameDrawnBaselinePlain(benchmark::State& state) { ParticleFrame(state, false, true); }
BENCHMARK(BM_ParticleFrameGradientsAndTrails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameBaselinePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameDrawnGradientsAndTrails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameDrawnBaselinePlain)->Unit(benchmark::kMicrosecond);

}  // namespace
