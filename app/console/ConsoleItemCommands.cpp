/*
 * Registers commands that add one item, add all items for a level and rarity, unequip everything
 * and print the effects of what is equipped. The last is handled by ItemConsoleCommands, the
 * others by ItemExtensions.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/ItemConsoleCommands.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "game/combat/items/ItemExtensions.h"

void ConsoleCommandTable::RegisterItems(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("add_item", &ItemExtensions::AddItem, {"id"});
  builder.VelkConsoleParameterAutoComplete("add_item", "id", &ItemExtensions::ItemIdAutoComplete);
  builder.VelkConsoleCommand("add_all_items", &ItemExtensions::AddAllItems, {"level", "rarity"});
  // Suggestions cover `rarity` only; `level` is typed without them.
  builder.VelkConsoleParameterAutoComplete("add_all_items", "rarity", &ItemExtensions::ItemRarityAutoComplete);
  builder.VelkConsoleCommand("unequip_all_items", &ItemExtensions::UnequipAllItems);
  builder.VelkConsoleCommand("print_item_effects", &ItemConsoleCommands::PrintEquippedItemEffects);
}
