#pragma once

#include <functional>
#include <string>

#include "ui/popups/UIPopupProperties.h"

// A question with two answers; each answer may act before and after the
// popup closes.
class ConfirmationPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ConfirmationPopupProperties)
  std::string Title;
  std::string Text;
  std::string Button1Text;
  std::string Button2Text;
  std::function<void()> OnButton1ClickBeforeClose;
  std::function<void()> OnButton1ClickAfterClose;
  std::function<void()> OnButton2ClickBeforeClose;
  std::function<void()> OnButton2ClickAfterClose;
};
