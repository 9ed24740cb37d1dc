#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/save/TestStores.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/ITutorialStep.h"
#include "game/tasks/tutorial/TutorialConditions.h"
#include "game/tasks/tutorial/TutorialPanel.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "support/EngineFixture.h"
#include "tests/game/tasks/tutorial/TutorialTestFlows.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// The record kept in memory, counting the saves.
class MemoryPersistency final : public ITutorialPersistency {
 public:
  // Both pointers are borrowed from the fixture. The record and the count therefore survive the
  // service that owns this object, and that is what lets a second Start find the progress of the
  // first.
  explicit MemoryPersistency(TutorialData* stored, int* saves) : stored(stored), saves(saves) {}
  void Save(const TutorialData& data) override {
    *stored = data;
    // Counts calls and not changes: a save of equal data still adds one, so an unchanged count
    // proves that nothing was written.
    ++*saves;
  }
  TutorialData LoadData() override { return *stored; }
  TutorialData* stored;
  int* saves;
};

// Flattens a report to "flow/step/index", such as "intro/intro_1/0", so that one comparison of
// vectors checks ids, index and order together. The vector is borrowed and, like the stored
// record, is not cleared by a restart.
class RecordingAnalytics final : public ITutorialAnalytics {
 public:
  explicit RecordingAnalytics(std::vector<std::string>* sent) : sent(sent) {}
  void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int32_t index) override {
    sent->push_back(flowId + "/" + stepId + "/" + std::to_string(index));
  }
  std::vector<std::string>* sent;
};

// A step behaviour that notes its calls and may send an event as it enters.
class NotingStep final : public engine::Behaviour, public ITutorialStep {
 public:
  // Static because the template creates the behaviours without arguments, leaving no instance
  // through which a test could pass its vector. The pointer refers to a fixture member, so
  // TearDown has to clear it before that member goes.
  static inline std::vector<std::string>* notes = nullptr;
  static inline std::function<void()> onEnter;
  void Enter(const std::string& stepId) override {
    if (notes) notes->push_back("enter " + stepId);
    // Runs inside Enter, after the note is taken. An event sent from here reaches the service
    // while its step change is still under way.
    if (onEnter) onEnter();
  }
  void Exit() override {
    if (notes) notes->push_back("exit");
  }
  void Pause() override {
    if (notes) notes->push_back("pause");
  }
  void Resume() override {
    if (notes) notes->push_back("resume");
  }
};

// Payloads for SendEvent. They pair with the kinds "NextButtonClicked" and "Empty" that the event
// nodes below name in their data.
const NextButtonClickedTutorialEventData kNext;
const EmptyTutorialEventData kEmpty;

// The id is put between quotes without escaping, while data is spliced in as raw JSON and must be
// a complete value. EventNode("A") gives {"event": {"id": "A", "data": {"kind": "Empty"}}}.
std::string EventNode(const std::string& id, const std::string& data = R"({"kind": "Empty"})") {
  return R"({"event": {"id": ")" + id + R"(", "data": )" + data + "}}";
}
// The view is the "Test/Step" template that SetUp registers, so a flow made here can show its
// steps only in a test that uses the fixture.
std::string Step(const std::string& id, bool checkpoint = false) {
  return R"({"step": {"id": ")" + id + R"(", "viewTemplate": "Test/Step", "isCheckpoint": )" +
         (checkpoint ? "true" : "false") + "}}";
}
// The extra text lands directly behind the flow id, so it has to begin with its own comma, as in ,
// "oneTime": false. Nodes are joined with commas and keep their order, which matters because the
// flow is cut by position.
std::string Flow(const std::string& id, const std::vector<std::string>& nodes, const std::string& extra = "") {
  std::string list;
  for (const std::string& node : nodes) list += (list.empty() ? "" : ",") + node;
  return R"({"enabled": true, "flow": {"flowId": ")" + id + "\"" + extra + R"(, "nodes": [)" + list + "]}}";
}
const std::string kNextEvent = EventNode("NextButtonClicked", R"({"kind": "NextButtonClicked"})");

// [GameStarted, S1, Next, S2, Next]
std::string TwoStepFlow(const std::string& id, const std::string& extra = "") {
  // Makes three entries: GameStarted shows the first step, a Next shows the second, and a last
  // Next with no step behind it ends the flow. Just the first step is a checkpoint, so tests can
  // see that the second leaves the saved one alone.
  return Flow(id, {EventNode("GameStarted"), Step(id + "_1", true), kNextEvent, Step(id + "_2"), kNextEvent}, extra);
}

// Holds one service at a time, together with the data it leaves behind. The record, the save
// count, the analytics, the notes and the canvas belong to the fixture, so they carry over from
// one Start to the next within a test.
class TutorialServiceTest : public testing_support::EngineTest {
 protected:
  using FlowHandler = Event<TutorialService*, const FlowEventArgs&>::Handler;

  void SetUp() override {
    EngineTest::SetUp();
    NotingStep::notes = &notes;
    NotingStep::onEnter = nullptr;
    // The view and its child both carry a NotingStep. A call that reaches the whole view is thus
    // noted twice, and a single note would mean that the child was missed.
    engine().resources().RegisterTemplate("Test/Step", [](engine::GameObject* parent) {
      engine::GameObject* view = engine::GameObject::Create("Step", parent);
      view->AddComponent<NotingStep>();
      engine::GameObject::Create("Part", view)->AddComponent<NotingStep>();
      return view;
    });
    canvas = engine::GameObject::Create("Canvas");
    // The service finds its canvas by this tag. A test that wants no panel clears the tag before
    // Start.
    canvas->SetTag("TutorialCanvas");
  }
  void TearDown() override {
    // The statics are cleared first, so behaviours destroyed later in the teardown cannot write
    // into the fixture or run a lambda whose captured locals are gone. The service goes next,
    // while the contexts and the engine still exist.
    NotingStep::notes = nullptr;
    NotingStep::onEnter = nullptr;
    service.reset();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }

  // A service started on `flows`, as at a start of the game.
  TutorialService& Start(const std::string& flows) {
    // The old service is destroyed before the new one is built. Assigning alone would construct
    // the second while the first was still alive, which is not how a restart goes.
    service.reset();
    service = std::make_unique<TutorialService>(std::make_unique<MemoryPersistency>(&stored, &saves),
                                                std::make_unique<RecordingAnalytics>(&analytics));
    // The flows are handed over after OnInit and the panel comes last. The handlers are attached
    // after all three calls, so flowEvents holds what happens once the start is done, not what the
    // start itself may raise.
    service->OnInit();
    service->InitializeFlows(TestFlows(flows));
    service->InitializePanel();
    service->FlowStarted += FlowHandler::From(
        [this](TutorialService*, const FlowEventArgs& a) { flowEvents.push_back("started " + a.flowId); });
    service->FlowEnded += FlowHandler::From(
        [this](TutorialService*, const FlowEventArgs& a) { flowEvents.push_back("ended " + a.flowId); });
    return *service;
  }
  TutorialPanel* Panel() { return canvas->GetComponent<TutorialPanel>(); }

  engine::GameObject* canvas = nullptr;
  TutorialData stored;
  int saves = 0;
  std::vector<std::string> analytics;
  std::vector<std::string> notes;
  std::vector<std::string> flowEvents;
  std::unique_ptr<TutorialService> service;
};

// A step node closes an entry, and the events and conditions before it are its rule. Here nodes 0
// and 1 lead to step node 2, and node 3 leads to step node 4. Node 5 has no step after it, so it
// forms a third entry with stepNode -1: the rule that ends the flow.
TEST(TutorialFlowTest, NodesAreCutIntoStepEntriesEndingWithTheFlowsEndingRule) {
  auto flows = TestFlows(Flow("cut", {EventNode("A"), R"({"condition": {"kind": "HasAnyPets"}})", Step("S1"),
                                      EventNode("B"), Step("S2"), EventNode("D")}));
  ASSERT_EQ(flows.size(), 1u);
  TutorialFlow& flow = *flows[0];
  flow.Initialize();
  ASSERT_EQ(flow.Steps().size(), 3u);
  EXPECT_EQ(flow.Steps()[0].eventNodes, std::vector<int>{0});
  EXPECT_EQ(flow.Steps()[0].conditionNodes, std::vector<int>{1});
  EXPECT_EQ(flow.Steps()[0].stepNode, 2);
  EXPECT_EQ(flow.Steps()[1].eventNodes, std::vector<int>{3});
  EXPECT_EQ(flow.Steps()[1].stepNode, 4);
  EXPECT_EQ(flow.Steps()[2].eventNodes, std::vector<int>{5});
  EXPECT_EQ(flow.Steps()[2].stepNode, -1);
  flow.Reset();
  flow.SendEvent("A", kEmpty);
  EXPECT_FALSE(flow.IsRunning()) << "a reset flow that is not cut again ignores events";
}

TEST_F(TutorialServiceTest, EachNextCompletesTheShownStepAndTheLastEndsTheFlow) {
  TutorialService& tutorial = Start(TwoStepFlow("intro"));
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_FALSE(tutorial.IsTutorialActive()) << "only the first entry's event starts the flow";

  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_EQ(tutorial.CurrentFlowId(), "intro");
  EXPECT_EQ(tutorial.CurrentStepId(), "intro_1");
  EXPECT_EQ(notes, (std::vector<std::string>{"enter intro_1", "enter intro_1"})) << "the view and its child";
  ASSERT_NE(Panel()->CurrentStepInstance(), nullptr);
  EXPECT_EQ(Panel()->CurrentStepInstance()->parent(), canvas);
  EXPECT_EQ(stored.checkpoint.stepId, "intro_1") << "a checkpoint step";
  EXPECT_EQ(flowEvents, std::vector<std::string>{"started intro"});

  notes.clear();
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_EQ(tutorial.CurrentStepId(), "intro_2");
  // A step is reported when it is completed, not when it is shown: intro_2 is on screen by now,
  // yet the list holds intro_1 alone. The index counts from zero.
  EXPECT_EQ(analytics, std::vector<std::string>{"intro/intro_1/0"});
  EXPECT_TRUE(tutorial.IsStepCompleted("intro_1"));
  EXPECT_EQ(stored.checkpoint.stepId, "intro_1") << "a step that is no checkpoint keeps the saved one";
  // The old view is left completely, child included, before the new one is entered. Behaviours
  // that share something between steps can rely on this order.
  EXPECT_EQ(notes, (std::vector<std::string>{"exit", "exit", "enter intro_2", "enter intro_2"}));

  // Taken just before the last event, so that the difference covers the end of the flow and not
  // the saves made on the way there.
  const int before = saves;
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_EQ(analytics, (std::vector<std::string>{"intro/intro_1/0", "intro/intro_2/1"}));
  EXPECT_FALSE(tutorial.IsTutorialActive());
  EXPECT_TRUE(tutorial.IsFlowCompleted("intro"));
  EXPECT_TRUE(tutorial.IsStepCompleted("intro_2"));
  EXPECT_FALSE(stored.checkpoint.flowId.has_value());
  EXPECT_EQ(saves - before, 3) << "the step, the cleared checkpoint and the flow";
  EXPECT_EQ(Panel()->CurrentStep(), nullptr);
  EXPECT_TRUE(Panel()->StepObjects().empty());
  EXPECT_EQ(flowEvents, (std::vector<std::string>{"started intro", "ended intro"}));
  EXPECT_TRUE(tutorial.ActiveFlows().empty()) << "a finished one-time flow is let go";

  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_FALSE(tutorial.IsTutorialActive());
}

// All three flows wait for GameStarted and stand in the order later, first, second. On the first
// event "later" is held back by its required flow, so "first" starts and "second" finds a flow
// running. Once "first" is completed, "later" is eligible and stands ahead of "second", so the
// next GameStarted picks it.
TEST_F(TutorialServiceTest, OnlyTheEarlierEligibleFlowStartsAndRequiredFlowsGateTheRest) {
  TutorialService& tutorial = Start(TwoStepFlow("later", R"(, "requiredFlows": ["first"])") + "," +
                                    TwoStepFlow("first") + "," + TwoStepFlow("second"));
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_EQ(tutorial.CurrentFlowId(), "first") << "\"later\" waits for \"first\"; \"second\" comes after it";
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_EQ(tutorial.CurrentStepId(), "first_1") << "while a flow runs no other starts";
  tutorial.SendEvent("NextButtonClicked", kNext);
  tutorial.SendEvent("NextButtonClicked", kNext);
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_EQ(tutorial.CurrentFlowId(), "later");

  // At the next start the completed one-time flow is not loaded.
  Start(TwoStepFlow("first") + "," + TwoStepFlow("again", R"(, "oneTime": false)"));
  // The stored record lists "first" as completed, which drops it from the two flows given. "again"
  // stays, being neither completed nor one-time. The test reads through service here, since the
  // reference from the first Start refers to a destroyed object.
  ASSERT_EQ(service->ActiveFlows().size(), 1u);
  EXPECT_EQ(service->ActiveFlows()[0]->flowId, "again");
}

// The first GameStarted meets level 4, and 4 >= 5 is false, so nothing starts. After the level
// becomes 5 the same event is sent again and now passes, which shows that the failed attempt did
// not use up the flow.
TEST_F(TutorialServiceTest, AConditionThatFailsLeavesTheFlowWhereItWas) {
  Contexts::sharedInstance().meta().SetPlayerLevel(4);
  TutorialService& tutorial =
      Start(Flow("level", {EventNode("GameStarted"), R"({"condition": {"kind": "IsPlayerLevel", "level": 5,
                            "compare": "GreaterEqual"}})",
                           Step("level_1"), kNextEvent}));
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_FALSE(tutorial.IsTutorialActive());
  Contexts::sharedInstance().meta().ReplacePlayerLevel(5);
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_EQ(tutorial.CurrentStepId(), "level_1");
}

// The checkpoint is written when its step is shown: the Next that completes long_1 brings up
// long_2 and stores it. A new service does not resume by itself; it stays idle until
// LoadCheckpoint is called.
TEST_F(TutorialServiceTest, ACheckpointResumesItsStepAlsoAfterARestartButNotWhileDisabled) {
  TutorialService& tutorial = Start(Flow("long", {EventNode("GameStarted"), Step("long_1"), kNextEvent,
                                                  Step("long_2", true), kNextEvent, Step("long_3"), kNextEvent}));
  tutorial.SendEvent("GameStarted", kEmpty);
  tutorial.SendEvent("NextButtonClicked", kNext);
  ASSERT_EQ(stored.checkpoint.stepId, "long_2");

  // A restart: the stored record resumes at its step.
  flowEvents.clear();
  notes.clear();
  TutorialService& restarted = Start(Flow("long", {EventNode("GameStarted"), Step("long_1"), kNextEvent,
                                                   Step("long_2", true), kNextEvent, Step("long_3"), kNextEvent}));
  EXPECT_FALSE(restarted.IsTutorialActive());
  restarted.SetEnabled(false);
  restarted.LoadCheckpoint();
  EXPECT_FALSE(restarted.IsTutorialActive()) << "a resumed step could hold the input while nothing advances it";
  // The refused load has left the checkpoint in place, so the same call succeeds once the service
  // is enabled again.
  restarted.SetEnabled(true);
  restarted.LoadCheckpoint();
  EXPECT_EQ(restarted.CurrentStepId(), "long_2");
  EXPECT_EQ(flowEvents, std::vector<std::string>{"started long"});
  // The analytics are not cleared at the restart. The one report is that of long_1, completed
  // before it.
  EXPECT_EQ(analytics.size(), 1u) << "resuming reports no step";
  restarted.SendEvent("NextButtonClicked", kNext);
  EXPECT_EQ(restarted.CurrentStepId(), "long_3") << "the next entry follows the checkpoint's";

  // Turning the tutorial off forgets the flow and the view; events are ignored.
  restarted.SetEnabled(false);
  EXPECT_FALSE(restarted.IsTutorialActive());
  EXPECT_EQ(Panel()->CurrentStepInstance(), nullptr);
  // long_3 was the last step, so this event would have completed the flow if the service were
  // still following it. That makes the check below a real proof that it was ignored.
  restarted.SendEvent("NextButtonClicked", kNext);
  EXPECT_FALSE(restarted.IsFlowCompleted("long"));
}

TEST_F(TutorialServiceTest, TheDisabledPreferenceStartsTheServiceOff) {
  // Has to be set before Start, because the service takes its enabled state from the preferences
  // while it starts.
  engine().prefs().SetInt(TutorialService::kDisabledPreference, 1);
  TutorialService& tutorial = Start(TwoStepFlow("intro"));
  EXPECT_FALSE(tutorial.IsEnabled());
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_FALSE(tutorial.IsTutorialActive());
}

// GameStarted shows quick_1, whose first behaviour sends both events during its Enter. They are
// held until the step change is over and then handled in order: Next completes quick_1 and shows
// quick_2, and CraftEnded completes quick_2 and shows quick_3. Were they dropped, the flow would
// still stand at quick_1.
TEST_F(TutorialServiceTest, EventsSentWhileAStepIsEnteredFollowItInOrder) {
  TutorialService& tutorial =
      Start(Flow("quick", {EventNode("GameStarted"), Step("quick_1"), kNextEvent, Step("quick_2"),
                           EventNode("CraftEnded"), Step("quick_3"), kNextEvent}));
  // Counts the Enter calls. The child of quick_1 and the views of the later steps enter as well,
  // and without this guard each of them would send the pair again.
  int entered = 0;
  NotingStep::onEnter = [&] {
    // Only the first view's first behaviour sends, twice: both wait for the step change.
    if (entered++ != 0) return;
    TutorialEvents::NextButtonClicked.SendEvent(kNext);
    TutorialEvents::CraftEnded.SendEvent();
  };
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_EQ(tutorial.CurrentStepId(), "quick_3");
  EXPECT_EQ(analytics, (std::vector<std::string>{"quick/quick_1/0", "quick/quick_2/1"}));
  EXPECT_EQ(flowEvents, std::vector<std::string>{"started quick"});
}

TEST_F(TutorialServiceTest, ClearingOrSkippingMovesTheFlowWithoutItsEvents) {
  TutorialService& tutorial = Start(TwoStepFlow("skip") + "," + TwoStepFlow("other"));
  tutorial.SendEvent("GameStarted", kEmpty);
  // Two skips pass skip_1 and skip_2 but not the ending entry, which has no step and still waits
  // for its own Next. That is why the flow remains current until the event below arrives.
  tutorial.GoToNextStep();
  EXPECT_EQ(tutorial.CurrentStepId(), "skip_2");
  tutorial.GoToNextStep();
  EXPECT_EQ(tutorial.CurrentFlowId(), "skip") << "past its last step the flow stays current";
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_TRUE(tutorial.IsFlowCompleted("skip"));

  tutorial.SendEvent("GameStarted", kEmpty);
  // Completing a flow writes to the record and leaves the running one in place. ClearCurrentFlow
  // does the other half: it empties the panel and raises FlowEnded.
  tutorial.SetFlowCompleted("other");
  EXPECT_EQ(tutorial.CurrentFlowId(), "other") << "completing alone does not end it";
  tutorial.ClearCurrentFlow();
  EXPECT_FALSE(tutorial.IsTutorialActive());
  EXPECT_EQ(Panel()->CurrentStep(), nullptr);
  EXPECT_EQ(flowEvents.back(), "ended other");
  // Both ids are in the record by now, although skip_1 was passed by a skip and never by its
  // event. Recording them again must leave the count as it is.
  const int before = saves;
  tutorial.SetFlowCompleted("other");
  tutorial.SetStepCompleted("skip_1");
  EXPECT_EQ(saves, before) << "ids already recorded are neither repeated nor saved";
}

TEST_F(TutorialServiceTest, WithoutTheCanvasFlowsStillRunAndRecord) {
  // The canvas still exists but can no longer be found, and this has to happen before Start, where
  // the panel is set up. Progress does not depend on the panel: the service logs the lack and goes
  // on recording steps.
  canvas->SetTag("");
  TutorialService& tutorial = Start(TwoStepFlow("bare"));
  EXPECT_TRUE(log.Contains("TutorialCanvas"));
  tutorial.SendEvent("GameStarted", kEmpty);
  EXPECT_TRUE(log.Contains("Tutorial started before tutorial panel initialization!"));
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_TRUE(tutorial.IsStepCompleted("bare_1"));
}

// The objects are stacked, each holding a pointer to one declared above it, so they must be
// declared in this order to be destroyed in the reverse one. The same data is saved twice, first
// with the game not launched and then launched, so the flag alone makes the difference.
TEST_F(TutorialServiceTest, TheRecordKeepsStepsAndTheCheckpointAndIsWrittenOnlyOnceLaunched) {
  testing_support::RecordingStore store;
  CorePersistenceService core(&store);
  SaveService save(&store, &core);
  TutorialPersistency persistency(&save);
  // Drops whatever building the services may have written, so that the emptiness check further
  // down speaks of Save alone.
  store.writes.clear();
  EXPECT_TRUE(persistency.LoadData().completedFlows.empty()) << "no record: empty data";
  TutorialData data;
  data.completedFlows = {"swipe"};
  data.completedSteps = {"swipe_1", "upgrade_1"};
  data.checkpoint = {"upgrade", "upgrade_2"};
  persistency.Save(data);
  EXPECT_TRUE(store.writes.empty()) << "nothing before the game has launched";

  save.isGameLaunched = true;
  persistency.Save(data);
  // An assertion that stops the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(store.writes.empty());
  EXPECT_EQ(store.writes.front(), (std::pair<std::string, bool>{"tutorial", false})) << "then the full save flushes";
  const TutorialData read = persistency.LoadData();
  EXPECT_EQ(read.completedFlows, data.completedFlows);
  EXPECT_EQ(read.completedSteps, data.completedSteps);
  EXPECT_EQ(read.checkpoint.flowId, "upgrade");
  EXPECT_EQ(read.checkpoint.stepId, "upgrade_2");
}

// Keeps the texts of lines with severity Error, in log order. Warnings and notes are left out, so
// a test can demand an exact number of errors without caring about other output.
std::vector<std::string> ErrorLines(const testing_support::LogCapture& log) {
  std::vector<std::string> errors;
  for (const auto& line : log.lines())
    if (line.severity == engine::LogSeverity::Error) errors.push_back(line.text);
  return errors;
}

// One start of the tutorial over the data folder's database.
struct TutorialStart {
  // The order of the members matters: each is built on the ones above it, and destruction runs
  // backwards, so the database is the last to go. The tutorial gets no analytics, and no panel is
  // set up, as these tests look at the record and the loaded flows only.
  DatabaseService db;
  CorePersistenceService core{&db};
  SaveService save{&db, &core};
  TutorialService tutorial{std::make_unique<TutorialPersistency>(&save), nullptr};
  explicit TutorialStart(const std::string& flows) {
    tutorial.OnInit();
    tutorial.InitializeFlows(TestFlows(flows));
  }
  // The body of the destructor runs before the members are destroyed, so OnDestroy still has a
  // working save service and database beneath it.
  ~TutorialStart() { tutorial.OnDestroy(); }
};

// A tutorial record that does not read would stop every start: the tutorial
// starts empty, the stored bytes are kept aside exactly as "tutorial.corrupt",
// one error names the record, and the next start leaves the copy alone.
TEST_F(TutorialServiceTest, ARecordThatDoesNotReadIsKeptAsideAndTheTutorialStartsEmpty) {
  const std::string flows = TwoStepFlow("a") + "," + TwoStepFlow("b");
  for (const testing_support::RecordFault& c : testing_support::RecordFaults("data")) {
    SCOPED_TRACE(c.name);
    // Removed for each fault, or the "tutorial.corrupt" copy left by the fault before would be
    // found by this one.
    std::filesystem::remove(dataDir() / DatabaseService::kFileName);
    std::string spoiled;
    {
      // The inner block ends this start before the next one opens the same file, as if the game
      // had been closed in between.
      TutorialStart played(flows);
      TutorialData data;
      data.completedFlows = {"a"};
      data.completedSteps = {"a_1", "a_2"};
      data.checkpoint = {"b", "b_1"};
      // SaveNow and not Save: the game has not launched in this start, and Save would write
      // nothing.
      TutorialPersistency(&played.save).SaveNow(data);
      spoiled = c.spoil(*played.db.GetData(TutorialPersistency::kKey));
      // As stored bytes: the store itself refuses to write text that is not UTF-8.
      played.db.GetAll().at(TutorialPersistency::kKey).data = spoiled;
      played.db.Flush();
    }
    // Declared outside the loop, since the second start compares its copy with the one that the
    // first start made.
    std::string copy;
    for (int start = 1; start <= 2; ++start) {
      // Cleared per start, so that the errors counted below belong to this start alone.
      log.Clear();
      TutorialStart next(flows);
      EXPECT_TRUE(next.tutorial.GetTutorialData().completedFlows.empty()) << "start " << start;
      EXPECT_FALSE(next.tutorial.CurrentCheckpoint().flowId);
      EXPECT_EQ(next.tutorial.ActiveFlows().size(), 2u);
      EXPECT_FALSE(next.db.Has(TutorialPersistency::kKey));
      EXPECT_FALSE(next.db.Has("tutorial.corrupt2"));
      const std::vector<std::string> errors = ErrorLines(log);
      // The first start meets the spoiled record, moves it to "tutorial.corrupt" and logs one
      // error. The second finds nothing under the tutorial's own key, so it starts empty without
      // an error and has no cause to make or change a copy.
      if (start == 1) {
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("The save record tutorial ("), std::string::npos) << errors[0];
        ASSERT_TRUE(next.db.Has("tutorial.corrupt"));
        copy = *next.db.GetData("tutorial.corrupt");
        EXPECT_EQ(testing_support::KeptBytes(copy), spoiled) << "the stored bytes, exactly";
      } else {
        EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
        EXPECT_EQ(next.db.GetData("tutorial.corrupt"), copy) << "the copy is left alone";
      }
    }
  }
}

// What the player's progress shows done comes back as completed, with the
// flows it requires, and is written at once, before the game has launched.
TEST_F(TutorialServiceTest, CompletedFlowsComeWithTheFlowsTheyRequireAndAreWrittenAtOnce) {
  // The other tests of this kind use the same file, so it is removed to begin with no completed
  // flows.
  std::filesystem::remove(dataDir() / DatabaseService::kFileName);
  const std::string flows = TwoStepFlow("first") + "," + TwoStepFlow("second", R"(, "requiredFlows": ["first"])") +
                            "," + TwoStepFlow("third", R"(, "requiredFlows": ["second"])") + "," + TwoStepFlow("other");
  {
    TutorialStart start(flows);
    ASSERT_FALSE(start.save.isGameLaunched);
    // Requirements are followed through the whole chain: "third" brings "second", and "second"
    // brings "first". "other" is required by none of them and stays open. "unknown" names no
    // loaded flow and is recorded all the same.
    start.tutorial.CompleteFlows({"third", "unknown"});
    EXPECT_TRUE(start.tutorial.IsFlowCompleted("first"));
    EXPECT_TRUE(start.tutorial.IsFlowCompleted("unknown"));
    EXPECT_FALSE(start.tutorial.IsFlowCompleted("other"));
  }
  // A new start with its own database object, so what it reports has come back from the file and
  // not from memory.
  TutorialStart again(flows);
  std::vector<std::string> done = again.tutorial.GetTutorialData().completedFlows;
  // Sorted because the test does not fix the order in which a flow and its required flows are
  // recorded.
  std::sort(done.begin(), done.end());
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second", "third", "unknown"}));
  ASSERT_EQ(again.tutorial.ActiveFlows().size(), 1u) << "completed one-time flows are not loaded";
  EXPECT_EQ(again.tutorial.ActiveFlows()[0]->flowId, "other");
}

// Nodes are counted from zero: in "broken" the event is node 0 and the unknown "wait" is node 1,
// while "odd" fails at node 0 over the kind of its data. Each bad flow costs one error and is left
// out alone, so "fine" still loads. Text that is not JSON gives no flows and a single error.
TEST(TutorialFlowsAssetTest, AFlowWithANodeThatDoesNotReadIsLeftOutNamingFlowAndNode) {
  std::vector<std::string> errors;
  auto flows = TutorialFlowsAsset::Read(
      "{\"flows\": [" + Flow("broken", {EventNode("GameStarted"), R"({"wait": {"seconds": 2}})"}) + "," +
          Flow("odd", {EventNode("GameStarted", R"({"kind": "Weather"})")}) + "," + TwoStepFlow("fine") + "]}",
      errors);
  ASSERT_EQ(flows.size(), 1u);
  EXPECT_EQ(flows[0]->flowId, "fine");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"broken\", node 1"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("wait"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"odd\", node 0"), std::string::npos) << errors[1];
  errors.clear();
  EXPECT_TRUE(TutorialFlowsAsset::Read("not json", errors).empty());
  EXPECT_EQ(errors.size(), 1u);
}

// The source tree's resources, found from this file so any working folder will do.
std::filesystem::path Resources() {
  // The environment variable wins when it is set. Otherwise the path climbs four folders from this
  // source file, through tutorial, tasks, game and tests, to reach resources beside tests.
  if (const char* dir = std::getenv("ISLES_RESOURCE_DIR")) return dir;
  return std::filesystem::path(__FILE__).parent_path() / "../../../../resources";
}

// The game's own flows: every flow the game asks about, each step's view,
// and no flow waiting for an event nothing sends.
TEST(TutorialFlowsAssetTest, TheShippedFlowsLoadWholeWithTheirViews) {
  // Reads the real asset, so a change to the flows or to a view template can fail here without a
  // change to the code.
  std::ifstream file(Resources() / "Tutorial/TutorialFlows.json");
  ASSERT_TRUE(file) << "no flows asset";
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> errors;
  const auto flows = TutorialFlowsAsset::Read(text.str(), errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  std::set<std::string> ids;
  std::set<std::string> steps;
  const std::set<std::string> neverSent = {"ProductionBuildingStarted", "ProductionBuildingEstablished",
                                           "EventItemSpawned"};
  for (const auto& flow : flows) {
    ids.insert(flow->flowId);
    for (const auto& node : flow->nodes) {
      // The nodes share a base class, so the casts sort them. A condition node matches neither
      // cast and is passed over.
      if (const auto* step = dynamic_cast<const TutorialStepNode*>(node.get())) {
        steps.insert(step->id);
        // The template name is a path below Templates without its extension, so a name like "A/B"
        // is looked for at Templates/A/B.json.
        const auto view = Resources() / "Templates" / (step->viewTemplate + ".json");
        EXPECT_TRUE(std::filesystem::exists(view)) << step->id << ": " << step->viewTemplate;
        std::ifstream viewFile(view);
        const std::string viewText((std::istreambuf_iterator<char>(viewFile)), std::istreambuf_iterator<char>());
        // A search of the plain text, quotes included, which does not care where in the view the
        // names stand. A view that blocks input must also offer a next button, or the player could
        // not get on. A missing view reads as empty text and passes here; the existence check
        // above reports it.
        if (viewText.find("\"BlockInput\"") != std::string::npos) {
          EXPECT_NE(viewText.find("\"NextButton\""), std::string::npos) << step->id << " blocks input for good";
        }
      }
      if (const auto* event = dynamic_cast<const TutorialEventNode*>(node.get())) {
        EXPECT_FALSE(neverSent.contains(event->id)) << flow->flowId << " waits for " << event->id;
      }
    }
  }
  // These ids must be present, but the set may hold more, so adding a flow to the asset does not
  // break the test.
  for (const char* id : {"camp_upgrade", "production_intro", "mounts", "pets", "production_upgrade", "workers", "items",
                         "items_upgrade", "items_merge", "islands", "upgrade", "swipe", "event_collect",
                         "seed_rain_booster", "double_seed_booster", "giant_booster", "darkest_dungeon_torch", "shop"})
    EXPECT_TRUE(ids.contains(id)) << id;
  EXPECT_TRUE(steps.contains("swipe_1"));
}

// The current level is the left side and 5 the right, so {4, Less} asks whether 4 < 5. The cases
// sit at 4, 5 and 6, where a comparison that is off by one would show. The two casts give values
// outside the enumeration on either side, and these must throw and not count as false.
TEST(TutorialConditionsTest, IsPlayerLevelComparesTheCurrentLevelAndRefusesAnUnknownCompare) {
  using Compare = IsPlayerLevelTutorialConditionData::Compare;
  struct Case {
    int current;
    Compare compare;
    bool holds;
  };
  const Case cases[] = {
      {4, Compare::Less, true},          {5, Compare::Less, false},    {5, Compare::LessEqual, true},
      {6, Compare::LessEqual, false},    {5, Compare::Equal, true},    {5, Compare::GreaterEqual, true},
      {4, Compare::GreaterEqual, false}, {5, Compare::Greater, false}, {6, Compare::Greater, true}};
  for (const Case& c : cases)
    EXPECT_EQ(IsPlayerLevelTutorialConditionData::Holds(c.current, 5, c.compare), c.holds)
        << c.current << " " << static_cast<int>(c.compare);
  EXPECT_THROW(IsPlayerLevelTutorialConditionData::Holds(5, 5, static_cast<Compare>(5)), std::out_of_range);
  EXPECT_THROW(IsPlayerLevelTutorialConditionData::Holds(5, 5, static_cast<Compare>(-1)), std::out_of_range);
}

using Screen = GameStateChangedTutorialEventData::State;
using ScreenStatus = GameStateChangedTutorialEventData::Status;

// Sends a single change of screen. The two helpers below string these together in the order of the
// game, and the tests on leaving and resuming depend on that order.
void ChangeScreen(TutorialService& tutorial, Screen state, ScreenStatus status) {
  tutorial.SendEvent("GameStateChanged", GameStateChangedTutorialEventData(state, status));
}

// The game's order of a level entered: entering, the checkpoint looked at,
// entered, then the queued start.
void EnterIsland(TutorialService& tutorial, const char* worldId = "dv_world_main") {
  // The world is set before the first event, because conditions such as IsWorld read it when the
  // checkpoint is looked at. LoadCheckpoint comes ahead of GameStarted, so a resumed flow is
  // already running when the start event arrives and is not started twice.
  Contexts::sharedInstance().game().ReplaceWorld(worldId);
  ChangeScreen(tutorial, Screen::World, ScreenStatus::Entering);
  tutorial.LoadCheckpoint();
  ChangeScreen(tutorial, Screen::World, ScreenStatus::Entered);
  tutorial.SendEvent("GameStarted", kEmpty);
}

void EnterMap(TutorialService& tutorial) {
  ChangeScreen(tutorial, Screen::World, ScreenStatus::Exiting);
  ChangeScreen(tutorial, Screen::World, ScreenStatus::Exited);
  // Guarded because the map can be entered with no world set. The world goes before the checkpoint
  // is looked at, so a flow bound to an island does not resume on the map. The check also comes
  // before the map's Entered event, giving a checkpoint that fits the map precedence over flows
  // that wait for that event.
  if (Contexts::sharedInstance().game().hasWorld()) Contexts::sharedInstance().game().RemoveWorld();
  ChangeScreen(tutorial, Screen::Map, ScreenStatus::Entering);
  tutorial.LoadCheckpoint();
  ChangeScreen(tutorial, Screen::Map, ScreenStatus::Entered);
}

const std::string kOnTheMainIsland = R"({"condition": {"kind": "IsWorld", "worldId": "dv_world_main"}})";
const std::string kNoPopup = R"({"condition": {"kind": "DoesntHavePopupActive"}})";

// What counts is whether a popup opened before or after the step came. Workers is open first and
// does not pause the step; Warehouse opens later and does. The pause is noticed as a frame runs,
// hence RunFrames after a popup opens or closes.
TEST_F(TutorialServiceTest, APopupOpenedAfterTheStepHidesItUntilItCloses) {
  TutorialService& tutorial = Start(TwoStepFlow("over"));
  UIViews::Popup::Workers.Show();
  tutorial.SendEvent("GameStarted", kEmpty);
  auto* group = canvas->GetComponent<ui::CanvasGroup>();
  EXPECT_FALSE(Panel()->IsStepPaused()) << "a popup open when the step came stays under it";

  notes.clear();
  UIViews::Popup::Warehouse.Show();
  RunFrames(1);
  EXPECT_TRUE(Panel()->IsStepPaused());
  // Looked up again, since the group is required to exist only now that the step has been hidden.
  group = canvas->GetComponent<ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts()) << "the darkening must not take the popup's taps";
  EXPECT_EQ(notes, (std::vector<std::string>{"pause", "pause"}));
  EXPECT_EQ(tutorial.CurrentStepId(), "over_1") << "hidden, the step still waits for its event";

  UIViews::Popup::Warehouse.Hide();
  RunFrames(1);
  EXPECT_FALSE(Panel()->IsStepPaused());
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_EQ(notes, (std::vector<std::string>{"pause", "pause", "resume", "resume"}));

  // The popup it was shown over, closed and opened again, comes after it.
  UIViews::Popup::Workers.Hide();
  // No frame runs between the closing and this opening, so the popup is open at both frames around
  // it. Comparing the open popups from frame to frame would miss the change, yet the step must
  // still be paused.
  UIViews::Popup::Workers.Show();
  RunFrames(1);
  EXPECT_TRUE(Panel()->IsStepPaused());
  notes.clear();
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_FALSE(Panel()->IsStepPaused()) << "the next step is shown over the popups open now";
  EXPECT_EQ(group->alpha(), 1);
  // The paused step is left by exit without a resume before it, so a behaviour must be able to end
  // from its paused state.
  EXPECT_EQ(notes, (std::vector<std::string>{"exit", "exit", "enter over_2", "enter over_2"}));
  // The popups are static and outlive the test, so this one is closed before the next begins.
  UIViews::Popup::Workers.Hide();
}

// A popup the start-up opened before the tutorial took its panel (a forced
// update, say) is no lesson's: every step waits under it, hidden, until it
// closes; opened again later it is a popup like any other.
TEST_F(TutorialServiceTest, APopupTheStartUpLeftOpenCoversEveryStepUntilItCloses) {
  // Shown before Start, and so before the panel is set up. This is what sets it apart from a popup
  // opened between Start and the step, which the step is simply shown over.
  UIViews::Popup::Generic.Show();
  TutorialService& tutorial = Start(TwoStepFlow("startup"));
  tutorial.SendEvent("GameStarted", kEmpty);
  ASSERT_EQ(tutorial.CurrentStepId(), "startup_1");
  EXPECT_TRUE(Panel()->IsStepPaused());
  const auto* group = canvas->GetComponent<ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0) << "neither the hint nor the hand over the popup";
  EXPECT_FALSE(group->blocksRaycasts()) << "the popup's button takes the tap";
  // The step is entered first and paused straight after, with no frame run in between, so it is
  // hidden from the beginning.
  EXPECT_EQ(notes, (std::vector<std::string>{"enter startup_1", "enter startup_1", "pause", "pause"}));

  notes.clear();
  // Being hidden does not stop the flow: the event completes the first step, and the second is
  // paused as it comes.
  tutorial.SendEvent("NextButtonClicked", kNext);
  ASSERT_EQ(tutorial.CurrentStepId(), "startup_2");
  EXPECT_TRUE(Panel()->IsStepPaused()) << "the next step waits under it too";

  UIViews::Popup::Generic.Hide();
  RunFrames(1);
  EXPECT_FALSE(Panel()->IsStepPaused());
  EXPECT_EQ(group->alpha(), 1);

  // Shown again after the step came, it hides the step as any popup does.
  UIViews::Popup::Generic.Show();
  RunFrames(1);
  EXPECT_TRUE(Panel()->IsStepPaused());
  UIViews::Popup::Generic.Hide();
  RunFrames(1);
  EXPECT_FALSE(Panel()->IsStepPaused());
}

TEST_F(TutorialServiceTest, AStepShownAgainOrOfferedOnlyOverNoPopupWaitsForEveryPopupToClose) {
  const std::string resumed = Flow("resumed", {EventNode("GameStarted"), Step("resumed_1", true), kNextEvent});
  TutorialService& tutorial = Start(resumed);
  tutorial.SendEvent("GameStarted", kEmpty);
  ASSERT_EQ(tutorial.CurrentStepId(), "resumed_1");

  // A restart that opens a popup of its own before the checkpoint is looked at.
  UIViews::Popup::IslandLeave.Show();
  Start(resumed);
  notes.clear();
  // Start has destroyed the service that the reference above refers to, so the rest of the test
  // goes through service. The canvas is the same one and still holds the old view, which explains
  // the two exits at the head of the notes.
  service->LoadCheckpoint();
  ASSERT_EQ(service->CurrentStepId(), "resumed_1");
  EXPECT_TRUE(Panel()->IsStepPaused()) << "the step came before the popup";
  EXPECT_EQ(notes, (std::vector<std::string>{"exit", "exit", "enter resumed_1", "enter resumed_1", "pause", "pause"}))
      << "the view left from before the restart goes first";
  UIViews::Popup::IslandLeave.Hide();
  RunFrames(1);
  EXPECT_FALSE(Panel()->IsStepPaused());

  // Skipped into over a popup, a step offered only over none waits too.
  Start(Flow("clear", {EventNode("GameStarted"), Step("clear_1"), kNextEvent, kNoPopup, Step("clear_2"), kNextEvent}));
  service->SendEvent("GameStarted", kEmpty);
  UIViews::Popup::IslandLeave.Show();
  RunFrames(1);
  ASSERT_TRUE(Panel()->IsStepPaused());
  // The skip passes over the condition that no popup is active, which would be false here. The
  // step becomes current but stays paused, unlike a step without that condition, which is shown
  // over the popups open at the time.
  service->GoToNextStep();
  ASSERT_EQ(service->CurrentStepId(), "clear_2");
  EXPECT_TRUE(Panel()->IsStepPaused());
  UIViews::Popup::IslandLeave.Hide();
  RunFrames(1);
  EXPECT_FALSE(Panel()->IsStepPaused());
}

// Leaving the island ends the swipe flow without completing it, and its checkpoint stays in the
// record. On the map that checkpoint cannot resume, as its IsWorld condition fails without a
// world, so the map's Entered event is free to start "islands". Back on the right island the
// checkpoint brings the swipe step up again.
TEST_F(TutorialServiceTest, LeavingTheStepsScreenSetsTheFlowAsideAndItsCheckpointResumesOnReturn) {
  const std::string swipe =
      Flow("swipe", {EventNode("GameStarted"), kOnTheMainIsland, Step("swipe_1", true), kNextEvent});
  const std::string islands =
      Flow("islands", {EventNode("GameStateChanged", R"({"kind": "GameStateChanged", "state": "Map",
                                                        "status": "Entered"})"),
                       Step("islands_1"), kNextEvent});
  TutorialService& tutorial = Start(swipe + "," + islands);
  EnterIsland(tutorial);
  ASSERT_EQ(tutorial.CurrentStepId(), "swipe_1");

  flowEvents.clear();
  notes.clear();
  EnterMap(tutorial);
  EXPECT_EQ(flowEvents, (std::vector<std::string>{"ended swipe", "started islands"}))
      << "set aside as the island is left; the map's own flow may start";
  EXPECT_EQ(notes, (std::vector<std::string>{"exit", "exit", "enter islands_1", "enter islands_1"}));
  EXPECT_FALSE(tutorial.IsFlowCompleted("swipe"));
  EXPECT_FALSE(tutorial.IsStepCompleted("swipe_1"));
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_TRUE(tutorial.IsFlowCompleted("islands"));
  // islands_1 is no checkpoint, so showing it did not overwrite the saved one, and completing its
  // flow clears no checkpoint but its own.
  EXPECT_EQ(stored.checkpoint.flowId, "swipe") << "another flow's end keeps the checkpoint of the one set aside";

  // Another island is not the swipe's world.
  EnterIsland(tutorial, "dv_world_isle");
  EXPECT_FALSE(tutorial.IsTutorialActive());
  // The map's own flow has been completed and does not start again, so a running flow here could
  // only be a swipe resumed in the wrong place.
  EnterMap(tutorial);
  EXPECT_FALSE(tutorial.IsTutorialActive()) << "the checkpoint waits for its island";

  flowEvents.clear();
  notes.clear();
  EnterIsland(tutorial);
  EXPECT_EQ(tutorial.CurrentStepId(), "swipe_1");
  EXPECT_EQ(flowEvents, std::vector<std::string>{"started swipe"}) << "resumed once, the start event finds it running";
  EXPECT_EQ(notes, (std::vector<std::string>{"enter swipe_1", "enter swipe_1"}));
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_TRUE(tutorial.IsFlowCompleted("swipe"));
}

// The counterpart to setting a flow aside: travel_1 waits for the very change of screen that takes
// the player away. The flow has to live through the island's Exiting and Exited events, until the
// map's Entered event shows travel_2.
TEST_F(TutorialServiceTest, AStepThatWaitsForTheScreenToChangeGoesOnAcrossIt) {
  TutorialService& tutorial =
      Start(Flow("travel", {EventNode("GameStarted"), Step("travel_1"),
                            EventNode("GameStateChanged", R"({"kind": "GameStateChanged", "state": "Map",
                                                              "status": "Entered"})"),
                            Step("travel_2"), kNextEvent}));
  EnterIsland(tutorial);
  ASSERT_EQ(tutorial.CurrentStepId(), "travel_1");
  EnterMap(tutorial);
  EXPECT_EQ(tutorial.CurrentStepId(), "travel_2");
}

// After camp_1 the flow would stand at camp_2 waiting for CampUpgraded, which does not come on the
// island. It is ended before camp_2 is shown, neither completed nor moved past its checkpoint. On
// the map the checkpoint brings camp_1 back, and there camp_2 can be shown and finished.
TEST_F(TutorialServiceTest, AStepWaitingForAnEventItsScreenNeverSendsEndsAtItsCheckpointWithOneWarning) {
  TutorialService& tutorial = Start(Flow(
      "camp", {EventNode("GameStarted"), Step("camp_1", true), kNextEvent, Step("camp_2"), EventNode("CampUpgraded")}));
  EnterIsland(tutorial);
  ASSERT_EQ(tutorial.CurrentStepId(), "camp_1");
  notes.clear();
  flowEvents.clear();
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_FALSE(tutorial.IsTutorialActive()) << "the island never upgrades the camp";
  EXPECT_EQ(flowEvents, std::vector<std::string>{"ended camp"});
  EXPECT_EQ(notes, (std::vector<std::string>{"exit", "exit"})) << "the stranded step is never shown";
  EXPECT_EQ(Panel()->CurrentStepInstance(), nullptr);
  EXPECT_FALSE(tutorial.IsFlowCompleted("camp"));
  EXPECT_EQ(stored.checkpoint.stepId, "camp_1");

  // Started again on the island, it ends again without a second warning.
  tutorial.SendEvent("GameStarted", kEmpty);
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_FALSE(tutorial.IsTutorialActive());
  // The flow was stranded twice by now, so a count of one shows that the warning is not repeated
  // for the same case.
  EXPECT_EQ(log.Count("for an event this screen never sends"), 1u);

  // On the map it resumes from its checkpoint and finishes.
  EnterMap(tutorial);
  EXPECT_EQ(tutorial.CurrentStepId(), "camp_1");
  tutorial.SendEvent("NextButtonClicked", kNext);
  EXPECT_EQ(tutorial.CurrentStepId(), "camp_2");
  tutorial.SendEvent("CampUpgraded", kEmpty);
  EXPECT_TRUE(tutorial.IsFlowCompleted("camp"));
}

TEST(TutorialConditionsTest, ConditionsWithoutTheirWorldOrEntitiesAreFalse) {
  // This test does not use the fixture, so it resets the shared contexts itself, here against
  // leftovers and at the end for the tests that follow.
  Contexts::sharedInstance().Reset();
  IsWorldTutorialConditionData world;
  world.worldId = "dv_world_main";
  // Negation applies to the comparison and not to the lack of a world. With no world the answer is
  // false even when negated; with "dv_world_isle" loaded the comparison to the main world is false
  // and the negated answer true.
  world.negate = true;
  EXPECT_FALSE(world.IsConditionMet()) << "no world is loaded";
  Contexts::sharedInstance().game().SetWorld("dv_world_isle");
  EXPECT_TRUE(world.IsConditionMet());
  EXPECT_FALSE(DarkestDungeonHasSpecialDoorConditionData().IsConditionMet()) << "no door";
  EXPECT_FALSE(DarkestDungeonIsInTheEventConditionData().IsConditionMet());
  EXPECT_FALSE(DarkestDungeonTorchLevelLessThenConditionData().IsConditionMet());
  EXPECT_FALSE(IsHeroBotUnlockedTutorialConditionData().IsConditionMet());
  MetaContext& meta = Contexts::sharedInstance().meta();
  CanBuyBoostedSpawnTimeTutorialConditionData spawnTime;
  EXPECT_TRUE(spawnTime.IsConditionMet()) << "none bought";
  // Having no value counts as none bought and allows buying. Indices 0, 1 and 2 still allow it,
  // and 3 is the first that does not.
  for (int index : {0, 1, 2, 3}) {
    meta.ReplaceBoostedSpawnTime(index);
    EXPECT_EQ(spawnTime.IsConditionMet(), index < 3) << index;
  }
  Contexts::sharedInstance().Reset();
}

}  // namespace
