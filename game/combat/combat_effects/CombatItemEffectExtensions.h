#pragma once

#include <optional>
#include <string>

#include "platform/engine/Math.h"

class EffectEntity;
class GameEntity;
struct StatAttribute;
class VFXService;
namespace entities {
class Group;
}

// What the combat item powers share: the hero's stats, the one effect
// entity a projectile power reads, and effects on units.
namespace CombatItemEffectExtensions {

// The hero's final value of the stat computed on `base`; `base` itself while
// the hero has no such stat, so a power keeps its item's values.
double HeroStat(const StatAttribute& stat, double base);

// The effect entity a projectile power serves from: the group's first. More
// than one is warned about once per first entity.
EffectEntity* ServingEffect(entities::Group& group, const char* power);

// The running visual-effect service: `given` when set, else the game's;
// none outside a running game.
VFXService* Vfx(VFXService* given = nullptr);
void AddVfx(VFXService* given, GameEntity& unit, const std::string& path);
void RemoveVfx(VFXService* given, GameEntity& unit, const std::string& path);

engine::Vec3 PositionOf(const GameEntity& entity);

}  // namespace CombatItemEffectExtensions
