// The entity framework's storage beside its physical limits, in one run:
//   build/bench/isles_bench --benchmark_filter=Storage
// Each group walk stands next to plain vectors holding the same values, so the
// ratio of their items per second is the figure that matters, whatever the
// machine. The framework numbers use a small context of this file; the bytes
// per entity use the real game context.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "platform/entities/ComponentType.h"
#include "platform/entities/Context.h"
#include "platform/entities/Entity.h"
#include "platform/entities/Group.h"
#include "platform/entities/Matcher.h"

namespace {

struct DestroyedComponent final : entities::IComponent {};
struct StorageFrozenComponent final : entities::IComponent {};
struct HealthComponent final : entities::IComponent {
  int value = 0;
};
struct StoragePositionComponent final : entities::IComponent {
  float x = 0;
  float y = 0;
};
struct SizeComponent final : entities::IComponent {
  float w = 0;
  float h = 0;
};
struct StorageVelocityComponent final : entities::IComponent {
  float dx = 0;
  float dy = 0;
};

namespace Slot {
// Indices into kNames and kTypes, running from 0 without gaps. Total is one past the last and
// sizes both arrays, so a new slot needs a new Total and an entry in each.
constexpr int Destroyed = 0;
constexpr int Frozen = 1;
constexpr int Health = 2;
constexpr int Position = 3;
constexpr int Size = 4;
constexpr int Velocity = 5;
constexpr int Total = 6;
}  // namespace Slot

constexpr std::array<std::string_view, Slot::Total> kNames = {"Destroyed", "Frozen", "Health",
                                                              "Position",  "Size",   "Velocity"};
static_assert(kNames[Slot::Destroyed] == "Destroyed" && kNames[Slot::Frozen] == "Frozen" &&
                  kNames[Slot::Health] == "Health" && kNames[Slot::Position] == "Position" &&
                  kNames[Slot::Size] == "Size" && kNames[Slot::Velocity] == "Velocity",
              "the names follow the slots");
// The entries must follow the Slot constants too, and the assertion above covers only the names.
// StorageBenchEntity casts what it gets from a slot without a check, so a type at the wrong index
// here would make those casts invalid.
const std::array<entities::ComponentType, Slot::Total> kTypes = {
    entities::ComponentType::Flag<DestroyedComponent>("DestroyedComponent"),
    entities::ComponentType::Flag<StorageFrozenComponent>("FrozenComponent"),
    entities::ComponentType::Data<HealthComponent>("HealthComponent"),
    entities::ComponentType::Data<StoragePositionComponent>("PositionComponent"),
    entities::ComponentType::Data<SizeComponent>("SizeComponent"),
    entities::ComponentType::Data<StorageVelocityComponent>("VelocityComponent"),
};

// Accessors in the shape the generator writes them.
class StorageBenchEntity : public entities::Entity {
 public:
  // The entity must have the component, as the pointer is dereferenced at once. The reference is
  // writable: the move benchmarks change values through it directly, without a Replace and so
  // without any group update.
  StoragePositionComponent& position() const {
    return static_cast<StoragePositionComponent&>(*GetComponent(Slot::Position));
  }
  StorageVelocityComponent& velocity() const {
    return static_cast<StorageVelocityComponent&>(*GetComponent(Slot::Velocity));
  }
  void AddPosition(float x, float y) { AddComponent(Slot::Position, MakePosition(x, y)); }
  void ReplacePosition(float x, float y) { ReplaceComponent(Slot::Position, MakePosition(x, y)); }
  void RemovePosition() { RemoveComponent(Slot::Position); }
  void AddVelocity(float dx, float dy) {
    auto* c = static_cast<StorageVelocityComponent*>(CreateComponent(Slot::Velocity));
    c->dx = dx;
    c->dy = dy;
    AddComponent(Slot::Velocity, c);
  }

 private:
  // Writes both fields, whatever the instance held before, and leaves handing it to the entity to
  // the caller.
  StoragePositionComponent* MakePosition(float x, float y) {
    auto* c = static_cast<StoragePositionComponent*>(CreateComponent(Slot::Position));
    c->x = x;
    c->y = y;
    return c;
  }
};

class BenchContext : public entities::Context {
 public:
  BenchContext()
      : Context(Slot::Total, 0, entities::ContextInfo{"Bench", kNames, kTypes},
                &entities::MakeEntity<StorageBenchEntity>) {}
  // The call names the base class because this method hides the base template of the same name.
  StorageBenchEntity* CreateEntity() { return Context::CreateEntity<StorageBenchEntity>(); }
};

// Built on the first call and then shared by all worlds with velocities.
const entities::Matcher& Moving() {
  static const entities::Matcher m = entities::AllOf({Slot::Position, Slot::Velocity});
  return m;
}

// The groups a game keeps on these slots, so every change has groups to update.
void AddThreeGroups(entities::Context& context) {
  (void)context.GetGroup(entities::AllOf({Slot::Position}));
  (void)context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}).NoneOf({Slot::Frozen}));
  (void)context.GetGroup(entities::AllOf({Slot::Frozen}));
}

// A world of `count` entities with Position (x = its number) and, when asked,
// Velocity, with the plain copies the walks are measured against.
struct World {
  // Owns the entities and components that group, positions and velocities point to. After
  // construction the benchmarks change only values in place: adding, replacing or removing
  // components would leave those pointers and the copies out of step with the group.
  BenchContext context;
  entities::Group* group = nullptr;
  std::vector<float> xs;
  // The very instances that the group walks reach, so the gap between a pointer walk and a group
  // walk is the cost of access and not of memory placement.
  std::vector<StoragePositionComponent*> positions;
  std::vector<StorageVelocityComponent*> velocities;
  // Copies packed side by side in one block, independent of the instances in the context.
  std::vector<StoragePositionComponent> positionValues;
  std::vector<StorageVelocityComponent> velocityValues;

  World(std::int64_t count, bool moving) {
    // Fetched while the context is still empty, so it fills as components are added; in a moving
    // world an entity matches only after its second add.
    group = &context.GetGroup(moving ? Moving() : entities::AllOf({Slot::Position}));
    for (std::int64_t i = 0; i < count; ++i) {
      StorageBenchEntity* e = context.CreateEntity();
      e->AddPosition(static_cast<float>(i), 1);
      if (moving) e->AddVelocity(1, 2);
    }
    // The vectors are filled in the group's order rather than in creation order. Index i therefore
    // means the same entity in each of them, and the pointer walks visit the instances in the same
    // sequence as the group walks.
    for (StorageBenchEntity* e : group->GetEntities<StorageBenchEntity>()) {
      xs.push_back(e->position().x);
      positions.push_back(&e->position());
      positionValues.push_back(e->position());
      if (moving) {
        velocities.push_back(&e->velocity());
        velocityValues.push_back(e->velocity());
      }
    }
  }
};

// --- one component read: sum of Position.x -------------------------------

void BM_StorageReadPlainFloats(benchmark::State& state) {
  // Built before the loop, so creating up to a million entities is not timed; false leaves out
  // Velocity and its two vectors.
  World world(state.range(0), false);
  for (auto _ : state) {
    float sum = 0;
    for (float x : world.xs) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("limit: std::vector<float>");
}
BENCHMARK(BM_StorageReadPlainFloats)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_StorageReadPlainPointers(benchmark::State& state) {
  World world(state.range(0), false);
  for (auto _ : state) {
    float sum = 0;
    // Adds one pointer to follow per item to the float walk, so the gap between the two is the
    // price of reading x out of component instances.
    for (const StoragePositionComponent* p : world.positions) sum += p->x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("limit: std::vector<Component*> to the group's instances");
}
BENCHMARK(BM_StorageReadPlainPointers)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_StorageReadGroupComponents(benchmark::State& state) {
  World world(state.range(0), false);
  for (auto _ : state) {
    float sum = 0;
    // Reaches the components through the group without handling entities; the pointer walk, over
    // the same instances, is its closest limit.
    for (const StoragePositionComponent& p : world.group->Components<StoragePositionComponent>(Slot::Position))
      sum += p.x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("group.Components<Position>");
}
BENCHMARK(BM_StorageReadGroupComponents)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_StorageReadGroupEntities(benchmark::State& state) {
  World world(state.range(0), false);
  for (auto _ : state) {
    float sum = 0;
    // Goes through the entity for each item: from the list to the entity, then by slot to its
    // component. Set against the Components walk, it shows what that extra step costs.
    for (StorageBenchEntity* e : world.group->GetEntities<StorageBenchEntity>()) sum += e->position().x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("group.GetEntities, e->position()");
}
BENCHMARK(BM_StorageReadGroupEntities)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// --- two components updated: position += velocity -------------------------

void BM_StorageMovePlainValues(benchmark::State& state) {
  World world(state.range(0), true);
  for (auto _ : state) {
    const std::size_t n = world.positionValues.size();
    // Nothing resets the values, so they build up: each iteration adds 1 to x and 2 to y. The work
    // stays the same, which is all that counts here.
    for (std::size_t i = 0; i < n; ++i) {
      world.positionValues[i].x += world.velocityValues[i].dx;
      world.positionValues[i].y += world.velocityValues[i].dy;
    }
    // Makes the compiler treat the written memory as read, so it can neither drop the stores nor
    // merge those of several iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("limit: two std::vector of components by value");
}
BENCHMARK(BM_StorageMovePlainValues)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_StorageMovePlainPointers(benchmark::State& state) {
  World world(state.range(0), true);
  for (auto _ : state) {
    // One count serves both vectors, as a moving world adds to them in pairs.
    const std::size_t n = world.positions.size();
    for (std::size_t i = 0; i < n; ++i) {
      world.positions[i]->x += world.velocities[i]->dx;
      world.positions[i]->y += world.velocities[i]->dy;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("limit: two std::vector<Component*> to the group's instances");
}
BENCHMARK(BM_StorageMovePlainPointers)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_StorageMoveGroupComponents(benchmark::State& state) {
  World world(state.range(0), true);
  for (auto _ : state) {
    // Types and slots must be listed in the same order: the first type belongs to Slot::Position,
    // the second to Slot::Velocity.
    for (auto [p, v] :
         world.group->Components<StoragePositionComponent, StorageVelocityComponent>(Slot::Position, Slot::Velocity)) {
      p.x += v.dx;
      p.y += v.dy;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("group.Components<Position, Velocity>");
}
BENCHMARK(BM_StorageMoveGroupComponents)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_StorageMoveGroupEntities(benchmark::State& state) {
  World world(state.range(0), true);
  for (auto _ : state) {
    for (StorageBenchEntity* e : world.group->GetEntities<StorageBenchEntity>()) {
      // Held as references, so each component is looked up once per entity although two of its
      // fields are used, and the additions reach the component itself.
      StoragePositionComponent& p = e->position();
      const StorageVelocityComponent& v = e->velocity();
      p.x += v.dx;
      p.y += v.dy;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("group.GetEntities, e->position(), e->velocity()");
}
BENCHMARK(BM_StorageMoveGroupEntities)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// --- structural changes ---------------------------------------------------

constexpr int kChanged = 100'000;

void BM_StorageCreateAddDestroy(benchmark::State& state) {
  BenchContext context;
  // The argument only switches: any value but 0 adds all three groups, and the 3 is there for the
  // report. The gap between the two runs is the upkeep of the groups.
  if (state.range(0) != 0) AddThreeGroups(context);
  std::vector<StorageBenchEntity*> entities(kChanged);
  for (auto _ : state) {
    for (auto& e : entities) {
      e = context.CreateEntity();
      e->AddPosition(1, 2);
    }
    // Destroying all of them inside the iteration gives the next one an empty context again and
    // keeps the entity count from growing with the iterations.
    for (StorageBenchEntity* e : entities) e->Destroy();
  }
  state.SetItemsProcessed(state.iterations() * kChanged);
  state.SetLabel(state.range(0) != 0 ? "create + add Position + destroy, three groups"
                                     : "create + add Position + destroy, no group");
}
BENCHMARK(BM_StorageCreateAddDestroy)->ArgName("groups")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_StorageAddReplaceRemove(benchmark::State& state) {
  BenchContext context;
  AddThreeGroups(context);
  std::vector<StorageBenchEntity*> entities(kChanged);
  for (auto& e : entities) {
    e = context.CreateEntity();
    // With Velocity always present, Position alone decides whether the entity is in the first two
    // groups. The Frozen group never changes, hence two touched out of three.
    e->AddVelocity(1, 1);
  }
  for (auto _ : state) {
    for (StorageBenchEntity* e : entities) e->AddPosition(1, 2);
    for (StorageBenchEntity* e : entities) e->ReplacePosition(3, 4);
    for (StorageBenchEntity* e : entities) e->RemovePosition();
  }
  // Counts each of the three passes, so 300,000 items per iteration and a rate per single change.
  state.SetItemsProcessed(state.iterations() * kChanged * 3);
  state.SetLabel("one add, replace or remove of Position, three groups, two touched");
}
BENCHMARK(BM_StorageAddReplaceRemove)->Unit(benchmark::kMillisecond);

// --- memory of a game entity ----------------------------------------------

std::size_t HeapInUse() {
  // uordblks counts the bytes handed out from the malloc arenas and hblkhd those in blocks mapped
  // on their own. Both are needed, since a large array can move from the first kind to the second
  // as it grows. The figures cover the whole process, so only the difference between two readings
  // means anything.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Its result is the bytes_per_entity counter and not the time: the heap growth from creating the
// entities, divided by their number.
void BM_StorageGameEntityBytes(benchmark::State& state) {
  constexpr int kCount = 10'000;
  // Has to list the same components that are added below; the instances of one left out would be
  // allocated between the two readings and count as overhead.
  const int slots[] = {GameComponentsLookup::Position, GameComponentsLookup::Rotation, GameComponentsLookup::Scale};
  const bool withComponents = state.range(0) != 0;
  for (auto _ : state) {
    GameContext context;
    // The component instances are not the framework's overhead: make them first.
    for (int slot : slots) {
      entities::ComponentPool& pool = context.GetComponentPool(slot);
      std::vector<entities::IComponent*> taken;
      // All instances are taken before any is returned. Returning each at once would let the pool
      // hand out the same one 10,000 times and leave a single spare, whereas now it holds enough
      // for all the adds below.
      for (int i = 0; i < kCount; ++i) taken.push_back(pool.Take());
      for (entities::IComponent* c : taken) pool.Push(c);
    }
    // Read after the loop above has ended, when the taken vectors are already freed; freeing one
    // between the readings would make the growth look smaller.
    const std::size_t before = HeapInUse();
    for (int i = 0; i < kCount; ++i) {
      GameEntity* e = context.CreateEntity();
      if (withComponents) {
        e->AddPosition({});
        e->AddRotation({});
        e->AddScale({});
      }
    }
    // Read while the context and its entities are still alive. The growth includes the lists the
    // context keeps for them, so these are shared out too: 2,000,000 bytes more would give 200 per
    // entity.
    const std::size_t after = HeapInUse();
    state.counters["bytes_per_entity"] = static_cast<double>(after - before) / kCount;
  }
  state.SetLabel(withComponents ? "game entity with Position, Rotation, Scale, beyond the components"
                                : "game entity without components");
}
// One iteration is enough, as each would set the counter anew. The argument 3 only means with
// components, since the code tests it against 0.
BENCHMARK(BM_StorageGameEntityBytes)->ArgName("components")->Arg(0)->Arg(3)->Iterations(1);

}  // namespace
