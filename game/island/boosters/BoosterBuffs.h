#pragma once

#include <optional>
#include <string>

#include "generated/core/stats/stats.ecs.h"

class Contexts;
struct StatAttribute;

namespace BoosterBuffs {

// Drops every hero buff of `source`, adds `buff` on `stat` when given, and
// replaces the hero's stats so their listeners hear it.
void Update(Contexts& contexts, const std::string& source, const StatAttribute& stat,
            const std::optional<UnitStatData_Buff>& buff);

}  // namespace BoosterBuffs
