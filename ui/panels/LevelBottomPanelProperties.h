#pragma once

#include <cstdint>

#include "ui/panels/UIPanelProperties.h"

// What the level bottom panel is shown with: the buttons its template shows.
class LevelBottomPanelProperties : public UIPanelProperties {
  UI_PROPERTIES(LevelBottomPanelProperties)
  // There is no button 128.
  enum class Buttons : int32_t {
    Boosters = 1,
    Upgrades = 2,
    HeroUpgrades = 4,
    Bar = 8,
    Gear = 16,
    Backpack = 32,
    Production = 64,
    Workers = 256,
    Map = 512,
    LeaveWorld = 1024,
  };
  Buttons buttons = static_cast<Buttons>(127);
};
const engine::EnumInfo& LevelBottomPanelButtonsNames();
