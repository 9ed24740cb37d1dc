#pragma once

#include "ui/popups/UIPopupProperties.h"

// Leaving the dungeon on the player's choice (quit, rewards kept) or beaten
// (give up, rewards lost).
class DarkestDungeonQuitPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(DarkestDungeonQuitPopupProperties)
  bool isQuit = false;
};
