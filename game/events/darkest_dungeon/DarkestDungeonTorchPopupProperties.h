#pragma once

#include "ui/popups/UIPopupProperties.h"

// Out of light in the dungeon the torch popup offers leaving too; opened
// for more torches it does not.
class DarkestDungeonTorchPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(DarkestDungeonTorchPopupProperties)
  bool leaveButtonVisible = false;
};
