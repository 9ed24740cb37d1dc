/*
 * Puts a hero entity through the real view and event systems and reads the result off the scene
 * objects. SetUp loads four small configurations, starts the systems and then creates the hero
 * with a prefab but no view. A test changes the hero or an equipped item, calls Frame to let the
 * change reach the view, and checks parents, animator flags and active states. The view is looked
 * up only after the first Frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/world/hero/HeroSkinController.h"
#include "game/world/hero/HeroView.h"
#include "game/world/hero/HeroViewController.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "screens/SceneTypes.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The shipped hero, character, pony and cap templates through the real view
// and event systems.
class HeroViews : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    InstallSceneFiles(engine());
    // ghost_horse is a mount like pony but has no Prefab, which is the case the missing template
    // test needs.
    ConfigManager::LoadJsonData(R"({
      "hero_1": {"HeroConfig": {}, "Prefab": {"path": "Prefabs/Characters/Hero"}},
      "pony": {"ItemConfig": {"type": "Mount"}, "Prefab": {"path": "Prefabs/Mounts/Pony"}},
      "ghost_horse": {"ItemConfig": {"type": "Mount"}},
      "red_cap": {"ItemConfig": {"type": "Skin_Hat", "uiPrefab": "Prefabs/Skins/RedCap"},
                  "Prefab": {"path": "Prefabs/Skins/RedCap"}}})");
    systems.Add(std::make_unique<ViewSystem>(contexts, &views));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Add(std::make_unique<MetaEventSystems>(contexts));
    systems.Initialize();
    // The hero is created after Initialize, so the systems meet it as a new entity in the first
    // Frame.
    heroEntity = game().CreateEntity();
    heroEntity->AddHero(false, engine::Vec2{});
    heroEntity->AddPosition({0, -1.5f, 0});
    heroEntity->AddConfigId("hero_1");
    heroEntity->AddPrefab("Prefabs/Hero");
  }
  void TearDown() override {
    // The systems hold the contexts of the base fixture, so they are torn down and deactivated
    // before it is.
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }
  // The engine's frame runs first and the systems after it, so checks that follow see what the
  // systems have just written.
  void Frame() {
    RunFrames(1);
    systems.Execute();
  }
  // The slot is also the key under which a skin is found in currentSkins. A test that keeps the
  // returned item can unequip it later by removing EquippedItem.
  MetaEntity* Equip(const char* id, const char* config, const char* slot) {
    MetaEntity* item = meta().CreateEntity();
    item->AddUniqueId(id);
    item->AddConfigId(config);
    item->AddEquippedItem(slot, 0);
    return item;
  }
  // Null both when the hero has no view yet and when its controller is of another type, so tests
  // assert on it before use.
  HeroViewController* View() {
    return heroEntity->hasView() ? dynamic_cast<HeroViewController*>(heroEntity->view().controller.get()) : nullptr;
  }
  // Goes through View and its character view without a check; call it only once both are there.
  bool HasMountBool() {
    HeroView* character = View()->characterView();
    return character->anim->GetBool(character->hasMountBool);
  }

  // Declared ahead of views, which takes its address, so the pool is built first and outlives it.
  SceneObjectPool pool;
  ViewServiceWithPool views{&pool};
  Feature systems;
  GameEntity* heroEntity = nullptr;
};

TEST_F(HeroViews, TheHeroRidesItsMountOnLandAndSwimsWithoutIt) {
  Equip("item_pony", "pony", "Mount");
  Frame();
  HeroViewController* view = View();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->characterView(), nullptr);
  ASSERT_NE(view->mountView(), nullptr);
  EXPECT_EQ(view->characterView()->gameObject()->parent(), view->mountView()->sitContainer.get());
  EXPECT_TRUE(HasMountBool());

  // The pony stays equipped during the swim. Only the sea flag changes, and clearing it below
  // brings the mount back without another Equip.
  heroEntity->isInSea(true);
  Frame();
  EXPECT_EQ(view->mountView(), nullptr);
  EXPECT_EQ(view->characterView()->gameObject()->parent(), view->characterContainer.get());
  EXPECT_FALSE(HasMountBool());
  EXPECT_TRUE(view->characterView()->anim->GetBool(view->characterView()->swimmingBool));

  heroEntity->isInSea(false);
  Frame();
  ASSERT_NE(view->mountView(), nullptr);
  EXPECT_TRUE(HasMountBool());
}

TEST_F(HeroViews, AMountWithoutATemplateIsLoggedAndTheHeroWalks) {
  testing_support::LogCapture log;
  Equip("item_ghost", "ghost_horse", "Mount");
  Frame();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->mountView(), nullptr);
  EXPECT_TRUE(log.Contains("Mount prefab is missing for ghost_horse"));
  EXPECT_FALSE(HasMountBool());
}

TEST_F(HeroViews, WalkingFacesTheWayMarksTheDirectionAndTheBotShowsItsMask) {
  Frame();
  HeroViewController* view = View();
  ASSERT_NE(view, nullptr);
  struct Case {
    bool collect;
    engine::Vec2 direction;
    float facing;
    bool walking;
  };
  // The rows depend on their order. The first turns the hero to -1, and the second, with x at 0,
  // expects that -1 to remain. In the last row collect is false, so the direction mark goes and
  // the walk stops.
  const Case cases[] = {
      {true, {-1, 0}, -1, true},
      {true, {0, 0.005f}, -1, false},  // straight up keeps the facing; a held joystick does not walk
      {true, {0.6f, 0.8f}, 1, true},
      {false, {1, 0}, 1, false},
  };
  for (const Case& c : cases) {
    heroEntity->ReplaceHero(c.collect, c.direction);
    Frame();
    EXPECT_EQ(view->container->localScale().x, c.facing) << c.direction.x;
    EXPECT_EQ(view->directionGo->activeSelf(), c.collect) << c.direction.x;
    EXPECT_EQ(view->characterView()->anim->GetBool(view->characterView()->movingBool), c.walking) << c.direction.x;
  }
  HeroView* character = view->characterView();
  EXPECT_FALSE(character->botObject->activeSelf());
  heroEntity->AddHeroBot(engine::Vec3{}, 0, 0);
  Frame();
  EXPECT_TRUE(character->botObject->activeSelf());
  heroEntity->RemoveHeroBot();
  Frame();
  EXPECT_FALSE(character->botObject->activeSelf());
}

TEST_F(HeroViews, TheEquippedCapSitsInTheHatContainerAndGoesWhenUnequipped) {
  MetaEntity* cap = Equip("item_cap", "red_cap", "Skin_Hat");
  Frame();
  ASSERT_NE(View(), nullptr);
  auto* skins = View()->characterView()->gameObject()->GetComponent<HeroSkinController>();
  ASSERT_NE(skins, nullptr);
  const auto& hat = skins->currentSkins().at("Skin_Hat");
  ASSERT_TRUE(hat.go);
  EXPECT_EQ(hat.go->parent(), hat.container.get());
  EXPECT_EQ(hat.itemId, "item_cap");
  cap->RemoveEquippedItem();
  Frame();
  // The entry for the slot stays in the map after unequipping and only its go is empty; at would
  // throw if the entry had gone too.
  EXPECT_FALSE(skins->currentSkins().at("Skin_Hat").go);
}

}  // namespace
