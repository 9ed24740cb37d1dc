/*
 * Checks how a product entity's view is built and how it reacts to movement. The fixture loads a
 * configuration for one product and then starts the world scene. The test gives an entity a
 * position, a config id and a prefab, and runs frames so that the view appears and later component
 * changes reach it.
 */
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "game/island/production/ProductViewController.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "tests/game/world/WorldViewFixture.h"

namespace {

// The shipped product template over the world scene.
class ProductViews : public world_view_testing::WorldViewTest {
 protected:
  void SetUp() override {
    WorldViewTest::SetUp();
    ConfigManager::LoadJsonData(R"({"df_product_bread": {"Info": {"image": "Products#df_product_bread"}}})");
    Start();
  }
};

TEST_F(ProductViews, AProductJumpsInWithItsPictureAndCannotBeTouchedWhileItMoves) {
  GameEntity* product = contexts.game().CreateEntity();
  product->AddPosition({1, 0, 0});
  product->AddConfigId("df_product_bread");
  product->AddPrefab("Prefabs/Product");
  Frame();
  ASSERT_TRUE(product->hasView());
  auto* view = dynamic_cast<ProductViewController*>(product->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->renderer && view->collider && view->animator);
  ASSERT_TRUE(view->renderer->sprite && !view->renderer->sprite->missing());
  EXPECT_TRUE(view->animator->IsPlaying("ItemJump"));
  EXPECT_TRUE(view->collider->enabled());

  // The collider follows the presence of the move component. It goes off in the frame after the
  // move is added and comes back in the frame after it is removed, even though the test never lets
  // the product travel to its target.
  product->AddMove(engine::Vec3{1, 0, 0}, engine::Vec3{3, 0, 0}, entities::EntityHandle<GameEntity>(), 1.0f, 0.0f,
                   Easing_EaseType::Lerp, false);
  Frame();
  EXPECT_FALSE(view->collider->enabled());
  product->RemoveMove();
  Frame();
  EXPECT_TRUE(view->collider->enabled());
}

}  // namespace
