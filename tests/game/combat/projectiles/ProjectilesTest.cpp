/*
 * Checks projectiles from creation through movement and hits to their end. Fire() makes one from a
 * config record, and the test then runs either a single system, to look at one rule, or
 * ProjectileSystems or CombatSystems, to check that the parts work together in their order. Time
 * passes only by SetDelta() and the number of Execute() calls. Hits are entities of their own,
 * which Struck() turns into target uids, so a unit struck twice shows up twice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/combat/CombatSystems.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "game/combat/projectiles/ProjectileHitSystems.h"
#include "game/combat/projectiles/ProjectileMovementSystems.h"
#include "game/combat/projectiles/ProjectileSystems.h"
#include "tests/game/combat/combat/CombatFixture.h"

namespace {

using combat_test::CombatTest;

class Projectiles : public CombatTest {
 protected:
  // The owner uid is "hero" whether or not a hero exists in the test. The result is null when the
  // id has no config record, so the ally flag is set only after a check.
  GameEntity* Fire(const std::string& id, engine::Vec3 from, engine::Vec3 to, double damage = 10,
                   const std::vector<std::string>* ignore = nullptr) {
    GameEntity* p = ProjectileExtensions::CreateProjectile(game(), id, from, to, damage, "hero", 0, ignore);
    if (p != nullptr) p->isAllyProjectile(true);
    return p;
  }
  // Every hit made so far, by target uid.
  std::vector<std::string> Struck() {
    std::vector<std::string> ids;
    for (GameEntity* hit : Hits()) ids.push_back(hit->hit().targetEntity.Get()->uniqueId().id);
    return ids;
  }
};

TEST_F(Projectiles, CreationGivesTheRecordsSizesOwnerAndMovement) {
  const std::vector<std::string> ignore{"friend"};
  GameEntity* p = Fire("arrow", {1, 2, 0}, {4, 6, 0}, 7, &ignore);
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(p->projectile().damage, 7);
  EXPECT_FLOAT_EQ(p->projectile().projectileSize, 0.2f);
  EXPECT_TRUE(p->projectile().destroyOnHit);
  EXPECT_FALSE(p->projectile().useOwnerDamage);
  EXPECT_FLOAT_EQ(p->projectileLifetime().remainingTime, 3);
  EXPECT_EQ(p->prefab().path, "Prefabs/Projectiles/Arrow");
  EXPECT_EQ(p->position().value, (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(p->configId().id, "arrow");
  EXPECT_EQ(p->uniqueId().id.size(), 36u);
  EXPECT_EQ(p->projectileOwner().unitUid, "hero");
  EXPECT_EQ(p->projectileOwner().ignoreList, ignore);
  // The way from (1, 2) to (4, 6) is (3, 4) with length 5, which gives (0.6, 0.8).
  EXPECT_NEAR(p->linearProjectile().direction.x, 0.6f, 1e-5f);
  EXPECT_NEAR(p->linearProjectile().direction.y, 0.8f, 1e-5f);
  GameEntity* still = Fire("pierce", {1, 1, 0}, {1, 1, 0});
  // Start and target are the same point, so there is no direction to normalise; the result is the
  // zero vector and not a division by zero.
  EXPECT_EQ(still->linearProjectile().direction, (engine::Vec3{}));
  EXPECT_FALSE(still->hasProjectileLifetime());
  GameEntity* lob = Fire("lob", {}, {6, 2, 0});
  EXPECT_TRUE(lob->isProjectileHitOnReach());
}

TEST_F(Projectiles, AnUnknownIdFiresNothingAndSaysSo) {
  EXPECT_EQ(Fire("no_such_shot", {}, {1, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains("Config entry not found no_such_shot"));
  EXPECT_TRUE(Shots().empty());
}

TEST_F(Projectiles, AnArcPeaksOneUnitAboveItsLineAtHalfTime) {
  GameEntity* lob = Fire("lob", {}, {6, 2, 0});
  ArcProjectileMovementSystem arc(contexts);
  SetDelta(0.5f);
  arc.Execute();
  arc.Execute();  // the timer is now 1 of 2
  arc.Execute();
  EXPECT_NEAR(lob->position().value.x, 3, 1e-5f);
  // The line from (0, 0) to (6, 2) is at height 1 half way, and the arc adds its peak of 1.
  EXPECT_NEAR(lob->position().value.y, 2, 1e-5f);
  EXPECT_FALSE(lob->isProjectileReached());
  arc.Execute();  // the timer passes 2
  EXPECT_TRUE(lob->isProjectileReached());
  // Execute() places the shot by the timer as it was before this frame. The last call therefore
  // stands at 1.5 of 2, so x is 6 * 0.75 = 4.5, although the shot already counts as reached.
  EXPECT_NEAR(lob->position().value.x, 4.5f, 1e-5f);
}

TEST_F(Projectiles, ACirclingProjectileEndsAfterItsCycles) {
  GameEntity* hero = Hero({1, 1, 0});
  GameEntity* p = Fire("still", {}, {});
  // Radius 1, starting angle 0, 720 degrees a second and 2 cycles; a frame of 0.125 s therefore
  // turns it by 90 degrees.
  p->AddRotatingProjectile(entities::EntityHandle<GameEntity>(hero), hero->creationIndex(), {}, 1, 0, 720, 2);
  RotatingProjectileMovementSystem rotating(contexts);
  SetDelta(0.125f);
  rotating.Execute();
  // 90 degrees clockwise from straight above the hero.
  EXPECT_NEAR(p->position().value.x, 2, 1e-5f);
  EXPECT_NEAR(p->position().value.y, 1, 1e-5f);
  // Past 360 after 0.5 s, then 720 degrees more from -360: gone at 1.5 s.
  SetDelta(1.0f / 60);
  float seconds = 0.125f;
  // The limit of 3 s keeps the loop finite if the projectile is not ended.
  while (!p->isDestroyed() && seconds < 3) {
    rotating.Execute();
    seconds += 1.0f / 60;
  }
  EXPECT_NEAR(seconds, 1.5f, 0.05f);
  EXPECT_EQ(p->rotatingProjectile().cycle, 0);
  // With its unit gone it turns round the orbit vector alone.
  GameEntity* q = Fire("still", {}, {});
  q->AddRotatingProjectile(entities::EntityHandle<GameEntity>(hero), hero->creationIndex(), {}, 1, 0, 900, -1);
  // The projectile still holds the hero's handle and creation index. If the dead hero at (1, 1)
  // were still used as the centre, the shot would stand at (2, 1) and not at (1, 0).
  hero->Destroy();
  SetDelta(0.1f);
  rotating.Execute();  // 90 degrees
  EXPECT_NEAR(q->position().value.x, 1, 1e-5f);
  EXPECT_NEAR(q->position().value.y, 0, 1e-5f);
}

TEST_F(Projectiles, APiercingProjectileStrikesAUnitOnceAsItPasses) {
  Hero({-5, 0, 0});
  Unit("enemy", {0.5f, 0, 0}, false);
  ProjectileSystems systems(contexts);
  Fire("pierce", {0, 0, 0}, {1, 0, 0});
  SetDelta(0.1f);
  for (int frame = 0; frame < 10; ++frame) systems.Execute();
  // One entry is expected although the shot goes on being checked for ten frames; a second strike
  // on the same unit would add a second "enemy".
  EXPECT_EQ(Struck(), std::vector<std::string>{"enemy"});
}

TEST_F(Projectiles, ADestroyingProjectileStrikesEveryoneInItsAreaOnce) {
  ProjectileHitSystem hits(contexts);
  GameEntity* both = Fire("still", {0, 0, 0}, {0, 0, 0});
  // Changes this one entity after its creation and leaves the config record alone.
  both->projectile().destroyOnHit = true;
  both->projectile().areaRange = 2;
  Unit("a", {0.2f, 0, 0}, false);
  Unit("b", {-0.2f, 0, 0}, false);
  Unit("out", {3, 0, 0}, false);
  // A single pass has to strike both units in range before the projectile ends; "out", 3 units
  // away, lies beyond the area of 2.
  hits.Execute();
  EXPECT_EQ(Struck(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(both->isDestroyed());
  EXPECT_EQ(both->projectileHit().hitEntities.size(), 2u);
}

TEST_F(Projectiles, IgnoredUnitsTheOwnerAndTheOwnSideAreNeverStruck) {
  Hero();
  // The last argument puts this unit on the hero's side, while "spared" is an enemy that is left
  // out by the ignore list alone.
  Unit("friend", {0, 0, 0}, true);
  Unit("spared", {0, 0, 0}, false);
  const std::vector<std::string> ignore{"spared"};
  ProjectileHitSystem hits(contexts);
  GameEntity* p = Fire("arrow", {0, 0, 0}, {1, 0, 0}, 10, &ignore);
  hits.Execute();
  EXPECT_TRUE(Struck().empty());
  // The arrow is destroyed by a hit, so its survival shows again that none was made.
  EXPECT_FALSE(p->isDestroyed());
}

TEST_F(Projectiles, ALobStrikesWhereItLandsWhileItsOwnerLives) {
  Hero();
  Unit("target", {6, 2, 0}, false);
  Unit("bystander", {6.5f, 2, 0}, false);
  ProjectileSystems systems(contexts);
  GameEntity* lob = Fire("lob", {}, {6, 2, 0});
  SetDelta(0.25f);
  // The lob flies for 2 s. Seven frames of 0.25 s make 1.75 s, and the eighth is the one that
  // lands it, strikes and destroys it.
  for (int frame = 0; frame < 7; ++frame) systems.Execute();
  EXPECT_TRUE(Struck().empty());  // passing over them on the way strikes nothing
  systems.Execute();
  EXPECT_TRUE(lob->isProjectileReached());
  EXPECT_EQ(Struck(), (std::vector<std::string>{"target", "bystander"}));
  EXPECT_TRUE(lob->isDestroyed());
}

TEST_F(Projectiles, ABounceAtCounterZeroTurnsOnceAndEnds) {
  Hero({-5, 0, 0});
  Unit("first", {0, 0, 0}, false);
  GameEntity* second = Unit("second", {3, 3, 0}, false);
  Unit("third", {-4, 4, 0}, false);
  ProjectileHitSystem hits(contexts);
  BouncingProjectileSystem bouncing(contexts);
  GameEntity* p = Fire("pierce", {0, 0, 0}, {1, 0, 0}, 10);
  // Counter 0, no targets hit so far, and damage multiplied by 0.5 at the bounce: 10 becomes 5.
  p->AddBouncingProjectile(0, {}, 0.5);
  // The hit has to be recorded before the bouncing system runs, since the bounce follows from it.
  hits.Execute();
  bouncing.Execute();
  // The shot stands at the origin, so the way to "second" equals that unit's position, and the
  // direction keeps its full length. "second" is about 4.2 units away and "third" about 5.7, so
  // the turn goes to the nearer one.
  EXPECT_EQ(p->linearProjectile().direction, second->position().value);
  EXPECT_EQ(p->bouncingProjectile().counter, -1);
  EXPECT_DOUBLE_EQ(p->projectile().damage, 5);
  EXPECT_EQ(p->bouncingProjectile().hitTargets, std::vector<std::string>{"first"});
  EXPECT_TRUE(p->isDestroyed());
}

TEST_F(Projectiles, EveryProjectileEndsBeyondTheBoundAndALifetimeEndsItsOwn) {
  GameEntity* timed = Fire("arrow", {0, 0, 0}, {1, 0, 0});
  // Starts at 14.2 and 14 lie on either side of the bound, and neither of these shots has a
  // lifetime that could end it first.
  GameEntity* away = Fire("pierce", {14.2f, 0, 0}, {15, 0, 0});
  GameEntity* inside = Fire("pierce", {14, 0, 0}, {15, 0, 0});
  ProjectileLifetimeSystem lifetime(contexts);
  SetDelta(1);
  lifetime.Execute();
  EXPECT_TRUE(away->isDestroyed());
  EXPECT_FALSE(inside->isDestroyed());
  EXPECT_FALSE(timed->isDestroyed());
  // The arrow's lifetime is 3 s, so it survives the first frame of 1 s and ends with the third.
  lifetime.Execute();
  lifetime.Execute();
  EXPECT_TRUE(timed->isDestroyed());
}

TEST_F(Projectiles, AShrinkingProjectileIsHalfSizeHalfWayAndGoneAtTheEnd) {
  GameEntity* p = Fire("still", {}, {});
  p->projectile().projectileSize = 2;
  p->projectile().areaRange = 4;
  FunctionData data;
  // The script finds its projectile under this argument name and adds the shrinking to it.
  data.args.Set("projectile_entity", ScriptValue(static_cast<entities::Entity*>(p)));
  VelkScript::ParseFunction(R"(#InitScaleDownProjectile("duration":1))")->Execute(&data);
  ScaleDownProjectileSystem shrink(contexts);
  SetDelta(0.25f);
  for (int i = 0; i < 3; ++i) shrink.Execute();  // the third runs with the timer at half
  // As with the arc, the size follows the timer from before the frame: 0.5 of 1 leaves half of 2,
  // of 4 and of the scale.
  EXPECT_FLOAT_EQ(p->projectile().projectileSize, 1);
  EXPECT_FLOAT_EQ(p->projectile().areaRange, 2);
  EXPECT_FLOAT_EQ(p->scale().value.x, 0.5f);
  EXPECT_FALSE(p->isDestroyed());
  // The fourth frame brings the timer to 4 * 0.25 = 1, the whole duration.
  shrink.Execute();
  EXPECT_TRUE(p->isDestroyed());
}

TEST_F(Projectiles, AHeroShotKillsItsWayThroughTheFrameInOrder) {
  GameEntity* hero = Hero();
  hero->isTargeter(true);
  hero->AddAttacker(3);
  hero->AddRangedAttacker("arrow");
  SetStat(*hero, HeroStatTypes::ATTACK_TIME, 1);
  SetStat(*hero, HeroStatTypes::ATTACK_SPEED, 1);
  SetStat(*hero, HeroStatTypes::DAMAGE, 25);
  GameEntity* enemy = Unit("enemy", {1.5f, 0, 0}, false);
  CombatSystems systems(contexts);
  SetDelta(0.05f);
  // Ten frames make 0.5 s, half of the attack time of 1. In that span the hero has to find its
  // target, shoot, and have the arrow arrive and take its 25 health, so parts of CombatSystems
  // that run in a wrong order can make this fail.
  for (int frame = 0; frame < 10; ++frame) systems.Execute();
  EXPECT_DOUBLE_EQ(enemy->health().current, 75);
}

}  // namespace
