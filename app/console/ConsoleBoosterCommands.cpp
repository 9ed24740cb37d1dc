/*
 * Registers three console commands, one for each timed booster: seed rain, double seed and giant
 * booster. None names a parameter, and each hands over to its own system's reset function.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/boosters/DoubleSeedSystem.h"
#include "game/island/boosters/GiantBoosterSystem.h"
#include "game/island/boosters/SeedRainSystem.h"

void ConsoleCommandTable::RegisterTimedBoosters(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("reset_seed_rain", &SeedRainSystem::ResetSeedRain);
  builder.VelkConsoleCommand("reset_double_seed", &DoubleSeedSystem::ResedDoubleSeed);
  builder.VelkConsoleCommand("reset_giant_booster", &GiantBoosterSystem::ResetGiantBooster);
}
