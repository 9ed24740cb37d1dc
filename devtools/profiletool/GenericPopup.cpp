/*
 * Runs a popup whose buttons are filled from a list of descriptions on each Show. A press travels
 * from the ui::Button to GenericButton::Click, then to the action given to Set, which runs the
 * description's callback and may hide the popup.
 */
#include "devtools/profiletool/GenericPopup.h"

#include <utility>

#include "framework/utils/lists/ListController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace velk::profiletool {

const engine::FieldTable<GenericButton>& GenericButton::Fields() {
  static const engine::FieldTable<GenericButton> table = engine::FieldTable<GenericButton>()
                                                             .Field("textField", &GenericButton::textField)
                                                             .Method("Click", &GenericButton::Click);
  return table;
}

void GenericButton::Awake() {
  // The listener calls Click, which reads `onClick` at the time of the press. A pooled button can
  // so be given a new action by Set without adding another listener.
  if (auto* button = gameObject()->GetComponent<ui::Button>()) button->onClick.AddListener([this] { Click(); });
}

void GenericButton::Set(const std::string& text, std::function<void()> action) {
  if (ui::Text* label = textField.get()) label->SetText(text);
  onClick = std::move(action);
}

void GenericButton::Click() {
  // The action may show the popup again, which hands this button a new one.
  const std::function<void()> action = onClick;
  // Calling an empty std::function throws, so a button that has no action yet ignores the press.
  if (action) action();
}

const engine::FieldTable<GenericPopup>& GenericPopup::Fields() {
  static const engine::FieldTable<GenericPopup> table = engine::FieldTable<GenericPopup>()
                                                            .Field("textField", &GenericPopup::textField)
                                                            .Field("buttonList", &GenericPopup::buttonList);
  return table;
}

void GenericPopup::Show(const std::string& text, const std::vector<Button>& buttons) {
  if (ui::Text* label = textField.get()) label->SetText(text);
  if (ListController* list = buttonList.get()) {
    // Clearing first keeps the buttons of an earlier Show from standing beside the new ones.
    list->ClearList();
    for (const Button& description : buttons) {
      list->AddElement().OnCreate<GenericButton>([&](GenericButton* button) {
        if (!button) return;
        // The callback and the close flag are captured by value, because the caller's vector may
        // be gone when the button is pressed.
        button->Set(description.text, [this, onClick = description.onClick, close = description.closePopup] {
          if (onClick) onClick();
          // Hiding comes after the callback, so the popup is still active while the callback runs.
          if (close) gameObject()->SetActive(false);
        });
      });
    }
  }
  // Activated last, once the text and the buttons are in place.
  gameObject()->SetActive(true);
}

}  // namespace velk::profiletool
