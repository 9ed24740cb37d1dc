#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

class MetaEntity;

// One item to show: an owned one, else one described by id and rarity; with
// an optional purchase and tabs of other items to switch between.
class ItemPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ItemPopupProperties)
  struct PurchaseData {
    std::string id;
    double amount = 0;
    std::function<void()> purchaseAction;
  };
  entities::EntityHandle<MetaEntity> entity;
  std::pair<std::string, ItemRarity> itemInfo{};
  bool disableButtons = false;
  std::optional<PurchaseData> purchaseData;
  std::vector<std::pair<std::string, ItemRarity>> itemTabs;
};
