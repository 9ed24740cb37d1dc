/*
 * Runs the added and removed hooks of dungeon skills on a unit. A skill id and level select a list
 * of script functions from the configuration, and each one that is a dungeon skill gets the hook
 * with a call record naming the skill, the level and the unit. The same path serves a single level
 * or all the skills a unit holds.
 */
#include "game/combat/dungeon_skills/DungeonSkillExtensions.h"

#include "core/config/ConfigManager.h"
#include "framework/script/FunctionData.h"
#include "game/combat/dungeon_skills/DungeonSkillVSF.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"

namespace DungeonSkillExtensions {

namespace {

// Script functions of other kinds in the list are passed over, and an unknown skill or level runs
// nothing.
template <class Hook>
void RunLevel(const std::string& skillId, int32_t level, GameEntity& unit, Hook hook) {
  const auto* functions = LevelFunctions(skillId, level);
  if (functions == nullptr) return;
  for (const auto& function : *functions)
    if (const auto* skill = dynamic_cast<const DungeonSkillVSF*>(function.get())) {
      // Built anew for each function, so what one hook writes into the record does not reach the
      // next.
      FunctionData data = SkillCall(skillId, level, unit);
      hook(*skill, &data);
    }
}

void Add(const DungeonSkillVSF& skill, FunctionData* data) { skill.Added(data); }
void Remove(const DungeonSkillVSF& skill, FunctionData* data) { skill.Removed(data); }

template <class Hook>
void RunHeld(GameEntity& unit, Hook hook) {
  if (!unit.hasDungeonUnitSkills()) return;
  // A hook may change the unit; walk a copy of what it held.
  const auto held = unit.dungeonUnitSkills().skillMap;
  for (const auto& [skillId, level] : held) RunLevel(skillId, level, unit, hook);
}

}  // namespace

FunctionData SkillCall(const std::string& skillId, int32_t level, GameEntity& unit) {
  FunctionData data;
  data.source = skillId;
  data.args.Set("skill_id", ScriptValue(skillId));
  data.args.Set("skill_level", ScriptValue(level));
  // Stored as the base entity pointer, so a script has to ask for that type and cast it to the
  // unit.
  data.args.Set("unit", ScriptValue(static_cast<entities::Entity*>(&unit)));
  return data;
}

const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>* LevelFunctions(const std::string& skillId,
                                                                               int32_t level) {
  const ConfigEntity* config = ConfigManager::GetConfig(skillId);
  if (config == nullptr || !config->hasDungeonSkillConfig()) return nullptr;
  const auto& levels = config->dungeonSkillConfig().skillFunc;
  // Levels are used directly as a zero-based index: with three configured levels 0 to 2 are valid
  // and 3 gives null. The sign is tested first because the cast would turn a negative level into a
  // huge index.
  if (level < 0 || static_cast<size_t>(level) >= levels.size()) return nullptr;
  return &levels[static_cast<size_t>(level)];
}

void RemoveLevel(const std::string& skillId, int32_t level, GameEntity& unit) {
  RunLevel(skillId, level, unit, Remove);
}

void AddHeldSkills(GameEntity& unit) { RunHeld(unit, Add); }

void RemoveHeldSkills(GameEntity& unit) { RunHeld(unit, Remove); }

}  // namespace DungeonSkillExtensions
