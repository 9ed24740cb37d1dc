/*
 * Registers the console command that resets the production data; it names no parameters.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/production/ProductionExtensions.h"

void ConsoleCommandTable::RegisterProduction(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("reset_prod_data", &ProductionExtensions::ResetProdData);
}
