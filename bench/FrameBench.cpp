// Cost of one headless frame with many live behaviours.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

class Spinner final : public engine::Behaviour {
 protected:
  void Update() override {
    auto* o = gameObject();
    // Scaling by the frame's delta time makes the turn 90 units a second at whatever frame rate.
    o->SetLocalRotation(o->localRotation() + 90.0f * engine::GetTime().deltaTime);
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  const int64_t count = state.range(0);
  for (int64_t i = 0; i < count; ++i) {
    auto* parent = engine::GameObject::Create("Plant");
    parent->AddComponent<Spinner>();
    engine::GameObject::Create("Leaf", parent)->AddComponent<Spinner>();
  }
  for (auto _ : state) e.Frame();
  // Each pass of the setup loop adds two spinners, one on the parent and one on its child, so an
  // argument of 1000 counts 2000 updates a frame.
  state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Arg(10000);

}  // namespace
