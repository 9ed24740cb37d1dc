/*
 * Drives the generated accessors of the config, quest, effect and input contexts and checks the
 * rules they keep. Unique components are set through the context, which holds at most one entity
 * for each, while other components are set on an entity directly. Such changes reach the groups,
 * collectors, id lookups and cleanup systems, and the tests read the result there. The fixture
 * builds new Contexts for each test, so entity counts start at zero.
 */
#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectCleanupSystems.h"
#include "generated/EffectContext.h"
#include "generated/EffectMatcher.h"
#include "generated/InputCleanupSystems.h"
#include "generated/InputContext.h"
#include "generated/QuestContext.h"
#include "generated/QuestMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/IGroupObserver.h"

// Component structs of the contexts used below.
#include "generated/services/ads/ads.ecs.h"

namespace {

class Accessors : public ::testing::Test {
 protected:
  Contexts contexts;
};

TEST_F(Accessors, SecondSetOfAUniqueComponentFailsWithTheFullTextAndCreatesNothing) {
  auto& config = contexts.config();
  config.SetAdConfig(2, 0.5f, 1.0f, 3.0, 4, nullptr);
  ASSERT_EQ(config.count(), 1u);
  // Caught by hand because the whole message is compared. FAIL returns without throwing, so the
  // handler below cannot swallow it.
  try {
    config.SetAdConfig(9, 0, 0, 0, 0, nullptr);
    FAIL() << "no failure";
  } catch (const entities::FrameworkException& e) {
    EXPECT_STREQ(e.what(),
                 "Could not set AdConfig!\nConfig already has an entity with AdConfigComponent!\n"
                 "You should check if the context already has a adConfigEntity before setting it or use "
                 "context.ReplaceAdConfig().");
  }
  EXPECT_EQ(config.count(), 1u);
  // The refused call carried 9, so a 2 here shows that it overwrote nothing.
  EXPECT_EQ(config.adConfig().startDay, 2);
}

TEST_F(Accessors, ReplaceAndRemoveOfAUniqueComponent) {
  auto& config = contexts.config();
  EXPECT_FALSE(config.hasAdConfig());
  // Reading or removing an absent unique component throws, whereas the Replace below creates it.
  EXPECT_THROW(config.adConfig(), entities::FrameworkException);
  EXPECT_THROW(config.RemoveAdConfig(), entities::FrameworkException);

  config.ReplaceAdConfig(1, 0, 0, 0, 0, nullptr);
  ASSERT_TRUE(config.hasAdConfig());
  ConfigEntity* entity = config.adConfigEntity();
  EXPECT_EQ(entity->GetComponentIndices().size(), 1u);  // AdConfig alone

  // Serves as a marker: had Replace destroyed the entity and made another, the UniqueId would be
  // gone.
  entity->AddUniqueId("ads");
  config.ReplaceAdConfig(7, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(config.adConfigEntity(), entity);
  EXPECT_EQ(config.adConfig().startDay, 7);
  EXPECT_TRUE(entity->hasUniqueId());

  config.RemoveAdConfig();
  EXPECT_FALSE(config.hasAdConfig());
  EXPECT_EQ(config.count(), 0u);  // the whole entity went, its UniqueId with it
}

TEST_F(Accessors, UniqueFlagHoldsOneEntityAtMost) {
  auto& config = contexts.config();
  // Setting the flag creates its entity and clearing it destroys that entity. Repeating either
  // value changes nothing, so the count goes 1, 1, 0, 0.
  config.isStartingChapter(true);
  config.isStartingChapter(true);
  EXPECT_EQ(config.count(), 1u);
  EXPECT_TRUE(config.isStartingChapter());
  config.isStartingChapter(false);
  EXPECT_EQ(config.count(), 0u);
  config.isStartingChapter(false);
  EXPECT_EQ(config.count(), 0u);
}

TEST_F(Accessors, EntityFlagsAndDataFollowTheFrameworkRules) {
  auto* e = contexts.config().CreateEntity();
  e->isDraggable(false);  // absent: nothing happens
  EXPECT_FALSE(e->isDraggable());
  e->isDraggable(true);
  e->isDraggable(true);
  EXPECT_TRUE(e->isDraggable());
  // Data components are stricter than flags: removing an absent one throws instead of being
  // ignored.
  EXPECT_THROW(e->RemoveUniqueId(), entities::FrameworkException);
  e->ReplaceUniqueId("x");  // adds when absent
  // Add demands that the component is absent. The failed call leaves "x" in place.
  EXPECT_THROW(e->AddUniqueId("y"), entities::FrameworkException);
  EXPECT_EQ(e->uniqueId().id, "x");
}

TEST_F(Accessors, ReplaceRaisesAddedFirstThenReplacedAndPoolsTheOldInstance) {
  auto& quest = contexts.quest();
  auto& group = quest.GetGroup(QuestMatcher::Task());
  struct Counter final : entities::IGroupObserver {
    int added = 0, replaced = 0;
    void OnEntityAdded(entities::Group&, entities::Entity&, int, const entities::IComponent*) override { ++added; }
    void OnEntityRemoved(entities::Group&, entities::Entity&, int, const entities::IComponent*) override {}
    void OnEntityUpdated(entities::Group&, entities::Entity&, int, const entities::IComponent*,
                         const entities::IComponent*) override {
      ++replaced;
    }
  } counter;
  // Attached before the entity exists, so the very first change is counted.
  group.AddObserver(counter);
  int& added = counter.added;
  int& replaced = counter.replaced;
  auto* task = quest.CreateEntity();
  // Replace on an entity without the component acts as an add, so the group reports an entity
  // added and no update.
  task->ReplaceTask(1, 10);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(replaced, 0);
  // Kept for its address only. After the next Replace the instance belongs to the pool, and it
  // holds a task's data again only once handed out.
  TaskComponent* old = &task->task();
  task->ReplaceTask(2, 10);
  EXPECT_EQ(replaced, 1);
  auto* other = quest.CreateEntity();
  other->AddTask(5, 5);
  EXPECT_EQ(&other->task(), old);  // the replaced instance is the next one handed out
  EXPECT_EQ(other->task().current, 5);
  // The counter is a local while the group lives on in the fixture's contexts, so it must be
  // detached before the test returns.
  group.RemoveObserver(counter);
}

TEST_F(Accessors, CollectorHoldsAnEntityOnceHoweverOftenItChanged) {
  auto& quest = contexts.quest();
  // Made before the entity, so it witnesses one add and two replaces: three changes, one collected
  // entity.
  auto collector = quest.CreateCollector(QuestMatcher::Task());
  auto* task = quest.CreateEntity();
  task->AddTask(0, 3);
  task->ReplaceTask(1, 3);
  task->ReplaceTask(2, 3);
  EXPECT_EQ(collector->count(), 1u);
}

TEST_F(Accessors, DeactivatedEffectsLastUntilTheCleanup) {
  EffectCleanupSystems cleanup(contexts);
  auto& effect = contexts.effect();
  auto* ending = effect.CreateEntity();
  ending->AddUniqueId("e1");
  auto* flickered = effect.CreateEntity();
  ending->isEffectDeactivated(true);
  flickered->isEffectDeactivated(true);
  // Only the state at cleanup time counts, so clearing the flag first spares the entity. It is the
  // one left in the final count.
  flickered->isEffectDeactivated(false);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(effect, "e1"), ending);  // still there this frame
  cleanup.Cleanup();
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(effect, "e1"), nullptr);
  EXPECT_EQ(effect.count(), 1u);
}

TEST_F(Accessors, InputContextIsEmptyAfterEveryCleanup) {
  InputCleanupSystems cleanup(contexts);
  auto& input = contexts.input();
  auto* down = input.CreateEntity();
  down->AddInputData({0, 0}, {1, 1});
  down->isInputDown(true);
  // Has no InputDown flag, so the cleanup must remove input entities whichever components they
  // carry.
  auto* pinch = input.CreateEntity();
  pinch->AddInputData({0, 0}, {0, 0});
  pinch->AddInputPinch(0.5f);
  cleanup.Cleanup();
  EXPECT_EQ(input.count(), 0u);
}

}  // namespace
