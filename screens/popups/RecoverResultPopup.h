#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/RecoverResultPopupProperties.h"

// Compiled once, in RecoverResultPopup.cpp.
extern template class UIFrame<RecoverResultPopupProperties>;
extern template class UIPopup<RecoverResultPopupProperties>;

// What the saved-games check decided, one panel per kind of decision, with
// the button that carries the recover out.
class RecoverResultPopup final : public UIPopup<RecoverResultPopupProperties> {
  ENGINE_REFLECT(RecoverResultPopup)
  engine::Ref<engine::GameObject> progressRecoverPopup;
  engine::Ref<engine::GameObject> accountSwitchPopup;
  engine::Ref<engine::GameObject> userRecoverPopup;
  std::string ProgressRecoverInfoText;
  std::string AccountSwitchInfoText;
  std::string UserRecoverInfoText;

  // Stays open: the recover reloads the game under it.
  void RecoverButton();

 protected:
  void OnBeforeAppear() override;
};

// The developer console's tests of the saved-games sync.
struct SaveSyncConsoleTests {
  // Restarts the game in place, as a recover does.
  static void ManualReLoad();
  // The recover offer for a progress recover with sample data; its button only logs.
  static void ShowRecoverResultPopup();
};
