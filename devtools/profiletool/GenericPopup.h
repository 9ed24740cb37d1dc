#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace ui {
class Text;
}
class ListController;

// The profile tool's one popup: a text and a column of labelled buttons.
// Apart from the game's own GenericPopup, with which it shares only a name.
namespace velk::profiletool {

// A labelled button that runs its action.
class GenericButton final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(GenericButton)
  engine::Ref<ui::Text> textField;
  std::function<void()> onClick;

  void Set(const std::string& text, std::function<void()> action);
  void Click();

 protected:
  void Awake() override;
};

class GenericPopup final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(GenericPopup)
  // Its resource; a developer tool that asks a question makes it from there.
  static constexpr const char* kTemplate = "DevTools/ProfileToolPopup";
  struct Button {
    std::string text;
    std::function<void()> onClick;  // may be empty
    bool closePopup = false;
  };

  engine::Ref<ui::Text> textField;
  engine::Ref<ListController> buttonList;

  // Replaces the buttons (their instances are pooled) and shows the popup.
  void Show(const std::string& text, const std::vector<Button>& buttons);
};

}  // namespace velk::profiletool
