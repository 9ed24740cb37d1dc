/*
 * Flies each kind of flying object on a small canvas and checks its path, duration, look and the
 * moment it is put away. SetUp registers one template per kind with hand-picked speeds and curves,
 * and MakeRecord pairs a record with a template and a target. Creating a flight places its
 * instance and may already take a first step; after that it moves as frames are run. A flight has
 * two ends: it is reached when it arrives and destroyed when the instance is put away, which
 * effects can delay. The pool and the entity contexts are shared between tests, so both are reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/combat/items/ItemViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/binders/UIImageBinders.h"
#include "ui/flying/BezierFlyingObject.h"
#include "ui/flying/BoardFlyingObject.h"
#include "ui/flying/CurrencyFlyingObject.h"
#include "ui/flying/CurvedFlyingObject.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/ItemFlyingObject.h"
#include "ui/flying/NewAreaTextFlyingObject.h"
#include "ui/flying/PlantFlyingObject.h"
#include "ui/flying/RemainingMoveFlyingObject.h"
#include "ui/flying/ScoreFlyingObject.h"
#include "ui/flying/StarFlyingObject.h"
#include "ui/flying/TextFlyingObject.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/previews/ObjectPreview.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

using Record = std::shared_ptr<FlyingObjectData>;

// An 800x600 canvas with a target "Coin" 250 units from the centre and a
// target "Far" 500 units away; a template of each kind under "Test/<kind>".
class FlyingObjectKindPathsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pool is one for the process, so instances pooled by an earlier test could otherwise be
    // handed out for these templates.
    SceneObjectPool::Instance().Reset();
    // At 600 a second the 250 units to "Coin" take about 0.42 s, or 25 frames.
    Register<DefaultFlyingObject>("Default", [](DefaultFlyingObject& k, GameObject&) { k.speed = 600; });
    Register<BezierFlyingObject>("Bezier", [](BezierFlyingObject& k, GameObject& o) {
      k.speed = 600;
      k.image = engine::Ref<ui::Image>(o.AddComponent<ui::Image>());
    });
    Register<BezierFlyingObject>("BezierWithEffects", [](BezierFlyingObject& k, GameObject& o) {
      k.speed = 600;
      // Has particles and no image, unlike the template before it, so the kind is also flown
      // without a picture.
      k.particleSystems = {ShortBurst(o)};
    });
    Register<CurrencyFlyingObject>("Currency", [](CurrencyFlyingObject&, GameObject&) {});
    Register<NewCurrencyFlyingObject>("NewCurrency", [](NewCurrencyFlyingObject& k, GameObject& o) {
      k.image = engine::Ref<ui::Image>(o.AddComponent<ui::Image>());
    });
    Register<BoardFlyingObject>("Board", [](BoardFlyingObject& k, GameObject& o) {
      k.speed = 100;
      // To "Far" the speed alone would need 500 / 100 = 5 s, so this limit decides the time. Item
      // and Plant are set up alike.
      k.maxDuration = 0.5f;
      k.objectPreview = engine::Ref<ObjectPreview>(o.AddComponent<ObjectPreview>());
      k.text = engine::Ref<ui::Text>(GameObject::Create("Amount", &o)->AddComponent<ui::Text>());
    });
    Register<ItemFlyingObject>("Item", [](ItemFlyingObject& k, GameObject& o) {
      k.speed = 100;
      k.maxDuration = 0.5f;
      k.itemViewModel = engine::Ref<ItemViewModel>(o.AddComponent<ItemViewModel>());
      o.AddComponent<ui::Image>();
      // The item's picture arrives through this binding to the view model's property and is not
      // set by the flight's record.
      o.AddComponent<UIImageSpriteBinder>()->spriteBindingProperty.name = "Sprite";
    });
    Register<PlantFlyingObject>("Plant", [](PlantFlyingObject& k, GameObject& o) {
      k.speed = 100;
      k.maxDuration = 0.5f;
      k.image = engine::Ref<ui::Image>(o.AddComponent<ui::Image>());
    });
    Register<CurvedFlyingObject>("Curved", [](CurvedFlyingObject& k, GameObject& o) {
      k.images = {engine::Ref<ui::Image>(o.AddComponent<ui::Image>())};
    });
    Register<StarFlyingObject>("Star", [](StarFlyingObject& k, GameObject& o) {
      k.scaleUpDuration = 0.2f;
      k.maxScale = {2, 2, 1};
      k.starImage = engine::Ref<ui::Image>(o.AddComponent<ui::Image>());
    });
    Register<RemainingMoveFlyingObject>("RemainingMove", [](RemainingMoveFlyingObject& k, GameObject& o) {
      k.speed = 600;
      // Created before the burst, so it is child 0, where the remaining-move test looks for it.
      k.hitParticle =
          engine::Ref<engine::ParticleSystem>(GameObject::Create("Hit", &o)->AddComponent<engine::ParticleSystem>());
      k.particleSystems = {ShortBurst(o)};
      // Points outlive the burst, so the trail decides when the move is put away.
      k.trail = engine::Ref<engine::TrailRenderer>(o.AddComponent<engine::TrailRenderer>());
      // The burst is over 0.3 + 0.5 = 0.8 s after the start, while the trail's last points stay
      // 1.5 s after the arrival.
      k.trail->time = 1.5f;
      k.trail->minVertexDistance = 1;
    });
    Register<ScoreFlyingObject>("Score", [](ScoreFlyingObject& k, GameObject& o) {
      k.speed = 600;
      k.text = engine::Ref<ui::Text>(o.AddComponent<ui::Text>());
      // Pairs of time and value: here progress runs evenly from 0 to 1.
      k.movementCurve = CurveFromPairs({0, 0, 1, 1});
      // Scale 1 at the start, 2 half way and 1 again at the end.
      k.scaleCurve = CurveFromPairs({0, 1, 0.5f, 2, 1, 1});
    });
    Register<ExtraResourceFlyingObject>("ExtraResource", [](ExtraResourceFlyingObject& k, GameObject& o) {
      k.image = engine::Ref<ui::Image>(o.AddComponent<ui::Image>());
      k.movementCurve = CurveFromPairs({0, 0, 0.2f, 1});
      k.alphaCurve = k.movementCurve;
    });
    Register<NewAreaTextFlyingObject>("NewArea", [](NewAreaTextFlyingObject& k, GameObject& o) {
      k.canvasGroup = engine::Ref<ui::CanvasGroup>(o.AddComponent<ui::CanvasGroup>());
      GameObject* label = GameObject::Create("Label", &o);
      label->AddComponent<ui::RectTransform>()->SetSizeDelta({600, 200});
      k.textGroup = {engine::Ref<ui::Text>(label->AddComponent<ui::Text>())};
    });

    root = GameObject::Create("Canvas");
    // Targets are given from the canvas centre: "Coin" at (200, 150) is 250 away, and "Far" at
    // (-400, -300) is the lower left corner, 500 away.
    root->AddComponent<ui::RectTransform>()->SetSizeDelta({800, 600});
    module = GameObject::Create("Flying")->AddComponent<FlyingObjectModule>();
    // Set before Initialize, so that the module starts with its root in place.
    module->targetRoot = engine::Ref<GameObject>(root);
    module->Initialize();
    module->RegisterTarget("Coin", [] { return Vec3{200, 150, 0}; });
    module->RegisterTarget("Far", [] { return Vec3{-400, -300, 0}; });
    RunFrames(1);  // the first steps then have a frame's delta
  }
  void TearDown() override {
    // Flights are cancelled first, while the module, the pool and the engine still exist; the pool
    // and the contexts are emptied next, and the engine goes last.
    module->CancelAllFlyingObjects(true);
    SceneObjectPool::Instance().Reset();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }

  // Emits for 0.3 s from the flight's start; its particles live 0.5 s.
  static engine::Ref<engine::ParticleSystem> ShortBurst(GameObject& parent) {
    auto* effect = GameObject::Create("Effect", &parent)->AddComponent<engine::ParticleSystem>();
    // Without this the effect would emit for ever, and a flight that waits for its particles would
    // not be put away.
    effect->main.loop = false;
    effect->main.duration = 0.3f;
    effect->main.startLifetime = 0.5f;
    // 50 a second for 0.3 s makes about 15 particles.
    effect->rateOverTime = 50;
    return engine::Ref<engine::ParticleSystem>(effect);
  }

  // K is the flying component and Setup fills in its fields. The setup is kept by value, because
  // it runs later, whenever an instance is built from the template.
  template <class K, class Setup>
  void Register(const std::string& name, Setup setup) {
    engine().resources().RegisterTemplate("Test/" + name, [name, setup](GameObject* parent) {
      GameObject* o = GameObject::Create(name, parent);
      // Added before the component, so the flight finds a RectTransform on its object from the
      // start.
      o->AddComponent<ui::RectTransform>()->SetSizeDelta({40, 40});
      setup(*o->AddComponent<K>(), *o);
      return o;
    });
  }

  // T is the record type. It need not fit the kind, which the last test uses to make mismatched
  // pairs.
  template <class T = FlyingObjectData>
  std::shared_ptr<T> MakeRecord(const std::string& kind, const std::string& target = "Coin") {
    auto data = std::make_shared<T>();
    data->assetPath = "Test/" + kind;
    // The middle of the viewport, which is (0, 0) in the canvas units of the targets.
    data->startViewportPosition = {0.5f, 0.5f, 0};
    data->targetId = target;
    return data;
  }

  // Seconds from the creation to the reach.
  double FlyUntilReached(const Record& data, int limit = 400) {
    // Read before the creation, since the first step may be taken inside it.
    const double created = engine().time().time;
    module->CreateFlyingObject(data);
    // 400 frames are over six seconds, more than even an uncapped 5 s flight needs; a flight that
    // hangs fails the check below.
    for (int i = 0; i < limit && !data->isReached; ++i) RunFrames(1);
    EXPECT_TRUE(data->isReached);
    return engine().time().time - created;
  }
  void RunUntilPutAway(const Record& data, int limit = 400) {
    // Waits for the later of the two ends: a reached flight can stay out until its effects are
    // gone.
    for (int i = 0; i < limit && !data->isDestroyed; ++i) RunFrames(1);
    EXPECT_TRUE(data->isDestroyed);
  }

  GameObject* root = nullptr;
  FlyingObjectModule* module = nullptr;
};

TEST(BoardAmountText, ShowsTheShortNumberFormAndNothingBelowOne) {
  struct Case {
    int32_t amount;
    const char* text;
  };
  // Nothing is shown for zero or less. 2345 is shown in thousands with two decimals, cut and not
  // rounded up: x2.34k.
  for (const Case& c : {Case{0, ""}, Case{-3, ""}, Case{1, "x1"}, Case{8, "x8"}, Case{2345, "x2.34k"}})
    EXPECT_EQ(BoardAmountText(c.amount), c.text) << c.amount;
}

TEST(RemainingMoveSide, TurnsTheFlightAQuarterEitherWayAtUnitLength) {
  struct Case {
    Vec2 d;
    int32_t sign;
    Vec2 side;
  };
  // (3, 4) has length 5; turned a quarter and divided by it, it is (-0.8, 0.6), and the negative
  // sign flips both parts. A direction of no or nearly no length gives zero, which avoids dividing
  // by it.
  for (const Case& c : {Case{{3, 4}, 1, {-0.8f, 0.6f}}, Case{{3, 4}, -1, {0.8f, -0.6f}}, Case{{0, 0}, 1, {0, 0}},
                        Case{{1e-6f, 0}, -1, {0, 0}}}) {
    const Vec2 side = RemainingMoveFlyingObject::SideDirection(c.d, c.sign);
    EXPECT_NEAR(side.x, c.side.x, 1e-6f);
    EXPECT_NEAR(side.y, c.side.y, 1e-6f);
  }
}

TEST_F(FlyingObjectKindPathsTest, StoreFlightsNeverLastLongerThanTheirMostDuration) {
  std::vector<Record> records = {MakeRecord<BoardFlyingObjectData>("Board", "Far"),
                                 MakeRecord<ItemFlyingObjectData>("Item", "Far"),
                                 MakeRecord<PlantFlyingObjectData>("Plant", "Far")};
  // The limit is allowed one extra frame, because an arrival shows only at the end of a frame.
  for (const Record& data : records) {
    SCOPED_TRACE(data->assetPath);
    // 500 units at 100 a second would take 5 s.
    EXPECT_LE(FlyUntilReached(data), 0.5 + kDelta);
    EXPECT_NEAR(data->gameObject->localPosition().x, -400, 40) << "its last step is near the end";
  }
}

TEST_F(FlyingObjectKindPathsTest, ABoardFlightShowsItsObjectAndAmountAndRunsItsOwnCallbackAfterTheBaseOne) {
  auto data = MakeRecord<BoardFlyingObjectData>("Board");
  data->objectId = "tomato";
  data->amount = 2345;
  std::vector<std::string> calls;
  // The board record has an onReached of its own that hides the base's, so the cast is the way to
  // set the base one. They are two callbacks and both run.
  static_cast<FlyingObjectData&>(*data).onReached = [&calls] { calls.push_back("base"); };
  data->onReached = [&calls] { calls.push_back("own"); };
  module->CreateFlyingObject(data);
  GameObject* instance = data->gameObject.get();
  EXPECT_EQ(instance->GetComponent<ObjectPreview>()->ObjectID(), "tomato");
  EXPECT_EQ(instance->GetComponentInChildren<ui::Text>()->text(), "x2.34k");
  float largest = 0;
  for (int i = 0; i < 60 && !data->isReached; ++i) {
    RunFrames(1);
    // Sampled each frame, as the swell is over again by the time the flight arrives.
    largest = std::max(largest, instance->localScale().x);
  }
  // A swell of 1.5 on a scale of 1 peaks at 2.5; the lower bound leaves room for frames that fall
  // beside the middle.
  EXPECT_GT(largest, 2.2f) << "swells by its scale of 1.5 in the middle";
  EXPECT_EQ(calls, (std::vector<std::string>{"base", "own"}));
}

TEST_F(FlyingObjectKindPathsTest, APlantFlightTakesItsRecordsSpeedAndBendsDownWhenAsked) {
  auto slow = MakeRecord<PlantFlyingObjectData>("Plant", "Far");
  // Holds seconds, not a speed: the flight time when the record sets none and the template's limit
  // of 0.5 s applies.
  const double templateSpeed = FlyUntilReached(slow);
  auto fast = MakeRecord<PlantFlyingObjectData>("Plant", "Far");
  fast->speed = 2000;  // 500 units in 0.25 s
  // The record's speed replaces the template's 100; otherwise this flight would take the 0.5 s as
  // well.
  EXPECT_NEAR(FlyUntilReached(fast), 0.25, 2 * kDelta);
  EXPECT_GT(templateSpeed, 0.45);

  struct Case {
    bool isDown;
    bool dipsBelowStart;
  };
  // Both paths start at height 0 and end at 150, so a path goes below its start only if it is bent
  // down.
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    auto data = MakeRecord<PlantFlyingObjectData>("Plant", "Coin");
    data->isDown = c.isDown;
    module->CreateFlyingObject(data);
    float lowest = 0;
    for (int i = 0; i < 60 && !data->isReached; ++i) {
      RunFrames(1);
      lowest = std::min(lowest, data->gameObject->localPosition().y);
    }
    // One unit of slack, so that rounding at the start does not count as a dip.
    EXPECT_EQ(lowest < -1, c.dipsBelowStart) << c.isDown;
  }
}

TEST_F(FlyingObjectKindPathsTest, TheProgressCallbackRunsAfterTheFirstStepOnlyOnTheKindsThatReportIt) {
  struct Case {
    std::string kind;
    Record record;
    bool atFirstStep;
  };
  const std::vector<Case> cases = {
      {"Default", MakeRecord("Default"), true},
      {"Star", MakeRecord("Star"), true},
      {"RemainingMove", MakeRecord("RemainingMove"), true},
      {"Bezier", MakeRecord("Bezier"), false},
      {"Board", MakeRecord<BoardFlyingObjectData>("Board"), false},
      {"Item", MakeRecord<ItemFlyingObjectData>("Item"), false},
      {"Plant", MakeRecord<PlantFlyingObjectData>("Plant"), false},
      {"Score", MakeRecord<ScoreFlyingObjectData>("Score"), false},
      {"Currency", MakeRecord<CurrencyFlyingObjectData>("Currency"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int calls = 0;
    c.record->onXPercentReached = [&calls] { ++calls; };
    module->CreateFlyingObject(c.record);
    // Checked before any frame is run: for the reporting kinds the first step, and with it the
    // callback, happens inside the creation.
    EXPECT_EQ(calls, c.atFirstStep ? 1 : 0);
    RunUntilPutAway(c.record);
    EXPECT_EQ(calls, c.atFirstStep ? 1 : 0) << "once, or never";
  }
}

TEST_F(FlyingObjectKindPathsTest, AStarWithAShortSpringFliesAtOnceAtItsLargestAndShrinksToItsOwnSize) {
  auto data = MakeRecord("Star");
  module->CreateFlyingObject(data);
  GameObject* instance = data->gameObject.get();
  // With a scale-up of just 0.2 s the star does not grow by frames: it already has maxScale when
  // the creation returns.
  EXPECT_FLOAT_EQ(instance->localScale().x, 2);
  EXPECT_TRUE(instance->GetComponent<ui::Image>()->enabled());
  RunUntilPutAway(data);
  // The instance is read through a pointer taken earlier, so it has to outlive being put away. Its
  // scale and image must then still be as the flight left them.
  EXPECT_NEAR(instance->localScale().x, 1, 0.1f);
  EXPECT_FALSE(instance->GetComponent<ui::Image>()->enabled()) << "the star goes out on arrival";
}

TEST_F(FlyingObjectKindPathsTest, EffectsStillAliveKeepTheInstanceOutAfterTheReach) {
  auto data = MakeRecord("BezierWithEffects");
  FlyUntilReached(data);
  auto* effect = data->gameObject->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(effect, nullptr);
  // The flight lasts about 0.42 s and the particles live until about 0.8 s, so some must be alive
  // at the arrival. If none were, the checks below would prove nothing.
  ASSERT_GT(effect->particleCount(), 0);
  EXPECT_FALSE(data->isDestroyed);
  EXPECT_TRUE(data->gameObject->activeSelf());
  RunUntilPutAway(data);
  EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(FlyingObjectKindPathsTest, ARemainingMoveLightsItsHitWhereItLandsUntilItsEffectsAreOut) {
  auto data = MakeRecord("RemainingMove");
  module->CreateFlyingObject(data);
  // The order of children comes from the template; the name check guards against a change there.
  GameObject* hit = data->gameObject->GetChild(0);
  ASSERT_EQ(hit->name(), "Hit");
  // Dark for the whole move, lit on arrival and dark again once the move is put away.
  EXPECT_FALSE(hit->activeSelf());
  FlyUntilReached(data);
  EXPECT_TRUE(hit->activeSelf()) << "the burst still has particles";
  auto* trail = data->gameObject->GetComponent<engine::TrailRenderer>();
  RunFrames(60);  // the burst is out by now, the trail's last points are not
  // 60 frames are one second, past the burst's 0.8 s but short of the 1.5 s the trail's points
  // last after the arrival.
  EXPECT_GT(trail->positionCount(), 0);
  EXPECT_FALSE(data->isDestroyed) << "the trail keeps the move out until it has caught up";
  RunUntilPutAway(data);
  EXPECT_FALSE(hit->activeSelf());
}

TEST_F(FlyingObjectKindPathsTest, AScoreTravelsBetweenItsTwoTargetsAlongItsCurves) {
  // The score's record names no target. Its start and end are these two fixed names, so both are
  // registered before the flight is created.
  module->RegisterTarget("AddScore", [] { return Vec3{-200, 0, 0}; });
  module->RegisterTarget("CurrentScore", [] { return Vec3{100, 0, 0}; });
  auto data = std::make_shared<ScoreFlyingObjectData>();
  data->assetPath = "Test/Score";
  data->score = 250;
  module->CreateFlyingObject(data);
  GameObject* instance = data->gameObject.get();
  EXPECT_EQ(instance->GetComponent<ui::Text>()->text(), "250");
  EXPECT_FLOAT_EQ(instance->localPosition().x, -200);
  RunFrames(15);  // half way: 300 units at 600 a second
  // 15 frames are 0.25 s of a 0.5 s flight, so x is half way from -200 to 100, at -50. One frame
  // moves 10 units, and the tolerance of 12 covers being a frame off.
  EXPECT_NEAR(instance->localPosition().x, -50, 12);
  // Half way is where the scale curve has its peak of 2.
  EXPECT_NEAR(instance->localScale().x, 2, 0.1f);
  FlyUntilReached(data);
  EXPECT_NEAR(instance->localPosition().x, 100, 12);
}

TEST_F(FlyingObjectKindPathsTest, KindsShowThePictureTheirConfigurationNames) {
  // Two entries with different pictures, so a kind that showed a fixed sprite would fail one of
  // the cases.
  ConfigManager::LoadJsonData(R"({"tomato": {"Info": {"image": "Currencies#gold"}},
                                  "blueprint_armor": {"Info": {"image": "Currencies#blueprint_armor"}}})");
  // Loaded through the same loader and compared below as pointers, so equal names have to give the
  // same sprite object.
  const engine::SpritePtr coin = SpriteLoader::GetSprite("Currencies#gold");
  const engine::SpritePtr knob = SpriteLoader::GetSprite("Currencies#blueprint_armor");
  MetaEntity* item = Contexts::sharedInstance().meta().CreateEntity();
  // The item has no picture of its own: it takes the one of the entry its config id names.
  item->AddConfigId("tomato");

  auto plant = MakeRecord<PlantFlyingObjectData>("Plant");
  plant->objectId = "tomato";
  auto currency = MakeRecord<CurrencyFlyingObjectData>("NewCurrency");
  currency->currencyId = "blueprint_armor";
  auto extra = MakeRecord<ExtraResourceFlyingObjectData>("ExtraResource");
  extra->resourceId = "tomato";
  auto itemFlight = MakeRecord<ItemFlyingObjectData>("Item");
  itemFlight->item = entities::EntityHandle<MetaEntity>(item);
  struct Case {
    Record record;
    engine::SpritePtr sprite;
  };
  for (const Case& c : {Case{plant, coin}, Case{currency, knob}, Case{extra, coin}, Case{itemFlight, coin}}) {
    SCOPED_TRACE(c.record->assetPath);
    module->CreateFlyingObject(c.record);
    // No frame has been run, so the picture must be there as soon as the flight is created.
    EXPECT_EQ(c.record->gameObject->GetComponent<ui::Image>()->sprite(), c.sprite);
  }
  EXPECT_TRUE(plant->gameObject->GetComponent<ui::Image>()->preserveAspect()) << "a plant keeps its shape";
  // The item's view model lets its picture go on arrival.
  for (int i = 0; i < 400 && !itemFlight->isReached; ++i) RunFrames(1);
  ASSERT_TRUE(itemFlight->isReached);
  // Also shows that the binding passes on the cleared sprite and does not leave the old one on the
  // image.
  EXPECT_EQ(itemFlight->gameObject->GetComponent<ui::Image>()->sprite(), nullptr);
}

TEST_F(FlyingObjectKindPathsTest, TheNewAreaBannerSpringsInHoldsAndShrinksAwayInItsTime) {
  auto data = MakeRecord<TextFlyingObjectData>("NewArea");
  data->text = "Cove";
  const double created = engine().time().time;
  module->CreateFlyingObject(data);
  auto* label = data->gameObject->GetComponentInChildren<ui::Text>();
  auto* group = data->gameObject->GetComponent<ui::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0) << "hidden for its first 0.3 s";
  // 20 frames are 0.33 s, just past the hidden 0.3 s.
  RunFrames(20);
  EXPECT_EQ(label->text(), " New Area \n <size=170>Cove</size> ");
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  // The banner's time grows with its text, so the count is taken from the label and not written as
  // a number.
  const int n = label->CharacterCount();
  ASSERT_GT(n, 4);
  for (int i = 0; i < 400 && !data->isReached; ++i) RunFrames(1);
  // 1.4 s plus 0.1 s per character: 12 characters, say, would give 2.6 s. A few frames are allowed
  // for the steps between its phases.
  EXPECT_NEAR(engine().time().time - created, 1.4 + 0.1 * n, 4 * kDelta);
}

TEST_F(FlyingObjectKindPathsTest, ARecordUnfitForItsTemplatesKindIsReportedByPathAndCancelledLoudly) {
  struct Case {
    Record record;
  };
  int reached = 0;
  // Subscribed once for all the cases, hence the counter set back to 0 in the loop.
  module->OnFlyingObjectReached.Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler::From(
      [&reached](FlyingObjectModule*, const FlyingObjectEventArgs&) { ++reached; }));
  // Three records of a wrong kind, and for "Score" a plain base record without a score.
  for (const Case& c :
       {Case{MakeRecord<PlantFlyingObjectData>("Board")}, Case{MakeRecord<BoardFlyingObjectData>("Plant")},
        Case{MakeRecord("Score")}, Case{MakeRecord<BoardFlyingObjectData>("NewCurrency")}}) {
    SCOPED_TRACE(c.record->assetPath);
    // Messages of the case before are dropped, so the path found below was logged for this one.
    log.Clear();
    reached = 0;
    module->CreateFlyingObject(c.record);
    EXPECT_TRUE(log.Contains(c.record->assetPath));
    // Holds without running a frame: the cancel is finished when the creation returns.
    EXPECT_TRUE(c.record->isDestroyed);
    EXPECT_EQ(reached, 1) << "a cancel that is not silent";
  }
}

}  // namespace
