/*
 * Checks the farm event's swipe harvest at three depths: the harvest rule called directly, touches
 * fed through the input system, and the finger's view run frame by frame. Entering the world sets
 * the event flag and makes the finger entity, and touches count for nothing before that. A harvest
 * takes plants near a point and writes the warehouse in the meta context, while the finger's
 * position and drag state drive the trail and the tool sprite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/camera/CameraSystem.h"
#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "game/island/dovrin_farm/DovrinFarmEventInputSystem.h"
#include "game/island/dovrin_farm/FingerTrailView.h"
#include "game/island/dovrin_farm/InitDovrinFarmWorldVSF.h"
#include "generated/InputContext.h"
#include "generated/InputEntity.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/island/IslandFixture.h"
#include "tests/game/world/WorldViewFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The fixture's island with a kind "pa_c" that yields 3 at level 1, golden
// seeds worth twice, and an empty warehouse.
class DovrinFarm : public island_test::IslandTest {
 protected:
  // A yield needs two records that share an id: the PlantConfig row and a meta entity whose level
  // picks the yield from it.
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(R"({
      "pa_c": {"PlantConfig": {"timeToGrow": 1, "harvestTimes": [1], "harvestYields": [3], "spawnChance": 1}},
      "golden_bush": {"GoldenBushConfig": {"goldenBushResourceMultiplier": 2}}
    })");
    MetaEntity* kind = meta().CreateEntity();
    kind->AddUniqueId("pa_c");
    kind->isPlant(true);
    kind->AddLevel(1);
    meta().SetWarehouse({});
  }

  // A ripe plant of `id` whose view lies at `at`.
  GameEntity* Ripe(const std::string& id, Vec3 at) {
    GameEntity* plant = Linked(at);
    plant->isPlant(true);
    plant->AddConfigId(id);
    plant->isPlantReadyToCollect(true);
    return plant;
  }
  int32_t Stored(const std::string& id) {
    const auto& plants = meta().warehouse().plants;
    auto it = plants.find(id);
    return it != plants.end() ? it->second : 0;
  }
};

TEST_F(DovrinFarm, EnteringMakesOneFingerAndLeavingPutsItAway) {
  InitDovrinFarmWorldVSF init;
  EXPECT_TRUE(init.Execute(nullptr).IsNull());
  init.EnterWorld();
  GameEntity* finger = game().fingerEntity();
  ASSERT_NE(finger, nullptr);
  EXPECT_TRUE(game().isDovrinFarmEvent());
  EXPECT_EQ(finger->position().value, (Vec3{0, 0, 0}));
  EXPECT_EQ(finger->prefab().path, "Prefabs/FingerTrail");
  EXPECT_FALSE(finger->finger().dragging);
  ASSERT_TRUE(finger->hasTapHelper());
  EXPECT_EQ(finger->tapHelper().timer, 0);
  init.EnterWorld();
  EXPECT_EQ(game().fingerEntity(), finger) << "a second entry keeps the finger";

  // Leaving flags the finger as destroyed and does not delete it on the spot, so the pointer can
  // still be read on the next line.
  init.ExitWorld();
  EXPECT_TRUE(finger->isDestroyed());
  EXPECT_FALSE(game().isDovrinFarmEvent());
}

// The amount is yield x golden factor x (merged + 1), and a missing merge component counts as no
// extra plants. The last case gives 3 x 2 x (3 + 1) = 24, the first 3 x 1 x 1 = 3.
TEST_F(DovrinFarm, ASwipeStoresYieldTimesGoldenMultiplierTimesMergedPlants) {
  struct Case {
    int32_t merged;  // -1: no merge component
    bool golden;
    int32_t stored;
  };
  for (const Case& c : {Case{-1, false, 3}, Case{1, false, 6}, Case{1, true, 12}, Case{3, true, 24}}) {
    // Emptied for each case so that totals do not add up across rows. Plants of earlier rows lie
    // at the same spot, but their destroyed flag keeps them out of later harvests.
    meta().ReplaceWarehouse({});
    GameEntity* plant = Ripe("pa_c", {0.2f, 0, 0});
    if (c.merged >= 0) plant->AddMergedPlant(c.merged);
    plant->isGoldenSeed(c.golden);
    DovrinFarmEventInputSystem::Harvest({0, 0, 0}, DovrinFarmEventInputSystem::kHarvestRadius);
    EXPECT_EQ(Stored("pa_c"), c.stored) << c.merged << " " << c.golden;
    EXPECT_TRUE(plant->isMaterialHarvested());
    EXPECT_TRUE(plant->isDestroyed());
  }
}

// Being taken and paying are separate rules. The ready flag, the destroyed flag and the distance
// decide what is taken, even for an entity that is no plant; the warehouse gains nothing unless it
// is a plant whose id has its config and level.
TEST_F(DovrinFarm, OnlyRipeLivePlantsUnderTheFingerAreTakenAndOnlyPlantsWithProgressPay) {
  InitDovrinFarmWorldVSF().EnterWorld();
  GameEntity* notPlant = Linked({0.1f, 0, 0});
  notPlant->isPlantReadyToCollect(true);
  notPlant->AddConfigId("pa_c");
  GameEntity* noProgress = Ripe("pa_missing", {-0.1f, 0, 0});
  GameEntity* growing = Ripe("pa_c", {0, 0.1f, 0});
  growing->isPlantReadyToCollect(false);
  // A plant already flagged destroyed is passed over, so two harvests before the clean-up cannot
  // pay twice for it.
  GameEntity* gone = Ripe("pa_c", {0, -0.1f, 0});
  gone->isDestroyed(true);
  GameEntity* far = Ripe("pa_c", {2, 0, 0});

  DovrinFarmEventInputSystem::Harvest({0, 0, 0}, DovrinFarmEventInputSystem::kHarvestRadius);
  EXPECT_TRUE(meta().warehouse().plants.empty());
  for (GameEntity* taken : {notPlant, noProgress}) {
    EXPECT_TRUE(taken->isDestroyed());
    EXPECT_TRUE(taken->isMaterialHarvested());
  }
  for (GameEntity* left : {growing, gone, far}) EXPECT_FALSE(left->isMaterialHarvested());
  EXPECT_FALSE(growing->isDestroyed());
  EXPECT_FALSE(far->isDestroyed());
  EXPECT_EQ(game().fingerEntity()->position().value, (Vec3{0, 0, 0})) << "the finger follows the harvest";
}

enum class FarmTouch { Down, Update, Up };

// The input system with the main camera at (0, 0) and a panel of UI over the
// screen's centre.
class DovrinFarmInput : public DovrinFarm {
 protected:
  // WorldAt needs the camera entity, so the camera comes up before any test body runs. offUI lies
  // 210 to the right of overUI, more than the panel's half width of 100.
  void SetUp() override {
    DovrinFarm::SetUp();
    camera.Initialize();
    input.Initialize();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
    panel->AddComponent<ui::RectTransform>()->SetSizeDelta({200, 200});
    panel->AddComponent<ui::Image>();
  }
  void TearDown() override {
    input.TearDown();
    DovrinFarm::TearDown();
  }
  // One call is one frame with one touch in exactly one phase. The input entity is destroyed
  // afterwards, or the next Execute would meet this touch again beside its own.
  void Frame(FarmTouch kind, Vec2 at) {
    InputEntity* e = contexts.input().CreateEntity();
    e->AddInputData(at, at);
    e->isInputDown(kind == FarmTouch::Down);
    e->isInputUpdate(kind == FarmTouch::Update);
    e->isInputUp(kind == FarmTouch::Up);
    input.Execute();
    contexts.input().DestroyAllEntities();
  }
  Vec3 WorldAt(Vec2 screen) {
    return InputExtensions::GetWorldPosition(*game().cameraEntity(), {screen.x, screen.y, 0});
  }
  bool Dragging() { return game().finger().dragging; }

  CameraSystem camera{contexts};
  DovrinFarmEventInputSystem input{contexts};
  const Vec2 overUI{270, 480};
  const Vec2 offUI{480, 480};
};

TEST_F(DovrinFarmInput, APressOverTheUIHarvestsNothingUntilTheFingerLeavesIt) {
  InitDovrinFarmWorldVSF().EnterWorld();
  game().ReplaceTapHelper(5);
  GameEntity* underUI = Ripe("pa_c", WorldAt(overUI));
  GameEntity* plant = Ripe("pa_c", WorldAt(offUI));

  Frame(FarmTouch::Down, overUI);
  EXPECT_FALSE(Dragging());
  EXPECT_FALSE(underUI->isDestroyed());
  EXPECT_EQ(game().tapHelper().timer, 5) << "a press on the UI is no touch of the board";

  // No new press is needed: an update off the UI starts the drag, moves the finger and harvests,
  // all within this one Execute.
  Frame(FarmTouch::Update, offUI);
  EXPECT_TRUE(Dragging());
  EXPECT_TRUE(plant->isDestroyed());
  EXPECT_EQ(Stored("pa_c"), 3);
  EXPECT_NEAR(game().fingerEntity()->position().value.x, WorldAt(offUI).x, 1e-4);

  Frame(FarmTouch::Update, overUI);
  EXPECT_FALSE(Dragging()) << "back over the UI the finger stops";
  EXPECT_FALSE(underUI->isDestroyed());

  Frame(FarmTouch::Down, offUI);
  EXPECT_TRUE(Dragging());
  EXPECT_EQ(game().tapHelper().timer, 0);
  Frame(FarmTouch::Up, offUI);
  EXPECT_FALSE(Dragging());
}

// The world is not entered here, so no finger exists and the system has to stop before it asks for
// one. Both touches are off the UI, so the panel is not what holds them back.
TEST_F(DovrinFarmInput, OutsideTheFarmWorldTouchesAreIgnored) {
  GameEntity* plant = Ripe("pa_c", WorldAt(offUI));
  Frame(FarmTouch::Down, offUI);
  Frame(FarmTouch::Update, offUI);
  EXPECT_FALSE(plant->isDestroyed());
  EXPECT_TRUE(meta().warehouse().plants.empty());
}

TEST_F(DovrinFarm, TheToolShowsOnlyWhileDraggingOverTheBoardAndItsMargin) {
  // The board at (0, -1.5) with half size (2.5, 2): x in (-3.5, 3.5) and
  // y in (-4.5, 1.5) with the margin.
  struct Case {
    bool dragging;
    Vec3 at;
    bool visible;
  };
  // The margin is 1 on each side: 2.5 + 1 = 3.5 across and -1.5 + 2 + 1 = 1.5 at the top. Points
  // 0.1 to either side of an edge show where the tool vanishes.
  for (const Case& c :
       {Case{true, {0, -1.5f, 0}, true}, Case{false, {0, -1.5f, 0}, false}, Case{true, {3.4f, 1.4f, 0}, true},
        Case{true, {3.6f, 0, 0}, false}, Case{true, {0, 1.6f, 0}, false}, Case{true, {-3.4f, -4.4f, 0}, true},
        Case{true, {0, -4.6f, 0}, false}})
    EXPECT_EQ(FingerTrailView::IsToolVisible(c.dragging, c.at), c.visible) << c.at.x << "," << c.at.y;
  board->isMainBoard(false);
  EXPECT_FALSE(FingerTrailView::IsToolVisible(true, {0, -1.5f, 0})) << "no main board";
}

// The shipped finger template, brought up by the view system.
class FingerTrailTemplate : public world_view_testing::WorldViewTest {};

TEST_F(FingerTrailTemplate, TheTrailFollowsTheSwipeAndBreaksAcrossAJumpToANewTouch) {
  Start();
  // A fatal assertion inside Start returns from Start alone, so the test has to stop itself before
  // it uses what was not set up.
  if (HasFatalFailure()) return;
  GameEntity* board = contexts.game().CreateEntity();
  board->AddPosition({0, 0, 0});
  board->AddBoard({2.5f, 3}, 4);
  board->isMainBoard(true);
  InitDovrinFarmWorldVSF().EnterWorld();
  GameEntity* finger = contexts.game().fingerEntity();
  Frame();
  ASSERT_TRUE(finger->hasView());
  auto* view = dynamic_cast<FingerTrailView*>(finger->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->trailRenderer && view->toolSprite);
  EXPECT_FALSE(view->toolSprite->enabled()) << "hidden until a drag";

  contexts.game().ReplaceFinger(true);
  for (int i = 0; i <= 10; ++i) {
    finger->ReplacePosition({-2 + 0.2f * static_cast<float>(i), 0, 0});
    Frame();
  }
  EXPECT_TRUE(view->toolSprite->enabled());
  const int32_t before = view->trailRenderer->positionCount();
  ASSERT_GT(before, 1);
  // The check starts at 1 because the first point has nothing before it to join; the assertion
  // above makes sure there is at least one point to check.
  for (int32_t i = 1; i < before; ++i) EXPECT_FALSE(view->trailRenderer->StartsLine(i));

  // Events reach the view after the frame's drawing: the new point is laid
  // one frame after the view moved.
  finger->ReplacePosition({2, 2.5f, 0});  // a new touch far away
  Frame();
  EXPECT_EQ(view->gameObject()->position(), (Vec3{2, 2.5f, 0}));
  Frame();
  // The newest point is the last one. Its start mark means no stroke is drawn from the swipe's end
  // at (0, 0) to (2, 2.5), a jump of about 3.2 against steps of 0.2.
  const int32_t after = view->trailRenderer->positionCount();
  ASSERT_GT(after, 0);
  EXPECT_TRUE(view->trailRenderer->StartsLine(after - 1));
  EXPECT_EQ(view->trailRenderer->GetPosition(after - 1), (Vec3{2, 2.5f, 0}));

  finger->ReplacePosition({6, 2.5f, 0});  // off the board, beyond the margin
  Frame();
  EXPECT_FALSE(view->toolSprite->enabled());
  // The drag flag stayed true all along, so coming back over the board shows the tool without a
  // new touch; the lift then hides it at this same spot.
  finger->ReplacePosition({2, 2.5f, 0});
  Frame();
  EXPECT_TRUE(view->toolSprite->enabled());
  contexts.game().ReplaceFinger(false);
  Frame();
  EXPECT_FALSE(view->toolSprite->enabled()) << "lifted";
}

}  // namespace
