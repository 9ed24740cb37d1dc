/*
 * Tests the action queue: steps are created when pushed, started one at a time, and ended when
 * they complete, which starts the next one in the same call. Probe steps write their life cycle to
 * a journal and finish on demand, so the order can be compared exactly. The real steps are checked
 * through their effects: input blocks, popups shown, time passed and the camera's position. Steps
 * that wait on time or a callback move only when the service is updated, whereas popup steps
 * complete from inside the popup's close. CameraActions adds the ECS systems that a camera move
 * needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/ActionQueueSystem.h"
#include "core/action_queue/ActionUI.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/MoveCameraAction.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/camera/CameraExtensions.h"
#include "core/camera/CameraMoveSystem.h"
#include "core/camera/CameraSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// Records each step it is given and completes when told.
class Probe final : public AbstractAction {
 public:
  // The journal is held by reference and shared by the probes of a test, so its order shows how
  // steps of different queues interleave.
  Probe(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
  void Create() override { journal.push_back(name + " create"); }
  void Start() override { journal.push_back(name + " start"); }
  void Update() override { journal.push_back(name + " update"); }
  void End() override { journal.push_back(name + " end"); }
  std::string ToString() const override { return name; }
  // Makes the completion call of the base class reachable for tests, which decide when a step
  // ends.
  void Done() { CompleteAction(); }

 private:
  std::string name;
  std::vector<std::string>& journal;
};

// Gives each test a fresh service, its default queue, and two test popups that need no loaded UI.
class ActionQueues : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // `blocks` is the net count: each block adds one and each unblock takes one away, so 0 means
    // input is free.
    ActionUI::setInputBlocked = [this](bool blocked) { blocks += blocked ? 1 : -1; };
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is.
    ActionUI::setInputBlocked = nullptr;
    info.ClearShown();
    other.ClearShown();
    // The contexts are shared by the whole process; without the reset a world or camera set here
    // would reach the next test.
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  // The queue takes ownership; the returned pointer is there so that the test can complete the
  // step or compare it with the current one.
  Probe* Push(ActionQueue& queue, const std::string& name) {
    auto probe = std::make_unique<Probe>(name, journal);
    Probe* raw = probe.get();
    queue.Push(std::move(probe));
    return raw;
  }

  ActionQueueService service;
  // A reference into `service`, which therefore has to be declared first.
  ActionQueue& queue = service.DefaultQueue();
  std::vector<std::string> journal;
  int blocks = 0;
  UIPopupShortcut<GenericPopupProperties> info{"test_info_popup"};
  UIPopupShortcut<GenericPopupProperties> other{"test_other_popup"};
};

TEST_F(ActionQueues, BlockShowUnblockBlocksAtTheFirstPushShowsAtTheSecondUnblocksInTheClose) {
  queue.Push(std::make_unique<BlockInputAction>());
  // The queue was idle, so the step started and completed inside Push.
  EXPECT_EQ(blocks, 1);
  queue.Push(std::make_unique<ShowPopupAction>(
      info, std::function<void(GenericPopupProperties&)>([](GenericPopupProperties& p) { p.title = "Hi"; })));
  ASSERT_EQ(info.Shown().size(), 1u);
  EXPECT_EQ(info.Shown().front().title, "Hi");
  queue.Push(std::make_unique<UnblockInputAction>());
  // The unblock step waits behind the popup step, which lasts as long as its popup is open.
  EXPECT_EQ(blocks, 1);
  other.Show();
  other.Hide();  // another popup's close is not this one's
  EXPECT_EQ(blocks, 1);
  info.Hide();
  // Closing the popup ends its step and runs the unblock within the same Hide() call, without any
  // service update.
  EXPECT_EQ(blocks, 0);
  EXPECT_FALSE(queue.HasAction());
}

TEST_F(ActionQueues, ABusyQueueCreatesAtThePushAndStartsInTurn) {
  Probe* first = Push(queue, "a");
  Probe* second = Push(queue, "b");
  EXPECT_EQ(journal, (std::vector<std::string>{"a create", "a start", "b create"}));
  // Counts only the steps that wait: "b" here, not the running "a".
  EXPECT_EQ(queue.GetNumberOfAction(), 1);
  first->Done();
  EXPECT_EQ(journal, (std::vector<std::string>{"a create", "a start", "b create", "a end", "b start"}));
  // The last step still runs, though none waits.
  EXPECT_TRUE(queue.HasAction());
  EXPECT_EQ(queue.GetNumberOfAction(), 0);
  first->Done();  // a late completion is ignored
  EXPECT_EQ(queue.CurrentAction(), second);
  second->Done();
  EXPECT_FALSE(queue.HasAction());
}

TEST_F(ActionQueues, StepsThatCompleteInStartRunInOneCallInOrder) {
  int completions = 0;
  queue.ActionCompleted.Subscribe(engine::Delegate<void(ActionQueue*)>::From([&](ActionQueue*) { ++completions; }));
  Probe* head = Push(queue, "head");
  queue.Push(std::make_unique<BlockInputAction>());
  queue.Push(std::make_unique<BlockInputAction>());
  queue.Push(std::make_unique<UnblockInputAction>());
  Push(queue, "tail");
  // Nothing behind "head" has started, since creating a step doesn't yet block input.
  EXPECT_EQ(blocks, 0);
  head->Done();
  // Block, block and unblock add up to +1 - the whole chain ran inside Done().
  EXPECT_EQ(blocks, 1);
  // "head" and the three input steps completed; "tail" has only started.
  EXPECT_EQ(completions, 4);
  EXPECT_EQ(journal.back(), "tail start");
}

TEST_F(ActionQueues, ZeroSecondsEndInTheFirstUpdateAndAPausedQueueFreezes) {
  queue.Push(std::make_unique<WaitForSecondsAction>(0));
  // Even a wait of zero isn't finished by its start; it takes one update to end it.
  EXPECT_TRUE(queue.HasAction());
  service.Update();
  EXPECT_FALSE(queue.HasAction());

  queue.Push(std::make_unique<WaitForSecondsAction>(0.05f));  // three frames of 1/60 s
  queue.SetStatus(ActionQueueStatus::Paused);
  // Ten frames are about 0.17 s, over three times the wait, yet none of it counts while the queue
  // is paused.
  for (int i = 0; i < 10; ++i) {
    RunFrames(1);
    service.Update();
  }
  EXPECT_TRUE(queue.HasAction());
  Push(queue, "next");
  // A paused queue still creates what is pushed to it, but doesn't start it.
  EXPECT_EQ(journal, std::vector<std::string>{"next create"});
  queue.SetStatus(ActionQueueStatus::Running);
  int frames = 0;
  // Runs until the wait gives way to "next"; the limit of ten frames keeps a wait that never ends
  // from hanging the test.
  while (queue.CurrentAction() != nullptr && queue.CurrentAction()->ToString() != "next" && frames < 10) {
    RunFrames(1);
    service.Update();
    ++frames;
  }
  // All three frames are still needed after the pause: 0.05 s at 60 frames a second.
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(journal.back(), "next start");
}

TEST_F(ActionQueues, ACallbackIsAskedFromTheFirstUpdate) {
  int asked = 0;
  // Answers false the first time and true the second, so the step takes exactly two updates.
  queue.Push(std::make_unique<CallbackAction>([&] { return ++asked == 2; }));
  EXPECT_EQ(asked, 0);
  service.Update();
  EXPECT_TRUE(queue.HasAction());
  service.Update();
  EXPECT_FALSE(queue.HasAction());
}

TEST_F(ActionQueues, PopupWaitsAndCancellations) {
  GameContext& game = Contexts::sharedInstance().game();
  // One table row: the world and popups before the push, whether the step may cancel itself, and
  // whether the popup should then appear.
  struct Case {
    const char* name;
    const char* world;  // "" for none
    bool otherOpen;
    bool cancelIfWorldNotMainOrHasOpenPopup;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"main, nothing open", "dv_world_main", false, true, true},
      {"over another popup", "dv_world_main", true, true, false},
      {"another world", "dv_world_event", false, true, false},
      {"no world", "", false, true, false},
      {"not cancellable", "", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the world of the previous row, so that the row without one really has none.
    if (game.hasWorld()) game.RemoveWorld();
    if (*c.world != '\0') game.SetWorld(c.world);
    if (c.otherOpen) other.Show();
    queue.Push(std::make_unique<ShowPopupAction>(info, std::function<void(GenericPopupProperties&)>(), false,
                                                 c.cancelIfWorldNotMainOrHasOpenPopup));
    EXPECT_EQ(info.Shown().size(), c.shown ? 1u : 0u);
    // A cancelled step completes at once and frees the queue; a shown popup holds it until the
    // Hide() below.
    EXPECT_EQ(queue.HasAction(), c.shown);
    info.Hide();
    other.Hide();
    EXPECT_FALSE(queue.HasAction());
    // The shown popups are kept as a record after closing, so it is emptied for the next row's
    // count.
    info.ClearShown();
  }
}

TEST_F(ActionQueues, WaitingForAPopupThatIsNotOpenEndsAtOnce) {
  // With the popup closed there is no close to wait for, so the step completes within Push.
  queue.Push(std::make_unique<WaitPopupAction>(info.Id()));
  EXPECT_FALSE(queue.HasAction());
  info.Show();
  queue.Push(std::make_unique<WaitPopupAction>(info.Id()));
  EXPECT_TRUE(queue.HasAction());
  info.Hide();
  EXPECT_FALSE(queue.HasAction());
}

TEST_F(ActionQueues, WaitingForAllPopupsEndsWhenTheLastCloses) {
  info.Show();
  other.Show();
  queue.Push(std::make_unique<WaitAllPopupsAction>());
  info.Hide();
  EXPECT_TRUE(queue.HasAction());
  other.Hide();
  EXPECT_FALSE(queue.HasAction());
}

TEST_F(ActionQueues, AnUnknownPopupOrWaitingWithNoneOpenWarnsAndWaits) {
  queue.Push(std::make_unique<ShowPopupAction>("no_such_popup", false, false));
  EXPECT_TRUE(log.Contains("Unknown popup \"no_such_popup\""));
  // The popup can't open, so no close will ever complete the step and it goes on holding its
  // queue.
  EXPECT_TRUE(queue.HasAction());
  // Asking for a name that isn't there yet makes a queue of that name.
  ActionQueue& all = service["all"];
  all.Push(std::make_unique<WaitAllPopupsAction>());
  EXPECT_TRUE(log.Contains("WaitAllPopupsAction started with no popup open"));
  info.Show();
  info.Hide();
  // Started with none open, the wait didn't end at once as the single-popup wait does; it took a
  // later close that left no popup open.
  EXPECT_FALSE(all.HasAction());
  EXPECT_TRUE(queue.HasAction());  // only its own queue is held up
}

TEST_F(ActionQueues, APopupNamedByIdAloneOpensWithItsDefaultPropertiesOnceTheUIHasLoaded) {
  const auto format = InstallSceneFiles(engine());
  // Loading the scene supplies the popup layer that is read below; in the earlier test without it
  // an unknown id only gave a warning.
  ASSERT_NE(engine().scenes().Load("UI"), nullptr);
  queue.Push(std::make_unique<ShowPopupAction>("dungeon_start_popup", false, false));
  UIPopupLayer& layer = *UIManager::GetModule<UIControlModule>()->popupLayer;
  EXPECT_TRUE(layer.IsActive("dungeon_start_popup"));
  EXPECT_FALSE(log.Contains("Unknown popup"));
  EXPECT_TRUE(queue.HasAction()) << "it waits for the popup to close";
}

TEST_F(ActionQueues, TheServiceTicksQueuesInTheOrderTheyWereMade) {
  Push(service["chapter"], "chapter");
  ActionQueue* late = nullptr;
  // Makes a queue in the middle of the service's pass. The null check does this once, and
  // returning false keeps the step, and so the default queue, busy.
  queue.Push(std::make_unique<CallbackAction>([&] {
    if (late == nullptr) {
      late = &service["late"];
      Push(*late, "late");
    }
    return false;
  }));
  journal.clear();
  ActionQueueSystem system(&service);
  // "default" was made first, so its callback makes "late" before "chapter" ticks.
  system.Execute();
  // "late" was created and started by its push, but gets no update in the pass that made it.
  EXPECT_EQ(journal, (std::vector<std::string>{"late create", "late start", "chapter update"}));
  journal.clear();
  system.Execute();
  // From the next pass on it is updated, after "chapter", because it was made later.
  EXPECT_EQ(journal, (std::vector<std::string>{"chapter update", "late update"}));
  // The same name gives the same queue, not a new one.
  EXPECT_EQ(&service["chapter"], &service["chapter"]);
}

// Adds the camera systems and the queue's system, run together as one Feature, so a single
// Execute() moves the camera and ticks the queue.
class CameraActions : public ActionQueues {
 protected:
  void SetUp() override {
    ActionQueues::SetUp();
    systems.Add(std::make_unique<CameraMoveSystem>(contexts));
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Add(std::make_unique<ActionQueueSystem>(&service));
    systems.Initialize();
    // The camera entity is looked up after Initialize(), once the systems have set themselves up.
    contexts.game().cameraEntity()->AddOrtographicSize(5);
  }
  void TearDown() override {
    // The systems go first, while the contexts they work on are still intact; the base then resets
    // those.
    systems.TearDown();
    ActionQueues::TearDown();
  }
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
};

TEST_F(CameraActions, ACameraMoveHoldsALockUntilItLands) {
  queue.Push(std::make_unique<MoveCameraAction>(engine::Vec2{6, 0}, 5, 2, -1, Easing_EaseType::Lerp));
  GameEntity& camera = *contexts.game().cameraEntity();
  // The lock is there as soon as Push returns, before any frame has run.
  EXPECT_TRUE(camera.hasLockCamera());
  int frames = 0;
  // The limit turns a move that never lands into a failed expectation instead of an endless loop.
  while (queue.HasAction() && frames < 1000) {
    RunFrames(1);
    systems.Execute();
    ++frames;
  }
  // 6 / 2 = 3 s, or 180 frames at 60 a second, plus one; the margin of 2 allows for rounding in
  // the summed frame times.
  EXPECT_NEAR(frames, 181, 2);  // 6 units at 2 a second, then the frame that sees it landed
  // The move sets only x and y; the depth of -10 is the camera's own.
  EXPECT_EQ(camera.position().value, (engine::Vec3{6, 0, -10}));
  EXPECT_FALSE(camera.hasLockCamera());
}

}  // namespace
