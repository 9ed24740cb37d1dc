#pragma once

#include <string>

#include "platform/ui/Selectable.h"

namespace ui {

class Text;

enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };

// One line of text entry: a press focuses it, typed text and backspace edit
// it at the caret, the up and down arrows move the caret to the start and
// the end, return ends the edit (and submits), escape ends it and restores
// the text it had. The placeholder shows while the text is empty.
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
  // Return was pressed: raised after the edit ended.
  engine::Event<std::string> onSubmit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Makes the field the UI's selection, which focuses it.
  void Select();

  // Where typing goes, in characters from the start (0 to the length).
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  void MoveTextEnd();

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
  int caret_ = 0;
};

}  // namespace ui
