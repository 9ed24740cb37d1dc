// Entity framework hot paths over 100,000 entities.
//   build/bench/isles_bench --benchmark_filter=Entities

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/entities/Collector.h"
#include "platform/entities/ComponentType.h"
#include "platform/entities/Context.h"
#include "platform/entities/Entity.h"
#include "platform/entities/Group.h"
#include "platform/entities/Matcher.h"
#include "platform/entities/ReactiveSystem.h"
#include "platform/entities/Systems.h"

namespace {

constexpr int kEntities = 100'000;
// Sixty-four slots: a mid-sized context, so masks and matchers span words.
constexpr int kSlots = 64;
// The used slots are spread over the range: 3 lies in the low half of the 64, 40 and 63 in the
// high half, and 63 is the last valid index.
constexpr int kPosition = 40;
constexpr int kVelocity = 63;
constexpr int kFrozen = 3;

struct PositionComponent final : entities::IComponent {
  float x = 0;
  float y = 0;
};
struct VelocityComponent final : entities::IComponent {
  float dx = 0;
  float dy = 0;
};
struct FrozenComponent final : entities::IComponent {};
// Fills the 61 slots that the benchmarks leave unused, so that the context has a type for each of
// its 64.
struct FillerComponent final : entities::IComponent {
  int value = 0;
};

// Owns the names and types that MakeContext hands to the context. The entries of names are views
// into storage, so an instance must not be copied or moved: the views of the new one would still
// point into the strings of the old one.
struct Tables {
  std::array<std::string, kSlots> storage;
  std::array<std::string_view, kSlots> names;
  std::vector<entities::ComponentType> types;

  Tables() {
    for (int i = 0; i < kSlots; ++i) {
      storage[static_cast<std::size_t>(i)] = "Filler" + std::to_string(i);
      types.push_back(entities::ComponentType::Data<FillerComponent>("FillerComponent"));
    }
    // The loop has given all slots a filler name and type; the three real ones are overwritten
    // here, at the same index in storage and types.
    storage[kPosition] = "Position";
    storage[kVelocity] = "Velocity";
    storage[kFrozen] = "Frozen";
    types[kPosition] = entities::ComponentType::Data<PositionComponent>("PositionComponent");
    types[kVelocity] = entities::ComponentType::Data<VelocityComponent>("VelocityComponent");
    types[kFrozen] = entities::ComponentType::Flag<FrozenComponent>("FrozenComponent");
    // The views are taken last, because assigning another text to a string can change its length
    // or move its characters and leave an earlier view stale.
    for (int i = 0; i < kSlots; ++i) names[static_cast<std::size_t>(i)] = storage[static_cast<std::size_t>(i)];
  }
};

// Built on first use and kept until the program ends, so it outlives the contexts the benchmarks
// make.
const Tables& tables() {
  static const Tables t;
  return t;
}

// Typed accessors over the calls that take a slot index. Add and Replace first fill a component
// from CreateComponent and then hand it over, so its values are set before the entity takes it.
class BenchEntity : public entities::Entity {
 public:
  const PositionComponent& position() const { return GetComponent<PositionComponent>(kPosition); }
  void AddPosition(float x, float y) { AddComponent(kPosition, Make(x, y)); }
  void ReplacePosition(float x, float y) { ReplaceComponent(kPosition, Make(x, y)); }
  void RemovePosition() { RemoveComponent(kPosition); }
  void AddVelocity(float dx, float dy) {
    auto* c = CreateComponent<VelocityComponent>(kVelocity);
    c->dx = dx;
    c->dy = dy;
    AddComponent(kVelocity, c);
  }

 private:
  // Sets both fields, so the result does not depend on what the instance held before.
  PositionComponent* Make(float x, float y) {
    auto* c = CreateComponent<PositionComponent>(kPosition);
    c->x = x;
    c->y = y;
    return c;
  }
};

// The factory makes the context build BenchEntity objects, which the typed calls
// CreateEntity<BenchEntity> and GetEntities<BenchEntity> rely on.
std::unique_ptr<entities::Context> MakeContext() {
  return std::make_unique<entities::Context>(kSlots, 0, entities::ContextInfo{"Bench", tables().names, tables().types},
                                             &entities::MakeEntity<BenchEntity>);
}

// The groups a game typically keeps on these slots, so every change has
// observers to update.
void AddTypicalGroups(entities::Context& context) {
  (void)context.GetGroup(entities::AllOf({kPosition}));
  (void)context.GetGroup(entities::AllOf({kPosition, kVelocity}).NoneOf({kFrozen}));
  (void)context.GetGroup(entities::AllOf({kFrozen}));
}

// The groups exist before the entities, so adds and destroys include their upkeep. An iteration
// destroys all it creates, so the next one starts with no entities again.
void BM_EntitiesCreateDestroy(benchmark::State& state) {
  auto context = MakeContext();
  AddTypicalGroups(*context);
  std::vector<BenchEntity*> entities(kEntities);
  for (auto _ : state) {
    for (auto& e : entities) {
      e = context->CreateEntity<BenchEntity>();
      e->AddPosition(1, 2);
    }
    for (BenchEntity* e : entities) e->Destroy();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
  state.SetLabel("create + add Position + destroy, per entity");
}
BENCHMARK(BM_EntitiesCreateDestroy)->Unit(benchmark::kMillisecond);

void BM_EntitiesAddReplaceRemove(benchmark::State& state) {
  auto context = MakeContext();
  AddTypicalGroups(*context);
  std::vector<BenchEntity*> entities(kEntities);
  for (auto& e : entities) {
    e = context->CreateEntity<BenchEntity>();
    // Velocity stays on for the whole run. Adding Position therefore brings the entity into both
    // the Position group and the Position with Velocity group, and removing it takes it out of
    // both, while the Frozen group is not concerned.
    e->AddVelocity(1, 1);
  }
  for (auto _ : state) {
    for (BenchEntity* e : entities) e->AddPosition(1, 2);
    for (BenchEntity* e : entities) e->ReplacePosition(3, 4);
    for (BenchEntity* e : entities) e->RemovePosition();
  }
  // Three operations per entity make 300,000 items per iteration, so the rate is that of a single
  // operation averaged over the three kinds.
  state.SetItemsProcessed(state.iterations() * kEntities * 3);
  state.SetLabel("one add, replace or remove, two groups touched");
}
BENCHMARK(BM_EntitiesAddReplaceRemove)->Unit(benchmark::kMillisecond);

void BM_EntitiesGroupIteration(benchmark::State& state) {
  auto context = MakeContext();
  entities::Group& group = context->GetGroup(entities::AllOf({kPosition}));
  for (int i = 0; i < kEntities; ++i) context->CreateEntity<BenchEntity>()->AddPosition(static_cast<float>(i), 1);
  for (auto _ : state) {
    float sum = 0;
    for (BenchEntity* e : group.GetEntities<BenchEntity>()) sum += e->position().x;
    // Hands the sum to the library, as the compiler could otherwise drop a loop whose result is
    // not read.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
  state.SetLabel("visit + typed read of Position");
}
BENCHMARK(BM_EntitiesGroupIteration)->Unit(benchmark::kMicrosecond);

void BM_EntitiesGroupCopyToBuffer(benchmark::State& state) {
  auto context = MakeContext();
  entities::Group& group = context->GetGroup(entities::AllOf({kPosition}));
  for (int i = 0; i < kEntities; ++i) context->CreateEntity<BenchEntity>()->AddPosition(static_cast<float>(i), 1);
  // Declared outside the loop so that later iterations can reuse its storage instead of allocating
  // it again.
  std::vector<BenchEntity*> buffer;
  for (auto _ : state) {
    group.GetEntities(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_EntitiesGroupCopyToBuffer)->Unit(benchmark::kMicrosecond);

// The collector gathers entities whose Position was added or replaced. Filter then drops those
// that have lost it since, so Execute can read position() without a check of its own.
class MoveSystem final : public entities::ReactiveSystem<BenchEntity> {
 public:
  explicit MoveSystem(entities::Context& context)
      : ReactiveSystem(context.CreateCollector(entities::AllOf({kPosition}))) {}
  // Grows over all executions; the collection benchmark passes it on after its loop, so the reads
  // count as used.
  float sum = 0;

 protected:
  bool Filter(BenchEntity& entity) override { return entity.HasComponent(kPosition); }
  void Execute(std::span<BenchEntity* const> entities) override {
    for (BenchEntity* e : entities) sum += e->position().x;
  }
};

void BM_EntitiesReactiveCollection(benchmark::State& state) {
  auto context = MakeContext();
  AddTypicalGroups(*context);
  std::vector<BenchEntity*> entities(kEntities);
  for (auto& e : entities) {
    e = context->CreateEntity<BenchEntity>();
    e->AddPosition(0, 0);
  }
  // Created after the setup has added the Positions, so those changes came before its collector
  // existed.
  MoveSystem system(*context);
  // The cast reaches the Execute without parameters: inside MoveSystem the name means the
  // protected override that takes a span, which hides it.
  auto& execute = static_cast<entities::IExecuteSystem&>(system);
  for (auto _ : state) {
    for (BenchEntity* e : entities) e->ReplacePosition(1, 1);
    execute.Execute();
  }
  benchmark::DoNotOptimize(system.sum);
  state.SetItemsProcessed(state.iterations() * kEntities);
  state.SetLabel("replace, collect, filter, execute, per entity");
}
BENCHMARK(BM_EntitiesReactiveCollection)->Unit(benchmark::kMillisecond);

// A frame's walk over 400 reactive systems, each over a collector of its
// own, spread over the heap as a game's are. /0: nothing gathered, as on an
// idle frame; /1 beside it: one entity changed, so every one of them runs.
void BM_EntitiesReactiveSystemsWalk(benchmark::State& state) {
  constexpr int kSystems = 400;
  auto context = MakeContext();
  AddTypicalGroups(*context);
  BenchEntity* entity = context->CreateEntity<BenchEntity>();
  entity->AddPosition(0, 0);
  entities::Systems systems;
  std::vector<std::unique_ptr<char[]>> spread;
  for (int i = 0; i < kSystems; ++i) {
    systems.Add(std::make_unique<MoveSystem>(*context));
    // A 4 KB block allocated after each system keeps neighbours apart; the vector holds the blocks
    // to the end, so the next allocations cannot fill the gaps.
    spread.push_back(std::make_unique<char[]>(4096));
  }
  // One untimed walk consumes whatever the setup left in the collectors, so the idle run starts
  // with nothing gathered.
  systems.Execute();
  const bool busy = state.range(0) != 0;
  for (auto _ : state) {
    // The collectors all watch Position, so one replace wakes all 400 systems. The busy time
    // includes this replace and its notices to the collectors.
    if (busy) entity->ReplacePosition(1, 1);
    systems.Execute();
  }
  // An item here is one system visited, not one entity.
  state.SetItemsProcessed(state.iterations() * kSystems);
  state.SetLabel(busy ? "all busy" : "all idle");
}
BENCHMARK(BM_EntitiesReactiveSystemsWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EntitiesSingleEntityLookup(benchmark::State& state) {
  // The unique-component accessor pattern: group by cached matcher, single entity.
  auto context = MakeContext();
  for (int i = 0; i < kEntities; ++i) context->CreateEntity<BenchEntity>()->AddPosition(0, 0);
  // The only entity with Velocity, since GetSingleEntity is meant for a group of one; the 100,000
  // others make sure that a lookup which scanned entities would show.
  context->CreateEntity<BenchEntity>()->AddVelocity(1, 1);
  // The matcher is built once, while finding its group is part of the timed work. Nothing has
  // asked for this group before, so the first iteration also covers making it.
  const entities::Matcher matcher = entities::AllOf({kVelocity});
  for (auto _ : state) benchmark::DoNotOptimize(context->GetGroup(matcher).GetSingleEntity());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EntitiesSingleEntityLookup);

}  // namespace
