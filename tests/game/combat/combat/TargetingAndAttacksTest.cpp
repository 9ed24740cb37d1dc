/*
 * Checks how combat units pick targets and turn them into attacks, from the order of the combat
 * systems down to the direction of single projectiles. Most tests place a few units with the
 * shared fixture, run one or more systems by hand and read the components that are left. A target
 * component leads to an attacked flag with a timer, and the attack systems turn that flag into hit
 * or projectile entities, so tests that run systems singly call targeting, attacking and melee in
 * that order. Where time matters, the test sets the frame delta itself, which lets results be
 * counted in exact frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/combat/combat/AttackSystems.h"
#include "game/combat/combat/CombatSystems.h"
#include "game/combat/combat/InvulnerableUnitExtensions.h"
#include "game/combat/combat/OppositeTeamMatcher.h"
#include "game/combat/combat/TargetExtensions.h"
#include "game/combat/combat/TargetingSystems.h"
#include "game/combat/combat/UnitsAround.h"
#include "tests/game/combat/combat/CombatFixture.h"

namespace {

using combat_test::CombatTest;

// Relies on the Itanium ABI, where the type name of a class at global scope is its length followed
// by its name: "15TargetingSystem" becomes "TargetingSystem". A class inside a namespace, such as
// "N3foo3BarE", starts with a letter and comes back unchanged, so it would not match a plain name.
std::string Demangle(const std::type_info& type) {
  std::string name = type.name();
  size_t digits = 0;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
  return name.substr(digits);
}

// The whole list is compared at once, so a system that is added, removed or moved fails here until
// the list changes with it. The order carries meaning within a frame: the attack systems come
// before the damage system, so a hit made by an attack is applied in the same frame.
TEST_F(CombatTest, CombatSystemsRunInTheirFixedOrder) {
  const std::vector<std::string> expected = {"InvulnerableUnitSystem",
                                             "TargetingSystem",
                                             "AttackingSystem",
                                             "MeleeAttackSystem",
                                             "RangedAttackSystem",
                                             "MultipleRangedAttackSystem",
                                             "ProjectileSystems",
                                             "DamageSystem",
                                             "HealthSystem",
                                             "SpawnEnemiesSystem",
                                             "BlockEnemyMovementSystem",
                                             "NpcBehaviorSystem",
                                             "StandardEnemyBehaviorSystem",
                                             "CollectibleDropCollectSystem",
                                             "CombatWorldGoalSystem",
                                             "DungeonSkillSystems",
                                             "SplashDamageItemEffectSystem",
                                             "DungeonTicketSystem",
                                             "OnHitItemTriggerSystem",
                                             "IceBlastItemEffectSystem",
                                             "BouncingProjectileItemEffectSystem",
                                             "FreezeSystem",
                                             "DamageOverTimeSystem",
                                             "HealSystem",
                                             "CounterAttackEffectSystem",
                                             "SpeedCombatPowerUpSystem",
                                             "BombCombatPowerUpSystem",
                                             "ShieldCombatPowerUpSystem"};
  CombatSystems systems(contexts);
  std::vector<std::string> names;
  for (const auto& system : systems.systems()) {
    // typeid on a reference to a polymorphic type gives the class of the object itself, so the
    // concrete system is named and not the interface.
    const entities::ISystem& one = *system;
    names.push_back(Demangle(typeid(one)));
  }
  EXPECT_EQ(names, expected);
}

// Both questions are asked for each pair because one is not the negation of the other. An entity
// with no team flag has no side, so it is neither opposite to nor on the same side as another
// entity, not even itself. Units and projectiles mix freely: an ally projectile and an enemy unit
// are opposite.
TEST_F(CombatTest, SidesFollowTheTeamFlags) {
  GameEntity* ally = Unit("ally", {}, true);
  GameEntity* enemy = Unit("enemy", {}, false);
  GameEntity* allyShot = game().CreateEntity();
  allyShot->isAllyProjectile(true);
  GameEntity* enemyShot = game().CreateEntity();
  enemyShot->isEnemyProjectile(true);
  GameEntity* nobody = game().CreateEntity();
  struct Case {
    GameEntity* asking;
    GameEntity* other;
    bool opposite, same;
  };
  const Case cases[] = {
      {allyShot, enemy, true, false},  {allyShot, ally, false, true},    {enemyShot, ally, true, false},
      {enemyShot, enemy, false, true}, {ally, enemy, true, false},       {enemy, enemy, false, true},
      {nobody, enemy, false, false},   {allyShot, nobody, false, false}, {nobody, nobody, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectileExtensions::IsOppositeTeam(*c.asking, *c.other), c.opposite);
    EXPECT_EQ(ProjectileExtensions::IsSameTeam(*c.asking, *c.other), c.same);
  }
  // A search needs some matcher, so an entity without a side falls back to the enemy one, although
  // IsOppositeTeam above answers false for nobody and an enemy. Comparing addresses demands the
  // shared matcher object itself and not an equal copy.
  EXPECT_EQ(&GameMatcherCombat::GetOppositeTeamMatcher(*nobody), &GameMatcher::Enemy());
  EXPECT_EQ(&GameMatcherCombat::GetOppositeTeamMatcher(*enemyShot), &GameMatcher::Ally());
}

// The units at 0.5 are inside both ranges used here, so only their state can leave them out: one
// invulnerable, one destroyed, one not targetable, one on the hero's own side. The unit at 5
// differs by distance alone, which makes it appear for range 100 and vanish for range 1.
TEST_F(CombatTest, UnitsAroundLeaveOutTheInvulnerableDestroyedAndUntargetable) {
  GameEntity* hero = Hero();
  GameEntity* near = Unit("near", {0.5f, 0, 0}, false);
  GameEntity* shielded = Unit("shielded", {0.5f, 0, 0}, false);
  GameEntity* gone = Unit("gone", {0.5f, 0, 0}, false);
  GameEntity* hidden = Unit("hidden", {0.5f, 0, 0}, false);
  Unit("friend", {0.5f, 0, 0}, true);
  GameEntity* far = Unit("far", {5, 0, 0}, false);
  InvulnerableUnitExtensions::AddInvulnerability(*shielded, "spawned", 0.5f);
  gone->isDestroyed(true);
  hidden->isTargetable(false);
  std::vector<GameEntity*> found;
  // The flag asks for the opposite side when true and for the unit's own side when false. The
  // vector is refilled by each call and not appended to, which is why the second call leaves just
  // the near unit in it.
  EnemyExtensions::GetUnitsAround(*hero, true, 100, found);
  EXPECT_EQ(found, (std::vector<GameEntity*>{near, far}));
  EnemyExtensions::GetUnitsAround(*hero, true, 1, found);
  EXPECT_EQ(found, std::vector<GameEntity*>{near});
  EnemyExtensions::GetUnitsAround(*hero, false, 1, found);
  ASSERT_EQ(found.size(), 2u);  // the hero itself and its friend
  // The filter keeps the units it returns true for. Refusing the single enemy in range must leave
  // an empty result, not a fallback to a unit further away.
  EnemyExtensions::GetUnitsAround(*hero, true, 1, found, [&](const GameEntity& e) { return &e != near; });
  EXPECT_TRUE(found.empty());
}

// Once the pool hands an object out again, its address no longer tells the new entity from the old
// one. A target therefore records the creation index beside the handle, and code that fills one in
// must set both from the same entity at the same moment.
TEST_F(CombatTest, ATargetOnAReusedEntityIsInvalid) {
  GameEntity* first = game().CreateEntity();
  TargetComponent target;
  target.entity = entities::EntityHandle<GameEntity>(first);
  target.creationIndex = first->creationIndex();
  EXPECT_TRUE(TargetExtensions::IsValid(target));
  first->Destroy();
  GameEntity* reused = game().CreateEntity();
  ASSERT_EQ(reused, first);  // the pool hands the same object out again
  EXPECT_FALSE(TargetExtensions::IsValid(target));
}

// Entries with the same reason pile up instead of merging, and a duration of 0 means no time
// limit. Four steps of 0.5 s reach 2 s: after three the list still holds all three entries, and on
// the fourth the timed "a" runs out and takes the unlimited "a" with it. The unlimited "b" stays
// until it is removed by name, and with the last entry the unit can be hurt again.
TEST_F(CombatTest, InvulnerabilityOfAReasonEndsWithItsFirstTimedEntry) {
  GameEntity* unit = Unit("u", {}, false);
  InvulnerableUnitExtensions::AddInvulnerability(*unit, "a", 2);
  InvulnerableUnitExtensions::AddInvulnerability(*unit, "a", 0);
  InvulnerableUnitExtensions::AddInvulnerability(*unit, "b", 0);
  InvulnerableUnitSystem system(contexts);
  SetDelta(0.5f);
  for (int i = 0; i < 3; ++i) system.Execute();
  ASSERT_TRUE(unit->hasInvulnerableUnit());
  EXPECT_EQ(unit->invulnerableUnit().data.size(), 3u);
  system.Execute();  // 2 s
  ASSERT_TRUE(unit->hasInvulnerableUnit());
  ASSERT_EQ(unit->invulnerableUnit().data.size(), 1u);
  EXPECT_EQ(unit->invulnerableUnit().data[0].id, "b");
  InvulnerableUnitExtensions::RemoveInvulnerability(*unit, "b");
  EXPECT_FALSE(InvulnerableUnitExtensions::IsInvulnerable(*unit));
  InvulnerableUnitExtensions::RemoveInvulnerability(*unit, "b");  // nothing left: nothing happens
}

// The hero's range of 2 takes in left and right, both at distance 1, and leaves out the unit at 3.
// On a tie the unit created first wins, so creating left before right decides the expected result.
TEST_F(CombatTest, TargetingPicksTheNearestInRangeAndTheFirstOfATie) {
  GameEntity* hero = Hero();
  hero->isTargeter(true);
  hero->AddAttacker(2);
  GameEntity* left = Unit("left", {-1, 0, 0}, false);
  Unit("right", {1, 0, 0}, false);
  Unit("far", {3, 0, 0}, false);
  TargetingSystem targeting(contexts);
  targeting.Execute();
  ASSERT_TRUE(hero->hasTarget());
  EXPECT_EQ(hero->target().entity.Get(), left);
  // Without an Attacker the range is 1; an enemy only looks for the hero.
  GameEntity* enemy = Unit("seeker", {0, 1.5f, 0}, false);
  enemy->isTargeter(true);
  targeting.Execute();
  EXPECT_FALSE(enemy->hasTarget());
  // The index is that of the newest view, so this moves the seeker only as long as no unit is
  // created after it. From 1.5 it comes to 0.9, just inside the default range of 1.
  Place(*enemy, views_.size() - 1, {0, 0.9f, 0});
  targeting.Execute();
  ASSERT_TRUE(enemy->hasTarget());
  EXPECT_EQ(enemy->target().entity.Get(), hero);
  // A valid target is not kept for its own sake: the pass chooses again, and the seeker at 0.9
  // displaces left at 1.
  EXPECT_EQ(hero->target().entity.Get(), enemy);  // now the nearest
  // A target that goes is dropped; swimming, the hero picks no other.
  hero->isInSea(true);
  enemy->Destroy();
  targeting.Execute();
  EXPECT_FALSE(hero->hasTarget());
  // Left stood in range the whole time, so picking it now shows that the sea flag alone held the
  // hero back in the pass before.
  hero->isInSea(false);
  targeting.Execute();
  EXPECT_EQ(hero->target().entity.Get(), left);
}

// The timer starts at attack time divided by attack speed, here 1.2 / 2 = 0.6 s. An attack needs a
// frame that begins without a timer, so the frame that removes it does not attack yet, and the
// period is the timer's frames plus one.
TEST_F(CombatTest, AttacksComeEveryAttackTimeOverSpeedPlusTheFrameTheTimerGoes) {
  GameEntity* hero = Hero();
  hero->isTargeter(true);
  hero->AddAttacker(2);
  hero->isMeleeAttacker(true);
  SetStat(*hero, HeroStatTypes::ATTACK_TIME, 1.2);
  SetStat(*hero, HeroStatTypes::ATTACK_SPEED, 2);
  SetStat(*hero, HeroStatTypes::DAMAGE, 5);
  Unit("enemy", {1, 0, 0}, false);
  TargetingSystem targeting(contexts);
  AttackingSystem attacking(contexts);
  MeleeAttackSystem melee(contexts);
  targeting.Execute();
  attacking.Execute();
  ASSERT_TRUE(hero->isAttacked());
  EXPECT_FLOAT_EQ(hero->attackingTimer().timer, 0.6f);
  // The melee system uses up the attacked flag and makes the hit. Without this call the flag would
  // still be set when the loop begins and frame 1 would be counted as an attack.
  melee.Execute();
  // The count in frames, on times exact in binary: a 0.5 s timer in frames
  // of 0.125 s runs down in four, the fourth removes it, the fifth attacks.
  SetStat(*hero, HeroStatTypes::ATTACK_TIME, 1);
  // Overwrites the 0.6 s left by the first attack, so that the count starts from a known 0.5 s.
  // Later timers come out the same, as attack time 1 over speed 2 is 0.5: frames 6 to 9 run the
  // second one down and frame 10 attacks.
  hero->ReplaceAttackingTimer(0.5f);
  SetDelta(0.125f);
  std::vector<int> attackFrames;
  for (int frame = 1; frame <= 12; ++frame) {
    targeting.Execute();
    attacking.Execute();
    if (hero->isAttacked()) attackFrames.push_back(frame);
    melee.Execute();
    EXPECT_FALSE(hero->isAttacked());
  }
  EXPECT_EQ(attackFrames, (std::vector<int>{5, 10}));
  // No damage system runs here, so hit entities pile up: one from the attack before the loop and
  // one each from frames 5 and 10.
  const auto hits = Hits();
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0]->hit().byUid, "hero");
  EXPECT_DOUBLE_EQ(hits[0]->hit().damage, 5);
  EXPECT_EQ(hits[0]->hit().chain, 0);
}

// At 0.9 the enemy is inside the range of 1 that serves a unit without an Attacker, so a target is
// found. The missing attack is then due to the missing component and not to the distance.
TEST_F(CombatTest, AUnitWithoutAttackerTargetsButNeverAttacks) {
  GameEntity* hero = Hero();
  hero->isTargeter(true);
  Unit("enemy", {0.9f, 0, 0}, false);
  TargetingSystem targeting(contexts);
  AttackingSystem attacking(contexts);
  targeting.Execute();
  attacking.Execute();
  EXPECT_TRUE(hero->hasTarget());
  EXPECT_FALSE(hero->isAttacked());
}

// Runs the full set of systems, so the melee hit is made and consumed within one call. Empty shot
// and hit groups would also fit a unit that did nothing, so the attacking timer is what proves
// that an attack took place.
TEST_F(CombatTest, AMeleeAndRangedUnitAttacksOnlyInMelee) {
  GameEntity* hero = Hero();
  hero->isTargeter(true);
  hero->AddAttacker(2);
  hero->isMeleeAttacker(true);
  hero->AddRangedAttacker("arrow");
  Unit("enemy", {1, 0, 0}, false);
  CombatSystems systems(contexts);
  systems.Execute();
  EXPECT_TRUE(Shots().empty());
  EXPECT_TRUE(game().GetGroup(GameMatcher::Hit()).count() == 0);  // applied by the damage system this frame
  EXPECT_TRUE(hero->hasAttackingTimer());
}

// Directions start straight up and turn counter-clockwise by a full circle over the count, 90
// degrees for four. The hero at the origin lies diagonally below the enemy at (1, 1), so a ring
// turned towards its target would fail. Target and flag are set by hand in place of the targeting
// and attacking systems.
TEST_F(CombatTest, ARingOfFourFiresUpLeftDownRight) {
  GameEntity* enemy = Unit("enemy", {1, 1, 0}, false);
  enemy->AddAttacker(5);
  enemy->AddMultipleRangedAttacker("still", 4);
  GameEntity* hero = Hero();
  enemy->AddTarget(entities::EntityHandle<GameEntity>(hero), hero->creationIndex());
  MultipleRangedAttackSystem ring(contexts);
  enemy->isAttacked(true);
  ring.Execute();
  EXPECT_FALSE(enemy->isAttacked());
  const auto shots = Shots();
  ASSERT_EQ(shots.size(), 4u);
  // "still" has no movement: each aim is read back through a straight flight.
  const engine::Vec3 expected[] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_TRUE(shots[i]->isEnemyProjectile());
    EXPECT_EQ(shots[i]->position().value, (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(shots[i]->projectileOwner().unitUid, "enemy");
  }
  // The directions, through a straight-flight kind.
  enemy->ReplaceMultipleRangedAttacker("pierce", 4);
  enemy->isAttacked(true);
  ring.Execute();
  std::vector<engine::Vec3> directions;
  // The four "still" shots of the first volley are alive too. Keeping those with a straight flight
  // leaves the second volley, in the order it was fired.
  for (GameEntity* shot : Shots())
    if (shot->hasLinearProjectile()) directions.push_back(shot->linearProjectile().direction);
  ASSERT_EQ(directions.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(directions[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(directions[i].y, expected[i].y, 1e-5f) << i;
  }
}

// Only the length of the offset counts at angle 0: (0.3, 0.4) is 0.5 long and is laid along the
// aim, so the extra shot starts at (0.5, 0) and not at (0.3, 0.4).
TEST_F(CombatTest, AnExtraProjectileAtAngleZeroStartsAheadAndFliesParallel) {
  GameEntity* hero = Hero();
  hero->AddAttacker(5);
  hero->AddRangedAttacker("pierce");
  SetStat(*hero, HeroStatTypes::DAMAGE, 3);
  hero->AddAdditionalProjectiles({{0, {0.3f, 0.4f}, "skill"}});
  GameEntity* enemy = Unit("enemy", {2, 0, 0}, false);
  hero->AddTarget(entities::EntityHandle<GameEntity>(enemy), enemy->creationIndex());
  RangedAttackSystem ranged(contexts);
  hero->isAttacked(true);
  ranged.Execute();
  const auto shots = Shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->position().value, (engine::Vec3{0, 0, 0}));
  EXPECT_NEAR(shots[1]->position().value.x, 0.5f, 1e-5f);
  EXPECT_NEAR(shots[1]->position().value.y, 0, 1e-5f);
  // The damage is not shared out between the shots: the main and the extra one each carry the full
  // 3 of the hero's stat, and both belong to the hero's side.
  for (GameEntity* shot : shots) {
    EXPECT_TRUE(shot->isAllyProjectile());
    EXPECT_DOUBLE_EQ(shot->projectile().damage, 3);
    EXPECT_NEAR(shot->linearProjectile().direction.x, 1, 1e-5f);
    EXPECT_NEAR(shot->linearProjectile().direction.y, 0, 1e-5f);
  }
}

// The calls add to each other, so one unit can carry all three attack kinds. Each function finds
// its unit in the "entity" argument and its settings in the script text, and must leave quietly
// when it is given no data at all.
TEST_F(CombatTest, AttackKindsComeFromTheInitFunctions) {
  GameEntity* unit = Unit("u", {}, false);
  FunctionData data;
  // The cast makes the script value hold a base entity pointer instead of a GameEntity one.
  data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(unit)));
  VelkScript::ParseFunction("#MeleeAttacker()")->Execute(&data);
  VelkScript::ParseFunction(R"(#RangedAttacker("projectileId":"arrow"))")->Execute(&data);
  VelkScript::ParseFunction(R"(#MultipleRangedAttacker("projectileId":"lob","count":6))")->Execute(&data);
  VelkScript::ParseFunction("#MeleeAttacker()")->Execute(nullptr);  // no unit: nothing
  EXPECT_TRUE(unit->isMeleeAttacker());
  EXPECT_EQ(unit->rangedAttacker().projectileId, "arrow");
  EXPECT_EQ(unit->multipleRangedAttacker().projectileId, "lob");
  EXPECT_EQ(unit->multipleRangedAttacker().count, 6);
}

}  // namespace
