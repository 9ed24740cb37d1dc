#pragma once

#include <optional>

#include "framework/utils/DateTime.h"
#include "generated/core/stats/stats.ecs.h"

class Contexts;
class GameContext;
struct StatAttribute;

// What the premium-land systems share.
namespace PremiumLandExtensions {

inline constexpr const char* kMainWorld = "dv_world_main";

// Midnight of the UTC day of the time service's now.
DateTime UtcToday();
// A world entity is there and it is the main island.
bool IsMainWorld(const GameContext& game);
// Takes the hero's buffs of `source` away, adds `buff` to `attribute` under
// it when there is one, and replaces the hero's stats so listeners hear it.
void ReplaceHeroBuff(Contexts& contexts, const StatAttribute& attribute, const char* source,
                     const std::optional<UnitStatData_Buff>& buff);

}  // namespace PremiumLandExtensions
