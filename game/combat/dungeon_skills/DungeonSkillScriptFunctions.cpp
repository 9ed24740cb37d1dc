/*
 * Applies the parts of a skill level to the unit named in a call record, takes them back, and runs
 * plain calls that heal, bounce, shoot and find positions. The function objects record nothing
 * about a unit: what Added leaves goes onto the unit, a timer effect or a projectile, and Removed
 * finds it again by skill id, owner id or config id. Both must therefore get the same "unit" and
 * "skill_id". Timed skills only set up an effect entity here, and the skill update systems run it
 * later.
 */
#include "game/combat/dungeon_skills/DungeonSkillScriptFunctions.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Dbg.h"
#include "game/combat/combat/DamageSystem.h"
#include "game/combat/combat_effects/CombatItemEffectExtensions.h"
#include "game/combat/combat_effects/CombatItemEffectSystems.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"

namespace {

// Below this length a drawn vector counts as having no direction. Dividing by it would magnify
// rounding noise, and at exactly zero would give NaN.
constexpr float kNoDirection = 0.00001f;

// The kind is tested before As, so a number or string gives null and is never read as a pointer.
// The cast also turns an entity that is not a GameEntity into null.
GameEntity* EntityOf(const ScriptValue& value) {
  return value.kind() == ScriptValue::Kind::Entity ? dynamic_cast<GameEntity*>(value.As<entities::Entity*>()) : nullptr;
}

// A missing record, a missing argument and an entity of another type all end as null, so callers
// have a single case to test.
GameEntity* ArgEntity(const FunctionData* data, const char* key) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  if (!data->GetArg(key, entity)) return nullptr;
  return dynamic_cast<GameEntity*>(entity);
}

GameEntity* UnitOf(const FunctionData* data) { return ArgEntity(data, "unit"); }

// The call's skill; empty when it names none.
std::string SkillOf(const FunctionData* data) {
  std::string id;
  if (data != nullptr) data->GetArg("skill_id", id);
  return id;
}

// A unit without an id gives an empty string. The timer systems take an empty owner id as no
// owner, so a timer made for such a unit does not run.
std::string Uid(const GameEntity& unit) { return unit.hasUniqueId() ? unit.uniqueId().id : std::string(); }

engine::Vec3 PositionOf(const GameEntity& unit) { return unit.hasPosition() ? unit.position().value : engine::Vec3{}; }

// The projectile takes the side of the unit that made it.
void TakeSide(GameEntity& projectile, const GameEntity& unit) {
  // The two flags are tested separately, so a unit with neither leaves the projectile's side as it
  // was created.
  if (unit.isAlly()) projectile.isAllyProjectile(true);
  if (unit.isEnemy()) projectile.isEnemyProjectile(true);
}

// The effect entity a timer skill runs from: the skill's id and its owner's.
std::string TimerId(const FunctionData* data, const std::string& ownerId) { return SkillOf(data) + ownerId; }

// The returned entity carries nothing but its unique id; the caller must add the timer component.
// The old timer goes before the new one takes the id, so that the id does not name two entities at
// once.
EffectEntity* NewTimer(const std::string& uid) {
  EffectContext& effects = Contexts::sharedInstance().effect();
  // A timer of the same skill and owner still running is replaced, never doubled.
  if (EffectEntity* old = ContextsExtensions::GetEntityWithUniqueId(effects, uid)) old->Destroy();
  EffectEntity* effect = effects.CreateEntity();
  effect->AddUniqueId(uid);
  return effect;
}

void DestroyTimer(const FunctionData* data) {
  const GameEntity* unit = UnitOf(data);
  // The id is put together exactly as in Added: skill "dash" on owner "u7" gives "dashu7" both
  // times. A change to one side must be made to the other, or the timer is not found.
  const std::string uid = TimerId(data, unit != nullptr ? Uid(*unit) : std::string());
  if (EffectEntity* effect = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().effect(), uid))
    effect->Destroy();
}

}  // namespace

void AddAdditionalProjectileVSF::Added(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr) return;
  // Extra projectiles mean something only for a ranged attacker. Any other unit is logged and left
  // unchanged, and the later Removed then finds nothing to erase.
  if (!unit->hasRangedAttacker()) {
    Dbg::Log(kNoRangedAttacker);
    return;
  }
  AdditionalProjectilesComponent_Data extra;
  // Both properties are optional; left unset, the extra projectile gets no turn and no offset.
  extra.angle = angle.IsNull() ? 0.0f : angle.GetValue(data);
  extra.offset = offset.IsNull() ? engine::Vec2{} : offset.GetValue(data);
  // The skill id marks the entry as this skill's, which is how Removed tells it from those of
  // other skills.
  extra.source = SkillOf(data);
  if (!unit->hasAdditionalProjectiles())
    unit->AddAdditionalProjectiles(std::vector<AdditionalProjectilesComponent_Data>{});
  unit->additionalProjectiles().projectiles.push_back(extra);
}

void AddAdditionalProjectileVSF::Removed(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr || !unit->hasAdditionalProjectiles()) return;
  auto& list = unit->additionalProjectiles().projectiles;
  const std::string source = SkillOf(data);
  // Only the first entry of the skill goes, so one Removed undoes one Added. A level with two such
  // functions adds two entries, and its two Removed calls take both away again.
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.source == source; });
  if (found != list.end()) list.erase(found);
}

void AddAdditionalProjectileVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("angle", angle).Add("offset", offset);
}

void AddDungeonUnitBuffVSF::Added(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr || !unit->hasUnitStats()) return;
  UnitStatData_Buff buff;
  buff.type = type.GetValue(data);
  buff.value = amount.GetValue(data);
  // Only the text before the first comma is kept: "archer,mage" gives "archer". Without a comma,
  // find returns npos and substr keeps the whole text. When the property is unset, the buff keeps
  // its default target.
  if (!targets.IsNull()) {
    const std::string text = targets.GetValue(data);
    buff.target = text.substr(0, text.find(','));
  }
  // Two buffs of one skill on the same stat would throw; the second is dropped.
  try {
    // The skill id is passed as the source of the buff, and Removed hands the same id to
    // RemoveBuff without naming a stat.
    UnitStatExtensions::AddBuff(unit->unitStats(), StatAttribute{stat.GetValue(data)}, buff, SkillOf(data));
  } catch (const std::invalid_argument& e) {
    Dbg::LogError(std::string("AddDungeonUnitBuff: ") + e.what());
  }
}

void AddDungeonUnitBuffVSF::Removed(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr || !unit->hasUnitStats()) return;
  UnitStatExtensions::RemoveBuff(unit->unitStats(), SkillOf(data));
}

void AddDungeonUnitBuffVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("stat", stat).Add("type", type).Add("amount", amount).Add("targets", targets);
}

void AddProjectileModifier::Added(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  // The skill id is the key of the modifier map, so a call without one is refused here and in
  // Removed.
  const std::string skill = SkillOf(data);
  if (unit == nullptr || skill.empty()) return;
  if (!unit->hasProjectileModifiers())
    unit->AddProjectileModifiers(OrderedMap<std::string, std::shared_ptr<AbstractVelkScriptFunction>>{});
  // A second modifier under the same skill id replaces the first, so the single erase in Removed
  // is enough.
  unit->projectileModifiers().modifiers.insert_or_assign(skill, modifier.GetFunction());
}

void AddProjectileModifier::Removed(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  const std::string skill = SkillOf(data);
  if (unit == nullptr || skill.empty() || !unit->hasProjectileModifiers()) return;
  unit->projectileModifiers().modifiers.erase(skill);
}

void AddProjectileModifier::DescribeFields(ScriptFields& fields) { fields.Add("modifier", modifier); }

// Several skills share one component by adding up their percentages: a unit at 5 that gains 3
// holds 8. The component does not say who gave what.
void LifeStealerSkillVSF::Added(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr) return;
  const float add = percentage.GetValue(data);
  if (unit->hasLifeStealer())
    unit->ReplaceLifeStealer(unit->lifeStealer().percentage + add);
  else
    unit->AddLifeStealer(add);
}

void LifeStealerSkillVSF::Removed(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr || !unit->hasLifeStealer()) return;
  // The percentage is evaluated again, not remembered, so it must come out as it did in Added.
  // From 8, taking back 3 leaves 5; taking back the last 5 leaves 0, and the component is removed.
  const float left = unit->lifeStealer().percentage - percentage.GetValue(data);
  if (left <= 0)
    unit->RemoveLifeStealer();
  else
    unit->ReplaceLifeStealer(left);
}

void LifeStealerSkillVSF::DescribeFields(ScriptFields& fields) { fields.Add("percentage", percentage); }

void SkillUpdateVSF::Added(FunctionData* data) const {
  const GameEntity* unit = UnitOf(data);
  const std::string owner = unit != nullptr ? Uid(*unit) : std::string();
  // The exec function is stored, not run, while interval, counter and times are evaluated once,
  // now. Elapsed time starts at 0, so the first run comes after a full interval and not at the
  // moment the skill is gained.
  NewTimer(TimerId(data, owner))
      ->AddSkillUpdate(owner, exec.GetFunction(), interval.GetValue(data), counter.GetValue(data), 0,
                       times.GetValue(data));
}

void SkillUpdateVSF::Removed(FunctionData* data) const { DestroyTimer(data); }

void SkillUpdateVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("exec", exec).Add("interval", interval).Add("times", times).Add("counter", counter);
}

void SkillMovementUpdateVSF::Added(FunctionData* data) const {
  const GameEntity* unit = UnitOf(data);
  const std::string owner = unit != nullptr ? Uid(*unit) : std::string();
  // The unit's present position is stored as the point to measure from, so only movement after the
  // skill is gained counts. Without a unit the point is the origin.
  NewTimer(TimerId(data, owner))
      ->AddSkillMovementUpdate(owner, exec.GetFunction(), distance.GetValue(data), counter.GetValue(data),
                               unit != nullptr ? PositionOf(*unit) : engine::Vec3{}, times.GetValue(data));
}

void SkillMovementUpdateVSF::Removed(FunctionData* data) const { DestroyTimer(data); }

void SkillMovementUpdateVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("exec", exec).Add("distance", distance).Add("times", times).Add("counter", counter);
}

void SpinningBladeVSF::Added(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr) return;
  GameContext& game = Contexts::sharedInstance().game();
  const int32_t count = bladeCount.GetValue(data);
  // The damage is worked out once, from the stat as it stands when the level is gained: a final
  // value of 20 with a multiplier of 0.5 gives 10. A unit without stats gives 0.
  const double damage =
      (unit->hasUnitStats() ? UnitStatExtensions::GetStatFinalValue(unit->unitStats(), HeroStatTypes::DAMAGE) : 0) *
      damageMul.GetValue(data);
  const engine::Vec3 at = PositionOf(*unit);
  for (int32_t i = 0; i < count; ++i) {
    GameEntity* blade = ProjectileExtensions::CreateProjectile(game, kBlade, at, at, damage, Uid(*unit), 0);
    // Blades already created stay when a later one fails, and Removed still finds them by owner
    // and config id.
    if (blade == nullptr) return;
    TakeSide(*blade, *unit);
    // The full circle is shared out evenly: with 4 blades the angles are 0, 90, 180 and 270. A
    // count of zero or less never enters the loop, so the division by count cannot meet zero.
    if (blade->hasRotatingProjectile())
      blade->rotatingProjectile().currentAngle = 360.0f / static_cast<float>(count) * static_cast<float>(i);
  }
}

void SpinningBladeVSF::Removed(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr || !unit->hasUniqueId()) return;
  GameContext& game = Contexts::sharedInstance().game();
  // The config id test spares the unit's other projectiles. Skill ids play no part, so every blade
  // of this unit is marked, whichever call created it. The blades are flagged as destroyed, not
  // destroyed on the spot.
  for (GameEntity* projectile : ContextsExtensions::GetEntitiesWithProjectileOwner(game, unit->uniqueId().id))
    if (projectile->hasConfigId() && projectile->configId().id == kBlade) projectile->isDestroyed(true);
}

void SpinningBladeVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("bladeCount", bladeCount).Add("damageMul", damageMul);
}

ScriptValue AddHealthVSF::Execute(FunctionData* data) const {
  GameEntity* unit = UnitOf(data);
  if (unit == nullptr || !unit->hasHealth()) return ScriptValue();
  // This is a copy, so the new value is computed from the health as it was before the component is
  // replaced.
  const HealthComponent health = unit->health();
  double value = 0;
  // The fixed amount wins when both are set, and with neither set the value stays 0. A percentage
  // is a fraction of the maximum: 0.25 of 200 is 50, so a unit at 180 ends at 200 and not at 230.
  if (!amount.IsNull())
    value = amount.GetValue(data);
  else if (!percentage.IsNull())
    value = percentage.GetValue(data) * health.max;
  unit->ReplaceHealth(std::min(health.current + value, health.max), health.max);
  DamageSystem::ShowText(PositionOf(*unit), HealSystem::HealText(value), engine::Color{0, 255, 0, 255});
  CombatItemEffectExtensions::AddVfx(nullptr, *unit, HealSystem::kHealingVfx);
  return ScriptValue();
}

void AddHealthVSF::DescribeFields(ScriptFields& fields) { fields.Add("amount", amount).Add("percentage", percentage); }

ScriptValue CanAddHealthVSF::Execute(FunctionData* data) const {
  const GameEntity* unit = UnitOf(data);
  if (unit == nullptr) return ScriptValue(true);
  // A unit without a health component gives false, as does one already at its maximum.
  return ScriptValue(unit->hasHealth() && unit->health().current < unit->health().max);
}

ScriptValue BouncingProjectileVSF::Execute(FunctionData* data) const {
  GameEntity* projectile = ArgEntity(data, "projectile_entity");
  if (projectile == nullptr) return ScriptValue();
  const int32_t more = count.GetValue(data);
  // Bounces add up: a counter of 2 with 1 more becomes 3. The fall-off of a projectile that
  // already bounces is kept; baseFallOff is used only when the component is first added.
  if (projectile->hasBouncingProjectile())
    projectile->bouncingProjectile().counter += more;
  else
    projectile->AddBouncingProjectile(more, std::vector<std::string>{}, baseFallOff.GetValue(data));
  // The projectile has to outlast its hits to bounce on to another target.
  if (projectile->hasProjectile()) projectile->projectile().destroyOnHit = false;
  return ScriptValue();
}

void BouncingProjectileVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("count", count).Add("baseFallOff", baseFallOff);
}

ScriptValue CreateProjectileVSF::Execute(FunctionData* data) const {
  // The shooter is required, since it gives the start position, the owner id and the side. A value
  // that is not a game entity ends the call with an empty result.
  GameEntity* from = EntityOf(fromEntity.GetValue(data));
  if (from == nullptr) return ScriptValue();
  engine::Vec3 target{};
  // The entity is asked for even when a position is given.
  if (!toEntity.IsNull())
    if (const GameEntity* to = EntityOf(toEntity.GetValue(data))) target = PositionOf(*to);
  // The position is applied last and so overrides the entity's. The target is a fixed point read
  // now, not a link to the moving entity.
  if (!toPosition.IsNull()) target = toPosition.GetValue(data);
  GameEntity* projectile =
      ProjectileExtensions::CreateProjectile(Contexts::sharedInstance().game(), id.GetValue(data), PositionOf(*from),
                                             target, damage.GetValue(data), Uid(*from), 0);
  if (projectile == nullptr) return ScriptValue();
  TakeSide(*projectile, *from);
  // The cast to the base type lets the result be held as an entity value, the kind EntityOf reads
  // back when another call takes it as an argument.
  return ScriptValue(static_cast<entities::Entity*>(projectile));
}

void CreateProjectileVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("id", id)
      .Add("damage", damage)
      .Add("fromEntity", fromEntity)
      .Add("toEntity", toEntity)
      .Add("toPosition", toPosition);
}

ScriptValue GetHeroPositionVSF::Execute(FunctionData*) const {
  const GameEntity* hero = Contexts::sharedInstance().game().heroEntity();
  return ScriptValue(hero != nullptr ? PositionOf(*hero) : engine::Vec3{});
}

ScriptValue GetRandomPositionInRangeVSF::Execute(FunctionData* data) const {
  const engine::Vec3 c = center.GetValue(data);
  const float r = range.GetValue(data);
  // A point of the unit disc; only its direction is kept.
  const engine::Vec2 point = CollectibleEffects::RandomInsideUnitCircle();
  const float length = point.Length();
  if (length < kNoDirection) return ScriptValue(c);
  // Dividing by the length gives a unit vector, which is then stretched to the range. A drawn
  // point (0.3, 0.4) has length 0.5, so with a range of 10 the offset is (6, 8), exactly 10 away.
  // The height stays that of the centre.
  return ScriptValue(engine::Vec3{c.x + point.x / length * r, c.y + point.y / length * r, c.z});
}

void GetRandomPositionInRangeVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("center", center).Add("range", range);
}
