#pragma once

#include <functional>

#include "ui/popups/UIPopupProperties.h"

// What the plinko undo popup is shown with: the board's own step to run when
// the player buys the undo (none from the panel's button).
class PlinkoUndoPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(PlinkoUndoPopupProperties)
  std::function<void()> onUndo;
};
