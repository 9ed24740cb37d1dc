#include "game/combat/dungeon_skills/DungeonSkillSystems.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/combat/combat/PendingCombatSystems.h"
#include "game/combat/combat_effects/DamageOverTimeSystems.h"

DungeonSkillSystems::DungeonSkillSystems(Contexts& contexts) {
  Add(std::make_unique<SpreadFireSystem>(contexts));
  Add(std::make_unique<AddDungeonSkillSystem>(contexts));
  Add(std::make_unique<SkillUpdateSystem>(contexts));
  Add(std::make_unique<SkillMovementUpdateSystem>(contexts));
}
