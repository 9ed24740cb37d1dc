/*
 * Checks how the combat hero is set up by script and how the shield, bomb and speed power-ups act
 * on it. Stats set with SetStat() are copied to the hero by #InitCombatHero(), so a test that
 * depends on them sets them first. A power-up is an entity made by its own script, and the
 * matching system then works on it frame by frame. SetDelta() fixes the length of a frame, so the
 * frame counts in the tests stand for seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "game/combat/enemies/EnemyExtensions.h"
#include "game/combat/power_ups/CombatPowerUpSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "tests/game/combat/DungeonRunFixture.h"

namespace {

class PowerUps : public dungeon_test::DungeonRunTest {
 protected:
  // Returns null when the script yields no entity; the power-up flag is set only on a real one.
  GameEntity* Activate(const std::string& script) {
    GameEntity* made = Run(script).As<GameEntity*>();
    if (made != nullptr) made->isCombatPowerUp(true);
    return made;
  }
  // Puts a weapon in slot 0 of "Weapon". The config id is the part that decides the hero's
  // projectile when #InitCombatHero() runs next.
  void Equip(const std::string& configId) {
    MetaEntity* weapon = meta().CreateEntity();
    weapon->AddUniqueId("weapon_" + configId);
    weapon->AddConfigId(configId);
    weapon->AddItem(1, 1, ItemRarity::Common);
    weapon->AddItemType("Weapon");
    weapon->AddEquippedItem("Weapon", 0);
  }
};

TEST_F(PowerUps, TheCombatHeroCopiesSixStatsAndShootsItsWeaponsProjectile) {
  const std::pair<const StatAttribute*, double> stats[] = {
      {&HeroStatTypes::HEALTH, 120},     {&HeroStatTypes::DAMAGE, 9}, {&HeroStatTypes::ATTACK_TIME, 1.2},
      {&HeroStatTypes::ATTACK_SPEED, 2}, {&HeroStatTypes::SPEED, 4},  {&HeroStatTypes::ATTACK_RANGE, 3}};
  for (const auto& [stat, value] : stats) SetStat(*stat, value);
  // A seventh stat, present in the source but not wanted on the hero; without it the size check of
  // 6 below would prove little.
  SetStat(HeroStatTypes::HARVEST_RADIUS, 0.6);
  Run("#InitCombatHero()");
  for (const auto& [stat, value] : stats)
    EXPECT_DOUBLE_EQ(UnitStatExtensions::GetStatBaseValue(heroEntity->unitStats(), *stat), value) << stat->id;
  EXPECT_EQ(heroEntity->unitStats().dict.size(), 6u) << "no other stat is copied";
  EXPECT_EQ(heroEntity->health().current, 120);
  EXPECT_EQ(heroEntity->health().max, 120);
  EXPECT_TRUE(heroEntity->isTargetable() && heroEntity->isTargeter() && heroEntity->isAlly());
  EXPECT_FLOAT_EQ(heroEntity->attacker().range, 3);
  EXPECT_EQ(heroEntity->rangedAttacker().projectileId, "dv_projectile_bow_arrow") << "no weapon";
  EXPECT_TRUE(heroEntity->backpack().currencies.empty());
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*heroEntity, InitCombatHeroVSF::kPlayerHealthBar));
  EXPECT_EQ(heroEntity->contextUIAnchor().offset, (engine::Vec3{0, -0.4f, 0}));

  struct Case {
    const char* weapon;
    const char* projectile;
  };
  // The slingshot has a projectile of its own, while a weapon with an unlisted id falls back to
  // the same arrow as no weapon at all.
  for (const Case& c : {Case{"dv_dungeon_item_weapon_slingshot", "dv_projectile_slingshot_stone"},
                        Case{"some_other_weapon", "dv_projectile_bow_arrow"}}) {
    Equip(c.weapon);
    Run("#InitCombatHero()");
    EXPECT_EQ(heroEntity->rangedAttacker().projectileId, c.projectile) << c.weapon;
    // Leaves no weapon behind, so the next pass again has a single equipped item to look up.
    meta().GetGroup(MetaMatcher::EquippedItem()).GetSingleEntity<MetaEntity>()->Destroy();
  }
}

TEST_F(PowerUps, AShieldComesInTheFirstFrameThenACooldownAfterEachBreaks) {
  ShieldCombatPowerUpSystem system(contexts);
  GameEntity* powerUp = Activate(R"(#ShieldCombatPowerUp("cooldown":10))");
  ASSERT_NE(powerUp, nullptr);
  // The timer counts up and starts at the full cooldown of 10, which is why the first Execute()
  // already gives a shield.
  EXPECT_FLOAT_EQ(powerUp->shieldCombatPowerUp().timer, 10);
  SetDelta(0.5f);
  system.Execute();
  ASSERT_TRUE(heroEntity->hasShield());
  EXPECT_EQ(heroEntity->shield().hitCount, 1);
  // 40 frames of 0.5 s are 20 s, twice the cooldown, yet the timer has to stay at 0 while the
  // shield holds.
  for (int i = 0; i < 40; ++i) system.Execute();
  EXPECT_FLOAT_EQ(powerUp->shieldCombatPowerUp().timer, 0) << "no cooldown while shielded";
  heroEntity->RemoveShield();
  int frames = 0;
  // The limit of 100 frames ends the loop if no shield comes back; the expected count is 10 / 0.5
  // = 20.
  while (!heroEntity->hasShield() && frames < 100) {
    system.Execute();
    ++frames;
  }
  EXPECT_EQ(frames, 20) << "10 s after it broke";
}

TEST_F(PowerUps, ABombWaitsForATargetThenFollowsItsCooldown) {
  ConfigManager::LoadJsonData(R"json({"dv_projectile_powerup_bomb": {"ProjectileConfig":
      {"prefab": "", "projectileSize": 0.3, "hitRange": 1.5, "destroyOnHit": true, "hitOnReach": true}}})json");
  BombCombatPowerUpSystem system(contexts);
  Activate(R"(#BombCombatPowerUp("cooldown":5,"damageMul":2))");
  SetStat(HeroStatTypes::DAMAGE, 6);
  Run("#InitCombatHero()");
  // Only the bomb system runs in this test, so bombs are not moved or landed and the count adds up
  // over the throws.
  auto bombs = [&] { return game().GetGroup(GameMatcher::AllyProjectile()).count(); };
  SetDelta(0.5f);
  // 16 frames of 0.5 s outlast the cooldown of 5 s, so only the missing target can be holding the
  // bomb back.
  for (int i = 0; i < 16; ++i) system.Execute();
  EXPECT_EQ(bombs(), 0u) << "8 s without a target";
  GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {1, -1.5f});
  heroEntity->AddTarget(entities::EntityHandle<GameEntity>(enemy), enemy->creationIndex());
  system.Execute();
  ASSERT_EQ(bombs(), 1u) << "at the first target";
  GameEntity* bomb = game().GetGroup(GameMatcher::AllyProjectile()).GetSingleEntity<GameEntity>();
  // The hero's damage of 6 times the damageMul of 2.
  EXPECT_DOUBLE_EQ(bomb->projectile().damage, 12);
  EXPECT_EQ(bomb->projectileOwner().unitUid, "hero");
  EXPECT_EQ(bomb->projectileOwner().chain, 0);
  EXPECT_EQ(game().GetGroup(GameMatcher::Hit()).count(), 0u) << "it strikes where it lands, not at once";
  int frames = 0;
  while (bombs() == 1 && frames < 100) {
    system.Execute();
    ++frames;
  }
  EXPECT_EQ(frames, 10) << "then every 5 s";
  heroEntity->isDied(true);
  // Ten seconds, enough for two more bombs if a dead hero could still throw.
  for (int i = 0; i < 20; ++i) system.Execute();
  EXPECT_EQ(bombs(), 2u) << "nothing while the hero is down";
}

TEST_F(PowerUps, TheSpeedPowerUpBuffsTheHeroOnceAndLeavesWithIt) {
  SpeedCombatPowerUpSystem system(contexts);
  SetStat(HeroStatTypes::SPEED, 4);
  Run("#InitCombatHero()");
  GameEntity* powerUp = Activate(R"(#SpeedCombatPowerUp("value":1.2))");
  system.Execute();
  auto speed = [&] { return UnitStatExtensions::GetStatFinalValue(heroEntity->unitStats(), HeroStatTypes::SPEED); };
  const auto& buffs = heroEntity->unitStats().dict.at(HeroStatTypes::SPEED).buffs;
  ASSERT_EQ(buffs.size(), 1u);
  EXPECT_EQ(buffs.at("speed_combat_powerup").type, StatModifierType::MUL);
  EXPECT_DOUBLE_EQ(buffs.at("speed_combat_powerup").value, static_cast<double>(1.2f));
  const double buffed = speed();
  // 4 * 1.2 = 4.8, within a tolerance because the factor is stored as a float and 1.2f is not
  // exactly 1.2.
  EXPECT_NEAR(buffed, 4.8, 1e-5);
  powerUp->ReplaceSpeedCombatPowerUp(2);
  system.Execute();
  // Had the buff taken the new value 2, the speed would be 8.
  EXPECT_EQ(speed(), buffed) << "a new value leaves the buff as it was";
  powerUp->RemoveSpeedCombatPowerUp();
  // Taking the component off does not touch the stats by itself; the next Execute() removes the
  // buff and the base value of 4 shows again.
  system.Execute();
  EXPECT_DOUBLE_EQ(speed(), 4);
  system.Deactivate();
}

}  // namespace
