#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "ui/popups/UIPopupProperties.h"

// What the generic message popup shows: a title, a text and either the one
// standard button or a row of coloured buttons.
class GenericPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(GenericPopupProperties)
  struct ButtonData {
    enum class ButtonColor : int32_t { Green = 0, Red = 1, Purple = 2, Blue = 3, Yellow = 4 };
    std::string text;
    ButtonColor color = ButtonColor::Green;
    std::function<void()> action;
    bool closePopup = false;
  };

  std::string title;
  std::string text;
  // The standard button's label, used while `buttons` is absent.
  std::string buttonText;
  std::function<void()> onBeforeDisappear;
  bool canClosePopup = false;
  engine::Color backgroundColor1{0xF1, 0xE7, 0xD6, 0xFF};
  engine::Color backgroundColor2{0xE8, 0xDB, 0xC1, 0xFF};
  bool outlinedText = false;
  // Absent: the standard button; present, even empty: this row instead.
  std::optional<std::vector<ButtonData>> buttons;
};

const engine::EnumInfo& GenericButtonColorNames();
