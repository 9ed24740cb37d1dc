/*
 * Registers `add_skill`, which takes a skill id and a level; suggestions are attached to the id
 * but not to the level.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/combat/dungeon_skills/DungeonSkillSystems.h"

void ConsoleCommandTable::RegisterDungeonSkills(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("add_skill", &AddDungeonSkillSystem::AddSkill, {"id", "level"});
  builder.VelkConsoleParameterAutoComplete("add_skill", "id", &AddDungeonSkillSystem::SkillIdAutoComplete);
}
