#pragma once

#include <string>
#include <vector>

#include "framework/utils/Event.h"
#include "ui/registry/UIShortcut.h"

// Which popups are open and when one closes, for code that waits on popups
// without holding their handles. The popup layer answers once the UI scene
// has loaded; before that a shown popup stays open until its handle hides it.
class UIPopupShortcutBase {
 public:
  static bool IsActive(const std::string& popupId);
  static bool HasActivePopup();
  // The ids of the open popups, the bottom one first.
  static std::vector<std::string> OpenPopups();
  // Whether a popup of this id exists: a frame of the popup layer, or
  // before the UI scene loads, a handle.
  static bool IsKnown(const std::string& popupId);

  // Raised with the popup's id once it has closed.
  static inline Event<const std::string&> OnPopupClose;

 protected:
  explicit UIPopupShortcutBase(const std::string& popupId);
  ~UIPopupShortcutBase();
  UIPopupShortcutBase(const UIPopupShortcutBase&) = delete;
  UIPopupShortcutBase& operator=(const UIPopupShortcutBase&) = delete;

  // Without a UI scene: the popup counts as open until hidden.
  static void MarkOpen(const std::string& popupId);
  static void CloseUnloaded(const std::string& popupId);
  // Forgets that the popup is open, telling no one.
  static void DropOpen(const std::string& popupId);
  static bool HasLayer();

 private:
  std::string handleId;
};

// The handle of one popup, shown with properties of class T.
template <class T>
class UIPopupShortcut final : public UIShortcut<T>, public UIPopupShortcutBase {
  using Base = UIShortcut<T>;

 public:
  explicit UIPopupShortcut(std::string popupId) : Base(popupId), UIPopupShortcutBase(popupId) {}

  void Show() { Show(typename Base::Replace{}); }
  // Edits the clone of the default properties.
  void Show(const typename Base::EditInPlace& update) { Show(Base::InPlace(update)); }
  // Returns the properties to show, the clone or another record.
  void Show(typename Base::Replace update) {
    if (!HasLayer()) {
      MarkOpen(this->ID());
      this->KeptInThisRun();
    }
    this->ShowWith(std::move(update), [this](UIControlModule& control, PropertiesUpdate wrapped) {
      control.ShowPopup(this->ID(), wrapped);
    });
  }
  void Hide() {
    if (UIControlModule* control = this->Control())
      control->HidePopup(this->ID());
    else
      CloseUnloaded(this->ID());
  }
  // Forgets what was shown, and that it is open.
  void ClearShown() {
    Base::ClearShown();
    DropOpen(this->ID());
  }

 private:
  void Forget() override { ClearShown(); }
};
