#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AbstractVelkScriptFunction;
class FunctionData;
class GameEntity;

// How a skill level's functions are run on a unit.
namespace DungeonSkillExtensions {

// A fresh call record of a skill function.
FunctionData SkillCall(const std::string& skillId, int32_t level, GameEntity& unit);

// The functions of `level` of the skill; none for a missing skill or level
// (a missing skill is reported by the configuration lookup).
const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>* LevelFunctions(const std::string& skillId,
                                                                               int32_t level);

// Runs `Removed` of every skill function of that level of the skill.
void RemoveLevel(const std::string& skillId, int32_t level, GameEntity& unit);

// Runs `Added` (or `Removed`) of every skill function of each held level of
// the unit, in map order; ordinary functions are left alone.
void AddHeldSkills(GameEntity& unit);
void RemoveHeldSkills(GameEntity& unit);

}  // namespace DungeonSkillExtensions
