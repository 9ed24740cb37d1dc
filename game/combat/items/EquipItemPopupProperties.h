#pragma once

#include <cstdint>
#include <string>

#include "ui/popups/UIPopupProperties.h"

// The equipment slot to fill: its item type and index.
class EquipItemPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(EquipItemPopupProperties)
  std::string type;
  int32_t slotIndex = 0;
};
