/*
 * Tests the life of a record in FlyingObjectModule: creation, flight, reaching, and return of its
 * instance to the pool, along with pausing, cancelling, layers and targets. The fixture builds a
 * small canvas, registers templates with known speeds, and writes each callback and module event
 * into one list of strings, so a test can compare the exact order. Flights advance only when
 * frames are run, apart from the first step, which is taken inside CreateFlyingObject. The last
 * tests measure the timing of the straight and curved kinds against the engine clock and frame
 * count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/flying/CurvedFlyingObject.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// A record type no template of these tests flies.
class OtherData final : public FlyingObjectData {};

// Takes OtherData only, so a plain FlyingObjectData does not fit it. The "Test/Other" template
// uses it to give the module an instance whose component has to refuse the record.
class OtherFlyingObject final : public FlyingObject<OtherData> {
  ENGINE_REFLECT(OtherFlyingObject)

 protected:
  engine::Routine Fly(std::shared_ptr<OtherData>, FlightReached onReached) override {
    onReached();
    co_return;
  }
};

}  // namespace

const engine::FieldTable<OtherFlyingObject>& OtherFlyingObject::Fields() {
  // Built on the first call and shared from then on, which makes returning a reference valid.
  // Inheriting the base table keeps the fields of FlyingObjectBase reflected for this type, which
  // adds none of its own.
  static const engine::FieldTable<OtherFlyingObject> table =
      engine::FieldTable<OtherFlyingObject>().Inherit(FlyingObjectBase::Fields());
  return table;
}

namespace {

using Record = std::shared_ptr<FlyingObjectData>;

// An 800x600 canvas with a target "Coin" at its top-right quarter point and
// a "Default" and an "UnderPopups" layer.
class FlyingObjectModuleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pool is a singleton, so instances left by an earlier test would distort the idle counts
    // and could be handed out here.
    SceneObjectPool::Instance().Reset();
    engine().resources().RegisterTemplate("Test/Fly", [this](GameObject* parent) {
      GameObject* o = GameObject::Create("Fly", parent);
      auto* kind = o->AddComponent<DefaultFlyingObject>();
      // The distance to "Coin" is 250 units, so at 600 units per second a flight takes about 0.42
      // s, or 25 frames.
      kind->speed = 600;
      // The listener belongs to the instance and is added when the template is built, so it stays
      // on when the pool reuses that instance for another record.
      kind->reached.AddListener([this] { events.push_back("template reached"); });
      return o;
    });
    engine().resources().RegisterTemplate("Test/Curved", [](GameObject* parent) {
      GameObject* o = GameObject::Create("Curved", parent);
      auto* kind = o->AddComponent<CurvedFlyingObject>();
      kind->startingScale = {2, 2, 2};
      kind->endingScale = {0.5f, 0.5f, 0.5f};
      return o;
    });
    // Has no flying component at all, for the case where an instance exists but nothing on it can
    // fly.
    engine().resources().RegisterTemplate("Test/Bare",
                                          [](GameObject* parent) { return GameObject::Create("Bare", parent); });
    engine().resources().RegisterTemplate("Test/Other", [](GameObject* parent) {
      GameObject* o = GameObject::Create("Other", parent);
      o->AddComponent<OtherFlyingObject>();
      return o;
    });

    root = GameObject::Create("Canvas");
    root->AddComponent<ui::RectTransform>()->SetSizeDelta({800, 600});
    defaultLayer = GameObject::Create("Default", root);
    underPopups = GameObject::Create("UnderPopups", root);
    GameObject* coin = GameObject::Create("Coin", root);
    // The canvas spans -400 to 400 and -300 to 300 around its centre, so this is halfway to the
    // right and top edges.
    coin->SetLocalPosition({200, 150, 0});
    target = coin->AddComponent<FlyingObjectTarget>();
    target->id = "Coin";
    target->onReached.AddListener([this] { events.push_back("target onReached"); });

    module = GameObject::Create("Flying")->AddComponent<FlyingObjectModule>();
    module->targetRoot = engine::Ref<GameObject>(root);
    module->layers = {{"Default", engine::Ref<GameObject>(defaultLayer)},
                      {"UnderPopups", engine::Ref<GameObject>(underPopups)}};
    // Listening before the targets subscribe puts the module's events first.
    Listen(module->OnFlyingObjectCreated, "created");
    Listen(module->OnFlyingObjectReached, "reached");
    Listen(module->OnFlyingObjectDestroyed, "destroyed");
    module->Initialize();
  }
  // Mirrors SetUp in reverse: the pool lets go of its instances while the engine is still up.
  void TearDown() override {
    SceneObjectPool::Instance().Reset();
    EngineTest::TearDown();
  }

  // Appends the label whenever the event fires, with a suffix if isReached was already set at that
  // moment. The suffix lets the order checks also prove that the flag is set before the reached
  // handlers run.
  void Listen(FlyingObjectModule::FlyingObjectEvent& event, const std::string& label) {
    event.Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler::From(
        [this, label](FlyingObjectModule*, const FlyingObjectEventArgs& args) {
          events.push_back(label + (args.data->isReached ? " (isReached)" : ""));
        }));
  }

  // From the canvas centre to "Coin", 250 units away: 25 frames at 600/s.
  Record MakeRecord(const std::string& path = "Test/Fly") {
    auto data = std::make_shared<FlyingObjectData>(path);
    data->startViewportPosition = {0.5f, 0.5f, 0};
    data->targetId = "Coin";
    data->onReached = [this] { events.push_back("record onReached"); };
    return data;
  }

  // Stops in the frame that puts the record away. The limit only keeps a stuck flight from looping
  // forever; it reports nothing, so tests check the record afterwards.
  void RunUntilPutAway(const Record& data, int limit = 200) {
    for (int i = 0; i < limit && !data->isDestroyed; ++i) RunFrames(1);
  }

  GameObject* root = nullptr;
  GameObject* defaultLayer = nullptr;
  GameObject* underPopups = nullptr;
  FlyingObjectTarget* target = nullptr;
  FlyingObjectModule* module = nullptr;
  std::vector<std::string> events;
};

// A viewport point scales the canvas size and is then offset by the canvas corner: 0.25 gives -400
// + 0.25 * 800 = -200, and 0.75 gives -300 + 0.75 * 600 = 150. The depth plays no part, as the
// case with z = 9 shows.
TEST(FlyingObjectData, ViewportPointsBecomeCanvasPointsAroundTheCentre) {
  struct Case {
    Vec3 viewport;
    Vec2 canvas;
  };
  const engine::Rect canvas(-400, -300, 800, 600);
  for (const Case& c : {Case{{0.25f, 0.75f, 0}, {-200, 150}}, Case{{0, 0, 0}, {-400, -300}},
                        Case{{0.5f, 0.5f, 9}, {0, 0}}, Case{{1, 1, 0}, {400, 300}}}) {
    const Vec2 point = FlyingObjectData::ViewportToCanvasPoint(canvas, c.viewport);
    EXPECT_FLOAT_EQ(point.x, c.canvas.x);
    EXPECT_FLOAT_EQ(point.y, c.canvas.y);
  }
}

TEST_F(FlyingObjectModuleTest, AFlightRaisesItsEventsInOrderAndGoesBackToThePool) {
  Record data = MakeRecord();
  module->CreateFlyingObject(data);
  EXPECT_EQ(events, std::vector<std::string>{"created"}) << "created after the first step, nothing reached yet";
  ASSERT_TRUE(data->gameObject);
  GameObject* instance = data->gameObject.get();
  EXPECT_TRUE(instance->activeSelf());
  EXPECT_EQ(instance->parent(), defaultLayer);
  EXPECT_FLOAT_EQ(data->EndCanvasPosition.x, 200);
  EXPECT_FLOAT_EQ(data->EndCanvasPosition.y, 150);
  EXPECT_TRUE(module->HasFlyingObject());

  RunUntilPutAway(data);
  EXPECT_EQ(events, (std::vector<std::string>{"created", "template reached", "reached (isReached)", "target onReached",
                                              "record onReached", "destroyed (isReached)"}));
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_EQ(SceneObjectPool::Instance().IdleCount("Test/Fly"), 1u);
  EXPECT_FALSE(module->HasFlyingObject());
  // The lists per path and per target outlive their records: an id that was used once answers with
  // an empty list, an id never used answers null. Callers have to handle both.
  ASSERT_NE(module->GetFlyingObjectsWithId("Test/Fly"), nullptr);
  EXPECT_TRUE(module->GetFlyingObjectsWithId("Test/Fly")->empty());
  ASSERT_NE(module->GetFlyingObjectsWithTarget("Coin"), nullptr);
  EXPECT_TRUE(module->GetFlyingObjectsWithTarget("Coin")->empty());
  EXPECT_EQ(module->GetFlyingObjectsWithTarget("Nowhere"), nullptr);
}

// With start and target both on "Coin" there is no distance to cover, so the first step, taken
// inside CreateFlyingObject, already reaches the end. The reached events therefore come before
// "created", and listeners must not rely on seeing "created" first.
TEST_F(FlyingObjectModuleTest, AFlightThatStartsAtItsEndReachesBeforeItIsCreatedAndIsPutAwayNextFrame) {
  Record data = MakeRecord();
  data->startId = "Coin";
  module->CreateFlyingObject(data);
  EXPECT_EQ(events, (std::vector<std::string>{"template reached", "reached (isReached)", "target onReached",
                                              "record onReached", "created (isReached)"}));
  EXPECT_FALSE(data->isDestroyed);
  RunFrames(1);
  EXPECT_TRUE(data->isDestroyed);
  EXPECT_EQ(events.back(), "destroyed (isReached)");
}

TEST_F(FlyingObjectModuleTest, APausedRecordIsCreatedAtOnceAndFliesOnlyWhenResumedOnce) {
  Record data = MakeRecord();
  module->CreateFlyingObject(data, true);
  EXPECT_EQ(events, std::vector<std::string>{"created"});
  // A paused record takes no instance from the pool until it is resumed, yet it already counts as
  // a flying object and is listed under its target.
  EXPECT_FALSE(data->gameObject);
  EXPECT_TRUE(module->HasFlyingObject());
  ASSERT_EQ(module->GetFlyingObjectsWithTarget("Coin")->size(), 1u);
  RunFrames(3);
  EXPECT_FALSE(data->isReached);

  module->ResumeFlyingObject(data);
  ASSERT_TRUE(data->gameObject);
  GameObject* instance = data->gameObject.get();
  // The second resume must neither fetch another instance nor start a second flight, which would
  // put the record away twice.
  module->ResumeFlyingObject(data);
  EXPECT_EQ(data->gameObject.get(), instance) << "a record flies once";
  RunUntilPutAway(data);
  EXPECT_EQ(std::count(events.begin(), events.end(), "destroyed (isReached)"), 1);
}

TEST_F(FlyingObjectModuleTest, CancellingEndsTheRecordAtOnceWithOrWithoutEvents) {
  struct Case {
    bool silent;
    bool paused;
    std::vector<std::string> events;
  };
  // A loud cancel raises the module's events and tells the target, but it calls neither the
  // template's reached event nor the record's own onReached. Code that relies on the record
  // callback will not hear of a cancelled flight.
  const std::vector<std::string> loud = {"reached (isReached)", "target onReached", "destroyed (isReached)"};
  for (const Case& c :
       {Case{true, false, {}}, Case{false, false, loud}, Case{true, true, {}}, Case{false, true, loud}}) {
    SCOPED_TRACE(std::string(c.silent ? "silent" : "loud") + (c.paused ? ", paused" : ", flying"));
    Record data = MakeRecord();
    module->CreateFlyingObject(data, c.paused);
    // Two of about 25 frames, so an unpaused flight is cancelled in midair.
    RunFrames(2);
    events.clear();
    module->CancelFlyingObject(data, c.silent);
    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(data->isReached);
    EXPECT_TRUE(data->isDestroyed);
    EXPECT_FALSE(module->HasFlyingObject());
    EXPECT_TRUE(module->GetFlyingObjectsWithTarget("Coin")->empty());
    // A record cancelled while paused never had an instance, so there is nothing to look at.
    if (!c.paused) {
      EXPECT_FALSE(data->gameObject->activeSelf());
    }

    events.clear();
    // Longer than the whole flight, so a routine still running after the cancel would show up as
    // an event.
    RunFrames(40);
    module->CancelFlyingObject(data, false);
    EXPECT_TRUE(events.empty()) << "a cancelled flight stops, and a second cancel does nothing";
  }
  EXPECT_EQ(SceneObjectPool::Instance().IdleCount("Test/Fly"), 1u) << "pooled once, reused by the next case";
}

// A finished record keeps its reference to the instance, which by then may be flying for another
// record. Cancelling the finished one must therefore stop at its isDestroyed state and not touch
// the instance.
TEST_F(FlyingObjectModuleTest, CancellingARecordPutAwayLeavesItsFormerInstanceToTheNextRecord) {
  Record first = MakeRecord();
  module->CreateFlyingObject(first);
  RunUntilPutAway(first);
  Record second = MakeRecord();
  module->CreateFlyingObject(second);
  ASSERT_EQ(second->gameObject.get(), first->gameObject.get()) << "the pool hands the same instance out again";
  events.clear();
  module->CancelFlyingObject(first, false);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(second->gameObject->activeSelf());
  RunUntilPutAway(second);
  EXPECT_TRUE(second->isReached);
}

TEST_F(FlyingObjectModuleTest, CancelAllEndsEveryRecordAndDoesNothingOnAnEmptyModule) {
  module->CancelAllFlyingObjects(false);
  EXPECT_TRUE(events.empty());
  std::vector<Record> records;
  for (int i = 0; i < 3; ++i) {
    records.push_back(MakeRecord());
    // Only the first record is paused, so one call has to end both waiting and flying records.
    module->CreateFlyingObject(records.back(), i == 0);
  }
  events.clear();
  module->CancelAllFlyingObjects(true);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(module->HasFlyingObject());
  for (const Record& r : records) EXPECT_TRUE(r->isDestroyed);
}

// An id without a target leaves the viewport point set by the creator in force. An empty layer
// name means "Default", and an unlisted name puts the instance directly under the target root.
TEST_F(FlyingObjectModuleTest, UnknownIdsKeepTheCreatorsPointsAndLayersFallBack) {
  log.Clear();
  struct Case {
    std::string layer;
    GameObject* parent;
  };
  for (const Case& c : {Case{"", defaultLayer}, Case{"UnderPopups", underPopups}, Case{"Nowhere", root}}) {
    SCOPED_TRACE(c.layer);
    auto data = std::make_shared<FlyingObjectData>("Test/Fly");
    data->startId = "Unknown";
    data->targetId = "Unknown";
    data->startViewportPosition = {0.25f, 0.75f, 0};
    data->endViewportPosition = {0.5f, 0.5f, 0};
    data->layer = c.layer;
    module->CreateFlyingObject(data);
    EXPECT_FLOAT_EQ(data->StartCanvasPosition.x, -200);
    EXPECT_FLOAT_EQ(data->StartCanvasPosition.y, 150);
    EXPECT_FLOAT_EQ(data->EndCanvasPosition.x, 0);
    EXPECT_EQ(data->gameObject->parent(), c.parent);
    RunUntilPutAway(data);
    EXPECT_TRUE(data->isReached);
  }
  // Start and target alike, once for all three flights.
  size_t errors = 0;
  for (const testing_support::LogCapture::Line& line : log.lines())
    if (line.severity == engine::LogSeverity::Error) {
      ++errors;
      EXPECT_NE(line.text.find("'Unknown'"), std::string::npos) << line.text;
    }
  // Six lookups of the same unknown id, two per flight, give a single error. The unlisted layer
  // adds none, because every error line has to name 'Unknown'.
  EXPECT_EQ(errors, 1u);
}

// Covers three failures: no template registered for the path, a template without a flying
// component, and a component made for another record type. The cancel happens inside
// CreateFlyingObject, so "created" comes last, with the record already reached and destroyed.
// Callers get a finished record rather than an exception.
TEST_F(FlyingObjectModuleTest, ARecordThatCannotFlyIsReportedByPathAndCancelledLoudly) {
  for (const std::string path : {"Test/Missing", "Test/Bare", "Test/Other"}) {
    SCOPED_TRACE(path);
    events.clear();
    log.Clear();
    Record data = MakeRecord(path);
    module->CreateFlyingObject(data);
    EXPECT_TRUE(log.Contains(path)) << "the error names the path";
    EXPECT_EQ(events, (std::vector<std::string>{"reached (isReached)", "target onReached", "destroyed (isReached)",
                                                "created (isReached)"}));
    EXPECT_FALSE(module->HasFlyingObject());
  }
  EXPECT_EQ(SceneObjectPool::Instance().IdleCount("Test/Other"), 1u) << "the unfit instance went back";
}

TEST_F(FlyingObjectModuleTest, ALayerListedTwiceStopsTheInitialisation) {
  // SetUp already initialised the module with a valid list. The second "Default" makes the next
  // call throw, even though its object reference is empty.
  module->layers.push_back({"Default", {}});
  EXPECT_THROW(module->Initialize(), std::invalid_argument);
}

TEST_F(FlyingObjectModuleTest, AMovedDynamicTargetMovesTheEndsOfItsRecordsButNotTheStarts) {
  target->dynamic = true;
  // SetUp initialised the module while the target was still static, so this runs again with the
  // flag set. The frame that follows passes before any record exists, leaving the move below as
  // the only change the records can see.
  module->Initialize();
  RunFrames(1);
  Record toCoin = MakeRecord();
  auto fromCoin = std::make_shared<FlyingObjectData>("Test/Fly");
  fromCoin->startId = "Coin";
  // The bottom-left corner, (-400, -300) on the canvas. This record names "Coin" only as its
  // start, so the moved target must not alter its end.
  fromCoin->endViewportPosition = {0, 0, 0};
  module->CreateFlyingObject(toCoin);
  module->CreateFlyingObject(fromCoin);
  target->gameObject()->SetLocalPosition({-100, 0, 0});
  RunFrames(1);
  EXPECT_FLOAT_EQ(toCoin->EndCanvasPosition.x, -100);
  EXPECT_FLOAT_EQ(toCoin->EndCanvasPosition.y, 0);
  EXPECT_FLOAT_EQ(fromCoin->StartCanvasPosition.x, 200) << "starts stay where they were resolved";
  EXPECT_FLOAT_EQ(fromCoin->EndCanvasPosition.x, -400);
}

TEST_F(FlyingObjectModuleTest, ATargetWithAnEmptyIdAnswersNoRecord) {
  target->id = "";
  // Built by hand because MakeRecord would set a targetId. The target's id is empty too, and the
  // two must not be matched with each other.
  auto data = std::make_shared<FlyingObjectData>("Test/Fly");
  module->CreateFlyingObject(data);
  RunUntilPutAway(data);
  EXPECT_EQ(std::count(events.begin(), events.end(), "target onReached"), 0);
}

TEST_F(FlyingObjectModuleTest, ARegisteredTargetIsReplacedByTheNextOfItsId) {
  // Registering an id again replaces its position source without an error, and the point returned
  // by the new function becomes the end of later flights.
  module->RegisterTarget("Coin", [] { return Vec3{-200, -150, 0}; });
  Record data = MakeRecord();
  module->CreateFlyingObject(data);
  EXPECT_FLOAT_EQ(data->EndCanvasPosition.x, -200);
  EXPECT_FLOAT_EQ(data->EndCanvasPosition.y, -150);
}

// "Coin" as a counter the screen may not show, with a bag and a chest to
// stand in for it, each at its own place.
TEST_F(FlyingObjectModuleTest, AFlightToAHiddenTargetEndsAtItsFirstShownStandInOrLandsAtOnce) {
  // These targets are made after Initialize, so they are registered and connected to the module by
  // hand. Without the OnPositionChanged subscription, the later move of the chest would not reach
  // the flight heading for it.
  auto place = [this](const char* id, Vec3 at) {
    GameObject* object = GameObject::Create(id, root);
    object->SetLocalPosition(at);
    auto* standIn = object->AddComponent<FlyingObjectTarget>();
    standIn->id = id;
    standIn->dynamic = true;
    standIn->OnRegistered(*module);
    standIn->OnPositionChanged.Subscribe(
        Event<const std::string&>::Handler(module, &FlyingObjectModule::OnTargetPositionChanged));
    return object;
  };
  GameObject* bag = place("Bag", {-200, 100, 0});
  GameObject* chest = place("Chest", {-300, -200, 0});
  GameObject* coin = target->gameObject();
  module->RegisterTarget(
      "Coin", [coin] { return coin->position(); }, [coin] { return coin->activeInHierarchy(); },
      {"Nowhere", "Bag", "Chest"});
  RunFrames(1);
  struct Case {
    const char* hidden;
    Vec2 end;
  };
  const Case cases[] = {{"nothing", {200, 150}}, {"the coin", {-200, 100}}, {"the coin and the bag", {-300, -200}}};
  GameObject* hides[] = {target->gameObject(), bag};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Hiding adds up over the cases: the second hides the coin, the third hides the bag as well.
    // The ends therefore go from (200, 150) to the bag at (-200, 100) and then to the chest at
    // (-300, -200).
    if (i > 0) hides[i - 1]->SetActive(false);
    Record data = MakeRecord();
    module->CreateFlyingObject(data);
    EXPECT_NEAR(data->EndCanvasPosition.x, cases[i].end.x, 0.01) << "hidden: " << cases[i].hidden;
    EXPECT_NEAR(data->EndCanvasPosition.y, cases[i].end.y, 0.01) << "hidden: " << cases[i].hidden;
    RunUntilPutAway(data);
    EXPECT_TRUE(data->isReached) << cases[i].hidden;
  }

  // The chest moves while a flight heads to it in the coin's place.
  Record moving = MakeRecord();
  module->CreateFlyingObject(moving);
  chest->SetLocalPosition({-300, 0, 0});
  RunFrames(1);
  EXPECT_NEAR(moving->EndCanvasPosition.x, -300, 0.01);
  EXPECT_NEAR(moving->EndCanvasPosition.y, 0, 0.01);
  RunUntilPutAway(moving);

  // None on the screen: reached and put away at once, without an instance.
  chest->SetActive(false);
  events.clear();
  Record landed = MakeRecord();
  module->CreateFlyingObject(landed);
  EXPECT_TRUE(landed->isDestroyed);
  EXPECT_FALSE(landed->gameObject);
  // The same events as a loud cancel, ahead of "created". "Coin" is still told that something
  // reached it although it is hidden, while the record's own onReached stays silent.
  EXPECT_EQ(events, (std::vector<std::string>{"reached (isReached)", "target onReached", "destroyed (isReached)",
                                              "created (isReached)"}));
  EXPECT_TRUE(module->GetFlyingObjectsWithTarget("Coin")->empty());
  EXPECT_FALSE(module->HasFlyingObject());

  // A stand-in is a target of its own, hidden or not.
  auto toBag = std::make_shared<FlyingObjectData>("Test/Fly");
  // The bag is still inactive at this point, yet a record that names it directly gets the bag's
  // own place as its end.
  toBag->targetId = "Bag";
  module->CreateFlyingObject(toBag);
  EXPECT_NEAR(toBag->EndCanvasPosition.x, -200, 0.01);
  EXPECT_NEAR(toBag->EndCanvasPosition.y, 100, 0.01);
}

TEST_F(FlyingObjectModuleTest, TheStraightKindRunsItsProgressCallbackAfterTheFirstStep) {
  RunFrames(1);  // the first step then has a frame's delta
  Record data = MakeRecord();
  int calls = 0;
  data->onXPercentReached = [&calls] { ++calls; };
  module->CreateFlyingObject(data);
  // The callback has already run when CreateFlyingObject returns, so it must be set before that
  // call. The second check shows that the rest of the flight does not repeat it.
  EXPECT_EQ(calls, 1);
  RunUntilPutAway(data);
  EXPECT_EQ(calls, 1);

  Record late = MakeRecord();
  late->xPercent = 0.5f;
  float progressAtCall = -1;
  late->onXPercentReached = [&] {
    const Vec3 p = late->gameObject->localPosition();
    // The flight goes from x = 0 to x = 200, so x / 200 is the share covered. One frame covers
    // about 0.04 of the way, which puts the call close to the requested 0.5 and well inside the
    // bounds below.
    progressAtCall = p.x / 200;
  };
  module->CreateFlyingObject(late);
  RunUntilPutAway(late);
  EXPECT_GT(progressAtCall, 0.4f);
  EXPECT_LT(progressAtCall, 0.6f);
}

TEST_F(FlyingObjectModuleTest, AShortCurvedFlightLastsItsLeastDurationAfterItsPauseAndEndsOnTheTarget) {
  RunFrames(1);
  // At 800 units per second the way would take 250 / 800 = 0.31 s, so the least duration decides
  // how long the flight lasts.
  Record data = MakeRecord("Test/Curved");  // 250 units at 800/s: shorter than 0.5 s
  // The frame counter is declared outside the loop so that the callback can read it. It is 0
  // during CreateFlyingObject, so a callback that came too early would be recorded as frame 0 and
  // fail the comparison with firstMove.
  int firstMove = -1, progressCall = -1, frame = 0;
  data->onXPercentReached = [&] { progressCall = frame; };
  module->CreateFlyingObject(data);
  GameObject* instance = data->gameObject.get();
  const double created = engine().time().time;
  double reachedAt = 0;
  // Replaces the callback from MakeRecord once the flight exists. This is early enough, because
  // the flight is still in its pause.
  data->onReached = [&] { reachedAt = engine().time().time; };
  for (frame = 1; frame < 200 && !data->isReached; ++frame) {
    RunFrames(1);
    // Flights start at the canvas centre, so the first position other than the origin marks the
    // end of the pause.
    if (firstMove < 0 && !(instance->localPosition() == Vec3{0, 0, 0})) firstMove = frame;
  }
  EXPECT_NEAR(reachedAt - created, 0.6, 1.5 * kDelta) << "0.1 s pause, then the 0.5 s least duration";
  EXPECT_EQ(progressCall, firstMove) << "the second motion step is the first that moves";
  EXPECT_FLOAT_EQ(instance->localPosition().x, 200);
  EXPECT_FLOAT_EQ(instance->localPosition().y, 150);
  // The scale runs from the template's 2 to its 0.5, and the last step has to land on the final
  // value exactly, as it does for the position.
  EXPECT_FLOAT_EQ(instance->localScale().x, 0.5f);
}

}  // namespace
