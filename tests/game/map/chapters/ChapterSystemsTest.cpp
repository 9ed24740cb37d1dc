/*
 * Drives the chapter systems together with a real save service, action queues and generated event
 * systems, then checks the entities, currency amounts, queued steps and saved records they leave
 * behind. The fixture owns everything, and a test moves time on only through Frame, which runs one
 * engine frame, the systems, the events and the queues in a fixed order. A typical case saves a
 * record, loads a chapter by creating a request entity, flags or pays for something, runs frames
 * and reads the result. Records have to be saved before the load that should see them. The entity
 * contexts are one shared instance, so state left in them would reach the next case. The closing
 * test parses dialogue data and needs no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/save/TestStores.h"
#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/WaitActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/GameEntityIndices.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/map/chapters/ChapterGameStateSystems.h"
#include "game/map/chapters/ChapterSceneElementBehaviour.h"
#include "game/map/chapters/ChapterSystems.h"
#include "game/map/chapters/ChapterViewModel.h"
#include "game/map/chapters/DialogueSO.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "screens/map/ChapterReviewBottomPanel.h"
#include "support/EngineFixture.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// A chain first -> second -> third. "second" has a diamond task of two
// dependants; "third" ends the story.
constexpr const char* kChapterSystemsConfig = R"json({
  "first": {"StartingChapter": {}, "Info": {"name": "First"}, "ChapterConfig": {"nextChapterId": "second",
    "scenePrefab": "Scenes/Test", "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":5)",
    "tasks": {"f_a": {"completeCost": 1, "completeCostCurrency": "star", "sceneElements": ["e0"]}}}},
  "second": {"Info": {"name": "Second"}, "ChapterConfig": {"nextChapterId": "third", "scenePrefab": "Scenes/Test",
    "tasks": {
      "s_root": {"completeCost": 2, "completeCostCurrency": "star", "sceneElements": ["e0"],
                 "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":3)"},
      "s_left": {"completeCost": 1, "completeCostCurrency": "star", "requiredTaskIds": ["s_root"],
                 "sceneElements": ["e1"]},
      "s_right": {"completeCost": 1, "completeCostCurrency": "gold", "requiredTaskIds": ["s_root"],
                  "sceneElements": ["e2"]},
      "s_top": {"completeCost": 1, "completeCostCurrency": "star", "requiredTaskIds": ["s_left", "s_right"],
                "sceneElements": ["e2", "e1"]}}}},
  "third": {"Info": {"name": "Third"}, "ChapterConfig": {"scenePrefab": "Scenes/Test",
    "tasks": {"t_a": {"completeCost": 1, "completeCostCurrency": "star", "sceneElements": ["e0"]}}}}
})json";

// The services are linked by raw pointers: SaveService is built on the store and the core service,
// and ChapterSystems on the save and queue services. Whoever replaces one of these must also
// rebuild what was built on it, which is why Rebuild makes the queues and the systems together.
class ChapterSystemsTest : public testing_support::EngineTest {
 protected:
  // The script function is registered before the config is loaded because the reward scripts in
  // that config call AddCurrency. The scene template and the systems come last, once the
  // currencies and the camera exist.
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kChapterSystemsConfig));
    // Both currencies start at 0, so tests can compare absolute amounts, such as 11 stars after
    // adding 1 and then 10.
    for (const char* id : {"star", "gold"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0);
    }
    // The starting position differs from both positions the review test expects, so a match there
    // proves that the camera was moved.
    GameEntity* camera = contexts.game().CreateEntity();
    camera->AddCamera({});
    camera->AddPosition(engine::Vec3{1, 2, 3});
    core = std::make_unique<CorePersistenceService>(&store);
    save = std::make_unique<SaveService>(&store, core.get());
    save->isGameLaunched = true;
    RegisterScene(3, true);
    Rebuild();
  }
  // Fresh queues and systems, for a case that must not see the last one's steps.
  void Rebuild() {
    // The old systems are torn down and destroyed before the queue service they point to is
    // replaced. The first call, from SetUp, finds null pointers and only builds. Entities in the
    // contexts survive a rebuild, but steps still waiting in the old queues are lost.
    if (systems) systems->TearDown();
    systems.reset();
    queuesPtr = std::make_unique<ActionQueueService>();
    systems = std::make_unique<ChapterSystems>(contexts, ChapterServices{save.get(), queuesPtr.get()});
    systems->Initialize();
    if (events) events->TearDown();
    events = std::make_unique<GameEventSystems>(contexts);
    events->Initialize();
    if (metaEvents) metaEvents->TearDown();
    metaEvents = std::make_unique<MetaEventSystems>(contexts);
    metaEvents->Initialize();
  }
  void TearDown() override {
    // Users go before what they use: the systems before the queue service and the save service,
    // and the save service before the core service it was built on. The contexts are reset only
    // after the systems and scenes are gone.
    systems->TearDown();
    systems.reset();
    events->TearDown();
    events.reset();
    metaEvents->TearDown();
    metaEvents.reset();
    queuesPtr.reset();
    engine::Engine::Current().scenes().DestroyAll();
    save.reset();
    core.reset();
    contexts.Reset();
    UIViews::Popup::Generic.ClearShown();
    EngineTest::TearDown();
  }
  // "Scenes/Test": `count` elements e0, e1 ... in reverse order of their
  // replay, each with a half-second unlock clip; with or without a sparkle
  // array (empty).
  void RegisterScene(int count, bool sparkleArray) {
    // The lambda runs later, when a scene is instantiated, so it captures both parameters by
    // value. Registering the same path again affects later loads only; a scene that already stands
    // keeps its elements.
    engine().resources().RegisterTemplate("Scenes/Test", [count, sparkleArray](engine::GameObject* parent) {
      engine::GameObject* root = engine::GameObject::Create("Scene", parent);
      for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("E" + std::to_string(i), root);
        // The index serves as x, so no two elements share a position and a test can tell which of
        // them a task is anchored to.
        object->SetLocalPosition(engine::Vec3{static_cast<float>(i), 1, 0});
        auto* anim = object->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        // The curve holds the value 1 from time 0 to the clip's length, so a clip takes up time
        // without changing the scale. Only "unlock" has a duration, which is what the replay
        // timing depends on.
        for (const auto& [name, length] : {std::pair{"locked", 0.0f}, {"unlock", 0.5f}, {"unlocked", 0.0f}})
          anim->AddClip(std::make_shared<engine::AnimationClip>(
              name, std::vector<engine::ClipCurve>{{"", "localScale.x", engine::Curve::Linear(0, 1, length, 1)}}));
        auto* element = object->AddComponent<ChapterSceneElementBehaviour>();
        element->id = "e" + std::to_string(i);
        element->anim = anim;
        element->lockedAnimationClip = "locked";
        element->unlockAnimationClip = "unlock";
        element->unlockedAnimationClip = "unlocked";
        // With three elements, e0 gets 2, e1 gets 1 and e2 gets 0, so a replay that followed
        // creation order instead of this field would be noticed.
        element->orderInSceneAnimation = count - 1 - i;
        // Never setting the array and setting an empty one are two different cases: they end a
        // sparkle at different moments, as the sparkle test shows.
        if (sparkleArray) element->SetSparkleParticleSystems({});
      }
      return root;
    });
  }
  // One step of the whole game. The queues update after the systems, so whatever a queued action
  // changes is seen by the systems in the following frame; several tests run a second Frame for
  // that reason. Cleanup and the removal of flagged entities come last, so everything earlier in
  // the frame can still read them.
  void Frame(double seconds = kDelta) {
    // The cap is set to the same value as the step, so that long steps such as 0.15 s are not cut
    // down to a smaller maximum.
    engine().time().maximumDeltaTime = static_cast<float>(seconds);
    backend().SetFrameDelta(seconds);
    RunFrames(1);
    systems->Execute();
    events->Execute();
    metaEvents->Execute();
    queuesPtr->Update();
    systems->Cleanup();
    // The flagged entities are copied into a vector first, because destroying one changes the
    // group being read.
    std::vector<GameEntity*> flagged;
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::Destroyed()).GetEntities(flagged)) e->Destroy();
  }
  // The request is an entity of its own, and one frame is enough to serve it: tests read the
  // chapter and its tasks right after this call.
  void Load(const std::string& id) {
    contexts.game().CreateEntity()->AddLoadChapter(id);
    Frame();
  }
  // `unlockeds` holds the ids of completed tasks and `unlockables` those of available ones. A
  // record influences only a load that comes after it, so call this before Load.
  void SaveRecord(const std::string& id, bool completed, std::vector<std::string> unlockeds,
                  std::vector<std::string> unlockables) {
    RenovationSaveData record;
    record.isCompleted = completed;
    record.unlockeds = std::move(unlockeds);
    record.unlockables = std::move(unlockables);
    save->Save(id, record, true);
  }
  // Gives null when no such task is loaded, which tests use to show that a chapter is gone. This
  // works because task ids differ between the chapters of the config.
  GameEntity* Task(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(contexts.game(), id); }
  // Element ids repeat: every chapter here has an e0, and a review stands beside the loaded scene
  // with the same ids. The scene id is therefore part of the key.
  GameEntity* Element(const std::string& scene, const std::string& id) {
    return ContextsExtensions::GetEntityWithChapterSceneElement(contexts.game(), scene, id);
  }
  // Lists the current action first, with its full text, then the pending ones cut at their first
  // space, so arguments drop out and only the name is compared. A text without a space is kept
  // whole, since find then returns npos. Pause the queue beforehand, or steps may have run and
  // left the list.
  std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    ActionQueue& queue = queuesPtr->DefaultQueue();
    if (queue.CurrentAction()) steps.push_back(queue.CurrentAction()->ToString());
    for (const auto& action : queue.PendingActions())
      steps.push_back(action->ToString().substr(0, action->ToString().find(' ')));
    return steps;
  }
  double Amount(const char* id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }

  Contexts& contexts = Contexts::sharedInstance();
  testing_support::RecordingStore store;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<SaveService> save;
  std::unique_ptr<ActionQueueService> queuesPtr;
  std::unique_ptr<ChapterSystems> systems;
  std::unique_ptr<GameEventSystems> events;
  std::unique_ptr<MetaEventSystems> metaEvents;
};

TEST_F(ChapterSystemsTest, TheFirstLoadListsTheChaptersBehindItFromTheLoadedOneBack) {
  struct Case {
    const char* load;
    bool completed;
    std::vector<std::string> expected;
  };
  // The list comes from walking the chain back, not from the records: in the first case neither
  // "second" nor "first" has a record, yet both are listed. The loaded chapter itself is included
  // only when its own record is completed, so "third" is missing in the first case and leads in
  // the second.
  for (const Case& c : {Case{"third", false, {"second", "first"}}, Case{"third", true, {"third", "second", "first"}},
                        Case{"second", true, {"second", "first"}}, Case{"first", false, {}}}) {
    // The list is built on a first load, so it is removed to make each case count as one.
    if (contexts.meta().hasCompletedChapters()) contexts.meta().RemoveCompletedChapters();
    // Flagging the old chapter and running a frame clears it away before the next request is made.
    if (GameEntity* loaded = contexts.game().chapterEntity()) loaded->isUnloadChapter(true);
    Frame();
    SaveRecord(c.load, c.completed, {}, {});
    Load(c.load);
    ASSERT_TRUE(contexts.game().isChapter()) << c.load;
    ASSERT_TRUE(contexts.meta().hasCompletedChapters());
    EXPECT_EQ(contexts.meta().completedChapters().ids, c.expected) << c.load << " " << c.completed;
  }
}

TEST_F(ChapterSystemsTest, MovingOnReplacesTheChapterAndTheLastOneStays) {
  SaveRecord("first", true, {"f_a"}, {});
  Load("first");
  GameEntity* first = contexts.game().chapterEntity();
  first->isUnlockNextChapter(true);
  Frame();  // the requests are made at the end of this frame
  Frame();  // unload, then load
  ASSERT_TRUE(contexts.game().isChapter());
  EXPECT_EQ(contexts.game().chapterEntity()->uniqueId().id, "second");
  // Exactly one chapter entity may exist after the move; the old one must not linger beside the
  // new.
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::Chapter()).count(), 1u);
  EXPECT_EQ(Task("f_a"), nullptr);
  EXPECT_NE(Task("s_root"), nullptr);
  // The last chapter names nothing: unlocking it leaves it loaded.
  contexts.game().chapterEntity()->isUnloadChapter(true);
  // The unload gets a frame to itself, so "third" is requested when no chapter is loaded.
  Frame();
  Load("third");
  contexts.game().chapterEntity()->isUnlockNextChapter(true);
  Frame();
  Frame();
  ASSERT_TRUE(contexts.game().isChapter());
  EXPECT_EQ(contexts.game().chapterEntity()->uniqueId().id, "third");
  // "third" has no nextChapterId, so no load request may be left waiting either.
  EXPECT_FALSE(contexts.game().hasLoadChapter());
}

TEST_F(ChapterSystemsTest, AvailabilityFollowsTheRecordAndTheRequirements) {
  // The record says s_top is available though its requirements are not done.
  SaveRecord("second", false, {"s_root"}, {"s_top"});
  Load("second");
  EXPECT_TRUE(Task("s_root")->isChapterTaskCompleted());
  EXPECT_TRUE(Task("s_top")->isChapterTaskAvailable());
  EXPECT_TRUE(Task("s_left")->isChapterTaskAvailable());  // its one requirement is done
  EXPECT_TRUE(Task("s_right")->isChapterTaskAvailable());
  // Only s_root counts as progress. That s_top is marked available by the record adds nothing to
  // the completed count.
  EXPECT_EQ(contexts.game().chapterEntity()->chapterProgression().completedTasks, 1);
  EXPECT_EQ(contexts.game().chapterEntity()->chapterProgression().totalTasks, 4);
  // The task anchors at its last element.
  EXPECT_EQ(Task("s_top")->position().value, Element("second", "e1")->position().value);
  EXPECT_TRUE(Element("second", "e0")->hasChapterSceneElementCompleted());
  // An element restored from a record is completed with animate off, so its unlock is not played
  // again. In contrast, e1 belongs to s_left and s_top, neither of which is done, and so it has no
  // completion at all.
  EXPECT_FALSE(Element("second", "e0")->chapterSceneElementCompleted().animate);
  EXPECT_FALSE(Element("second", "e1")->hasChapterSceneElementCompleted());
}

TEST_F(ChapterSystemsTest, TheLastRequirementOpensBothDependantsInOneFrameAndPayingIsChecked) {
  // No record was saved, so the chapter starts with s_root as the only task without requirements.
  Load("second");
  EXPECT_TRUE(Task("s_root")->isChapterTaskAvailable());
  EXPECT_FALSE(Task("s_left")->isChapterTaskAvailable());
  // While the queue is paused its steps stay in place, which lets Steps list the whole
  // presentation further down.
  queuesPtr->DefaultQueue().SetStatus(ActionQueueStatus::Paused);
  // One star short: the request goes and nothing else changes.
  CurrencyExtensions::AddCurrency(contexts.meta(), "star", 1);
  Task("s_root")->AddCompleteChapterTask(engine::Vec2{0.5f, 0.5f});
  Frame();
  // A refused request is still consumed. If it stayed on the task, it would be paid later, as soon
  // as the stars sufficed.
  EXPECT_FALSE(Task("s_root")->hasCompleteChapterTask());
  EXPECT_FALSE(Task("s_root")->isChapterTaskCompleted());
  EXPECT_TRUE(Task("s_root")->isChapterTaskAvailable());
  EXPECT_EQ(Amount("star"), 1);
  EXPECT_FALSE(queuesPtr->DefaultQueue().HasAction());
  // Not available: refused however rich.
  CurrencyExtensions::AddCurrency(contexts.meta(), "star", 10);
  Task("s_left")->AddCompleteChapterTask(engine::Vec2{});
  Frame();
  EXPECT_FALSE(Task("s_left")->isChapterTaskCompleted());
  // 1 star plus 10 makes 11, and the refused request took none of them although s_left costs only
  // 1.
  EXPECT_EQ(Amount("star"), 11);

  Task("s_root")->AddCompleteChapterTask(engine::Vec2{0.5f, 0.5f});
  Frame();
  EXPECT_TRUE(Task("s_root")->isChapterTaskCompleted());
  EXPECT_FALSE(Task("s_root")->isChapterTaskAvailable());
  // s_root costs 2, so 11 stars become 9.
  EXPECT_EQ(Amount("star"), 9);
  // With the queue paused, these 3 gold cannot have come from a queued step: the reward does not
  // wait for the presentation to play.
  EXPECT_EQ(Amount("gold"), 3);  // its reward, run at once
  Frame();
  EXPECT_TRUE(Task("s_left")->isChapterTaskAvailable());
  EXPECT_TRUE(Task("s_right")->isChapterTaskAvailable());
  // s_top requires both s_left and s_right. Both are merely available now, and a requirement
  // counts only once it is completed.
  EXPECT_FALSE(Task("s_top")->isChapterTaskAvailable());
  // The presentation, in order; no dialogue, so no dialogue popup.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"BlockInputAction", "AnimateChapterTaskCostFlyingObjectsAction",
                                               "SetBasePanelsAction", "CallbackAction", "WaitForSecondsAction",
                                               "AnimateChapterSceneElementAction", "UnblockInputAction",
                                               "CallbackAction", "SetBasePanelsAction"}));
  // The record follows the task and the tasks it opened.
  std::optional<RenovationSaveData> record = save->LoadChapter("second");
  // Asserted rather than expected, because the lines below dereference the optional.
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->unlockeds, std::vector<std::string>{"s_root"});
  EXPECT_EQ(record->unlockables, (std::vector<std::string>{"s_left", "s_right"}));
}

TEST_F(ChapterSystemsTest, TheLastTaskCompletesTheChapterAndQueuesWhatFollows) {
  struct Case {
    const char* chapter;
    const char* task;
    const char* last;
  };
  // Both chapters have a single task costing 1 star, so one payment completes them. "first" has a
  // successor and ends by loading it; "third" has none and ends with a popup.
  for (const Case& c : {Case{"first", "f_a", "LoadNextChapterAction"}, Case{"third", "t_a", "ShowPopupAction"}}) {
    if (GameEntity* loaded = contexts.game().chapterEntity()) loaded->isUnloadChapter(true);
    Frame();
    if (contexts.meta().hasCompletedChapters()) contexts.meta().RemoveCompletedChapters();
    Load(c.chapter);
    // Rebuild at the end of the loop makes a new queue service, so the pause has to be set again
    // for each case.
    queuesPtr->DefaultQueue().SetStatus(ActionQueueStatus::Paused);
    CurrencyExtensions::AddCurrency(contexts.meta(), "star", 1);
    // Currencies carry over from case to case, so the reward is measured as a difference: 5 gold
    // for "first", 0 for "third", which has no reward script.
    const double gold = Amount("gold");
    Task(c.task)->AddCompleteChapterTask(engine::Vec2{});
    Frame();
    GameEntity* chapter = contexts.game().chapterEntity();
    ASSERT_NE(chapter, nullptr);
    EXPECT_TRUE(chapter->isChapterCompleted()) << c.chapter;
    // A chapter finished in play is found at the end of the list, whereas a load puts a finished
    // chapter at the front.
    EXPECT_EQ(contexts.meta().completedChapters().ids.back(), c.chapter);
    EXPECT_TRUE(save->LoadChapter(c.chapter)->isCompleted);
    std::vector<std::string> steps = Steps();
    // Keeps the index size() - 3 below from wrapping around on a short list.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[steps.size() - 3], "RewardsWithPopupAction");
    EXPECT_EQ(steps[steps.size() - 2], "ChapterReviewAction");
    EXPECT_EQ(steps.back(), c.last) << c.chapter;
    EXPECT_EQ(Amount("gold") - gold, std::string(c.chapter) == "first" ? 5 : 0);  // the chapter's reward
    // Drops this case's queued steps, so the next case lists only its own.
    Rebuild();
  }
}

TEST_F(ChapterSystemsTest, TheSceneWaitsForPopupsAndBothQueues) {
  Load("first");
  GameEntity* state = contexts.game().CreateEntity();
  state->isChapterGameState(true);
  state->isActiveGameState(true);
  state->isOnEnteredGameState(true);
  UIViews::Popup::Generic.Show();
  // The callback reports its own end: the step stays in the "chapter" queue until it returns true.
  // Frames can therefore pass while the test decides how long that queue is busy.
  bool stepDone = false;
  (*queuesPtr)["chapter"].Push(std::make_unique<CallbackAction>([&stepDone] { return stepDone; }));
  Frame();
  EXPECT_TRUE(contexts.game().isWaitUntilChapterSceneReady());
  UIViews::Popup::Generic.Hide();
  Frame();
  EXPECT_TRUE(contexts.game().isWaitUntilChapterSceneReady());  // the chapter queue still holds a step
  stepDone = true;
  // Two frames are needed. In the first the systems run before the queue update that ends the
  // step, so they still find the queue occupied; in the second they find it empty.
  Frame();  // the step ends
  Frame();
  EXPECT_FALSE(contexts.game().isWaitUntilChapterSceneReady());
}

TEST_F(ChapterSystemsTest, AReviewRestoresEveryElementInOrderThenSparklesThemOnce) {
  SaveRecord("second", false, {"s_root"}, {});  // an unfinished chapter still restores all
  Load("second");
  GameEntity* review = contexts.game().CreateEntity();
  review->AddLoadChapterReview("second", false);
  Frame();
  ASSERT_TRUE(contexts.game().hasChapterReview());
  // The panel reports the flag given with the request: false here, true in the test of the
  // sceneless review.
  EXPECT_FALSE(ChapterReviewBottomPanel::IsReviewOfCompletedChapter());  // opened from the chapter card
  GameEntity* camera = contexts.game().cameraEntity();
  EXPECT_EQ(camera->position().value, (engine::Vec3{-50, 0, -10}));
  // The review entity's own unique id names its scene, so its elements are looked up under that id
  // and not under "second".
  const std::string scene = review->uniqueId().id;
  EXPECT_NE(scene, "second");  // beside the loaded scene, not over it
  std::vector<GameEntity*> elements{Element(scene, "e0"), Element(scene, "e1"), Element(scene, "e2")};
  for (GameEntity* e : elements) ASSERT_NE(e, nullptr);
  // e2 goes first (order 0) after 0.5 s, e1 at 1 s, e0 at 1.5 s.
  // Counted down from the frame that scheduled them.
  EXPECT_NEAR(elements[2]->startChapterSceneElementAnimation().remainingTime, 0.5 - kDelta, 1e-5);
  // An element of order n starts after 0.5 * (n + 1) seconds, so e0 with order 2 waits 1.5 s. One
  // kDelta is already gone, because the scheduling frame counts down too.
  EXPECT_NEAR(elements[0]->startChapterSceneElementAnimation().remainingTime, 1.5 - kDelta, 1e-5);
  // Four steps of 0.15 s pass the 0.5 s start of e2 but not the 1 s start of e1, so exactly one of
  // the two may be completed.
  for (int i = 0; i < 4; ++i) Frame(0.15);  // 0.6 s
  EXPECT_TRUE(elements[2]->hasChapterSceneElementCompleted());
  EXPECT_FALSE(elements[1]->hasChapterSceneElementCompleted());
  int sparkles = 0;
  // Another 4 s leave ample time for the last start at 1.5 s, its half-second clip and the sparkle
  // that follows.
  for (int i = 0; i < 40; ++i) {
    Frame(0.1);
    if (elements[0]->isChapterSceneElementSparkleComplete() && sparkles == 0) sparkles = 1;
  }
  for (GameEntity* e : elements) {
    EXPECT_TRUE(e->isChapterSceneElementAnimationComplete());
    EXPECT_TRUE(e->isChapterSceneElementSparkle());
    EXPECT_TRUE(e->isChapterSceneElementSparkleComplete());
  }
  EXPECT_EQ(sparkles, 1);
  // The loaded chapter's own elements are untouched.
  EXPECT_FALSE(Element("second", "e1")->hasChapterSceneElementCompleted());

  // A second review while this one is open is dropped.
  contexts.game().CreateEntity()->AddLoadChapterReview("first", false);
  Frame();
  EXPECT_EQ(contexts.game().chapterReview().id, "second");
  EXPECT_TRUE(log.Contains("is dropped"));

  review->isUnloadChapterReview(true);
  Frame();
  EXPECT_FALSE(contexts.game().hasChapterReview());
  // Closing the review puts the camera at a fixed place and does not bring back the (1, 2, 3)
  // given in SetUp.
  EXPECT_EQ(camera->position().value, (engine::Vec3{0, 0, -10}));
  EXPECT_EQ(Element(scene, "e0"), nullptr);
}

TEST_F(ChapterSystemsTest, ASparkleWithoutItsArrayEndsAtOnceAndAnEmptyOneAFrameLater) {
  for (const bool array : {false, true}) {
    RegisterScene(1, array);
    // The chapter is loaded anew in both cases, because the newly registered template takes effect
    // only when a scene is instantiated.
    if (GameEntity* loaded = contexts.game().chapterEntity()) loaded->isUnloadChapter(true);
    Frame();
    Load("first");
    GameEntity* element = Element("first", "e0");
    ASSERT_NE(element, nullptr);
    element->isChapterSceneElementSparkle(true);
    // Only the event systems run here, not a whole Frame, so the check below sees what the element
    // does in its listener. Without an array it finishes there; with an empty one it is still
    // sparkling.
    events->Execute();  // the element hears of it
    EXPECT_EQ(element->isChapterSceneElementSparkleComplete(), !array) << array;
    Frame();
    Frame();
    EXPECT_TRUE(element->isChapterSceneElementSparkleComplete()) << array;
  }
}

TEST_F(ChapterSystemsTest, AScenelessReviewNeverSparkles) {
  RegisterScene(0, true);
  Load("first");
  contexts.game().CreateEntity()->AddLoadChapterReview("first", true);
  // Thirty steps of 0.1 s give 3 s, far beyond any start delay. With no elements, a condition such
  // as "all of them are animated" holds from the start, so this guards the empty case.
  for (int i = 0; i < 30; ++i) Frame(0.1);
  EXPECT_TRUE(contexts.game().hasChapterReview());
  EXPECT_TRUE(ChapterReviewBottomPanel::IsReviewOfCompletedChapter());
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ChapterSceneElementSparkle()).count(), 0u);
}

TEST_F(ChapterSystemsTest, AFaultyChainIsRefusedNamingTheChapter) {
  const std::string third = R"("third": {"Info": {"name": "Third"}, "ChapterConfig": {)";
  struct Case {
    const char* next;
    const char* named;
  };
  // Sending "third" back to "first" closes the loop first, second, third, first. Sending it to
  // "second" gives that chapter two predecessors, "first" and "third", and that is the message
  // expected.
  for (const Case& c : {Case{"first", "loops at"}, Case{"second", "\"second\" is named next by both"}}) {
    std::string config = kChapterSystemsConfig;
    // Inserts nextChapterId at the head of the third chapter's config. The searched text must
    // match kChapterSystemsConfig character by character; if it is not found, replace throws
    // std::out_of_range.
    config.replace(config.find(third), third.size(), third + R"("nextChapterId": ")" + c.next + "\", ");
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(config));
    // The contexts were reset and filled from the changed config, so the systems are made anew on
    // top of them. The currencies and the camera are gone as well, which this test does not need.
    Rebuild();
    // Cleared so that a message from the previous case cannot satisfy the check.
    log.Clear();
    contexts.game().CreateEntity()->AddLoadChapter("first");
    Frame();
    EXPECT_FALSE(contexts.game().isChapter());
    EXPECT_FALSE(contexts.game().hasLoadChapter());  // a later request can come
    EXPECT_TRUE(log.Contains(c.named)) << c.named;
  }
}

TEST_F(ChapterSystemsTest, TheStateLoadsTheStorysChapterAndSavesAndUnloadsItOnLeaving) {
  SaveRecord("first", true, {"f_a"}, {});
  GameEntity* state = contexts.game().CreateEntity();
  state->isChapterGameState(true);
  state->isOnEnteringGameState(true);
  Frame();
  Frame();
  ASSERT_TRUE(contexts.game().isChapter());
  EXPECT_EQ(contexts.game().chapterEntity()->uniqueId().id, "second");  // the first is done
  EXPECT_EQ(contexts.game().cameraEntity()->ortographicSize().value, 8);
  // Exactly the 2 stars that s_root costs.
  CurrencyExtensions::AddCurrency(contexts.meta(), "star", 2);
  Task("s_root")->AddCompleteChapterTask(engine::Vec2{});
  Frame();
  // The entering flag is taken off before the exiting one is set, so the state is never in both
  // phases at once.
  state->isOnEnteringGameState(false);
  state->isOnExitingGameState(true);
  Frame();
  Frame();
  EXPECT_FALSE(contexts.game().isChapter());
  EXPECT_EQ(Task("s_root"), nullptr);
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ChapterSceneElement()).count(), 0u);
  // The task was completed after the load, so this entry can only have been written during play or
  // on leaving, and it outlives the unloaded entities.
  EXPECT_EQ(save->LoadChapter("second")->unlockeds, std::vector<std::string>{"s_root"});
}

// A chapter record that does not read, or whose appVersion is no version:
// the chapter loads as never played, the stored bytes are kept aside
// exactly as "<chapter>.corrupt", one error names the record, and the next
// start leaves the copy alone.
TEST_F(ChapterSystemsTest, ARecordThatDoesNotReadIsKeptAsideAndTheChapterLoadsUnplayed) {
  std::unique_ptr<DatabaseService> db;
  // A start of the game over the data folder: the chapter is loaded anew.
  auto start = [&] {
    if (GameEntity* loaded = contexts.game().chapterEntity()) loaded->isUnloadChapter(true);
    Frame();
    if (contexts.meta().hasCompletedChapters()) contexts.meta().RemoveCompletedChapters();
    // Released in the reverse order of their making: the save service was built on the core
    // service, and both were built on the database.
    save.reset();
    core.reset();
    db.reset();
    db = std::make_unique<DatabaseService>();
    core = std::make_unique<CorePersistenceService>(db.get());
    save = std::make_unique<SaveService>(db.get(), core.get());
    save->isGameLaunched = true;
    Rebuild();
  };
  for (const testing_support::RecordFault& c : testing_support::RecordFaults("unlockeds")) {
    SCOPED_TRACE(c.name);
    // The database is closed before its file is removed, so each fault begins with no records and
    // no copy from the fault before.
    db.reset();
    std::filesystem::remove(dataDir() / DatabaseService::kFileName);
    start();
    // The good record says completed, with s_root done and s_left available. Any part of it that
    // was still read would contradict the checks below, which expect an unplayed chapter.
    SaveRecord("second", true, {"s_root"}, {"s_left"});
    const std::string spoiled = c.spoil(*db->GetData("second"));
    // As stored bytes: the store itself refuses to write text that is not UTF-8.
    db->GetAll().at("second").data = spoiled;
    // Written out to the file, because the next start opens a new DatabaseService and reads from
    // there.
    db->Flush();
    std::string copy;
    // The first run meets the spoiled record and sets it aside; the second finds only the copy and
    // must neither report it nor touch it.
    for (int run = 1; run <= 2; ++run) {
      start();
      // Cleared after the start, so the errors counted are those logged by the load itself.
      log.Clear();
      Load("second");
      ASSERT_TRUE(contexts.game().isChapter()) << "run " << run;
      EXPECT_FALSE(contexts.game().chapterEntity()->isChapterCompleted());
      EXPECT_FALSE(Task("s_root")->isChapterTaskCompleted());
      EXPECT_TRUE(Task("s_root")->isChapterTaskAvailable()) << "as in a chapter never played";
      EXPECT_FALSE(Task("s_left")->isChapterTaskAvailable());
      EXPECT_FALSE(db->Has("second"));
      // A second copy under a numbered name would mean that the same record had been set aside
      // twice.
      EXPECT_FALSE(db->Has("second.corrupt2"));
      int errors = 0;
      for (const auto& line : log.lines()) errors += line.severity == engine::LogSeverity::Error;
      if (run == 1) {
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.Contains("The save record second (")) << testing::PrintToString(log.texts());
        ASSERT_TRUE(db->Has("second.corrupt"));
        copy = *db->GetData("second.corrupt");
        EXPECT_EQ(testing_support::KeptBytes(copy), spoiled) << "the stored bytes, exactly";
      } else {
        EXPECT_EQ(errors, 0) << testing::PrintToString(log.texts());
        EXPECT_EQ(db->GetData("second.corrupt"), copy) << "the copy is left alone";
      }
    }
  }
  if (GameEntity* loaded = contexts.game().chapterEntity()) loaded->isUnloadChapter(true);
  Frame();
  // The services must leave the local database before it is destroyed at the end of this test,
  // since TearDown still uses the members. They are put back on the fixture's store, and Rebuild
  // passes the new save service to the systems.
  save.reset();
  core = std::make_unique<CorePersistenceService>(&store);
  save = std::make_unique<SaveService>(&store, core.get());
  Rebuild();
}

TEST_F(ChapterSystemsTest, AChapterCardShowsItsStatusAndTheTasksTheStarsPayFor) {
  ChapterViewModel card;
  // "third" is not loaded, so the card's name and its task total of 1 come from the config alone.
  card.Initialize(std::string("third"));
  EXPECT_EQ(card.CurrentStatus(), ChapterViewModel::Status::Locked);
  EXPECT_EQ(card.CompletedTaskAmount(), 0);
  EXPECT_EQ(card.TotalTaskAmount(), 1);
  EXPECT_EQ(card.Name(), "Third");
  EXPECT_FALSE(card.HasNext());

  ChapterViewModel current;
  // Given no id, the card follows the loaded chapter, so areaId reads "second" once Load has run.
  current.Initialize(std::string());
  Load("second");
  EXPECT_EQ(current.areaId(), "second");
  EXPECT_EQ(current.CurrentStatus(), ChapterViewModel::Status::Current);
  EXPECT_EQ(current.TotalTaskAmount(), 4);
  EXPECT_EQ(current.AvailableTasks(), 0);
  // 2 stars pay for s_root, the only task available, so the count goes from 0 to 1. The frame
  // after it lets the currency change reach the card.
  CurrencyExtensions::AddCurrency(contexts.meta(), "star", 2);
  Frame();
  EXPECT_EQ(current.AvailableTasks(), 1);
  EXPECT_TRUE(current.CanCompleteTask());
  current.Destroy();
  card.Destroy();
}

TEST(DialogueSO, ReadsItsLinesInOrderAndFindsAnEmotionByExactName) {
  std::string error;
  ActorSO* actor = DialogueSO::ParseActor(
      R"({"actorName": "Hero", "emotions": [{"name": "happy", "visual": "A"}, {"name": "happy", "visual": "B"}]})",
      "hero", error);
  ASSERT_NE(actor, nullptr) << error;
  ASSERT_NE(actor->GetActorEmotionResource("happy"), nullptr);
  // Two emotions share the name "happy" and the first one wins. The lookup is case-sensitive, so
  // "Happy" finds nothing.
  EXPECT_EQ(*actor->GetActorEmotionResource("happy"), "A");
  EXPECT_EQ(actor->GetActorEmotionResource("Happy"), nullptr);
  DialogueSO* dialogue = DialogueSO::Parse(
      R"({"lines": [{"text": "one"}, {"actorPosition": "Right", "actorEmotion": "happy", "text": "two"}]})", "talk",
      error);
  ASSERT_NE(dialogue, nullptr) << error;
  ASSERT_EQ(dialogue->lines.size(), 2u);
  EXPECT_EQ(dialogue->lines[0].text, "one");
  EXPECT_EQ(dialogue->lines[1].actorPosition, ActorPosition::Right);
  // Three kinds of fault: `lines` that is no array, a position that is not known, and text that is
  // not JSON. In each case the result is null and the error names the source passed in.
  for (const char* bad : {R"({"lines": {}})", R"({"lines": [{"actorPosition": "Up"}]})", "not json"}) {
    error.clear();
    EXPECT_EQ(DialogueSO::Parse(bad, "bad_talk", error), nullptr) << bad;
    EXPECT_NE(error.find("bad_talk"), std::string::npos) << error;
  }
}

}  // namespace
