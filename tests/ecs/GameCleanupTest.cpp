/*
 * Checks the end-of-frame cleanup of the game context: which systems run and in what order, what
 * they leave behind, and that they stop allocating once warm. Tests set marker components on
 * entities, run Cleanup and look at what is left. Replaced global new and delete operators feed a
 * counter, whose difference before and after a stretch of code is the number of allocations made
 * there. The same counter then serves to check that adding and removing listeners settles into
 * reusing its lists.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/common/common.ecs.systems.h"
#include "generated/core/input/input.ecs.systems.h"
#include "generated/core/scenes/scenes.ecs.systems.h"
#include "generated/core/timers/timers.ecs.systems.h"
#include "generated/core/views/views.ecs.systems.h"
#include "generated/game/combat/combat/combat.ecs.systems.h"
#include "generated/game/combat/projectiles/projectiles.ecs.systems.h"
#include "generated/game/events/plinko/plinko.ecs.systems.h"
#include "generated/game/events/road_board/road_board.ecs.systems.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.systems.h"
#include "generated/game/world/hero/hero.ecs.systems.h"
#include "platform/entities/Group.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IGroupObserver.h"

// Counts every allocation of this test program, so that a test can tell
// whether a stretch of code allocated.
namespace {
// Counts the whole program and is not reset, so a test compares two readings. It is atomic because
// operator new may be called from more than one thread; relaxed order is enough for a plain tally.
std::atomic<long> allocations{0};
}  // namespace

// malloc(0) may return null, which would look like a failure here, so a request for zero bytes
// asks for one. A real null becomes bad_alloc, because this form of new must not return null.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Goes through the single-object form, so an array counts as one allocation.
void* operator new[](std::size_t size) { return operator new(size); }
// The delete forms must be replaced along with new: the memory comes from malloc and has to go
// back through free. The sized forms ignore the size, which free does not need.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The order is part of the behaviour: the markers listed ahead of DestroyDestroyedGameSystem are
// cleared while the entity still exists, and those after it must cope with entities already gone.
TEST(GameCleanup, RunsItsFourteenSystemsInOrder) {
  Contexts contexts;
  GameCleanupSystems cleanup(contexts);
  const std::type_info* expected[] = {
      &typeid(RemoveDestroyViewGameSystem),
      &typeid(RemoveTappedGameSystem),
      &typeid(RemovePickupGameSystem),
      &typeid(RemoveHeroHarvestedGameSystem),
      &typeid(DestroyDestroyedGameSystem),
      &typeid(RemovePutDownGameSystem),
      &typeid(RemovePlinkoSpawnerUsedGameSystem),
      &typeid(RemoveSkipTimerGameSystem),
      &typeid(DestroySceneUnloadedGameSystem),
      &typeid(RemoveSpawningGoldenBushesGameSystem),
      &typeid(RemoveDoubleTappedGameSystem),
      &typeid(RemoveDamagedGameSystem),
      &typeid(RemoveRoadBoardTilePassedGameSystem),
      &typeid(RemoveProjectileHitGameSystem),
  };
  // An assertion and not an expectation, because the loop indexes both lists with the same i.
  ASSERT_EQ(cleanup.systems().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const entities::ISystem& system = *cleanup.systems()[i];
    EXPECT_TRUE(typeid(system) == *expected[i]) << "system " << i + 1;
  }
}

// Notes, for each entity that loses Tapped, whether it was still whole then.
struct TappedRemovals final : entities::IGroupObserver {
  std::vector<bool> stillDestroyedAndEnabled;
  void OnEntityAdded(entities::Group&, entities::Entity&, int, const entities::IComponent*) override {}
  // Called as the entity leaves the Tapped group. The cast to GameEntity holds because the
  // observer is added to a group of the game context only.
  void OnEntityRemoved(entities::Group&, entities::Entity& entity, int, const entities::IComponent*) override {
    auto& e = static_cast<GameEntity&>(entity);
    stillDestroyedAndEnabled.push_back(e.isEnabled() && e.isDestroyed());
  }
  void OnEntityUpdated(entities::Group&, entities::Entity&, int, const entities::IComponent*,
                       const entities::IComponent*) override {}
};

// Two entities lose Tapped. The first is also Destroyed but still enabled, as the second system
// runs before the fifth, which gives true; stays is not Destroyed, which gives false. The fifth
// system then destroys two entities, so RemovePutDown, the sixth, must pass over one that is gone,
// and the ninth takes the unloaded scene. One of four remains.
TEST(GameCleanup, ClearsMarkersBeforeItDestroysAndSkipsWhatItDestroyed) {
  Contexts contexts;
  GameContext& game = contexts.game();
  GameCleanupSystems cleanup(contexts);
  TappedRemovals removals;
  game.GetGroup(GameMatcher::Tapped()).AddObserver(removals);

  GameEntity* tappedAndDestroyed = game.CreateEntity();
  tappedAndDestroyed->isTapped(true);
  tappedAndDestroyed->isDestroyed(true);
  GameEntity* putDownAndDestroyed = game.CreateEntity();
  putDownAndDestroyed->AddPutDown({1, 2}, {0.5f, 0.5f});
  putDownAndDestroyed->isDestroyed(true);
  GameEntity* unloaded = game.CreateEntity();
  unloaded->AddScene("Chapter");
  unloaded->isSceneUnloaded(true);
  GameEntity* stays = game.CreateEntity();
  stays->isTapped(true);
  stays->AddDamaged("fire", 0);
  stays->AddProjectileHit({});

  cleanup.Cleanup();
  EXPECT_EQ(removals.stillDestroyedAndEnabled, (std::vector<bool>{true, false}));
  EXPECT_EQ(game.count(), 1u);
  EXPECT_TRUE(stays->isEnabled());
  EXPECT_FALSE(stays->isTapped());
  EXPECT_FALSE(stays->hasDamaged());
  EXPECT_FALSE(stays->hasProjectileHit());

  cleanup.Cleanup();  // nothing left to clear: nothing changes
  EXPECT_EQ(game.count(), 1u);
  // The group lives in contexts, which outlives removals, so the observer is taken off before it
  // goes out of scope.
  game.GetGroup(GameMatcher::Tapped()).RemoveObserver(removals);
}

// Turns a lambda into an execute system, so a test can place its own code between real systems.
struct Step final : entities::IExecuteSystem {
  explicit Step(std::function<void()> f) : run(std::move(f)) {}
  void Execute() override { run(); }
  std::function<void()> run;
};

TEST(GameCleanup, AMarkerSetDuringAFrameLastsToItsEnd) {
  Contexts contexts;
  GameContext& game = contexts.game();
  GameEntity* island = game.CreateEntity();
  int frame = 0;
  std::vector<bool> seenLater;
  Feature root;
  // Sets the marker in frame 0 only. The second step reads true in that frame, since markers are
  // cleared in Cleanup and not in Execute, and false in frame 1, after the first Cleanup.
  root.Add(std::make_unique<Step>([&] {
    if (frame == 0) island->isTapped(true);
  }));
  root.Add(std::make_unique<Step>([&] { seenLater.push_back(island->isTapped()); }));
  root.Add(std::make_unique<GameCleanupSystems>(contexts));
  // The steps hold frame by reference, so the loop has to count with that same variable.
  for (frame = 0; frame < 2; ++frame) {
    root.Execute();
    root.Cleanup();
  }
  EXPECT_EQ(seenLater, (std::vector<bool>{true, false}));
}

TEST(GameCleanup, AllocatesNothingOnceItsBuffersHaveGrown) {
  Contexts contexts;
  GameContext& game = contexts.game();
  GameCleanupSystems cleanup(contexts);
  std::vector<GameEntity*> units;
  for (int i = 0; i < 8; ++i) units.push_back(game.CreateEntity());
  // Restores the same load before each cleanup: twelve components on the eight lasting units, plus
  // eight new entities that the cleanup destroys. The Replace calls work whether or not the
  // component is there, and the entity count returns to eight after each round.
  auto mark = [&] {
    for (GameEntity* e : units) {
      e->isDestroyView(true);
      e->isTapped(true);
      e->isPickup(true);
      e->isHeroHarvested(true);
      e->ReplacePutDown({1, 1}, {2, 2});
      e->isPlinkoSpawnerUsed(true);
      e->ReplaceSkipTimer("timer");
      e->isSpawningGoldenBushes(true);
      e->isDoubleTapped(true);
      e->ReplaceDamaged("unit", 0);
      e->isRoadBoardTilePassed(true);
      e->ReplaceProjectileHit({});
    }
    for (int i = 0; i < 4; ++i) game.CreateEntity()->isDestroyed(true);
    for (int i = 0; i < 4; ++i) game.CreateEntity()->isSceneUnloaded(true);
  };
  // Two unmeasured rounds let the buffers and pools reach the size this load needs.
  for (int warmUp = 0; warmUp < 2; ++warmUp) {
    mark();
    cleanup.Cleanup();
  }
  // Marking happens ahead of the first reading, so that only the cleanup itself is measured.
  mark();
  const long before = allocations.load();
  cleanup.Cleanup();
  EXPECT_EQ(allocations.load() - before, 0);
  const long probe = allocations.load();
  static int* volatile sink = nullptr;  // kept, so the allocation cannot be left out
  sink = new int(1);
  delete sink;  // the counter does count
  EXPECT_EQ(allocations.load() - probe, 1);
  EXPECT_EQ(game.count(), units.size());
  EXPECT_FALSE(units[0]->hasPutDown());
}

// Has nothing to do when called; the test below needs only distinct addresses to list.
struct QuietPositionView final : IPositionListener {
  void OnPosition(GameEntity*, engine::Vec3) override {}
};

TEST(GameListeners, ComeAndGoWithoutAllocatingOnceTheirListsHaveGrown) {
  Contexts contexts;
  GameEntity* e = contexts.game().CreateEntity();
  QuietPositionView a, b, c;
  // Removes from the middle, then the front, then the last one, and ends without listeners, so the
  // next cycle starts from the same state.
  auto cycle = [&] {
    e->AddPositionListener(&a);
    e->AddPositionListener(&b);
    e->AddPositionListener(&c);
    e->RemovePositionListener(&b);
    e->RemovePositionListener(&a);
    e->RemovePositionListener(&c);
  };
  cycle();
  cycle();
  const long before = allocations.load();
  cycle();
  // A further round inside the measured stretch that stops after removing b, which leaves a and c
  // to show that removal closes the gap without reordering.
  e->AddPositionListener(&a);
  e->AddPositionListener(&b);
  e->AddPositionListener(&c);
  e->RemovePositionListener(&b);
  EXPECT_EQ(allocations.load() - before, 0);
  // The first of the others stays first.
  ASSERT_EQ(e->positionListener().value.size(), 2u);
  EXPECT_EQ(e->positionListener().value[0], &a);
  EXPECT_EQ(e->positionListener().value[1], &c);
  e->RemovePositionListener(&b);  // not listed: the list stays
  EXPECT_EQ(e->positionListener().value.size(), 2u);
}

}  // namespace
