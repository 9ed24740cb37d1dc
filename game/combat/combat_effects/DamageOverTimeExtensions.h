#pragma once

#include <string>
#include <string_view>

#include "generated/GameEntity.h"
#include "generated/game/combat/combat_effects/combat_effects.ecs.h"
#include "platform/entities/EntityHandle.h"

// What ends with the last tick of a damage-over-time entry: its effect leaves
// the unit, and for a projectile's fire the unit stops spreading it.
class DamageOverTimeCallback {
 public:
  DamageOverTimeCallback(GameEntity& unit, std::string vfx, bool endsSpreading);
  void operator()() const;

 private:
  entities::EntityHandle<GameEntity> unit_;
  std::string vfx_;
  bool endsSpreading_;
};

// Poison and fire on units: entries of a DamageOverTime list, one per
// source, so the same source never stacks on a unit.
namespace DamageOverTimeExtensions {

inline constexpr const char* kPoison = "poison";
inline constexpr const char* kFire = "fire";
inline constexpr const char* kPoisonVfx = "Prefabs/VFX/Item_Effect_Poison";
inline constexpr const char* kFireVfx = "Prefabs/VFX/Item_Effect_Fire";

bool HasSource(const GameEntity& unit, std::string_view source);
bool HasType(const GameEntity& unit, std::string_view type);
// The entry's first tick comes one interval from now.
DamageOverTimeComponent_Data MakeEntry(std::string source, std::string type, int32_t count, float interval,
                                       double damage);
// Appends the entry to the unit's list, or starts the list with it.
void Add(GameEntity& unit, DamageOverTimeComponent_Data entry);

// The effect that shows a unit burning or poisoned, where the game's effects
// run (not in tests that run the systems alone).
void AddVfx(GameEntity& unit, const std::string& path);
void RemoveVfx(GameEntity& unit, const std::string& path);

}  // namespace DamageOverTimeExtensions
