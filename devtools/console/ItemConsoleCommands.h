#pragma once

// The item commands of the developer console that write to its log; the
// others ("add_item", "add_all_items", "unequip_all_items") are operations
// of ItemExtensions.
namespace ItemConsoleCommands {

// "print_item_effects": the equipped items' base and rarity effects.
void PrintEquippedItemEffects();

}  // namespace ItemConsoleCommands
