#pragma once

#include "ui/popups/UIPopupProperties.h"

// Whether the player leaves the mine keeping what it took (quit) or gives
// it up after meeting a skeleton.
class TreasureMineQuitPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(TreasureMineQuitPopupProperties)
  bool isQuit = false;
};
