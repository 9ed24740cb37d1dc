#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the generic message popup shows: a title, a text and one button.
class GenericPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(GenericPopupProperties)
  std::string title;
  std::string text;
  std::string buttonText;
};
