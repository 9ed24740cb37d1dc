/*
 * Turns hit entities into lost health and floating text. The collector gathers entities that
 * gained a Hit, Execute hands a copy of the component to Apply, and Apply tests the target, then
 * its shield, then its dodge chance before touching health. Only a hit that passes them all shows
 * a number, feeds the attacker's life steal and can mark the target Damaged. The static text
 * helpers keep no state and end in the same Fly call.
 */
#include "game/combat/combat/DamageSystem.h"

#include <algorithm>
#include <memory>

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CompositeFormat.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/utils/NumberExtensions.h"

namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kRed{255, 0, 0, 255};

void Fly(engine::Vec3 at, std::string text, engine::Color color) {
  auto data = std::make_shared<DamageFlyingObjectData>();
  data->layer = DamageSystem::kWorldLayer;
  data->worldPosition = at.xy();
  data->text = std::move(text);
  data->color = color;
  CollectibleEffects::Fly(data);
}

// Shifts the point by a random offset of at most `spread` in x and y, so numbers from several hits
// on one unit don't cover each other; z is kept.
engine::Vec3 Scattered(engine::Vec3 at, float spread) {
  const engine::Vec2 offset = CollectibleEffects::RandomInsideUnitCircle() * spread;
  return {at.x + offset.x, at.y + offset.y, at.z};
}

engine::Vec3 DamagePositionOf(const GameEntity& entity) {
  return entity.hasPosition() ? entity.position().value : engine::Vec3{};
}

}  // namespace

DamageSystem::DamageSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Hit())), game_(contexts.game()) {}

// 12.5 gives "12.5" and 80 gives "80"; exactly 100 already takes the FormatNumber path.
std::string DamageSystem::FormatDamage(double value) {
  return value < 100 ? CompositeFormat::FormatDouble(value, "0.##") : NumberExtensions::FormatNumber(value, "0.##");
}

std::string DamageSystem::LifeStealText(double amount) { return "<color=green>+" + FormatDamage(amount) + "</color>"; }

void DamageSystem::ShowText(engine::Vec3 worldPosition, const std::string& text) { Fly(worldPosition, text, kWhite); }

void DamageSystem::ShowText(engine::Vec3 worldPosition, const std::string& text, engine::Color color) {
  Fly(worldPosition, text, color);
}

void DamageSystem::ShowDamage(engine::Vec3 worldPosition, double damage, bool isPlayer) {
  Fly(worldPosition, FormatDamage(damage), isPlayer ? kRed : kWhite);
}

bool DamageSystem::Filter(GameEntity& entity) { return entity.hasHit(); }

// A target that is gone, has no health left or has a Move component drops the hit here, before a
// shield charge is spent or any text is shown.
bool DamageSystem::Apply(const HitComponent& hit) {
  GameEntity* target = hit.targetEntity.Get();
  if (target == nullptr || !target->hasHealth() || target->health().current <= 0 || target->hasMove()) return false;
  const double damage = hit.damage;
  const engine::Vec3 at = DamagePositionOf(*target);
  if (target->hasShield()) {
    // One charge blocks one whole hit, however large: a hitCount of 3 becomes 2, and a hitCount of
    // 1 removes the shield and plays the break effect. This comes before the dodge roll, so a
    // shielded unit spends a charge without rolling.
    const int32_t left = target->shield().hitCount - 1;
    if (left < 1) {
      target->RemoveShield();
      CollectibleEffects::PlayVfx(kShieldBreakVfx, at);
    } else {
      target->ReplaceShield(left);
    }
    ShowText(at, "Blocked");
    return false;
  }
  if (target->hasUnitStats()) {
    // The stat is a fraction, compared with a roll between 0 and 1: 0.25 dodges about a quarter of
    // the hits, and 0 dodges none.
    const double dodge =
        UnitStatExtensions::GetStatFinalValue(target->unitStats(), HeroStatTypes::IGNORE_DAMAGE_CHANCE);
    if (dodge > engine::Engine::Current().random().Range(0.0f, 1.0f)) {
      ShowText(at, "Dodged");
      return false;
    }
  }
  // Health isn't clamped at zero: 10 health less 15 damage leaves -5. Further hits on that target
  // in the same batch then fail the health check above.
  target->ReplaceHealth(target->health().current - damage, target->health().max);
  ShowDamage(Scattered(at, 0.15f), damage, target->hasHero());
  GameEntity* attacker = ContextsExtensions::GetEntityWithUniqueId(game_, hit.byUid);
  if (attacker != nullptr && attacker->hasLifeStealer() && attacker->hasHealth()) {
    // The percentage is a plain factor on the hit's full damage, so 40 damage at 0.1 heals 4, even
    // if the target had less than 40 health left.
    const double heal = damage * attacker->lifeStealer().percentage;
    const HealthComponent health = attacker->health();
    attacker->ReplaceHealth(std::min(health.current + heal, health.max), health.max);
    Fly(Scattered(DamagePositionOf(*attacker), 0.3f), LifeStealText(heal), kWhite);
  }
  return true;
}

void DamageSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* hitEntity : entities) {
    // Copied, so the values stay usable for AddDamaged whatever Apply changes on entities.
    const HitComponent hit = hitEntity->hit();
    if (Apply(hit))
      if (GameEntity* target = hit.targetEntity.Get(); target != nullptr && !target->hasDamaged())
        target->AddDamaged(hit.byUid, hit.chain);
    // Goes whether or not the hit landed, so a hit is applied at most once.
    hitEntity->Destroy();
  }
}
