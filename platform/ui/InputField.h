#pragma once

#include <string>

#include "platform/ui/Selectable.h"

namespace ui {

class Text;

enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };

// One line of text entry: a press focuses it, typed text and backspace edit
// it, return ends the edit, escape ends it and restores the text it had. The
// placeholder shows while the text is empty.
class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public ISelectHandler,
                         public IDeselectHandler {
  ENGINE_REFLECT(InputField)
  engine::Ref<Text> textComponent;
  engine::Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int32_t characterLimit = 0;  // in characters; 0: none
  bool readOnly = false;
  engine::Event<std::string> onValueChanged;
  engine::Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Set(std::string text, bool notify);
  bool Accepts(const std::string& current, char32_t c) const;
  void Show();

  std::string text_;
  std::string original_;
  bool focused_ = false;
};

}  // namespace ui
