#pragma once

#include "ui/panels/UIPanelProperties.h"

// What the center panel is shown with: which entries its template shows and
// how far it moves down.
class CenterPanelProperties : public UIPanelProperties {
  UI_PROPERTIES(CenterPanelProperties)
  bool showShop = true;
  bool showGoldenTV = true;
  bool showHeroBot = false;
  bool showDungeon = false;
  float offset = 0;  // added to the panel's height on the screen
};
