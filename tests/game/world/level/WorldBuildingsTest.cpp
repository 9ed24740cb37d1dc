/*
 * Checks the buildings that stand in a world: where their slots lie, when the totem is made, how
 * the widgets over them react to the hero, and whether the shipped prefabs and data fit the code.
 * Systems are driven by hand, so a change to a component reaches a system at its next Execute, and
 * reaches a widget or view when the event systems run. The fixture works on the shared contexts,
 * which therefore have to be reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/world/interactables/ICheckHeroNearbyShape.h"
#include "game/world/level/CreateTotemWorldBuildingSystem.h"
#include "game/world/level/GoldenBushWorldBuildingContextUIObject.h"
#include "game/world/level/GoldenBushWorldBuildingViewController.h"
#include "game/world/level/TotemBuildingContextUIObject.h"
#include "game/world/level/WorldBuildingExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "platform/ui/RectTransform.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// Slots 0, 1 and 2 all lie 1.7 away from (0, -1.7), in steps of 60 degrees: slot 1 is (1.7 * cos
// 30, -1.7 + 1.7 * sin 30) = (1.472, -0.85). Slots 7 and 9 lie further out, 3.5 and about 3.2 from
// that point.
TEST(WorldBuildingExtensions, SlotsLieOnTheCircleThenTheEllipse) {
  struct Case {
    int32_t slot;
    float x, y;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1.4722433f, -0.8500001f}, Case{2, 1.4722432f, -2.5500002f},
                        Case{7, 0, 1.8f}, Case{9, 1.4812187f, -4.5315599f}}) {
    const engine::Vec2 p = WorldBuildingExtensions::GetBuildingPosition(c.slot);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.slot;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.slot;
  }
}

class WorldBuildingsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The contexts are the shared instance, so entities left by an earlier test would otherwise
    // still be counted here.
    contexts.Reset();
    // Starts with an empty unlock record, which Unlock() then adds to.
    contexts.meta().SetMetaFeatureUnlock({});
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  GameContext& game() { return contexts.game(); }
  void Unlock(const MetaFeature& feature) {
    MetaFeatureUnlockExtensions::UnlockMetaFeature(contexts.meta(), feature.ID());
  }
  // Looks for the building by its unique id and skips those already flagged as destroyed, so the
  // result is the number of totems still standing.
  size_t Totems() {
    size_t n = 0;
    for (GameEntity* e : game().GetGroup(GameMatcher::WorldBuilding()).GetEntities<GameEntity>())
      if (e->hasUniqueId() && e->uniqueId().id == CreateTotemWorldBuildingSystem::kUniqueId && !e->isDestroyed()) ++n;
    return n;
  }
  // Leaves the world as the level's exit does and enters `id`.
  void Enter(const char* id) {
    // The first world of a test has no predecessor to remove.
    if (game().hasWorld()) game().RemoveWorld();
    // The old buildings go before the new world is set, so whatever Totems() finds afterwards was
    // made for the new one.
    for (GameEntity* e : game().GetGroup(GameMatcher::WorldBuilding()).GetEntities<GameEntity>()) e->Destroy();
    game().SetWorld(id);
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(WorldBuildingsTest, TheTotemStandsOnItsSlotOfTheMainIslandOnce) {
  CreateTotemWorldBuildingSystem system(contexts);
  system.Initialize();
  game().SetWorld("dv_world_main");
  system.Execute();
  EXPECT_EQ(Totems(), 0u) << "locked";

  Unlock(MetaFeatures::TOTEM);
  system.Execute();
  ASSERT_EQ(Totems(), 1u) << "made in the frame of the unlock";
  GameEntity* totem = ContextsExtensions::GetEntityWithUniqueId(game(), CreateTotemWorldBuildingSystem::kUniqueId);
  // The same point as slot 2 in the slot test above; a change to the slot formula moves the totem
  // too.
  EXPECT_FLOAT_EQ(totem->position().value.x, 1.4722432f);
  EXPECT_FLOAT_EQ(totem->position().value.y, -2.5500002f);
  EXPECT_EQ(totem->position().value.z, 0);
  EXPECT_EQ(totem->prefab().path, "Prefabs/Buildings/Totem");
  EXPECT_EQ(totem->contextUIAnchor().offset.y, 0.5f);
  EXPECT_TRUE(totem->hasCheckHeroNearby());
  ASSERT_TRUE(totem->hasAssignedContextUIs());
  EXPECT_EQ(totem->assignedContextUIs().data.at(0).pathToPrefab, "Prefabs/UI/ContextUIs/TotemBuildingContextUI");

  // Its nearby circle: radius 0.85 round the building, edge included.
  GameEntity* hero = game().CreateEntity();
  struct Spot {
    float dx, dy;
    bool near;
  };
  // On the diagonal, (0.6, 0.6) is 0.849 away and inside, while (0.61, 0.61) is 0.863 away and
  // outside; a square test of 0.85 would let both in.
  for (const Spot& s : {Spot{0, 0, true}, Spot{0.85f, 0, true}, Spot{0.6f, 0.6f, true}, Spot{0.86f, 0, false},
                        Spot{0.61f, 0.61f, false}}) {
    const engine::Vec3 at = totem->position().value;
    // Add is for an entity without the component, so the position of the previous spot has to go
    // first.
    if (hero->hasPosition()) hero->RemovePosition();
    hero->AddPosition({at.x + s.dx, at.y + s.dy, 0});
    EXPECT_EQ(totem->checkHeroNearby().shape->IsInRange(*hero, *totem), s.near) << s.dx << ", " << s.dy;
  }

  // Setting the same id again counts as a new entry to the world, with the old totem still in
  // place.
  game().ReplaceWorld("dv_world_main");
  system.Execute();
  EXPECT_EQ(Totems(), 1u) << "a second entry while it stands makes no second one";
  system.TearDown();
}

TEST_F(WorldBuildingsTest, UnlockedOnAnEventIslandTheTotemWaitsForTheMainIsland) {
  CreateTotemWorldBuildingSystem system(contexts);
  system.Initialize();
  Enter("dv_world_event");
  system.Execute();
  // The unlock comes while the wrong island is open. The later entry must therefore look at the
  // unlock itself, because no further unlock notice will come to trigger the totem.
  Unlock(MetaFeatures::TOTEM);
  system.Execute();
  EXPECT_EQ(Totems(), 0u);
  Enter("dv_world_main");
  system.Execute();
  EXPECT_EQ(Totems(), 1u);
  system.TearDown();
}

// A widget with a face and a tooltip, shown over its owner.
template <class Widget>
struct WidgetUnderTest {
  // The face and the tooltip are assigned before Show, because Show may open the tooltip at once
  // when the hero is already near.
  explicit WidgetUnderTest(GameEntity* owner) {
    root = GameObject::Create("Widget");
    root->AddComponent<ui::RectTransform>();
    widget = root->AddComponent<Widget>();
    GameObject* face = GameObject::Create("Face", root);
    GameObject* tip = GameObject::Create("Tooltip", root);
    widget->context = face;
    widget->tooltip = tip;
    widget->Show(owner);
  }
  // Reports the object on screen, whereas the widget's isTooltipActive() reports the state it is
  // heading for; the two differ while the tooltip shrinks away.
  bool TooltipShown() const { return widget->tooltip->activeSelf(); }
  bool FaceShown() const { return widget->context->activeSelf(); }

  GameObject* root = nullptr;
  Widget* widget = nullptr;
};

TEST_F(WorldBuildingsTest, TheTooltipOpensInTheFrameTheHeroStopsAndClosesWhenHeWalksOn) {
  GameEventSystems events(contexts);
  GameEntity* building = game().CreateEntity();
  WidgetUnderTest<TotemBuildingContextUIObject> ui(building);
  EXPECT_FALSE(ui.widget->isTooltipActive());
  EXPECT_FALSE(ui.TooltipShown());

  // The flag tells whether the hero has stopped: the component with false means he is near but
  // still moving, which must not open anything.
  building->AddHeroNearby(false);  // walking past
  events.Execute();
  EXPECT_FALSE(ui.widget->isTooltipActive());

  building->ReplaceHeroNearby(true);
  events.Execute();
  EXPECT_TRUE(ui.widget->isTooltipActive()) << "the same frame as the nearby notice";
  EXPECT_TRUE(ui.TooltipShown());
  EXPECT_FALSE(ui.FaceShown());

  building->RemoveHeroNearby();
  events.Execute();
  EXPECT_FALSE(ui.widget->isTooltipActive());
  EXPECT_TRUE(ui.TooltipShown()) << "it shrinks away first";
  // Gives the closing animation time to end; the tooltip object is switched off and the face comes
  // back only after it.
  RunFrames(30);
  EXPECT_FALSE(ui.TooltipShown());
  EXPECT_TRUE(ui.FaceShown());

  // Hide has to take the widget off the building's listener list, or later notices would still
  // reach a hidden widget. It was the sole listener, so the component itself disappears.
  ui.widget->Hide();
  EXPECT_FALSE(building->hasHeroNearbyListener()) << "hidden, it stops listening";
}

TEST_F(WorldBuildingsTest, TheGoldenBushWidgetOpensForAHeroAlreadyThereAndLetsGoWhenHidden) {
  GameEventSystems events(contexts);
  GameEntity* building = game().CreateEntity();
  // Already standing there when the widget appears: open at once.
  building->AddHeroNearby(true);
  // No event is delivered in this test, so the open tooltip comes from Show reading the component
  // that is already there.
  WidgetUnderTest<GoldenBushWorldBuildingContextUIObject> ui(building);
  EXPECT_TRUE(ui.widget->isTooltipActive());
  // Besides the hero, this widget follows the spawning of bushes, so Hide has two registrations to
  // undo.
  EXPECT_TRUE(building->hasAnySpawningGoldenBushesListener());
  ui.widget->Hide();
  EXPECT_FALSE(building->hasAnySpawningGoldenBushesListener());
  EXPECT_FALSE(building->hasHeroNearbyListener());
}

TEST_F(WorldBuildingsTest, TheGoldenBushBuildingWorksUntilTheBushesAreFull) {
  const auto format = InstallSceneFiles(engine());
  // The maxAmount of 2 is the limit that the two seeds further down reach.
  ConfigManager::LoadJsonData(R"json({"golden_bush": {"GoldenBushConfig": {"chancesResetCron": "0 0 * * *",
      "levels": [{"level": 1, "duration": 10, "amountPerDuration": 1, "maxAmount": 2}]}}})json");
  contexts.meta().SetPlayerLevel(1);
  GameEventSystems events(contexts);
  SceneObjectPool pool;
  GameObject* object = pool.GetSceneObject("Prefabs/Buildings/GoldenBush");
  ASSERT_NE(object, nullptr);
  auto* view = object->GetComponent<GoldenBushWorldBuildingViewController>();
  ASSERT_NE(view, nullptr);
  GameEntity* building = game().CreateEntity();
  // The view gets its entity and its listeners first, then Show picks the starting state: with no
  // seed in the world there is room to grow, so it is not idle.
  view->RegisterListeners(building);
  view->Show();
  EXPECT_FALSE(view->isIdle());
  EXPECT_TRUE(view->anim->IsPlaying("BuildingActive"));
  EXPECT_TRUE(view->npcAnim->IsPlaying("WorkerProcessing"));

  std::vector<GameEntity*> seeds;
  for (int i = 0; i < 2; ++i) {
    seeds.push_back(game().CreateEntity());
    seeds.back()->isGoldenSeed(true);
  }
  // The view looks again when this flag is delivered and finds 2 seeds of at most 2, so building
  // and worker both go to their idle animations.
  building->isSpawningGoldenBushes(true);
  events.Execute();
  EXPECT_TRUE(view->isIdle()) << "full";
  EXPECT_TRUE(view->anim->IsPlaying("BuildingIdle"));
  EXPECT_TRUE(view->npcAnim->IsPlaying("WorkerIdle"));

  // One seed of two leaves room again, and the removal notice alone has to wake the view.
  seeds[0]->isGoldenSeed(false);  // harvested
  events.Execute();
  EXPECT_FALSE(view->isIdle());
  view->Hide();
  EXPECT_FALSE(building->hasAnyGoldenSeedRemovedListener());

  // Loads both widgets from their shipped prefabs to prove that the component and its tooltip
  // reference survive loading; the tests above wired them by hand.
  for (const char* widget :
       {"Prefabs/UI/ContextUIs/GoldenBushWorldBuildingContextUI", "Prefabs/UI/ContextUIs/TotemBuildingContextUI"}) {
    GameObject* instance = pool.GetSceneObject(widget);
    ASSERT_NE(instance, nullptr) << widget;
    const auto* ui = instance->GetComponent<WorldBuildingContextUIObject>();
    ASSERT_NE(ui, nullptr) << widget;
    EXPECT_TRUE(ui->tooltip) << widget;
  }
  // The path that the totem entity carries in its prefab component has to lead to a real prefab.
  EXPECT_NE(pool.GetSceneObject("Prefabs/Buildings/Totem"), nullptr);
}

TEST_F(WorldBuildingsTest, TheShippedContentUnlocksTheBushAndTheTotemByLevelAndGrowsBushesOnTheMainIsland) {
  const auto format = InstallSceneFiles(engine());
  const std::optional<std::string> player = engine().resources().LoadText("Data/Player");
  const std::optional<std::string> worlds = engine().resources().LoadText("Data/World");
  ASSERT_TRUE(player && worlds);
  std::string features;
  // Taken by value, because the parsed document is a temporary that ends with this statement.
  const Json levels = Json::parse(*player)["player_level_data"]["PlayerLevelConfig"]["levels"];
  // Rows without a feature add an empty string. The comma keeps neighbouring names apart, so the
  // end of one and the start of the next cannot form a false match.
  for (const Json& row : levels) features += row.value("featureString", "") + ",";
  for (const MetaFeature* feature : {&MetaFeatures::GOLDEN_BUSH, &MetaFeatures::TOTEM})
    EXPECT_NE(features.find(feature->ID()), std::string::npos) << feature->ID();
  EXPECT_TRUE(Json::parse(*worlds)["dv_world_main"]["WorldConfig"]["goldenBush"].get<bool>());
}

}  // namespace
