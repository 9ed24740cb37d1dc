#include <gtest/gtest.h>

#include <array>

#include "support/AllocationCounting.h"
#include "tests/core/vfx/VFXServiceFixture.h"

namespace {

using vfx_testing::VFXServiceTest;

// Harvests play an effect each: once the game has made as many as play at
// once, the entries and the pooled instances are taken again as they are.
TEST_F(VFXServiceTest, EffectsPlayedAgainAfterTheFirstOnesAllocateNothing) {
  std::array<int32_t, 3> ids{};
  for (int32_t& id : ids) id = service->Play("VFX/Glow", {}, nullptr);
  ASSERT_EQ(service->count(), 3u);

  const AllocationCounter counter;
  for (const int32_t id : ids) service->Cancel(id);
  const size_t idleAfterFirst = Idle("VFX/Glow");
  int32_t last = ids.back();
  bool rising = true;
  bool shown = true;
  for (int round = 0; round < 2; ++round) {
    for (int32_t& id : ids) {
      id = service->Play("VFX/Glow", {}, nullptr);
      rising = rising && id == last + 1;
      last = id;
      engine::GameObject* object = ObjectOf(id);
      shown = shown && object != nullptr && object->activeSelf();
    }
    for (const int32_t id : ids) service->Cancel(id);
  }
  EXPECT_EQ(counter.allocations(), 0) << "the largest took " << counter.largest() << " bytes";
  EXPECT_EQ(idleAfterFirst, 3u) << "the three instances went back to the pool";
  EXPECT_TRUE(rising) << "ids still rise by one";
  EXPECT_TRUE(shown) << "each effect is shown while it plays";
  EXPECT_EQ(service->count(), 0u);
  EXPECT_EQ(Idle("VFX/Glow"), 3u) << "the pool made no more than three";
}

}  // namespace
