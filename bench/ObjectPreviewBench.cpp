// Object previews. A preview of a template already in the cache (hidden and
// shown again: it lets go of its handle and takes a new one with the texture
// at once) beside the first render of a template nobody asked for before
// (one frame, in which the render runs) and that frame without a render.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/previews/PrefabPreviewCache.h"

namespace {

using engine::GameObject;

constexpr int kSize = 128;

// Every "Bench/..." path is a small world object of three shapes.
void RegisterTemplates(engine::Engine& e) {
  e.resources().SetTemplateFallback([](const std::string& path) -> std::optional<engine::TemplateFactory> {
    if (!path.starts_with("Bench/")) return std::nullopt;
    return [](GameObject* parent) {
      GameObject* o = GameObject::Create("Cart", parent);
      GameObject::Create("Wheel", o)->SetLocalPosition({-0.5f, -0.5f, 0});
      GameObject::Create("Wheel", o)->SetLocalPosition({0.5f, -0.5f, 0});
      return o;
    };
  });
}

void BM_ObjectPreview_CachedTemplate(benchmark::State& state) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  RegisterTemplates(e);
  ConfigManager::LoadJsonData(R"({"bench_cart": {"Prefab": {"path": "Bench/Cart"}}})");
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  GameObject* element = GameObject::Create("Preview", canvas);
  element->AddComponent<ui::RectTransform>()->SetSizeDelta({kSize, kSize});
  auto* preview = element->AddComponent<ObjectPreview>();
  preview->SetObjectID("bench_cart");
  e.Frame();  // the one render
  if (!preview->Texture()) state.SkipWithError("the template was not rendered");
  for (auto _ : state) {
    element->SetActive(false);
    element->SetActive(true);
    benchmark::DoNotOptimize(preview->Texture());
  }
  Contexts::sharedInstance().Reset();
}

void FirstRenderFrame(benchmark::State& state, bool render) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  RegisterTemplates(e);
  PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
  int rendered = 0;
  int64_t next = 0;
  for (auto _ : state) {
    TextureHandle* handle = nullptr;
    if (render)
      handle = cache.GetPreview({"Bench/" + std::to_string(next++), {kSize, kSize}},
                                [&rendered](const engine::TexturePtr&) { ++rendered; });
    e.Frame();
    if (handle) cache.ReturnHandle(handle);
  }
  if (render && rendered != state.iterations()) state.SkipWithError("a render did not finish in its frame");
}

void BM_ObjectPreview_FirstRender(benchmark::State& state) { FirstRenderFrame(state, true); }
void BM_ObjectPreview_FrameWithoutRender(benchmark::State& state) { FirstRenderFrame(state, false); }

BENCHMARK(BM_ObjectPreview_CachedTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectPreview_FirstRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectPreview_FrameWithoutRender)->Unit(benchmark::kMicrosecond);

}  // namespace
