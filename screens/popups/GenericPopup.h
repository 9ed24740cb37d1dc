#pragma once

#include <string>
#include <vector>

#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/Math.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/GenericPopupProperties.h"

class ListController;
namespace ui {
class Text;
}

// Compiled once, in GenericPopup.cpp.
extern template class UIFrame<GenericPopupProperties>;
extern template class UIPopup<GenericPopupProperties>;

// The popup other features open to tell the player something: a title, a
// text and the standard button, or a row of coloured buttons made from the
// template of each colour.
class GenericPopup final : public UIPopup<GenericPopupProperties> {
  ENGINE_REFLECT(GenericPopup)
  using ButtonColor = GenericPopupProperties::ButtonData::ButtonColor;
  struct ButtonData {
    ButtonColor color = ButtonColor::Green;
    ObjectTemplateRef go;
  };

  engine::Ref<engine::GameObject> standardButton;
  engine::Ref<ListController> list;
  std::vector<ButtonData> buttonList;
  engine::Ref<ui::Text> titleText;
  engine::Ref<ui::Text> textText;
  // Shown when the properties offer the popup's own close control.
  engine::Ref<engine::GameObject> closeControl;
  // One typeface here: the two faces are its plain and its outlined colour.
  engine::Color normalFont{0x2B, 0x1D, 0x0E, 0xFF};
  engine::Color outlinedFont{0xFF, 0xFF, 0xFF, 0xFF};

  // The console's way to open it: three texts and the standard button.
  static void ShowGenericPopupCommand(const std::string& title, const std::string& text, const std::string& buttonText);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void BuildButtons(const std::vector<GenericPopupProperties::ButtonData>& buttons);
  void OnButtonClicked(const GenericPopupProperties::ButtonData& button);

  std::vector<ButtonColor> ColorColumn() const;
  void SetColorColumn(std::vector<ButtonColor> column);
  std::vector<engine::TemplateRef> TemplateColumn() const;
  void SetTemplateColumn(std::vector<engine::TemplateRef> column);
};
