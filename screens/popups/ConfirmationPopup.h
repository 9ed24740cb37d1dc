#pragma once

#include <functional>
#include <string>

#include "ui/frames/UIPopup.h"
#include "ui/popups/ConfirmationPopupProperties.h"

// Compiled once, in ConfirmationPopup.cpp.
extern template class UIFrame<ConfirmationPopupProperties>;
extern template class UIPopup<ConfirmationPopupProperties>;

// Two buttons, each running its before-close action, closing, then its
// after-close action. Its texts are bound from the properties.
class ConfirmationPopup final : public UIPopup<ConfirmationPopupProperties> {
  ENGINE_REFLECT(ConfirmationPopup)
  using Action = std::function<void()>;

  static void ShowConfirmationPopup(const std::string& title, const std::string& text, const std::string& button1Text,
                                    const std::string& button2Text, Action onButton1ClickBeforeClose,
                                    Action onButton1ClickAfterClose, Action onButton2ClickBeforeClose,
                                    Action onButton2ClickAfterClose);

  void OnBtn1Click();
  void OnBtn2Click();

 private:
  void Answer(const Action& beforeClose, const Action& afterClose);
};
