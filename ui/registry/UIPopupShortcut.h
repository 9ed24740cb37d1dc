#pragma once

#include "ui/registry/UIShortcut.h"

// The handle of one popup, shown with properties of class T.
template <class T>
class UIPopupShortcut final : public UIShortcut<T> {
  using Base = UIShortcut<T>;

 public:
  using Base::Base;

  void Show() { Show(typename Base::Replace{}); }
  // Edits the clone of the default properties.
  void Show(const typename Base::EditInPlace& update) { Show(Base::InPlace(update)); }
  // Returns the properties to show, the clone or another record.
  void Show(typename Base::Replace update) {
    this->ShowWith(std::move(update), [this](UIControlModule& control, PropertiesUpdate wrapped) {
      control.ShowPopup(this->ID(), wrapped);
    });
  }
  void Hide() {
    if (UIControlModule* control = this->Control()) control->HidePopup(this->ID());
  }
};
