/*
 * Checks the helpers that read levels from a reward track's config, once for a track that ends and
 * once for one that repeats. Both tracks need 2, 3 and 5 points, so differing results come from
 * the repeat flag alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "ui/rewards/RewardProgressionExtensions.h"

namespace {

constexpr const char* kRewardProgressionExtensionsConfig = R"({
  "track": {"RewardProgressionConfig": {"levels": [{"requiredPoints": 2}, {"requiredPoints": 3},
                                                   {"requiredPoints": 5}]}},
  "loop": {"RewardProgressionConfig": {"repeat": true, "levels": [{"requiredPoints": 2}, {"requiredPoints": 3},
                                                                  {"requiredPoints": 5}]}}
})";

class RewardProgressionExtensionsTest : public ::testing::Test {
 protected:
  // A failed load is fatal, and googletest then skips the test body, so Config does not look up
  // ids that were never loaded.
  void SetUp() override { ASSERT_TRUE(ConfigManager::LoadJsonData(kRewardProgressionExtensionsConfig)); }
  void TearDown() override { Contexts::sharedInstance().Reset(); }
  const ConfigEntity& Config(const char* id) { return *ConfigManager::GetConfig(id); }
};

TEST_F(RewardProgressionExtensionsTest, ATrackEndsARepeatingTrackWraps) {
  using namespace RewardProgressionExtensions;
  struct Case {
    const char* track;
    int index;
    double required;  // 0: no level
  };
  // Indices start at 0. The repeating track wraps by the number of levels: 3 gives index 0 again
  // and 7 gives index 1, which needs 3 points. A negative index, or one past the end of a track
  // that ends, gives null.
  for (const Case& c : {Case{"track", 0, 2}, Case{"track", 2, 5}, Case{"track", 3, 0}, Case{"track", -1, 0},
                        Case{"loop", 3, 2}, Case{"loop", 7, 3}}) {
    const auto* data = GetRewardProgressionLevelData(Config(c.track), c.index);
    if (c.required == 0) {
      EXPECT_EQ(data, nullptr) << c.track << " " << c.index;
    } else {
      ASSERT_NE(data, nullptr) << c.track << " " << c.index;
      EXPECT_EQ(data->requiredPoints, c.required) << c.track << " " << c.index;
    }
  }
  EXPECT_EQ(GetRewardProgressionMaxLevel(Config("track")), 3);
  EXPECT_EQ(GetRewardProgressionMaxLevel(Config("loop")), std::numeric_limits<int32_t>::max());
}

TEST_F(RewardProgressionExtensionsTest, CumulativePointsSumTheLevelsBelow) {
  using namespace RewardProgressionExtensions;
  struct Case {
    const char* track;
    int level;
    double points;
  };
  // The level is a count here: level n sums indices 0 to n - 1. The ending track stays at 2 + 3 +
  // 5 = 10 beyond its end, while the loop at level 8 gives 10 + 10 + 2 + 3 = 25.
  for (const Case& c : {Case{"track", 0, 0}, Case{"track", 1, 2}, Case{"track", 3, 10}, Case{"track", 5, 10},
                        Case{"loop", 4, 12}, Case{"loop", 8, 25}}) {
    EXPECT_EQ(GetCumulativePointsUntilLevel(Config(c.track), c.level), c.points) << c.track << " " << c.level;
  }
}

}  // namespace
