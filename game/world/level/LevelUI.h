#pragma once

#include <string>

// What the level's state changes ask of the UI scene; each only logs without one.
namespace LevelUI {

void HideAllPopups();
void ShowBasePanels(const std::string& id);

}  // namespace LevelUI
