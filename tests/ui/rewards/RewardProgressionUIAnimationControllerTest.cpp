#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/rewards/RewardProgressionUIAnimationController.h"

namespace {

constexpr const char* kConfig = R"({
  "track": {"RewardProgressionConfig": {"levels": [{"requiredPoints": 2}, {"requiredPoints": 3},
                                                   {"requiredPoints": 5}]}},
  "loop": {"RewardProgressionConfig": {"repeat": true, "levels": [{"requiredPoints": 2}]}}
})";

class RewardProgressionBarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    bar = engine::GameObject::Create("Bar")->AddComponent<RewardProgressionUIAnimationController>();
    bar->initializationMode = ViewModelInitializationMode::None;
    bar->flyingObjectTarget = "track_points";
  }
  void TearDown() override {
    bar->Destroy();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  void Track(const std::string& id, const std::string& config, int level, double points) {
    MetaEntity* track = Contexts::sharedInstance().meta().CreateEntity();
    track->AddUniqueId(id);
    track->AddRewardProgression(config, level, points, {});
  }
  RewardProgressionUIAnimationController* bar = nullptr;
};

TEST_F(RewardProgressionBarTest, PointsRoundHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    double shown;
  };
  for (const Case& c : {Case{4.5f, 4}, Case{5.5f, 6}, Case{2.5f, 2}, Case{3.5f, 4}, Case{3.2f, 3}}) {
    bar->ProgressBarOnValueChanged(c.value, 5.5f, c.value / 5.5f);
    EXPECT_EQ(bar->CurrentPoints(), c.shown) << c.value;
    EXPECT_EQ(bar->TargetPoints(), 6) << c.value;
  }
}

TEST_F(RewardProgressionBarTest, OnlyATrackThatEndsCompletes) {
  struct Case {
    const char* config;
    int level;
    bool completed;
  };
  for (const Case& c : {Case{"track", 3, true}, Case{"track", 2, false}, Case{"loop", 1000, false}}) {
    const std::string id = std::string(c.config) + std::to_string(c.level);
    Track(id, c.config, c.level, 0);
    bar->Initialize(id);
    EXPECT_EQ(bar->IsCompleted(), c.completed) << id;
    bar->Destroy();
  }
}

TEST_F(RewardProgressionBarTest, LimitsAreWhereEachLevelEnds) {
  Track("t", "track", 1, 1.5);
  bar->Initialize(std::string("t"));
  EXPECT_EQ(bar->GetCumulativeLimit(0), 2);
  EXPECT_EQ(bar->GetCumulativeLimit(2), 10);
  EXPECT_EQ(bar->GetCumulativePoints(), 3.5f) << "nothing flying";
}

}  // namespace
