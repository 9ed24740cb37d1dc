/*
 * Checks that adding and removing a widget stops allocating memory once everything is warm, and
 * that an owner's widget records keep their order. Both tests work on one owner entity:
 * AddContextUI makes a widget entity and appends a record to the owner, and RemoveContextUI drops
 * the record and flags the entity as destroyed. The cleanup systems then deal with the flagged
 * entities.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/AllocationCounting.h"
#include "support/EngineFixture.h"

namespace {

// Both paths have 37 characters, more than the usual standard libraries store inside a
// std::string, so a fresh copy of one would show up as an allocation. The owner's long id works
// the same way.
constexpr const char* kBadge = "UI/Widgets/WorkerBusyBadgeOverTheHead";
constexpr const char* kArrow = "UI/Widgets/QuestArrowOverTheHeadOfNpc";

class ContextUIAllocationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The lambda copies only the pointer, which stays valid after the loop because it refers to a
    // string literal.
    for (const char* path : {kBadge, kArrow})
      engine().resources().RegisterTemplate(
          path, [path](engine::GameObject* parent) { return engine::GameObject::Create(path, parent); });
    cleanup = std::make_unique<GameCleanupSystems>(contexts);
    owner = contexts.game().CreateEntity();
    owner->AddUniqueId("worker-0123456789-0123456789-0123456789");
  }

  // Needs an owner that has been given a widget before, since it reads the component without
  // checking for it.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& data : owner->assignedContextUIs().data) paths.push_back(data.pathToPrefab);
    return paths;
  }

  Contexts contexts;
  SceneObjectPool pool;
  std::unique_ptr<GameCleanupSystems> cleanup;
  GameEntity* owner = nullptr;
};

TEST_F(ContextUIAllocationTest, AWidgetComingAndGoingAllocatesNothingOnceWarm) {
  // Round 0 has to allocate, rounds 1 and 2 are warm-up and go unchecked, and rounds 3 and 4 must
  // allocate nothing.
  for (int round = 0; round < 5; ++round) {
    AllocationCounter counter;
    GameEntity* badge = ContextUIExtensions::AddContextUI(contexts.game(), pool, *owner, kBadge);
    const bool found = badge->hasUniqueId() && owner->assignedContextUIs().data.back().uid == badge->uniqueId().id;
    ContextUIExtensions::RemoveContextUI(contexts.game(), *owner, kBadge);
    const bool destroyed = badge->isDestroyed();
    cleanup->Cleanup();
    // The count is read before the first EXPECT, and the results are kept in plain bools until
    // then, so that the test's own checks add nothing to it.
    const int64_t allocations = counter.allocations();
    EXPECT_TRUE(found);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(owner->assignedContextUIs().data.empty());
    if (round == 0) {
      EXPECT_GT(allocations, 0) << "the first widget builds its template's instance";
    }
    if (round >= 3) {
      EXPECT_EQ(allocations, 0) << "round " << round;
    }
  }
}

TEST_F(ContextUIAllocationTest, RecordsKeepTheirOrderAsTheLastOfAPathGoes) {
  GameEntity* first = ContextUIExtensions::AddContextUI(contexts.game(), pool, *owner, kBadge);
  GameEntity* arrow = ContextUIExtensions::AddContextUI(contexts.game(), pool, *owner, kArrow);
  GameEntity* second = ContextUIExtensions::AddContextUI(contexts.game(), pool, *owner, kBadge);
  EXPECT_EQ(Paths(), (std::vector<std::string>{kBadge, kArrow, kBadge}));
  // Removal takes the last record with this path, so `second` goes and `first` stays. No cleanup
  // runs in this test, so the flagged entities can still be inspected.
  ContextUIExtensions::RemoveContextUI(contexts.game(), *owner, kBadge);
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_FALSE(first->isDestroyed());
  EXPECT_EQ(Paths(), (std::vector<std::string>{kBadge, kArrow}));
  ContextUIExtensions::RemoveContextUI(contexts.game(), *owner, kBadge);
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(Paths(), (std::vector<std::string>{kArrow}));
  // The arrow's record has moved from index 1 to index 0. Comparing the uid shows that the whole
  // record moved along with its path.
  EXPECT_EQ(owner->assignedContextUIs().data[0].uid, arrow->uniqueId().id);
  // A record taken from the spare ones holds only the new widget's texts.
  GameEntity* again = ContextUIExtensions::AddContextUI(contexts.game(), pool, *owner, kBadge);
  EXPECT_EQ(Paths(), (std::vector<std::string>{kArrow, kBadge}));
  EXPECT_EQ(owner->assignedContextUIs().data[1].uid, again->uniqueId().id);
  EXPECT_EQ(again->contextUIObject().assignedEntityUid, owner->uniqueId().id);
  EXPECT_EQ(again->contextUIObject().pathToPrefab, kBadge);
}

}  // namespace
