/*
 * Takes the slime prefab from the scene pool, attaches its view to an enemy entity and follows its
 * flash, clips and facing. Entity changes reach the view through the event systems, so Execute()
 * stands between a change and its check, while Update() and OnPosition() are called directly.
 */
#include <gtest/gtest.h>

#include "framework/utils/pools/SceneObjectPool.h"
#include "game/combat/enemies/EnemyExtensions.h"
#include "game/combat/enemies/EnemyViewController.h"
#include "generated/GameEventSystems.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "screens/SceneTypes.h"
#include "tests/game/combat/DungeonRunFixture.h"

namespace {

class EnemyView : public dungeon_test::DungeonRunTest {};

TEST_F(EnemyView, TheShippedSlimeFlashesWhenHitWalksWithItsClipAndFacesItsWay) {
  const auto format = InstallSceneFiles(engine());
  GameEventSystems events(contexts);
  SceneObjectPool pool;
  engine::GameObject* object = pool.GetSceneObject("Prefabs/Enemies/Slime");
  ASSERT_NE(object, nullptr);
  auto* view = object->GetComponent<EnemyViewController>();
  ASSERT_NE(view, nullptr);
  GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {0, 0});
  // Set before Show(), so the view starts on the Move clip without an event.
  enemy->isUnitMoving(true);
  view->RegisterListeners(enemy);
  view->Show();
  EXPECT_TRUE(view->anim->IsPlaying("Move"));
  engine::SpriteRenderer* flash = view->flashRenderers.at(0).get();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->color.a, 0);

  enemy->AddDamaged("hero", 0);
  events.Execute();
  EXPECT_TRUE(view->hit());
  EXPECT_EQ(flash->color.a, 255);
  SetDelta(0.125f);  // a flash speed of 4 loses half its alpha
  view->Update();
  EXPECT_FLOAT_EQ(view->currentFlashAlpha(), 0.5f);
  // Each update takes 4 * 0.125 = 0.5 from the alpha, so this second one brings it to 0 and ends
  // the hit.
  view->Update();
  EXPECT_FALSE(view->hit());
  EXPECT_EQ(flash->color.a, 0);

  enemy->isUnitMoving(false);
  events.Execute();
  EXPECT_TRUE(view->anim->IsPlaying("Idle"));

  view->OnPosition(enemy, {-1, 0, 0});
  EXPECT_EQ(object->localScale().x, -1) << "walking left";
  // The object's own position gives no horizontal difference, so there is no new side to face.
  view->OnPosition(enemy, object->position());
  EXPECT_EQ(object->localScale().x, -1) << "standing keeps the side it faced";
  view->OnPosition(enemy, {3, 0, 0});
  EXPECT_EQ(object->localScale().x, 1);
  view->Hide();
  EXPECT_FALSE(enemy->hasDamagedListener());
}

}  // namespace
