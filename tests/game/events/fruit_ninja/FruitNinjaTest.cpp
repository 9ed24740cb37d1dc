/*
 * Plays the fruit cutting round by running its systems by hand in steps of a tenth of a second.
 * The throw system launches fruits while the session has some left and flags completion once
 * nothing is in flight, the slice system turns touched fruits into score and falling halves, and
 * the completion system pays the score into the event's progression, reports it and removes the
 * session. The session on the scene entity is what they share, and its score and counters are what
 * the tests read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/camera/CameraSystem.h"
#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/events/fruit_ninja/FruitNinjaRoundSystems.h"
#include "game/events/fruit_ninja/FruitNinjaSystems.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/InputContext.h"
#include "generated/InputEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/fruit_ninja/fruit_ninja.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "support/AnalyticsEvents.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kFruitNinjaConfig = R"js({
  "fruit_a": {"FruitNinjaFruitConfig": {"slicePrefabs": ["Half/Lower", "Half/Upper"], "points": 1.25}},
  "fruit_b": {"FruitNinjaFruitConfig": {"slicePrefabs": ["Half/Lower", "Half/Upper"], "points": 3}}
})js";

// The play area at (100, 100); a round's end reports to an analytics handler
// that only logs.
class FruitNinjaTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    Dbg::isLoggable = true;
    ASSERT_TRUE(ConfigManager::LoadJsonData(kFruitNinjaConfig));
    scene = contexts.game().CreateEntity();
    scene->isFruitNinja(true);
    scene->AddPosition(FruitNinjaThrowSystem::kScenePosition);
    engine().time().deltaTime = 0.1f;
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  // Whole fruits and halves share one component and are told apart by the config id, which the
  // halves lack.
  std::vector<GameEntity*> Pieces(bool whole) {
    std::vector<GameEntity*> all;
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::FruitNinjaFruit()).GetEntities<GameEntity>())
      if (!e->isDestroyed() && e->hasConfigId() == whole) all.push_back(e);
    return all;
  }
  // Runs the throws until the round closes; how many frames that took.
  int RunRound(FruitNinjaThrowSystem& throws, CompleteFruitNinjaSystem& complete, int limit = 2000) {
    // At 0.1 seconds a frame the limit of 2000 allows 200 seconds of play; a round that doesn't
    // close by then gives -1, which the callers catch by asking for at least 1.
    for (int frame = 1; frame <= limit; ++frame) {
      throws.Execute();
      // Read before complete runs, since that system acts on the flag and ends the round within
      // the same frame.
      const bool closing = scene->isCompleteFruitNinja();
      complete.Execute();
      if (closing) return frame;
    }
    return -1;
  }

  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* scene = nullptr;
  AnalyticsHandlerService analytics{nullptr};
};

TEST_F(FruitNinjaTest, TheFirstBurstFliesAtOnceFromEitherSideTowardTheMiddle) {
  // The session takes the timer first, then the fruits left, then the score. A timer at 0 makes
  // the first Execute throw.
  scene->AddFruitNinjaSession(0, 30, 0, DateTime{});
  FruitNinjaThrowSystem throws(contexts);
  throws.Execute();
  const std::vector<GameEntity*> fruits = Pieces(true);
  ASSERT_GE(fruits.size(), 1u);
  ASSERT_LE(fruits.size(), 3u);
  EXPECT_EQ(scene->fruitNinjaSession().remainingFruits, 30 - static_cast<int>(fruits.size()));
  EXPECT_GE(scene->fruitNinjaSession().timerToNextFruit, 0.5f);
  EXPECT_LE(scene->fruitNinjaSession().timerToNextFruit, 1.5f);
  for (GameEntity* fruit : fruits) {
    const float side = fruit->position().value.x > 100 ? 1.0f : -1.0f;
    EXPECT_LT(fruit->fruitNinjaFruit().direction.x * side, 0) << "thrown toward the middle";
    EXPECT_GT(fruit->fruitNinjaFruit().direction.y, 0.5f);
  }
}

TEST_F(FruitNinjaTest, ARoundOfOneFruitCanOverdrawAndEndsWithNothingCutOnceAllFell) {
  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddUniqueId("dv_fruitninja_event");
  event->AddRewardProgression("fg_fruitninja_data", 0, 2, {});
  // One fruit left still allows a whole burst of one to three, so the counter can go to 1 - 3 =
  // -2, and the end of the round can't depend on meeting exactly zero.
  scene->AddFruitNinjaSession(0, 1, 0, DateTime{});
  FruitNinjaThrowSystem throws(contexts);
  CompleteFruitNinjaSystem complete(contexts, &analytics);
  throws.Execute();
  const int thrown = static_cast<int>(Pieces(true).size());
  EXPECT_EQ(scene->fruitNinjaSession().remainingFruits, 1 - thrown) << "as low as -2";
  EXPECT_GE(RunRound(throws, complete), 1);
  EXPECT_FALSE(scene->hasFruitNinjaSession());
  EXPECT_TRUE(Pieces(true).empty());
  EXPECT_DOUBLE_EQ(event->rewardProgression().points, 2);
  const auto sent = testing_support::AnalyticsEvents(log, "mini_game_complete");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "fruit_ninja");
  EXPECT_DOUBLE_EQ(sent[0]["score"].get<double>(), 0);
}

TEST_F(FruitNinjaTest, ACutScoresTheFruitAndItsHalvesFallUncuttable) {
  CameraSystem camera(contexts);
  camera.Initialize();
  FruitNinjaSliceSystem slice(contexts);
  slice.Initialize();
  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddUniqueId("dv_fruitninja_event");
  event->AddRewardProgression("fg_fruitninja_data", 0, 0, {});
  // No fruits are left to throw, so once the fruit is cut the halves alone decide when the round
  // ends.
  scene->AddFruitNinjaSession(5, 0, 0, DateTime{});
  GameEntity& view = *contexts.game().cameraEntity();
  const engine::Vec2 screen{270, 480};
  // The fruit is placed at the world point under the touch, so the cut hits it whatever the
  // camera's size.
  const engine::Vec3 at = InputExtensions::GetWorldPosition(view, {screen.x, screen.y, 0});
  GameEntity* fruit = contexts.game().CreateEntity();
  fruit->AddConfigId("fruit_a");
  fruit->AddPosition(at);
  fruit->AddFruitNinjaFruit({0.1f, 0.5f});
  engine::GameObject* object = engine::GameObject::Create("Fruit");
  object->SetPosition(at);
  object->AddComponent<physics::CircleCollider2D>()->radius = 0.4f;
  object->AddComponent<physics::EntityLink>()->Link(fruit);
  auto touch = [&] {
    InputEntity* e = contexts.input().CreateEntity();
    // Start and end are the same point: a touch without movement also cuts.
    e->AddInputData(screen, screen);
    e->isInputUpdate(true);
    slice.Execute();
    // Removed so that the second touch isn't handled together with the first.
    contexts.input().DestroyAllEntities();
  };
  touch();
  EXPECT_TRUE(fruit->isDestroyed());
  EXPECT_DOUBLE_EQ(scene->fruitNinjaSession().score, 1.25);
  const std::vector<GameEntity*> halves = Pieces(false);
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_EQ(halves[0]->prefab().path, "Half/Lower");
  EXPECT_FLOAT_EQ(halves[0]->position().value.y, at.y - 0.25f);
  // The halves part sideways around the fruit's own 0.1: the first gets more than that in x, the
  // second less.
  EXPECT_GT(halves[0]->fruitNinjaFruit().direction.x, 0.1f);
  EXPECT_LT(halves[1]->fruitNinjaFruit().direction.x, 0.1f);
  // Halves have views like fruits, yet a cut passes them by.
  for (GameEntity* half : halves) {
    engine::GameObject* halfView = engine::GameObject::Create("Half");
    // Same place and radius as the cut fruit, so the second touch does reach the halves and the
    // unchanged score isn't merely a miss.
    halfView->SetPosition(at);
    halfView->AddComponent<physics::CircleCollider2D>()->radius = 0.4f;
    halfView->AddComponent<physics::EntityLink>()->Link(half);
  }
  touch();
  EXPECT_DOUBLE_EQ(scene->fruitNinjaSession().score, 1.25);
  EXPECT_EQ(Pieces(false).size(), 2u);

  FruitNinjaThrowSystem throws(contexts);
  CompleteFruitNinjaSystem complete(contexts, &analytics);
  EXPECT_GE(RunRound(throws, complete), 1) << "the halves fall out and the round ends";
  EXPECT_DOUBLE_EQ(event->rewardProgression().points, 1.25);
  slice.TearDown();
}

TEST_F(FruitNinjaTest, TheConsoleSwitchesToTheGameAndStartsAFreeRound) {
  FruitNinjaSystems::Switch(contexts);
  FruitNinjaSystems::Switch(contexts);
  // The event made by the console has the config id as its unique id, unlike the dv_ name the
  // other tests give theirs.
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "fg_fruitninja_data");
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(event->isMiniGameEvent());
  EXPECT_EQ(event->rewardProgression().configId, "fg_fruitninja_data");
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::FruitNinjaGameState()).count(), 2u);

  FruitNinjaSystems::Start(contexts);
  ASSERT_TRUE(scene->hasFruitNinjaSession());
  const int32_t fruits = scene->fruitNinjaSession().remainingFruits;
  EXPECT_GE(fruits, 30);
  EXPECT_LT(fruits, 40);
  // Seven lies outside the 30 to 39 a fresh round draws, so a restart couldn't pass for the kept
  // round.
  scene->ReplaceFruitNinjaSession(0, 7, 2, DateTime{});
  FruitNinjaSystems::Start(contexts);
  EXPECT_EQ(scene->fruitNinjaSession().remainingFruits, 7) << "a round under way stays";
}

// 2.125 has an exact binary value, so it is a true tie at the third decimal, and 2.12 rather than
// 2.13 is expected. Trailing zeros go, and so does the point when nothing follows it.
TEST_F(FruitNinjaTest, TheScoreShowsAtMostTwoDecimals) {
  struct Case {
    double score;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{1.5, "1.5"}, Case{2.125, "2.12"}, Case{12, "12"}})
    EXPECT_EQ(CompleteFruitNinjaSystem::FormatScore(c.score), c.text) << c.score;
}

}  // namespace
