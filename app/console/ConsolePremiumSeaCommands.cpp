/*
 * Registers three commands for the premium sea: one enables it, and the other two call the
 * speed-ups for the dolphin and the crate.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/premium_sea/PremiumSeaSystems.h"

void ConsoleCommandTable::RegisterPremiumSea(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("enable_premium_sea", &PremiumSeaSystems::Enable);
  builder.VelkConsoleCommand("premium_sea_dolphin", &PremiumSeaSystems::DolphinSpeedUp);
  builder.VelkConsoleCommand("premium_sea_crate", &PremiumSeaSystems::CrateSpeedUp);
}
