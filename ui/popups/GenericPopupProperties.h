#pragma once

#include <string>

// What the generic message popup shows: a title, a text and one button.
struct GenericPopupProperties {
  std::string title;
  std::string text;
  std::string buttonText;
};
