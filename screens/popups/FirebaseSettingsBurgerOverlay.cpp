/*
 * Turns each menu entry into the same two steps: show the chosen popup, then close the menu. The
 * methods are bound by name through the field table and share no state.
 */
#include "screens/popups/FirebaseSettingsBurgerOverlay.h"

#include "ui/registry/UIViews.h"

const engine::FieldTable<FirebaseSettingsBurgerOverlay>& FirebaseSettingsBurgerOverlay::Fields() {
  using T = FirebaseSettingsBurgerOverlay;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Method("OpenSettingsPopup", &T::OpenSettingsPopup)
                                                 .Method("OpenLoginPopup", &T::OpenLoginPopup)
                                                 .Method("OpenCloudSavePopup", &T::OpenCloudSavePopup);
  return table;
}

void FirebaseSettingsBurgerOverlay::OpenSettingsPopup() {
  // The popup is requested before Close, so the menu's own shutdown comes last in all three
  // handlers.
  UIViews::Popup::Settings.Show();
  Close();
}

void FirebaseSettingsBurgerOverlay::OpenLoginPopup() {
  UIViews::Popup::Login.Show();
  Close();
}

void FirebaseSettingsBurgerOverlay::OpenCloudSavePopup() {
  UIViews::Popup::CloudSave.Show();
  Close();
}
