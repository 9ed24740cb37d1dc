/*
 * Checks that level actions, entities lined up by index, run one after another. The fixture builds
 * three systems on the shared contexts, and Frame() executes them in a fixed order: one picks the
 * action to run, the other two carry out its input block or popup. Tests create actions, step
 * frames and read the recorded input blocks. A popup action ends through the popup close event,
 * not through a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/ActionUI.h"
#include "ecs/Contexts.h"
#include "game/world/level/ExecuteLevelActionSystem.h"
#include "game/world/level/InputBlockerLevelActionSystem.h"
#include "game/world/level/LevelActionExtensions.h"
#include "game/world/level/ShowPopupLevelActionSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"
#include "ui/popups/UIPopupLayer.h"

namespace {

using Handle = entities::EntityHandle<GameEntity>;

class LevelActionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ActionUI::setInputBlocked = [this](bool blocked) {
      // Two records of the same calls: blocks keeps their order, count their balance. A block
      // followed by its release brings count back to 0.
      blocks.push_back(blocked);
      count += blocked ? 1 : -1;
    };
    execute = std::make_unique<ExecuteLevelActionSystem>(contexts);
    blocker = std::make_unique<InputBlockerLevelActionSystem>(contexts);
    popups = std::make_unique<ShowPopupLevelActionSystem>(contexts);
    execute->Initialize();
    blocker->Initialize();
    popups->Initialize();
  }
  void TearDown() override {
    // The hook captures this fixture, so it is cleared before the fixture goes; a later call would
    // otherwise reach a dead object.
    ActionUI::setInputBlocked = nullptr;
    popups.reset();
    blocker.reset();
    execute.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // The three systems in their order in the level's systems.
  void Frame() {
    execute->Execute();
    blocker->Execute();
    popups->Execute();
  }
  // Creating the entity puts it at the end of the line; the component added next decides which
  // system carries it out.
  GameEntity* Blocker(bool locked) {
    GameEntity* action = LevelActionExtensions::CreateLevelActionEntity(contexts.game());
    action->AddInputBlockerLevelAction(locked);
    return action;
  }
  GameEntity* Popup(const std::string& id) {
    GameEntity* action = LevelActionExtensions::CreateLevelActionEntity(contexts.game());
    action->AddShowPopupLevelAction(id, nullptr);
    return action;
  }
  void Close(const std::string& id) { UIPopupLayer::OnPopupClose.Raise(nullptr, PopupEventArgs{id}); }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<ExecuteLevelActionSystem> execute;
  std::unique_ptr<InputBlockerLevelActionSystem> blocker;
  std::unique_ptr<ShowPopupLevelActionSystem> popups;
  std::vector<bool> blocks;
  int count = 0;
};

TEST_F(LevelActionsTest, IndicesFollowTheLastActionAndRestartOnceTheQueueEmpties) {
  GameEntity* first = Popup("a");
  GameEntity* second = Popup("b");
  EXPECT_EQ(first->levelAction().index, 0);
  EXPECT_EQ(second->levelAction().index, 1);
  EXPECT_FALSE(first->isLastLevelAction());
  EXPECT_TRUE(second->isLastLevelAction());
  first->Destroy();
  second->Destroy();
  // With both earlier actions destroyed there is no last action to count on from, so the index is
  // 0 again, not 2.
  EXPECT_EQ(Popup("c")->levelAction().index, 0);
}

TEST_F(LevelActionsTest, ActionsOfOneFrameRunInIndexOrderAndBlocksKeepTheCount) {
  Blocker(true);
  Blocker(false);
  Frame();
  EXPECT_EQ(blocks, std::vector<bool>{true});  // the second waits for the first to end
  Frame();
  EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::LevelAction()).count(), 0u);
}

TEST_F(LevelActionsTest, OnlyAClosedPopupOfTheActionsIdEndsIt) {
  // Handles turn false once their entity is destroyed, which a raw pointer could not tell the
  // test.
  Handle popup(Popup("reward_popup"));
  Handle after(Blocker(true));
  Frame();
  EXPECT_TRUE(popup->isExecutingLevelAction());
  Close("settings_popup");
  Frame();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(blocks.empty());
  Close("reward_popup");
  // The action ends inside the close event itself, before another frame. The next frame then runs
  // and ends the waiting blocker.
  EXPECT_FALSE(popup);
  Frame();
  EXPECT_FALSE(after);
  EXPECT_EQ(blocks, std::vector<bool>{true});
}

TEST_F(LevelActionsTest, DestroyingTheRunningActionFromOutsideStartsTheNext) {
  Handle popup(Popup("reward_popup"));
  Blocker(true);
  Frame();
  popup->Destroy();
  Frame();
  EXPECT_EQ(blocks, std::vector<bool>{true});
  // A later close of its id finds no action of its own to end.
  Close("reward_popup");
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::LevelAction()).count(), 0u);
}

}  // namespace
