#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "IslandGameFixture.h"
#include "generated/core/common/common.ecs.h"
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

  // The hero walks a loop from the middle of the screen, as a thumb on the
  // joystick does, over the next `frames` frames; the frames run.
  void Walk(int frames) {
    const int64_t start = engine->time().frameCount + 1;
    std::string script = R"([{"frame": )" + std::to_string(start) + R"(, "type": "down", "x": 270, "y": 600})";
    const int points[4][2] = {{370, 600}, {270, 500}, {170, 600}, {270, 700}};
    for (int k = 1; k < frames; ++k) {
      const int* p = points[(k / 15) % 4];
      script += R"(, {"frame": )" + std::to_string(start + k) + R"(, "type": "move", "x": )" + std::to_string(p[0]) +
                R"(, "y": )" + std::to_string(p[1]) + "}";
    }
    script += R"(, {"frame": )" + std::to_string(start + frames) + R"(, "type": "up", "x": 270, "y": 700}])";
    std::vector<engine::ScriptedInput> steps;
    std::string error;
    ASSERT_TRUE(engine::ParseInputScript(script, engine->application().screenHeight, steps, error)) << error;
    engine->input().SetScript(std::move(steps));
    Frames(frames + 2);
  }
};

TEST_F(FrameGroupLookupsTest, AnIdleIslandFrameLooksNoGroupUp) {
  Frames(2);
  const std::uint64_t before = Lookups();
  Frames(120);
  EXPECT_EQ(Lookups() - before, 0u) << "group lookups by matcher over 120 idle frames";
}

TEST_F(FrameGroupLookupsTest, AWalkingFrameLooksNoGroupUp) {
  Walk(120);  // the first walk finds what walking asks for
  const engine::Vec3 from = Contexts::sharedInstance().game().heroEntity()->position().value;
  const std::uint64_t before = Lookups();
  Walk(120);
  EXPECT_EQ(Lookups() - before, 0u) << "group lookups by matcher over 120 walking frames";
  const engine::Vec3 to = Contexts::sharedInstance().game().heroEntity()->position().value;
  EXPECT_NE(from, to) << "the hero walked";
}

}  // namespace
