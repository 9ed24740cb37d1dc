/*
 * Tests how queued hits become lost health. A hit is an entity of its own that names its attacker,
 * target, damage and chain; nothing happens until the damage system executes, which then works
 * through the waiting hits and removes them. The cases cover what stops a hit, what it leaves on
 * the target, and what the attacker gains, followed by the text shown for the numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/combat/combat/DamageSystem.h"
#include "generated/core/common/common.ecs.h"
#include "tests/game/combat/combat/CombatFixture.h"
#include "ui/utils/NumberExtensions.h"

namespace {

using combat_test::CombatTest;

class Damage : public CombatTest {
 protected:
  // Only queues the hit, so several calls before one Execute count as hits of the same frame.
  GameEntity* Hit(GameEntity& target, double damage, const std::string& by = "enemy", int chain = 0) {
    GameEntity* hit = game().CreateEntity();
    hit->AddHit(by, entities::EntityHandle<GameEntity>(&target), damage, chain);
    return hit;
  }
};

TEST_F(Damage, AShieldAbsorbsWholeHitsThenBreaks) {
  GameEntity* hero = Hero();
  // The 2 counts hits, not damage: two hits of 1000 each use up one, and the following 30 goes
  // through, leaving 70.
  hero->AddShield(2);
  DamageSystem damage(contexts);
  for (int i = 0; i < 2; ++i) {
    Hit(*hero, 1000);
    damage.Execute();
    EXPECT_DOUBLE_EQ(hero->health().current, 100) << i;
    EXPECT_FALSE(hero->hasDamaged());
  }
  EXPECT_FALSE(hero->hasShield());
  Hit(*hero, 30);
  damage.Execute();
  EXPECT_DOUBLE_EQ(hero->health().current, 70);
  EXPECT_TRUE(hero->hasDamaged());
  EXPECT_EQ(game().GetGroup(GameMatcher::Hit()).count(), 0u);
}

TEST_F(Damage, ASureDodgeTakesNothingAndMarksNothing) {
  GameEntity* hero = Hero();
  // A chance of 1 makes the dodge certain, so the test does not depend on random rolls.
  SetStat(*hero, HeroStatTypes::IGNORE_DAMAGE_CHANCE, 1);
  DamageSystem damage(contexts);
  for (int i = 0; i < 5; ++i) Hit(*hero, 10);
  damage.Execute();
  EXPECT_DOUBLE_EQ(hero->health().current, 100);
  EXPECT_FALSE(hero->hasDamaged());
}

TEST_F(Damage, HealthDropsUnclampedAndDamagedKeepsTheFramesFirstHit) {
  GameEntity* enemy = Unit("enemy", {}, false);
  DamageSystem damage(contexts);
  Hit(*enemy, 60, "hero", 0);
  Hit(*enemy, 60, "poison", 1);
  damage.Execute();
  // Both hits land in one run: 100 - 60 - 60 = -20. The second neither stops at zero nor
  // overwrites the first one's attacker and chain.
  EXPECT_DOUBLE_EQ(enemy->health().current, -20);
  ASSERT_TRUE(enemy->hasDamaged());
  EXPECT_EQ(enemy->damaged().byUid, "hero");
  EXPECT_EQ(enemy->damaged().chain, 0);
}

TEST_F(Damage, TargetsAtNoHealthOrUnderAScriptedMoveAreUntouched) {
  GameEntity* dead = Unit("dead", {}, false);
  dead->ReplaceHealth(0, 100);
  GameEntity* jumping = Unit("jumping", {}, false);
  jumping->AddMove({}, {1, 0, 0}, {}, 1, 0, {}, false);
  GameEntity* noHealth = Unit("ghost", {}, false);
  noHealth->RemoveHealth();
  DamageSystem damage(contexts);
  for (GameEntity* target : {dead, jumping, noHealth}) Hit(*target, 10);
  damage.Execute();
  EXPECT_DOUBLE_EQ(dead->health().current, 0);
  EXPECT_DOUBLE_EQ(jumping->health().current, 100);
  for (GameEntity* target : {dead, jumping, noHealth}) EXPECT_FALSE(target->hasDamaged());
  // Hits that had no effect are consumed too, so they cannot strike in a later frame.
  EXPECT_EQ(game().GetGroup(GameMatcher::Hit()).count(), 0u);
}

TEST_F(Damage, LifeStealHealsTheAttackerUpToItsMaximum) {
  GameEntity* hero = Hero();
  hero->AddLifeStealer(0.5f);
  hero->ReplaceHealth(90, 100);
  GameEntity* enemy = Unit("enemy", {1, 0, 0}, false);
  DamageSystem damage(contexts);
  Hit(*enemy, 9, "hero");
  damage.Execute();
  // Half of the 9 damage is 4.5, which lifts 90 to 94.5. The next hit of 40 would add 20 and reach
  // 114.5, so the maximum of 100 holds it back.
  EXPECT_DOUBLE_EQ(hero->health().current, 94.5);
  EXPECT_EQ(DamageSystem::LifeStealText(9 * 0.5), "<color=green>+4.5</color>");
  Hit(*enemy, 40, "hero");
  damage.Execute();
  EXPECT_DOUBLE_EQ(hero->health().current, 100);
  // An attacker that is gone costs only the steal.
  Hit(*enemy, 5, "nobody");
  damage.Execute();
  // The enemy has taken all three hits: 100 - 9 - 40 - 5 = 46.
  EXPECT_DOUBLE_EQ(enemy->health().current, 46);
}

TEST_F(Damage, NumbersShowUpToTwoDecimalsAndSuffixesFromAHundred) {
  struct Case {
    double value;
    const char* text;
  };
  // The first two values sit on either side of a rounding step: 99.994 stays at 99.99, while
  // 99.996 rounds up to 100 and drops its decimals.
  const Case cases[] = {{99.994, "99.99"}, {99.996, "100"}, {12.5, "12.5"}, {7, "7"}, {0.333, "0.33"}};
  for (const Case& c : cases) EXPECT_EQ(DamageSystem::FormatDamage(c.value), c.text) << c.value;
  EXPECT_EQ(DamageSystem::FormatDamage(1500), NumberExtensions::FormatNumber(1500.0, "0.##"));
}

}  // namespace
