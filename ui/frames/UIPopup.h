#pragma once

#include "ui/frames/UIFrame.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/system/UIControlModule.h"

// What the popup layer tells the popups of its stack: another opened over
// this one, or this one is the top again.
class IUIPopup {
 public:
  virtual ~IUIPopup() = default;
  virtual void LoseFocus() = 0;
  virtual void Focus() = 0;
};

// A popup shown with properties of class T; the plain popup is UIPopup<>.
template <class T = UIPopupProperties>
class UIPopup : public UIFrame<T>, public IUIPopup {
  ENGINE_REFLECT(UIPopup)
  static_assert(std::is_base_of_v<UIPopupProperties, T>);

  void LoseFocus() override { OnFocusLost(); }
  void Focus() override { OnFocus(); }
  // Asks the popup's own control module to hide it.
  void Close() {
    if (this->manager) this->manager->HidePopup(this->id);
  }

 protected:
  virtual void OnFocus() {}
  virtual void OnFocusLost() {}
};

template <class T>
const engine::FieldTable<UIPopup<T>>& UIPopup<T>::Fields() {
  // Close is bindable, so a template's buttons can close their popup.
  static const engine::FieldTable<UIPopup<T>> table =
      engine::FieldTable<UIPopup<T>>().Inherit(UIFrame<T>::Fields()).Method("Close", &UIPopup<T>::Close);
  return table;
}

// The plain popup is compiled once, in UIFrame.cpp.
extern template class UIFrame<UIPopupProperties>;
extern template class UIPopup<UIPopupProperties>;
