/*
 * Tests the view model that shows a reward track on a progress bar, first alone and then in a UI
 * scene with objects flying to it. Tracks are meta entities found by their unique id, and their
 * points count from the start of the whole track, not of the level. In the scene, granted points
 * are held back until the last flight has landed; then the bar animates, and the track is marked
 * as busy until it stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/animation/ActiveUIAnimationExtensions.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingUISceneTest.h"
#include "ui/progress/UIAnimatedProgressBar.h"
#include "ui/rewards/RewardProgressionUIAnimationController.h"

namespace {

constexpr const char* kRewardProgressionUIAnimationControllerConfig = R"({
  "track": {"RewardProgressionConfig": {"levels": [{"requiredPoints": 2}, {"requiredPoints": 3},
                                                   {"requiredPoints": 5}]}},
  "loop": {"RewardProgressionConfig": {"repeat": true, "levels": [{"requiredPoints": 2}]}}
})";

class RewardProgressionBarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kRewardProgressionUIAnimationControllerConfig));
    bar = engine::GameObject::Create("Bar")->AddComponent<RewardProgressionUIAnimationController>();
    bar->initializationMode = ViewModelInitializationMode::None;
    bar->flyingObjectTarget = "track_points";
  }
  void TearDown() override {
    // The view model goes first, while the entities it was initialized with still exist; only then
    // are the contexts reset.
    bar->Destroy();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  // The id is what Initialize looks up, so the entity has to be created before that call and each
  // id used once per test.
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
  // Halves go to the even neighbour, so 4.5 gives 4 but 5.5 gives 6; plain rounding up would show
  // 5 and 3 for 4.5 and 2.5. The level length of 5.5 is rounded the same way into the target of 6.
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
  // The level counts finished levels, so 3 completes a track of three and 2 does not. A repeating
  // track has no last level to reach, even at 1000.
  for (const Case& c : {Case{"track", 3, true}, Case{"track", 2, false}, Case{"loop", 1000, false}}) {
    const std::string id = std::string(c.config) + std::to_string(c.level);
    Track(id, c.config, c.level, 0);
    bar->Initialize(id);
    EXPECT_EQ(bar->IsCompleted(), c.completed) << id;
    // Lets go of this track before the next one is bound. TearDown calls Destroy once more after
    // the loop, so a repeated Destroy has to be allowed.
    bar->Destroy();
  }
}

TEST_F(RewardProgressionBarTest, LimitsAreWhereEachLevelEnds) {
  Track("t", "track", 1, 1.5);
  bar->Initialize(std::string("t"));
  EXPECT_EQ(bar->GetCumulativeLimit(0), 2);
  EXPECT_EQ(bar->GetCumulativeLimit(2), 10);
  // Level 1 has 2 points behind it, and the 1.5 collected in the current level come on top.
  EXPECT_EQ(bar->GetCumulativePoints(), 3.5f) << "nothing flying";
}

// The bar in the UI scene, where points fly to it.
class RewardProgressionBarFlightsTest : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kRewardProgressionUIAnimationControllerConfig));
    engine::GameObject* object = engine::GameObject::Create("Bar");
    progress = object->AddComponent<UIAnimatedProgressBar>();
    bar = object->AddComponent<RewardProgressionUIAnimationController>();
    bar->initializationMode = ViewModelInitializationMode::None;
    bar->flyingObjectTarget = "track_points";
    bar->progressBar = engine::Ref<UIAnimatedProgressBar>(progress);
  }
  void TearDown() override {
    bar->Destroy();
    FlyingUISceneTest::TearDown();
  }
  // Asks about the fixed id "t", so the track in a test must carry exactly that unique id.
  bool Busy() const {
    return ActiveUIAnimationExtensions::HasActiveUIAnimation(Contexts::sharedInstance().game(), "t");
  }

  UIAnimatedProgressBar* progress = nullptr;
  RewardProgressionUIAnimationController* bar = nullptr;
};

TEST_F(RewardProgressionBarFlightsTest, PointsInFlightMoveTheBarOnlyWhenTheLastLandsAndHoldItsTrackUntilItStops) {
  MetaEntity* track = Contexts::sharedInstance().meta().CreateEntity();
  track->AddUniqueId("t");
  track->AddRewardProgression("track", 2, 0, {});
  bar->Initialize(std::string("t"));
  // Two finished levels, 2 + 3 points, put the bar at 5 without any animation.
  ASSERT_FLOAT_EQ(progress->currentValue(), 5);
  EXPECT_FALSE(Busy());

  // Four points granted, each flying to the bar.
  track->ReplaceRewardProgression("track", 2, 4, {});
  std::vector<std::shared_ptr<FlyingObjectData>> points;
  for (int i = 0; i < 4; ++i) {
    points.push_back(std::make_shared<FlyingObjectData>("Templates/Flying_star"));
    points.back()->targetId = "track_points";
    // Created paused, the objects do not arrive on their own; the test decides when each one
    // lands.
    module->CreateFlyingObject(points.back(), /*createPaused=*/true);
  }
  EXPECT_TRUE(Busy()) << "busy from the first flight on";
  for (int i = 0; i < 3; ++i) {
    // A cancel that is not silent counts as an arrival, so this lands the points one at a time.
    // The frames that follow give the bar a chance to move too early.
    module->CancelFlyingObject(points[i], /*silent=*/false);
    RunFrames(5);
    EXPECT_FLOAT_EQ(progress->currentValue(), 5) << "arrival " << i + 1;
    EXPECT_FALSE(progress->IsAnimating());
    EXPECT_TRUE(Busy());
  }
  module->CancelFlyingObject(points[3], /*silent=*/false);
  EXPECT_TRUE(progress->IsAnimating()) << "the fourth arrival moves it";
  // The busy mark is checked before every frame of the animation. The cap ends the loop if the bar
  // never stops, and the value check below then fails.
  for (int frame = 0; frame < 600 && progress->IsAnimating(); ++frame) {
    EXPECT_TRUE(Busy());
    RunFrames(1);
  }
  EXPECT_FLOAT_EQ(progress->currentValue(), 9);
  // The mark may outlast the animation by a frame, so it is read only after one more.
  RunFrames(1);
  EXPECT_FALSE(Busy()) << "free once the bar has stopped";
}

}  // namespace
