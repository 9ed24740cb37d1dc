/*
 * Registers `enable_premium_land`, which takes no named parameters and is handled by
 * UnlockPremiumLandVSF.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"

void ConsoleCommandTable::RegisterPremiumLand(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("enable_premium_land", &UnlockPremiumLandVSF::Enable);
}
