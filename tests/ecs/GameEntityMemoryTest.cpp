#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// The bytes the program holds on the heap, from whichever allocator serves it.
// This executable already replaces operator new for another test, so the heap
// is asked rather than a second replacement installed.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

TEST(GameEntityMemory, AnEntityCostsTheFrameworkAtMostAQuarterKilobyte) {
  // Enough entities that the storage's blocks and pages are mostly full.
  constexpr int kCount = 20'000;
  const int slots[] = {GameComponentsLookup::Position, GameComponentsLookup::Rotation, GameComponentsLookup::Scale};
  for (int components : {0, 3}) {
    GameContext context;
    // The component instances are the components' memory, not the framework's: make them first.
    for (int slot : slots) {
      entities::ComponentPool& pool = context.GetComponentPool(slot);
      std::vector<entities::IComponent*> taken;
      for (int i = 0; i < kCount; ++i) taken.push_back(pool.Take());
      for (entities::IComponent* c : taken) pool.Push(c);
    }
    const std::size_t before = HeapInUse();
    for (int i = 0; i < kCount; ++i) {
      GameEntity* e = context.CreateEntity();
      if (components == 3) {
        e->AddPosition({1, 2, 3});
        e->AddRotation({});
        e->AddScale({1, 1, 1});
      }
    }
    const double bytes = static_cast<double>(HeapInUse() - before) / kCount;
    std::printf("game entity with %d components: %.1f bytes of framework memory\n", components, bytes);
    EXPECT_LE(bytes, 256.0) << components << " components";
  }
}

}  // namespace
