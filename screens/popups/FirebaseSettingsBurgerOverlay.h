#pragma once

#include "ui/frames/UIPopup.h"

// The small menu under the HUD's settings button: settings, the account and
// the cloud save. Each button opens its popup and closes the menu.
class FirebaseSettingsBurgerOverlay final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(FirebaseSettingsBurgerOverlay)

 public:
  void OpenSettingsPopup();
  void OpenLoginPopup();
  void OpenCloudSavePopup();
};
