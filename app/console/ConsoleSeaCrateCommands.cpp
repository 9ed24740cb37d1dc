/*
 * Registers two console commands for sea crates: one tests the spawn position, the other destroys
 * the spawned crates.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"

void ConsoleCommandTable::RegisterSeaCrates(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("test_spawn_sea_crate", &SpawnSeaCrateSystem::TestSpawnPosition);
  builder.VelkConsoleCommand("destroy_sea_crates", &SpawnSeaCrateSystem::DestroySpawnCrates);
}
