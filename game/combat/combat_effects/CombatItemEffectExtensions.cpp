/*
 * Shared helpers for the item effects: they read hero stats, choose which of several active
 * effects counts, and attach or detach visual effects. They fall back quietly when something is
 * absent, giving the base value, null, no effect or the zero point, so callers must handle a null
 * from ServingEffect and Vfx.
 */
#include "game/combat/combat_effects/CombatItemEffectExtensions.h"

#include <cstdint>
#include <vector>

#include "core/stats/UnitStatExtensions.h"
#include "core/vfx/VFXExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/world/level/LevelRecord.h"
#include "generated/EffectEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "platform/entities/Group.h"

namespace CombatItemEffectExtensions {

// The base is returned untouched if there is no hero entity, no stats or no entry for this stat;
// otherwise it goes into the final value.
double HeroStat(const StatAttribute& stat, double base) {
  const MetaEntity* hero = Contexts::sharedInstance().meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats() || !hero->unitStats().dict.contains(stat)) return base;
  return UnitStatExtensions::GetStatFinalValue(hero->unitStats(), stat, nullptr, base);
}

EffectEntity* ServingEffect(entities::Group& group, const char* power) {
  static thread_local std::vector<EffectEntity*> buffer;
  group.GetEntities(buffer);
  if (buffer.empty()) return nullptr;
  EffectEntity* first = buffer.front();
  if (buffer.size() > 1) {
    // Warned once for each entity that comes to serve, not per projectile.
    static const EffectEntity* warnedEntity = nullptr;
    // The index is compared along with the pointer because entities are pooled, and a reused one
    // can have the same address.
    static int32_t warnedIndex = -1;
    if (warnedEntity != first || warnedIndex != first->creationIndex()) {
      warnedEntity = first;
      warnedIndex = first->creationIndex();
      Dbg::LogWarning(std::to_string(buffer.size()) + " " + power +
                      " effects are active at once; only the first one serves");
    }
  }
  buffer.clear();
  return first;
}

// A service passed in wins; the global one is asked for only once GameServices is initialized.
VFXService* Vfx(VFXService* given) {
  if (given != nullptr) return given;
  if (!GameServices::IsInitialized()) return nullptr;
  return LevelRecord::TryService(&GameServices::VFX);
}

// Does nothing when no service is found, as does RemoveVfx.
void AddVfx(VFXService* given, GameEntity& unit, const std::string& path) {
  if (VFXService* service = Vfx(given)) VFXExtensions::AddVFX(*service, unit, path);
}

void RemoveVfx(VFXService* given, GameEntity& unit, const std::string& path) {
  if (VFXService* service = Vfx(given)) VFXExtensions::RemoveVFX(*service, unit, path);
}

engine::Vec3 PositionOf(const GameEntity& entity) {
  return entity.hasPosition() ? entity.position().value : engine::Vec3{};
}

}  // namespace CombatItemEffectExtensions
