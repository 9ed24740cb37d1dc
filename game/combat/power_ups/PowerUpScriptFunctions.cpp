/*
 * Prepares combat state for script-driven dungeons: one function turns the hero entity into a
 * combat unit, the others each create a power-up entity that holds its settings as a component.
 * The hero setup reads the meta context, for final stats and the equipped weapon, and writes the
 * result to the game context, so stats have to be filled before health and attack range are taken
 * from them. The power-up functions evaluate their properties against the call's data and touch
 * neither the hero nor each other.
 */
#include "game/combat/power_ups/PowerUpScriptFunctions.h"

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Guid.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"

namespace {

constexpr engine::Vec3 kPlayerHealthBarOffset{0, -0.4f, 0};
constexpr const char* kWeaponSlot = "Weapon";

}  // namespace

const OrderedMap<std::string, std::string>& InitCombatHeroVSF::ProjectileMap() {
  static const OrderedMap<std::string, std::string> map = [] {
    OrderedMap<std::string, std::string> m;
    m["dv_dungeon_item_weapon_shortbow"] = "dv_projectile_bow_arrow";
    m["dv_dungeon_item_weapon_slingshot"] = "dv_projectile_slingshot_stone";
    m["dv_dungeon_item_weapon_ice_blast"] = "dv_projectile_ice_blast";
    m["dv_dungeon_item_weapon_shadow_ninja"] = "dv_projectile_ninja_star";
    m["dv_dungeon_item_weapon_staff"] = "dv_projectile_staff_ball";
    m["dv_dungeon_item_weapon_dart"] = "dv_projectile_dart";
    return m;
  }();
  return map;
}

ScriptValue InitCombatHeroVSF::Execute(FunctionData*) const {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* hero = contexts.game().heroEntity();
  if (hero == nullptr) return {};
  // Starts from an empty stat set, so a repeated call builds on nothing left from an earlier one.
  // It also has to come before the loop, which writes into this component.
  hero->ReplaceUnitStats({});
  const MetaEntity* stats = contexts.meta().heroStatsEntity();
  for (const StatAttribute* stat :
       {&HeroStatTypes::HEALTH, &HeroStatTypes::DAMAGE, &HeroStatTypes::ATTACK_TIME, &HeroStatTypes::ATTACK_SPEED,
        &HeroStatTypes::SPEED, &HeroStatTypes::ATTACK_RANGE}) {
    // The final value on the meta side becomes the base value here. A meta final of 120 health is
    // a base of 120 for the dungeon, and later combat changes stack on that. Without a stats
    // entity each of the six stats is 0, so the hero also gets 0 health.
    const double value = stats != nullptr && stats->hasUnitStats()
                             ? UnitStatExtensions::GetStatFinalValue(stats->unitStats(), *stat)
                             : 0;
    UnitStatExtensions::SetBaseValue(hero->unitStats(), *stat, value);
  }
  const double health = UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::HEALTH);
  hero->ReplaceHealth(health, health);
  hero->isTargetable(true);
  hero->isTargeter(true);
  hero->ReplaceAttacker(
      static_cast<float>(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::ATTACK_RANGE)));
  hero->isAlly(true);
  std::string projectile = kDefaultProjectile;
  if (const MetaEntity* weapon = ContextsExtensions::GetEntityWithEquippedItem(contexts.meta(), kWeaponSlot, 0, true);
      weapon != nullptr && weapon->hasConfigId()) {
    const auto& map = ProjectileMap();
    // A weapon that is missing from the map, or no equipped weapon at all, leaves the default
    // arrow in place.
    if (auto found = map.find(weapon->configId().id); found != map.end()) projectile = found->second;
  }
  hero->ReplaceRangedAttacker(projectile);
  hero->ReplaceBackpack({}, {});
  // An existing id is kept, because projectiles and hits name their owner by it and a new one
  // would cut those links.
  if (!hero->hasUniqueId()) hero->AddUniqueId(NewGuid());
  hero->ReplaceContextUIAnchor(kPlayerHealthBarOffset);
  ContextUIExtensions::AddContextUI(*hero, kPlayerHealthBar);
  return {};
}

ScriptValue BombCombatPowerUpVSF::Execute(FunctionData* data) const {
  GameEntity* entity = Contexts::sharedInstance().game().CreateEntity();
  entity->AddBombCombatPowerUp(0, cooldown.GetValue(data), damageMul.GetValue(data));
  // The cast makes the script value hold a base Entity pointer, the same form in which projectile
  // functions receive their entities.
  return ScriptValue(static_cast<entities::Entity*>(entity));
}

void BombCombatPowerUpVSF::DescribeFields(ScriptFields& fields) {
  // These strings are the field names scripts see; renaming a C++ member does not rename its
  // field.
  fields.Add("cooldown", cooldown).Add("damageMul", damageMul);
}

ScriptValue ShieldCombatPowerUpVSF::Execute(FunctionData* data) const {
  GameEntity* entity = Contexts::sharedInstance().game().CreateEntity();
  // Evaluated once, so that both numbers of the component start out equal.
  const float seconds = cooldown.GetValue(data);
  entity->AddShieldCombatPowerUp(seconds, seconds);
  return ScriptValue(static_cast<entities::Entity*>(entity));
}

void ShieldCombatPowerUpVSF::DescribeFields(ScriptFields& fields) { fields.Add("cooldown", cooldown); }

ScriptValue SpeedCombatPowerUpVSF::Execute(FunctionData* data) const {
  GameEntity* entity = Contexts::sharedInstance().game().CreateEntity();
  // Stores just the factor; the hero's own speed stat is not changed here.
  entity->AddSpeedCombatPowerUp(value.GetValue(data));
  return ScriptValue(static_cast<entities::Entity*>(entity));
}

void SpeedCombatPowerUpVSF::DescribeFields(ScriptFields& fields) { fields.Add("value", value); }
