/*
 * Checks that an entity is blocked by a set of named blockers, and that a reactive system built
 * from two lambdas acts on the entities collected since its last pass. The first test replays
 * short lists of block and unblock steps; the second uses the blocked component as the change that
 * the system collects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/BlockedExtensions.h"
#include "core/common/OneLineReactiveSystem.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/input/input.ecs.h"

namespace {

TEST(BlockedExtensions, AnEntityStaysBlockedWhileAnyNamedBlockerHoldsIt) {
  struct Step {
    bool block;
    const char* name;
  };
  struct Case {
    std::vector<Step> steps;
    bool blocked;
    std::vector<std::string> blockers;
  };
  // A name counts once however often it blocks, so one unblock undoes two blocks. Unblocking a
  // free entity, or with a name that does not hold it, changes nothing.
  const Case cases[] = {
      {{{true, "tutorial"}, {true, "tutorial"}, {false, "tutorial"}}, false, {}},
      {{{true, "tutorial"}, {true, "popup"}, {false, "tutorial"}}, true, {"popup"}},
      {{{false, "tutorial"}}, false, {}},
      {{{true, "a"}, {false, "b"}}, true, {"a"}},
  };
  Contexts contexts;
  for (const Case& c : cases) {
    GameEntity* entity = contexts.game().CreateEntity();
    for (const Step& step : c.steps)
      step.block ? BlockedExtensions::Block(*entity, step.name) : BlockedExtensions::Unblock(*entity, step.name);
    EXPECT_EQ(entity->hasBlocked(), c.blocked);
    // The component goes away with its last blocker, so there is a list to compare only while the
    // entity is blocked.
    if (entity->hasBlocked()) {
      EXPECT_EQ(entity->blocked().blockers, c.blockers);
    }
  }
}

TEST(OneLineReactiveSystem, RunsTheActionForCollectedEntitiesThatPassTheFilter) {
  Contexts contexts;
  std::vector<int> seen;
  OneLineReactiveSystem<GameEntity> system(
      contexts.game(), GameMatcher::Blocked(), [](GameEntity& e) { return e.blocked().blockers.size() == 1; },
      [&](GameEntity& e) { seen.push_back(e.creationIndex()); });
  GameEntity* first = contexts.game().CreateEntity();
  GameEntity* second = contexts.game().CreateEntity();
  GameEntity* third = contexts.game().CreateEntity();
  // Components are added in the reverse of the creation order. The expected result, third before
  // first, thus shows that entities are handled in the order they changed; the second is filtered
  // out for having two blockers.
  third->AddBlocked(std::vector<std::string>{"a"});
  second->AddBlocked(std::vector<std::string>{"a", "b"});
  first->AddBlocked(std::vector<std::string>{"b"});
  system.Execute();
  EXPECT_EQ(seen, (std::vector<int>{third->creationIndex(), first->creationIndex()}));
  seen.clear();
  // The first pass used up what was collected, so without a new change there is nothing to do.
  system.Execute();
  EXPECT_TRUE(seen.empty());

  // A failing action ends the pass and the entities are released.
  OneLineReactiveSystem<GameEntity> failing(
      contexts.game(), GameMatcher::Blocked(), [](GameEntity&) { return true; },
      [](GameEntity&) { throw std::runtime_error("action failed"); });
  GameEntity* fourth = contexts.game().CreateEntity();
  fourth->AddBlocked(std::vector<std::string>{"c"});
  EXPECT_THROW(failing.Execute(), std::runtime_error);
  // Collecting an entity retains it on behalf of the system. If the throw skipped the release, the
  // entity would stay held after the failed pass.
  EXPECT_FALSE(fourth->IsRetainedBy(&failing));
}

}  // namespace
