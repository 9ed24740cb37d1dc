/*
 * Checks how a plant's picture follows its entity, with views made by the pooled view service from
 * installed templates. Entity changes reach the picture when the event systems execute, while its
 * animations advance when a test sets the frame time and calls Update. PlantPicture builds plant
 * entities by hand and covers loading, dropping, ripening and reuse from the pool; BacklogPlants
 * takes its plants from SpawnPlantSystem to check that spawned ones start in the same dropping
 * state. Both fixtures work on the shared contexts, so what a test sets there has to be cleared
 * between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/player_level/StatsDataExtensions.h"
#include "core/views/ViewServiceWithPool.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/plants/BoardTileBaseView.h"
#include "game/island/plants/PlantView.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The shipped raspberry through the view service: its seed falls from 9
// units in 0.3 s, its ground grows from 0.35 to 1, and its own scale plays
// (0, 0.2) (0.15, 1.15) (0.3, 1) on landing and (0, 1) (0.12, 1.2) (0.3, 1)
// when ripe.
class PlantPicture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    format = island_test::InstallTemplates(engine());
    ConfigManager::LoadJsonData(R"({"pa_raspberry": {"PlantConfig": {"timeToGrow": 4},
                                                     "Prefab": {"path": "Prefabs/Plants/Raspberry"}}})");
    // The performance mode flag lives in this data, and the sparkles test toggles it there.
    contexts.meta().SetStats(StatsData{});
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Initialize();
  }
  // The systems are shut down before the contexts they were built on are reset.
  void TearDown() override {
    events.TearDown();
    events.DeactivateReactiveSystems();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // The components and flags are set before AddView, because the picture takes its starting state
  // at that moment: the drop test finds the seed falling without having run the event systems.
  // `dropped` marks a plant as new, `golden` as grown from a golden seed.
  GameEntity* Plant(bool dropped, bool golden = false) {
    GameEntity* plant = contexts.game().CreateEntity();
    plant->AddConfigId("pa_raspberry");
    plant->AddPosition({0, 0, 0});
    plant->AddPrefab("Prefabs/Board/PlantBase");
    plant->isNewPlant(dropped);
    plant->isGoldenSeed(golden);
    views.AddView(*plant, contexts.game());
    return plant;
  }
  // The entity's view is the tile from the PlantBase prefab, and the picture of the kind hangs
  // below it as kindView. Null comes back when the controller is no such tile or the tile has no
  // kind view yet.
  static PlantView* ViewOf(GameEntity* plant) {
    auto* tile = dynamic_cast<BoardTileBaseView*>(plant->view().controller.get());
    return tile != nullptr && tile->kindView() != nullptr ? tile->kindView()->GetComponent<PlantView>() : nullptr;
  }
  // Moves one picture by one frame of the given length; other pictures and the event systems stand
  // still.
  void Step(PlantView* view, float seconds) {
    engine().time().deltaTime = seconds;
    view->Update();
  }
  static float OwnScale(const PlantView* view) { return view->gameObject()->localScale().x; }

  std::shared_ptr<engine::SceneFormat> format;
  Contexts& contexts = Contexts::sharedInstance();
  Feature events;
  // Declared before the view service, which keeps its address: members are destroyed in reverse
  // order, so the service goes first.
  SceneObjectPool pool;
  ViewServiceWithPool views{&pool};
};

TEST_F(PlantPicture, ALoadedPlantShowsItsGroundAtOnceAndGrowsWithItsPlant) {
  GameEntity* plant = Plant(false);
  PlantView* view = ViewOf(plant);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->seed->activeSelf());
  EXPECT_TRUE(view->ground->activeSelf());
  EXPECT_FALSE(view->ready[0]->activeSelf());
  EXPECT_FALSE(view->sparkles->activeSelf());
  EXPECT_FALSE(view->goldenSeedGlow->activeSelf());
  EXPECT_FLOAT_EQ(OwnScale(view), 0.2f) << "the landing curve starts";
  // Half of the 0.3 s curve, exactly on its middle key of 1.15.
  Step(view, 0.15f);
  EXPECT_FLOAT_EQ(OwnScale(view), 1.15f);
  // 0.35 s in all, past the end at 0.3 s: the scale has to settle on the last key instead of
  // running beyond it.
  Step(view, 0.2f);
  EXPECT_FLOAT_EQ(OwnScale(view), 1.0f) << "ends exactly on the curve's end";
  EXPECT_FALSE(view->IsScaling());

  // 1 of 4 seconds grown is a quarter of the way from 0.35 to 1, so the ground stands at 0.5125.
  plant->AddPlantProducing(4, 1);
  events.Execute();
  EXPECT_FLOAT_EQ(view->ground->localScale().x, 0.35f + 0.65f * 0.25f);
  plant->ReplacePlantProducing(4, 4);
  events.Execute();
  EXPECT_FLOAT_EQ(view->ground->localScale().y, 1.0f);
}

TEST_F(PlantPicture, ANewPlantsSeedFallsThenTheGroundLandsWithTheTrailOnlyInSeedRain) {
  struct Case {
    const char* name;
    bool hasRain;
    BoosterState state;
    bool trail;
  };
  for (const Case& c : {Case{"no seed rain", false, BoosterState::READY, false},
                        Case{"seed rain ready", true, BoosterState::READY, false},
                        Case{"seed rain active", true, BoosterState::ACTIVE, true}}) {
    SCOPED_TRACE(c.name);
    // The contexts live through all three rounds, so the seed rain of the previous round is taken
    // away before the next one is set.
    if (contexts.meta().hasSeedRain()) contexts.meta().RemoveSeedRain();
    if (c.hasRain) contexts.meta().SetSeedRain(0, c.state);
    // Plants of earlier rounds stay in the context; the view checked here belongs to the new one.
    PlantView* view = ViewOf(Plant(true));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsDropping());
    EXPECT_TRUE(view->seed->activeSelf());
    EXPECT_FALSE(view->ground->activeSelf());
    EXPECT_EQ(view->seed->localPosition(), (engine::Vec3{0, 9, 0}));
    EXPECT_EQ(view->seedTrail->activeSelf(), c.trail);
    // Half of the 0.3 s fall leaves the seed at half of its 9 units, so it falls at constant
    // speed.
    Step(view, 0.15f);
    EXPECT_FLOAT_EQ(view->seed->localPosition().y, 4.5f);
    Step(view, 0.15f);
    EXPECT_FALSE(view->IsDropping());
    EXPECT_FALSE(view->seed->activeSelf());
    EXPECT_TRUE(view->ground->activeSelf());
    // Landing starts the scale curve at its first key; the frame that ended the fall does not
    // advance it as well.
    EXPECT_FLOAT_EQ(OwnScale(view), 0.2f);
  }
}

TEST_F(PlantPicture, ARipePlantShowsItsMarksAndSparklesUnlessGoldenOrInPerformanceMode) {
  GameEntity* plant = Plant(false);
  PlantView* view = ViewOf(plant);
  ASSERT_NE(view, nullptr);
  // Half grown, the ground stands at 0.675. Ripening then has to bring it to endScale at once,
  // without waiting for the growth time to fill up.
  plant->AddPlantProducing(4, 2);
  events.Execute();
  plant->isPlantReadyToCollect(true);
  events.Execute();
  EXPECT_TRUE(view->ready[0]->activeSelf());
  EXPECT_TRUE(view->sparkles->activeSelf());
  EXPECT_EQ(view->ground->localScale(), view->endScale);
  // The landing curve was never stepped and stood at 0.2, so the bounce takes over from an
  // unfinished landing.
  EXPECT_FLOAT_EQ(OwnScale(view), 1.0f) << "the ripe bounce starts";
  Step(view, 0.12f);
  EXPECT_FLOAT_EQ(OwnScale(view), 1.2f);

  // No event systems run between the toggle and the check: the picture hears of the mode through
  // the static OnPerformanceModeChanged event.
  StatsDataExtensions::SetPerformanceModeEnabled(contexts.meta().stats().data, true);
  EXPECT_FALSE(view->sparkles->activeSelf());
  StatsDataExtensions::SetPerformanceModeEnabled(contexts.meta().stats().data, false);
  EXPECT_TRUE(view->sparkles->activeSelf());

  // A golden plant swaps the plain sparkles for its own set and glows as well.
  GameEntity* golden = Plant(false, true);
  golden->isPlantReadyToCollect(true);
  events.Execute();
  PlantView* goldenView = ViewOf(golden);
  EXPECT_TRUE(goldenView->goldenSeedGlow->activeSelf());
  EXPECT_TRUE(goldenView->goldenSparkles->activeSelf());
  EXPECT_FALSE(goldenView->sparkles->activeSelf());
}

TEST_F(PlantPicture, AHiddenPictureStopsListeningAndComesBackFresh) {
  GameEntity* plant = Plant(false);
  PlantView* view = ViewOf(plant);
  ASSERT_NE(view, nullptr);
  plant->isPlantReadyToCollect(true);
  events.Execute();
  // Hiding has to remove the listeners from the plant, which lives on, and the subscription to a
  // static event that outlives the view. A leftover would keep calling a picture that lies in the
  // pool or already serves another plant.
  dynamic_cast<BoardTileBaseView*>(plant->view().controller.get())->Hide();
  EXPECT_FALSE(plant->hasPlantReadyToCollectListener());
  EXPECT_FALSE(plant->hasPlantProducingListener());
  EXPECT_FALSE(StatsDataExtensions::OnPerformanceModeChanged.HasSubscribers());
  // The pooled picture shows the next plant as that plant is.
  PlantView* next = ViewOf(Plant(false));
  // The same object comes back from the pool, so the ripe marks of its former plant must have been
  // cleared.
  EXPECT_EQ(next, view);
  EXPECT_FALSE(next->ready[0]->activeSelf());
  EXPECT_FALSE(next->sparkles->activeSelf());
}

// Plants from a spawn-timer backlog, through the spawn system, as the level
// shows them.
class BacklogPlants : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    format = island_test::InstallTemplates(engine());
    // The literal needs its own delimiter: the script text inside contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    ConfigManager::LoadJsonData(R"json({"pa_raspberry": {"PlantConfig": {"timeToGrow": 4, "harvestTimes": [1]},
                                                     "Prefab": {"path": "Prefabs/Plants/Raspberry"}},
      "berry_world": {"WorldConfig": {"spawnPlantFuncScript": "#TestPlant(\"id\":\"pa_raspberry\")"}}})json");
    game().ReplaceWorld("berry_world");
    // Without this entity the kind has no progress and the spawn system would plant nothing.
    MetaEntity* kind = meta().CreateEntity();
    kind->AddUniqueId("pa_raspberry");
    kind->isPlant(true);
    kind->AddLevel(1);
    game().SetLevelSession(Metrics{});
    game().SetSpawnPlantTimer(0);
  }

  std::shared_ptr<engine::SceneFormat> format;
  TutorialService tutorial{nullptr, nullptr};
  SpawnPlantSystem spawn{contexts, nullptr, nullptr};
  SceneObjectPool pool;
  ViewServiceWithPool views{&pool};
};

TEST_F(BacklogPlants, PlantsFromABacklogDuringSeedRainDropTheirSeedWithTheTrail) {
  meta().SetSeedRain(0, BoosterState::ACTIVE);
  // With no frame time added the backlog stays exactly 9, which at 4 per spawn makes 2 plants and
  // leaves 1.
  SetDelta(0);
  game().ReplaceSpawnPlantTimer(9);
  spawn.Execute();
  std::vector<GameEntity*> plants;
  game().GetGroup(GameMatcher::Plant()).GetEntities(plants);
  ASSERT_EQ(plants.size(), 2u);
  for (GameEntity* plant : plants) {
    // The prefab has to be in place before AddView; PlantBase is the tile that carries the kind's
    // picture.
    plant->ReplacePrefab("Prefabs/Board/PlantBase");
    views.AddView(*plant, game());
    auto* tile = dynamic_cast<BoardTileBaseView*>(plant->view().controller.get());
    ASSERT_NE(tile, nullptr);
    PlantView* view = tile->kindView()->GetComponent<PlantView>();
    ASSERT_NE(view, nullptr);
    // Coming out of a backlog doesn't skip the drop: these plants are new like one spawned on
    // time.
    EXPECT_TRUE(view->IsDropping());
    EXPECT_TRUE(view->seed->activeSelf());
    EXPECT_TRUE(view->seedTrail->activeSelf());
  }
}

}  // namespace
