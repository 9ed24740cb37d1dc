#include <gtest/gtest.h>

#include <cstdint>

#include "IslandGameFixture.h"
#include "platform/entities/Context.h"

namespace {

// Every group the frame needs is found when its system is built: a frame
// that hashes a matcher to find a group pays for it on every frame.
class FrameGroupLookupsTest : public IslandGameTest {
 protected:
  static std::uint64_t Lookups() {
    std::uint64_t total = 0;
    for (entities::Context* context : Contexts::sharedInstance().allContexts()) total += context->groupLookups();
    return total;
  }
};

TEST_F(FrameGroupLookupsTest, AnIdleIslandFrameLooksNoGroupUp) {
  Frames(2);
  const std::uint64_t before = Lookups();
  Frames(120);
  EXPECT_EQ(Lookups() - before, 0u) << "group lookups by matcher over 120 idle frames";
}

}  // namespace
