#pragma once

#include <string>
#include <utility>
#include <vector>

#include "generated/game/combat/items/items.ecs.h"
#include "ui/popups/UIPopupProperties.h"

// One merge to animate: the item before and after, what it consumed, each as
// (configuration id, rarity), and the comparison text of the two rarities.
class ItemMergeAnimationPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ItemMergeAnimationPopupProperties)
  std::pair<std::string, ItemRarity> oldItemData{};
  std::pair<std::string, ItemRarity> newItemData{};
  std::vector<std::pair<std::string, ItemRarity>> selectedItems;
  std::string upgradedText;
};
