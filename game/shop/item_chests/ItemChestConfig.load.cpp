#include <stdexcept>

#include "generated/game/shop/item_chests/item_chests.ecs.h"

// Every purchase needs a table: without a negative key (the default) or the
// key 1, some purchase would find none and the chest could not be opened.
void LoadItemChestConfig(ItemChestConfigComponent& component) {
  for (const auto& [key, table] : component.weights)
    if (key < 0 || key == 1) return;
  throw std::invalid_argument("weights: no key applies to every purchase (add -1)");
}
