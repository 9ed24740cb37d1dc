/*
 * Passes the level's requests on to the UI and copes with its absence: hiding popups then does
 * nothing, while loading base panels logs a warning with the id.
 */
#include "game/world/level/LevelUI.h"

#include "core/action_queue/ActionUI.h"
#include "framework/utils/Dbg.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

void LevelUI::HideAllPopups() {
  if (!UIManager::IsInitialized()) return;
  if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) control->HideAllPopups();
}

void LevelUI::ShowBasePanels(const std::string& id) {
  if (ActionUI::loadBasePanels)
    ActionUI::loadBasePanels(id, true);
  else
    Dbg::LogWarning("No UI to load the base panels \"" + id + "\"");
}
