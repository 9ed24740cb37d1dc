/*
 * Passes show and hide requests for a panel to the control module; until that module is available,
 * hiding does nothing.
 */
#pragma once

#include "ui/registry/UIShortcut.h"

// The handle of one panel, shown with properties of class T.
template <class T>
class UIPanelShortcut final : public UIShortcut<T> {
  using Base = UIShortcut<T>;

 public:
  using Base::Base;

  // The empty Replace leaves the default properties unedited, and its type selects the last
  // overload.
  void Show() { Show(typename Base::Replace{}); }
  void Show(const typename Base::EditInPlace& update) { Show(Base::InPlace(update)); }
  void Show(typename Base::Replace update) {
    this->ShowWith(std::move(update), [this](UIControlModule& control, PropertiesUpdate wrapped) {
      control.ShowPanel(this->ID(), wrapped);
    });
  }
  void Hide() {
    if (UIControlModule* control = this->Control()) control->HidePanel(this->ID());
  }
};
