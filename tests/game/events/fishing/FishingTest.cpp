/*
 * Runs the fishing round by hand, one Execute per frame, and reads back the components it leaves.
 * The scene entity carries the round from start flag to sinking state, rising state and completion
 * flag, while its session holds the catch. Tests enter at the stage they need by adding that state
 * themselves. Fish movement, steering, the hook's view and the final scoring have code of their
 * own and are driven the same way. The shared contexts are reset around each test, so no entity
 * carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/camera/CameraSystem.h"
#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/events/fishing/FishingRoundSystems.h"
#include "game/events/fishing/FishingViews.h"
#include "generated/ConfigEntity.h"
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
#include "generated/game/events/fishing/fishing.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "screens/SceneTypes.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "support/AnalyticsEvents.h"
#include "support/EngineFixture.h"

namespace {

// Two kinds are enough to show the weighting: rarity 10 is the top and is kept out of the water,
// so each fish drawn must be fish_small. The capacity of 5 decides when the hook is full.
constexpr const char* kFishingConfig = R"js({
  "fg_fishing_data": {"FishingConfig": {"catchableFishCount": 5}},
  "fish_small": {"Prefab": {"path": "Prefabs/Fishing/Trout"}, "FishConfig": {"rarityPoint": 2}},
  "fish_big": {"Prefab": {"path": "Prefabs/Fishing/GoldenFish"}, "FishConfig": {"rarityPoint": 10}}
})js";

// The fishing scene at (100, 100) with its hook, on systems run by hand;
// fish views are circle colliders linked to their fish.
class FishingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kFishingConfig));
    scene = contexts.game().CreateEntity();
    scene->isFishing(true);
    scene->AddPosition(StartFishingSystem::kScenePosition);
    hook = contexts.game().CreateEntity();
    hook->AddPosition(StartFishingSystem::kScenePosition);
    hook->AddFishingHook(StartFishingSystem::kRodTip);
    // Half a second a frame keeps the sums exact: sinking at 50 a second moves 25 units a frame,
    // rising at 8 a second moves 4.
    SetDelta(0.5f);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  void SetDelta(float seconds) {
    engine().time().deltaTime = seconds;
    engine().time().unscaledDeltaTime = seconds;
  }
  std::vector<GameEntity*> Fish() {
    std::vector<GameEntity*> all;
    // A fish marked destroyed can still be in the group, and no cleanup system runs here, so
    // marked ones are skipped.
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::Fish()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) all.push_back(e);
    return all;
  }
  GameEntity* FishAt(const std::string& kind, engine::Vec3 at) {
    GameEntity* fish = contexts.game().CreateEntity();
    fish->AddConfigId(kind);
    // Direction 1 and speed 0, so the fish stays where it is put. The collider below gives the
    // hook something to meet, and the link leads from the view back to the entity.
    fish->AddFish(1, 0);
    fish->AddPosition(at);
    engine::GameObject* view = engine::GameObject::Create(kind);
    view->SetPosition(at);
    view->AddComponent<physics::CircleCollider2D>()->radius = 0.2f;
    view->AddComponent<physics::EntityLink>()->Link(fish);
    return fish;
  }
  // A rising hook at `depth`, with `caught` small fish already on it.
  void Pulling(float depth, int caught) {
    scene->AddPullingHookState(depth, false);
    OrderedMap<std::string, int32_t> counts;
    if (caught > 0) counts["fish_small"] = caught;
    scene->AddFishingSession(counts, DateTime{});
  }
  int Caught() {
    int n = 0;
    for (const auto& [kind, count] : scene->fishingSession().caughtFish) n += count;
    return n;
  }

  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* scene = nullptr;
  GameEntity* hook = nullptr;
  // Declared after contexts because it is built from it. Both are initialized with the fixture,
  // before SetUp resets the contexts, so the system has to keep working across that reset.
  StartFishingSystem round{contexts};
};

TEST_F(FishingTest, ARoundFillsTheWaterWithTheLeastValuableKindsOnly) {
  scene->isStartFishing(true);
  round.Execute();
  const std::vector<GameEntity*> fish = Fish();
  ASSERT_EQ(fish.size(), 30u);
  for (GameEntity* one : fish) {
    EXPECT_EQ(one->configId().id, "fish_small") << "the most valuable kind is never drawn";
    EXPECT_NEAR(one->position().value.x, 100, 2.8f + 1e-4f);
    EXPECT_LE(one->position().value.y, 90.0f);
    EXPECT_GE(one->fish().speed, 0.5f);
    EXPECT_LE(one->fish().speed, 3.0f);
    EXPECT_TRUE(one->fish().dir == 1 || one->fish().dir == -1);
  }
  EXPECT_FALSE(scene->isStartFishing());
  EXPECT_TRUE(scene->hasFishingSession());
  EXPECT_TRUE(scene->hasThrowingHookState());

  // A new round replaces the fish of the last one.
  scene->isStartFishing(true);
  round.Execute();
  EXPECT_EQ(Fish().size(), 30u);
}

// The pick is the first kind whose running total is strictly greater than the draw. For {1, 2, 3}
// the totals are 1, 3 and 6: a draw of 2.5 stops at index 1, while 6 is exceeded by none and falls
// back to index 2. With all weights zero no total exceeds 0 either, so the last index comes back.
TEST_F(FishingTest, ThePickFollowsTheRunningWeightsAndFallsBackToTheLastKind) {
  struct Case {
    std::vector<float> weights;
    float draw;
    size_t kind;
  };
  const Case cases[] = {{{8, 0}, 0, 0},    {{8, 0}, 8, 1},       {{0}, 0, 0},
                        {{0, 0, 0}, 0, 2}, {{1, 2, 3}, 2.5f, 1}, {{1, 2, 3}, 6, 2}};
  for (const Case& c : cases) EXPECT_EQ(StartFishingSystem::Pick(c.weights, c.draw), c.kind);
}

// Only the sinking state is set, so the round system has to make the change to rising itself. Four
// frames of 25 units reach depth 100, and the first rising frame brings it to 96. The hook's
// height is the scene's y less the depth.
TEST_F(FishingTest, TheHookSinksToTheBottomThenRisesSlowly) {
  scene->AddThrowingHookState(0);
  round.Execute();
  EXPECT_FLOAT_EQ(scene->throwingHookState().depth, 25);
  EXPECT_FLOAT_EQ(hook->position().value.y, 75);
  for (int i = 0; i < 3; ++i) round.Execute();
  ASSERT_FALSE(scene->hasThrowingHookState());
  ASSERT_TRUE(scene->hasPullingHookState());
  EXPECT_FLOAT_EQ(scene->pullingHookState().depth, 100);
  scene->AddFishingSession({}, DateTime{});
  round.Execute();
  EXPECT_FLOAT_EQ(scene->pullingHookState().depth, 96) << "8 units a second";
  EXPECT_FLOAT_EQ(hook->position().value.y, 4);
}

TEST_F(FishingTest, AFullCatchTakesOnlyWhatFitsThenRisesFastTowardTheMiddle) {
  Pulling(50, 4);
  hook->ReplacePosition({104, 54, 0});
  // Where the hook will be after this frame's 4-unit rise.
  std::vector<GameEntity*> met;
  // Each fish has radius 0.2 and lies about 0.1 or less from the hook, so all three touch it while
  // only one of the five places is left.
  for (float dx : {0.0f, 0.1f, -0.1f}) met.push_back(FishAt("fish_small", {104 + dx, 54, 0}));
  round.Execute();
  EXPECT_EQ(Caught(), 5);
  int destroyed = 0;
  for (GameEntity* fish : met) destroyed += fish->isDestroyed() ? 1 : 0;
  EXPECT_EQ(destroyed, 1);
  // The full flag is raised in the frame of the fifth catch, but that frame still rises by 4; the
  // faster rise shows from the next one.
  EXPECT_TRUE(scene->pullingHookState().caughtAll);
  round.Execute();
  EXPECT_FLOAT_EQ(scene->pullingHookState().depth, 46 - 25) << "50 units a second once full";
  EXPECT_FLOAT_EQ(hook->position().value.x, 104 - 2.5f) << "toward the scene's x at 5 a second";
}

// Depth 3 less a rise of 4 passes zero, which ends the round. The hook is then put on the scene's
// position, x included, though it was at 101.
TEST_F(FishingTest, BackAtTheTopTheRoundCompletes) {
  Pulling(3, 0);
  hook->ReplacePosition({101, 97, 0});
  round.Execute();
  EXPECT_FALSE(scene->hasPullingHookState());
  EXPECT_TRUE(scene->isCompleteFishing());
  EXPECT_EQ(hook->position().value, (engine::Vec3{100, 100, 0}));
}

// At speed 1 each fish moves 0.5 and is turned in the same frame: 95.6 becomes 95.1, past 95.5,
// and 103.9 becomes 104.4, past 104.1. The left fish keeps its 95.1 instead of being pulled back
// to the bound.
TEST_F(FishingTest, FishTurnAtTheirUnevenBounds) {
  FishMoveSystem move(contexts);
  GameEntity* left = contexts.game().CreateEntity();
  left->AddFish(-1, 1);
  left->AddPosition({95.6f, 50, 0});
  GameEntity* right = contexts.game().CreateEntity();
  right->AddFish(1, 1);
  right->AddPosition({103.9f, 50, 0});
  move.Execute();
  EXPECT_FLOAT_EQ(left->position().value.x, 95.1f);
  EXPECT_EQ(left->fish().dir, 1) << "turned at 100 - 4.5";
  EXPECT_EQ(right->fish().dir, -1) << "turned at 100 + 4.1";
}

TEST_F(FishingTest, SteeringMovesTheHookOnlyWhileItRisesAndWithinReach) {
  CameraSystem camera(contexts);
  camera.Initialize();
  FishingInputSystem input(contexts);
  input.Initialize();
  GameEntity& view = *contexts.game().cameraEntity();
  const engine::Vec2 from{270, 480}, to{540, 480};
  // The world length of the swipe is measured through the camera, so the expected step doesn't
  // depend on a fixed view size.
  const float unit = InputExtensions::GetWorldPosition(view, {to.x, to.y, 0}).x -
                     InputExtensions::GetWorldPosition(view, {from.x, from.y, 0}).x;
  ASSERT_GT(unit, 0);
  auto swipe = [&] {
    InputEntity* e = contexts.input().CreateEntity();
    e->AddInputData(from, to);
    e->isInputUpdate(true);
    input.Execute();
    // Removing the event keeps the next swipe from handling this one again.
    contexts.input().DestroyAllEntities();
  };
  hook->ReplacePosition({100, 60, 0});
  scene->AddThrowingHookState(40);
  swipe();
  EXPECT_FLOAT_EQ(hook->position().value.x, 100) << "not while sinking";
  scene->RemoveThrowingHookState();
  Pulling(40, 0);
  swipe();
  EXPECT_FLOAT_EQ(hook->position().value.x, std::min(100 + unit, 104.0f));
  for (int i = 0; i < 20; ++i) swipe();
  EXPECT_FLOAT_EQ(hook->position().value.x, 104) << "no farther than 4 from the scene";
  EXPECT_FLOAT_EQ(hook->position().value.y, 60);
  scene->pullingHookState().caughtAll = true;
  hook->ReplacePosition({100, 60, 0});
  swipe();
  EXPECT_FLOAT_EQ(hook->position().value.x, 100) << "not once the catch is full";
  input.TearDown();
}

TEST_F(FishingTest, TheHookShowsOneObjectPerCaughtFishUntilTheRoundIsOver) {
  const auto format = InstallSceneFiles(engine());  // the fish templates
  engine::GameObject* object = engine::GameObject::Create("Hook");
  auto* view = object->AddComponent<FishingHookViewController>();
  view->caughtFishContainer = engine::Ref<engine::GameObject>(engine::GameObject::Create("Catch", object));
  view->container = engine::Ref<engine::GameObject>(object);
  // The handler is called directly and gets the whole catch so far, not what was added. The second
  // call's 2 and 1 must therefore add a single object to the two already shown.
  view->OnAnyFishingSession(scene, OrderedMap<std::string, int32_t>{{"fish_small", 2}}, DateTime{});
  EXPECT_EQ(view->ShownCount("fish_small"), 2u) << "two of one kind show twice";
  view->OnAnyFishingSession(scene, OrderedMap<std::string, int32_t>{{"fish_small", 2}, {"fish_big", 1}}, DateTime{});
  EXPECT_EQ(view->ShownCount("fish_small"), 2u) << "only the new catch is added";
  EXPECT_EQ(view->ShownCount("fish_big"), 1u);
  EXPECT_EQ(view->caughtFishContainer->childCount(), 3u);
  view->OnAnyFishingSessionRemoved(scene);
  EXPECT_EQ(view->ShownCount("fish_small"), 0u);
  EXPECT_EQ(view->ShownCount("fish_big"), 0u);
}

// The round's end reports to an analytics handler that only logs.
class CompleteFishingTest : public FishingTest {
 protected:
  void SetUp() override {
    FishingTest::SetUp();
    // The reports are read back out of the log, so logging has to be on.
    Dbg::isLoggable = true;
  }
  AnalyticsHandlerService analytics{nullptr};
};

// Two small fish at 2 points and one big at 10 make 14, added to the 3 points the event already
// has. Level and claimed levels stay as they were.
TEST_F(CompleteFishingTest, TheCatchScoresIntoTheEventsTrackAndIsReported) {
  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddUniqueId("dv_fishing_event");
  event->AddRewardProgression("fg_fishing_data", 1, 3, {0});
  scene->AddFishingSession(OrderedMap<std::string, int32_t>{{"fish_small", 2}, {"fish_big", 1}}, DateTime{});
  scene->isCompleteFishing(true);
  CompleteFishingSystem complete(contexts, &analytics);
  complete.Execute();
  EXPECT_FALSE(scene->isCompleteFishing());
  EXPECT_FALSE(scene->hasFishingSession());
  EXPECT_DOUBLE_EQ(event->rewardProgression().points, 3 + 14);
  EXPECT_EQ(event->rewardProgression().currentLevel, 1);
  EXPECT_EQ(event->rewardProgression().claimedLevels, std::vector<int32_t>{0});
  const auto sent = testing_support::AnalyticsEvents(log, "mini_game_complete");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "fishing");
  EXPECT_DOUBLE_EQ(sent[0]["score"].get<double>(), 14);
}

// No event entity exists, so there is nowhere to add points; the report and the removal of the
// session must not depend on finding one.
TEST_F(CompleteFishingTest, AnEmptyRoundWithoutItsEventStillReportsAZeroScore) {
  scene->AddFishingSession({}, DateTime{});
  scene->isCompleteFishing(true);
  CompleteFishingSystem(contexts, &analytics).Execute();
  const auto sent = testing_support::AnalyticsEvents(log, "mini_game_complete");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_DOUBLE_EQ(sent[0]["score"].get<double>(), 0);
  EXPECT_FALSE(scene->hasFishingSession());
}

}  // namespace
