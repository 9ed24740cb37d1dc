/*
 * Turns a unit whose health has changed to zero or less into a dead one, in a single pass per
 * unit. The died flag comes first, then the hero's or the other units' own handling, then the
 * death effect and last the kill scripts. Config and position are read after the destroy flags are
 * set, so setting a flag must leave those components in place.
 */
#include "game/combat/health/HealthSystem.h"

#include <string>

#include "core/config/ConfigManager.h"
#include "core/vfx/VFXService.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/combat/dungeon_skills/DungeonSkillExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/entities/Collector.h"

namespace {
// Added to the unit's position: a death at (3, 0, 5) plays its effect at (3, 0.2, 5).
constexpr engine::Vec3 kDeathVfxOffset{0, 0.2f, 0};
}  // namespace

HealthSystem::HealthSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Health())) {}

bool HealthSystem::Filter(GameEntity& entity) { return entity.hasHealth(); }

void HealthSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* unit : entities) {
    if (unit->health().current > 0) continue;
    unit->isDied(true);
    if (unit->hasHero()) {
      unit->isDestroyView(true);
      // The held levels stay in the map, so a revive can apply them again.
      if (unit->hasDungeonUnitSkills())
        for (const auto& [skillId, level] : unit->dungeonUnitSkills().skillMap)
          Dbg::Log("Hero fell with skill " + skillId);
      DungeonSkillExtensions::RemoveHeldSkills(*unit);
    } else {
      unit->isDestroyed(true);
    }
    const ConfigEntity* config = unit->hasConfigId() ? ConfigManager::GetConfig(unit->configId().id) : nullptr;
    // Null when the unit has no config id, no config is found or the config isn't an enemy's. Both
    // the choice of effect and the kill scripts below hang on this one pointer.
    const EnemyConfigComponent* enemy =
        config != nullptr && config->hasEnemyConfig() ? &config->enemyConfig() : nullptr;
    const engine::Vec3 at = unit->hasPosition() ? unit->position().value : engine::Vec3{};
    // An enemy config decides alone: an empty deathVfx there means no effect at all, and the
    // default serves units without an enemy config.
    const std::string vfx = enemy != nullptr ? enemy->deathVfx : kDefaultDeathVfx;
    if (VFXService* effects = LevelRecord::TryService(&GameServices::VFX); effects != nullptr && !vfx.empty())
      effects->Play(vfx, {at.x + kDeathVfxOffset.x, at.y + kDeathVfxOffset.y, at.z + kDeathVfxOffset.z});
    if (enemy == nullptr || enemy->onKilledFunctions.empty()) continue;
    FunctionData data;
    // The scripts of one death all get the same data object, which carries the place as an
    // argument because the unit itself isn't passed to them.
    data.args.Set("position", at);
    for (const auto& script : enemy->onKilledFunctions)
      if (script != nullptr) script->Execute(&data);
  }
}
