/*
 * Checks what projectile views do with their child objects when a position is reported to them.
 * Each test gives an entity its movement component, builds a view with its child sprites,
 * registers it and calls OnPosition() directly, so no movement system is involved. The view is
 * deregistered at the end, before the entity goes away.
 */
#include <gtest/gtest.h>

#include "game/combat/projectiles/ProjectileViewControllers.h"
#include "tests/game/combat/combat/CombatFixture.h"

namespace {

using combat_test::CombatTest;

TEST_F(CombatTest, AProjectileViewTurnsItsSpriteAlongTheFlightAndAnArcsShadowKeepsToTheGround) {
  GameEntity* p = game().CreateEntity();
  p->AddPosition({0, 0, 0});
  p->AddArcProjectile({0, 0}, {4, 0}, 2, 1);
  engine::GameObject* root = engine::GameObject::Create("shot");
  auto* view = root->AddComponent<ArcProjectileViewController>();
  view->arrow = engine::GameObject::Create("arrow", root);
  view->shadow = engine::GameObject::Create("shadow", root);
  view->RegisterListeners(p);
  view->OnPosition(p, {1, 1, 0});
  // From (0, 0) to (1, 1) the flight heads up at 45 degrees.
  EXPECT_NEAR(view->arrow->localRotation(), 45, 1e-3f);
  // Half way in time the shadow stands on the line from start to target.
  EXPECT_NEAR(view->shadow->position().x, 2, 1e-5f);
  EXPECT_NEAR(view->shadow->position().y, 0, 1e-5f);
  view->OnPosition(p, {1, 0, 0});  // falling straight down
  EXPECT_NEAR(view->arrow->localRotation(), 270, 1e-3f);
  view->DeregisterListeners(p);
}

TEST_F(CombatTest, AScytheTurnsWithItsAngleAndStretchesToItsReach) {
  GameEntity* p = game().CreateEntity();
  p->AddPosition({});
  p->AddRotatingProjectile({}, -1, {}, 2.5f, 30, 90, -1);
  engine::GameObject* root = engine::GameObject::Create("scythe");
  auto* view = root->AddComponent<ScytheViewController>();
  view->arrow = engine::GameObject::Create("blade", root);
  view->RegisterListeners(p);
  view->OnPosition(p, {0, 2.5f, 0});
  // The orbit angle of 30 is counted clockwise from straight up, so the sprite's rotation is 90 -
  // 30 = 60.
  EXPECT_FLOAT_EQ(view->arrow->localRotation(), 60);
  // The orbit radius of 2.5 becomes the blade's length.
  EXPECT_FLOAT_EQ(view->arrow->localScale().x, 2.5f);
  view->DeregisterListeners(p);
}

}  // namespace
