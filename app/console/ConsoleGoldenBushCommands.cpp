/*
 * Registers `goldenbush`, which opens the golden bush popup through its view model.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/golden_bush/GoldenBushViewModel.h"

void ConsoleCommandTable::RegisterGoldenBushes(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("goldenbush", &GoldenBushViewModel::OpenPopup);
}
