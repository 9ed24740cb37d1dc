/*
 * Drives the queue steps that fly rewards across the UI, open the reward popup and animate chapter
 * elements. A typical test pushes a step into the fixture's one queue, takes the flights the step
 * made, lands them by hand through the flying-object module and checks that the step completes
 * with the last of them. The queue runs one step at a time, so a test that needs paused flights
 * puts another step in front. Steps that spawn over time also need the service updated after the
 * frames have run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/FlyingObjectActions.h"
#include "core/action_queue/RewardActions.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingUISceneTest.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// The flying-object UI scene with gold and star currencies, and one queue.
class RewardActionsTest : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    // The star test reads both of these values back from its flight, so a change here has to be
    // made there as well.
    ConfigManager::LoadJsonData(
        R"({"star": {"CurrencyConfig": {"floatingImageAsset": "Templates/Flying_star",
                                        "floatingImageTarget": "HUD/star"}}})");
    // The star counter shows only on the chapters' screens; here the star
    // flights are the queue's steps, so its target stays on the screen.
    module->RegisterTarget("HUD/star", [] { return engine::Vec3{}; });
  }
  void TearDown() override {
    // The list of shown popups hangs on the global UIViews and outlives the fixture. Left filled,
    // it would break the next test that expects exactly one popup, or none.
    UIViews::Popup::Reward.ClearShown();
    FlyingUISceneTest::TearDown();
  }

  // The raw pointer is taken before the move empties the unique_ptr; from then on the queue owns
  // the step. Tests go on reading the pointer after the step has completed, so they rely on the
  // queue keeping finished steps alive.
  template <class T>
  T* Push(std::unique_ptr<T> action) {
    T* raw = action.get();
    queue.Push(std::move(action));
    return raw;
  }
  // Lands a flight: it reaches its target and is put away.
  void Land(const std::shared_ptr<FlyingObjectData>& data) { module->CancelFlyingObject(data, false); }

  ActionQueueService service;
  // Refers into the service above, so it has to stay declared after it.
  ActionQueue& queue = service.DefaultQueue();
};

TEST_F(RewardActionsTest, ACurrencyAmountSplitsIntoAtMostTenParticlesWithItsText) {
  struct Case {
    int amount;
    size_t flights;
    float each;
  };
  // The amount is shared evenly among the particles: 14 gives ten of 1.4 and 25 gives ten of 2.5,
  // while 4 stays below the limit and gives four of 1.
  for (const Case& c : {Case{14, 10, 1.4f}, Case{4, 4, 1}, Case{3, 3, 1}, Case{25, 10, 2.5f}}) {
    SCOPED_TRACE(c.amount);
    created.clear();
    // A step ahead holds the queue, so the flights stay paused.
    auto* blocker = Push(std::make_unique<CreateStarFlyingObjectAction>());
    auto* action = Push(std::make_unique<CreateCurrencyFlyingObjectAction>("gold", c.amount, engine::Vec2{0.4f, 0.6f}));
    const auto flights = action->FlyingObjects();
    ASSERT_EQ(flights.size(), c.flights);
    for (const auto& data : flights) {
      auto* particle = dynamic_cast<CurrencyFlyingObjectData*>(data.get());
      ASSERT_NE(particle, nullptr);
      EXPECT_FLOAT_EQ(particle->currencyAmount, c.each);
      EXPECT_EQ(particle->targetId, "HUD/gold");
      EXPECT_FALSE(particle->gameObject) << "paused until the step starts";
      // Particles start scattered around the given point, not on it: x may lie between 0.305 and
      // 0.495, y between 0.585 and 0.615.
      EXPECT_NEAR(particle->startViewportPosition.x, 0.4f, 0.095f);
      EXPECT_NEAR(particle->startViewportPosition.y, 0.6f, 0.015f);
    }
    // The blocker has a single star, so landing it completes that step and starts the currency
    // step. The text is made at that start, after the particles, and is therefore the last object
    // created.
    Land(blocker->FlyingObjects().front());
    ASSERT_EQ(queue.CurrentAction(), action);
    auto* text = dynamic_cast<TextFlyingObjectData*>(created.back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "<size=96>+" + std::to_string(c.amount));
    // Stops one short of the end, so that the step can be seen still waiting for its last
    // particle. Writing i + 1 < size() avoids the wrap-around that size() - 1 would have on an
    // empty list.
    for (size_t i = 0; i + 1 < flights.size(); ++i) Land(flights[i]);
    EXPECT_FALSE(action->IsCompleted());
    Land(flights.back());
    EXPECT_TRUE(action->IsCompleted());
    // The text is not among the step's flights and nobody has landed it, so it is cleared away
    // before the next case pushes its own blocker.
    module->CancelAllFlyingObjects(true);
  }
}

// The fourth argument replaces the "HUD/gold" target that the same step uses when no target is
// given.
TEST_F(RewardActionsTest, ACurrencyFlightGoesToTheTargetItNames) {
  auto* action =
      Push(std::make_unique<CreateCurrencyFlyingObjectAction>("gold", 2, engine::Vec2{0.5f, 0.5f}, "HUD/chest"));
  for (const auto& data : action->FlyingObjects()) EXPECT_EQ(data->targetId, "HUD/chest");
}

TEST_F(RewardActionsTest, FlyingObjectsFromAFactoryStopAtTwentyAndCompleteOnTheLastArrival) {
  int calls = 0;
  // Thirty flights are asked for. The call counter shows that the limit cuts the number of factory
  // calls too, and does not just drop ten finished objects.
  auto* action = Push(std::make_unique<CreateFlyingObjectAction>(
      [&calls] {
        ++calls;
        auto data = std::make_shared<CurrencyFlyingObjectData>("Templates/Flying_gold");
        data->targetId = "HUD/gold";
        return data;
      },
      30));
  EXPECT_EQ(calls, 20);
  const auto flights = action->FlyingObjects();
  ASSERT_EQ(flights.size(), 20u);
  for (size_t i = 0; i + 1 < flights.size(); ++i) Land(flights[i]);
  EXPECT_FALSE(action->IsCompleted());
  Land(flights.back());
  EXPECT_TRUE(action->IsCompleted());
}

TEST_F(RewardActionsTest, AStarFliesOneUnitFromBelowTheCentreToTheStarCounter) {
  auto* action = Push(std::make_unique<CreateStarFlyingObjectAction>());
  ASSERT_EQ(action->FlyingObjects().size(), 1u);
  auto* star = dynamic_cast<CurrencyFlyingObjectData*>(action->FlyingObjects().front().get());
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->currencyId, "star");
  EXPECT_FLOAT_EQ(star->currencyAmount, 1);
  EXPECT_EQ(star->assetPath, "Templates/Flying_star");
  EXPECT_EQ(star->targetId, "HUD/star");
  EXPECT_FLOAT_EQ(star->xPercent, 0.72f);
  // The centre lies at 0.5 in viewport units, so 0.3 is below it.
  EXPECT_FLOAT_EQ(star->startViewportPosition.y, 0.3f);
  EXPECT_FALSE(action->IsCompleted());
  Land(action->FlyingObjects().front());
  EXPECT_TRUE(action->IsCompleted());
}

TEST_F(RewardActionsTest, ATaskCostSpawnsOneFlightPerTenthOfASecond) {
  auto* action = Push(std::make_unique<AnimateChapterTaskCostFlyingObjectsAction>("gold", 3, engine::Vec2{0.2f, 0.8f}));
  // Pushing alone is not enough for this step: it spawns its flights from the service's update.
  service.Update();
  ASSERT_EQ(action->FlyingObjects().size(), 1u) << "the first at once";
  // A cost leaves the gold counter, so "HUD/gold" is the start here, where for a gold reward it is
  // the target.
  EXPECT_EQ(action->FlyingObjects().front()->startId, "HUD/gold");
  EXPECT_EQ(action->FlyingObjects().front()->assetPath, "Prefabs/UI/FlyingObjects/StarCurved");
  // Half the interval between two spawns, so the update that follows must not add a second flight.
  RunFrames(3);  // 0.05 s
  service.Update();
  EXPECT_EQ(action->FlyingObjects().size(), 1u);
  // The third flight is due 0.2 s after the first, about twelve frames in, three of which have
  // passed. Twenty more are ample, and the limit keeps a step that never completes from hanging
  // the test.
  for (int i = 0; i < 20 && !action->IsCompleted(); ++i) {
    // Lands the whole list on every pass, flights already down included. Having no flight in the
    // air must not complete the step while some are still to be spawned; the final count of three
    // proves it.
    for (const auto& data : action->FlyingObjects()) Land(data);
    RunFrames(1);
    service.Update();
  }
  EXPECT_EQ(action->FlyingObjects().size(), 3u);
  EXPECT_TRUE(action->IsCompleted());
}

TEST_F(RewardActionsTest, ARewardPopupWaitsForEveryFlightOfItsRewards) {
  RewardHelper::RewardData data;
  data.currencies.insert("gold", RewardViewModel::FromAmount(3));
  auto* action = Push(std::make_unique<RewardsWithPopupAction>(data, "gold_chest"));
  ASSERT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
  const RewardPopupProperties& shown = UIViews::Popup::Reward.Shown().back();
  EXPECT_EQ(shown.chestVisual, "gold_chest");
  ASSERT_EQ(shown.currencies.size(), 1u);
  // The flights hang on the currency's view model inside the step's reward data. An amount of 3
  // gives three of them, by the same split as a plain currency step.
  const auto flights = action->RewardData().currencies.begin()->second->flyingObjects;
  ASSERT_EQ(flights.size(), 3u);
  Land(flights[0]);
  Land(flights[1]);
  EXPECT_FALSE(action->IsCompleted());
  Land(flights[2]);
  EXPECT_TRUE(action->IsCompleted());
}

TEST_F(RewardActionsTest, AnEmptyRewardShowsNothingAndCompletesAtOnce) {
  auto* action = Push(std::make_unique<RewardsWithPopupAction>(RewardHelper::RewardData{}, ""));
  EXPECT_TRUE(action->IsCompleted());
  EXPECT_TRUE(UIViews::Popup::Reward.Shown().empty());
  // A null record counts as a reward with nothing in it.
  auto* fromRecord = Push(std::make_unique<RewardsWithPopupAction>(nullptr, ""));
  EXPECT_TRUE(fromRecord->IsCompleted());
}

TEST_F(RewardActionsTest, CustomRewardsAloneShowThePopupAndDoNotHoldTheQueue) {
  RewardHelper::RewardData data;
  data.customRewards.emplace_back("badge", RewardViewModel::FromCustom(nullptr, 1));
  auto* action = Push(std::make_unique<RewardsWithPopupAction>(data, ""));
  EXPECT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
  // Completion follows the flights and not the closing of the popup. A custom reward has no
  // flights here, so the step is done while its popup is still listed as shown.
  EXPECT_TRUE(action->IsCompleted());
}

TEST_F(RewardActionsTest, ChapterElementsAnimateThenSparkleThenComplete) {
  GameContext& game = Contexts::sharedInstance().game();
  std::vector<GameEntity*> elements;
  // "other" belongs to the same scene but is not named by the step, so it must stay untouched.
  for (const char* uid : {"a", "b", "other"}) {
    GameEntity* entity = game.CreateEntity();
    entity->AddChapterSceneElement("scene", uid, 0);
    elements.push_back(entity);
  }
  auto* action = Push(std::make_unique<AnimateChapterSceneElementAction>("scene", std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(elements[0]->hasChapterSceneElementCompleted());
  EXPECT_TRUE(elements[0]->chapterSceneElementCompleted().animate);
  EXPECT_TRUE(elements[1]->hasChapterSceneElementCompleted());
  EXPECT_FALSE(elements[2]->hasChapterSceneElementCompleted());
  // The test plays the part of the element's view and reports each phase by hand. Both phases wait
  // for the whole group: no element sparkles until "a" and "b" have both finished animating.
  action->OnChapterSceneElementAnimationComplete(elements[0]);
  EXPECT_FALSE(elements[0]->isChapterSceneElementSparkle());
  action->OnChapterSceneElementAnimationComplete(elements[1]);
  EXPECT_TRUE(elements[0]->isChapterSceneElementSparkle());
  EXPECT_TRUE(elements[1]->isChapterSceneElementSparkle());
  action->OnChapterSceneElementSparkleComplete(elements[0]);
  EXPECT_FALSE(action->IsCompleted());
  action->OnChapterSceneElementSparkleComplete(elements[1]);
  EXPECT_TRUE(action->IsCompleted());
  EXPECT_FALSE(elements[0]->hasChapterSceneElementAnimationCompleteListener()) << "its listeners leave at the end";
}

// With no element found, no callback would ever arrive, so a step that waited for one would hold
// the queue for good.
TEST_F(RewardActionsTest, ChapterElementsThatAreNotPresentCompleteAtOnce) {
  auto* action = Push(std::make_unique<AnimateChapterSceneElementAction>("scene", std::vector<std::string>{"missing"}));
  EXPECT_TRUE(action->IsCompleted());
}

}  // namespace
