/*
 * Shows pile and hero entities through their shipped templates and checks what passes between an
 * entity and its view. An entity is given its components and a prefab path, and a frame lets the
 * view system create the view. Later component changes reach the view through the event systems on
 * the next Frame, so each change is followed by one before anything is checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/world/collectibles/CollectibleProductViewController.h"
#include "game/world/hero/FootprintEmitter.h"
#include "generated/GameEventSystems.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "screens/SceneTypes.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The shipped pile and hero templates, shown through the real view and
// event systems.
class CollectibleViews : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    InstallSceneFiles(engine());
    ConfigManager::LoadJsonData(R"({"gold_coin": {"Info": {"image": "Currencies#gold"}}})");
    systems.Add(std::make_unique<ViewSystem>(contexts, &views));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Initialize();
  }
  void TearDown() override {
    // Systems are taken down before the base fixture, whose contexts they refer to.
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }
  void Frame() {
    RunFrames(1);
    systems.Execute();
  }

  SceneObjectPool pool;
  // Holds the pool's address, so the pool has to be declared first.
  ViewServiceWithPool views{&pool};
  Feature systems;
};

TEST_F(CollectibleViews, APileShowsItsProductAtItsHeightAndCannotBeTouchedWhilePulled) {
  GameEntity* pile = game().CreateEntity();
  pile->AddPosition({0, -1, 0});
  pile->AddCollectibleProduct("gold_coin", 2);
  pile->isCollectible(true);
  pile->AddPrefab("Prefabs/CollectibleProduct");
  // The product and the collectible flag were set before the view existed, so the new view has to
  // take up state already there as well as later changes.
  Frame();
  ASSERT_TRUE(pile->hasView());
  auto* view = dynamic_cast<CollectibleProductViewController*>(pile->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->spriteRenderer && view->collider2D);
  ASSERT_TRUE(view->spriteRenderer->sprite && !view->spriteRenderer->sprite->missing());
  // The height in the world is the renderer's own size times the scale inherited from its parents;
  // the two together must come to the view's target height, whatever size the image has.
  const float shown = view->spriteRenderer->size().y * view->spriteRenderer->gameObject()->lossyScale().y;
  EXPECT_NEAR(shown, view->targetHeight, 1e-5);
  EXPECT_EQ(view->spriteRenderer->sortingOrder, 10) << "no plant's order";
  EXPECT_TRUE(view->collider2D->enabled());

  GameEntity* hero = game().CreateEntity();
  // Carrying this component is what marks a pile as being pulled. Neither system added here moves
  // piles, so the mark stays until the test removes it, and the collider must follow it both ways.
  pile->AddCollectCollectible(entities::EntityHandle<GameEntity>(hero), hero->creationIndex(), -1);
  Frame();
  EXPECT_FALSE(view->collider2D->enabled());
  pile->RemoveCollectCollectible();
  Frame();
  EXPECT_TRUE(view->collider2D->enabled());
}

TEST_F(CollectibleViews, TheHerosViewHandsItsBodyToTheHero) {
  GameEntity* hero = game().CreateEntity();
  hero->AddHero(false, engine::Vec2{});
  hero->AddPosition({0, -1.5f, 0});
  hero->AddPrefab("Prefabs/Hero");
  Frame();
  ASSERT_TRUE(hero->hasView());
  engine::GameObject* object = hero->view().controller->gameObject();
  ASSERT_TRUE(hero->hasRigidbody());
  // The entity must refer to the very body on the view's object, since moving any other would not
  // move what is seen.
  EXPECT_EQ(hero->rigidbody().body.get(), object->GetComponent<physics::Rigidbody2D>());
  auto* prints = object->GetComponent<FootprintEmitter>();
  ASSERT_NE(prints, nullptr);
  EXPECT_TRUE(prints->particleSystem);
}

}  // namespace
