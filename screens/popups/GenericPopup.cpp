/*
 * Prepares a message popup from its properties each time it appears: the label colour, then either
 * the standard button or a row of buttons built from templates matched by colour. A press goes
 * through OnButtonClicked, which closes the popup if asked and then runs the button's action. The
 * button styles are held as rows but reflected as two columns, colour and template, which the
 * column getters and setters convert.
 */
#include "screens/popups/GenericPopup.h"

#include <utility>

#include "framework/utils/lists/ListController.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UILayerColumns.h"

// The header declares these two extern, so files that include it do not instantiate them and
// linking relies on the definitions here.
template class UIFrame<GenericPopupProperties>;
template class UIPopup<GenericPopupProperties>;

const engine::FieldTable<GenericPopup>& GenericPopup::Fields() {
  using T = GenericPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<GenericPopupProperties>::Fields())
          .Field("standardButton", &T::standardButton)
          .Field("list", &T::list)
          .Property("buttonList.color", &T::ColorColumn, &T::SetColorColumn, &GenericButtonColorNames())
          .Property("buttonList.go", &T::TemplateColumn, &T::SetTemplateColumn)
          .Field("titleText", &T::titleText)
          .Field("textText", &T::textText)
          .Field("closeControl", &T::closeControl)
          .Field("normalFont", &T::normalFont)
          .Field("outlinedFont", &T::outlinedFont);
  return table;
}

std::vector<GenericPopup::ButtonColor> GenericPopup::ColorColumn() const {
  return ui_columns::Get(buttonList, &ButtonData::color);
}

void GenericPopup::SetColorColumn(std::vector<ButtonColor> column) {
  ui_columns::Set(buttonList, &ButtonData::color, std::move(column));
}

std::vector<engine::TemplateRef> GenericPopup::TemplateColumn() const {
  std::vector<engine::TemplateRef> column;
  // A row without a template gives an empty path instead of being skipped, so entry n still
  // belongs to row n.
  for (const ButtonData& row : buttonList) column.push_back({row.go ? row.go->path() : std::string()});
  return column;
}

void GenericPopup::SetTemplateColumn(std::vector<engine::TemplateRef> column) {
  std::vector<ObjectTemplateRef> loaded;
  for (const engine::TemplateRef& ref : column) loaded.push_back(ObjectTemplate::Load(ref.path));
  ui_columns::Set(buttonList, &ButtonData::go, std::move(loaded));
}

void GenericPopup::ShowGenericPopupCommand(const std::string& title, const std::string& text,
                                           const std::string& buttonText) {
  // The texts are captured by copy, so the callback does not depend on the caller's strings.
  UIViews::Popup::Generic.Show([title, text, buttonText](GenericPopupProperties& p) {
    p.title = title;
    p.text = text;
    p.buttonText = buttonText;
  });
}

void GenericPopup::OnBeforeAppear() {
  const engine::Color face = properties && properties->outlinedText ? outlinedFont : normalFont;
  for (ui::Text* label : {titleText.get(), textText.get()})
    if (label) label->SetColor(face);
  // A list that is present but empty still counts as a row: the standard button is hidden and no
  // other takes its place.
  const bool row = properties && properties->buttons.has_value();
  if (row) BuildButtons(*properties->buttons);
  if (standardButton) standardButton->SetActive(!row);
  if (list) list->gameObject()->SetActive(row);
  if (closeControl) closeControl->SetActive(properties && properties->canClosePopup);
}

void GenericPopup::BuildButtons(const std::vector<GenericPopupProperties::ButtonData>& buttons) {
  if (!list) return;
  list->ClearList();
  engine::Ref<GenericPopup> self(this);
  for (const GenericPopupProperties::ButtonData& button : buttons) {
    const ButtonData* style = nullptr;
    // The first row with both the colour and a template wins, so a row lacking its template does
    // not block a later one of the same colour.
    for (const ButtonData& row : buttonList)
      if (row.color == button.color && row.go) {
        style = &row;
        break;
      }
    // A colour without a template has no look, so it has no button either.
    if (!style) continue;
    list->AddElementWithResource(style->go).OnCreate([self, button](engine::GameObject* element) {
      if (!element) return;
      if (auto* label = element->GetComponentInChildren<ui::Text>(true)) label->SetText(button.text);
      if (auto* pressable = element->GetComponentInChildren<ui::Button>(true)) {
        // Leaves one handler on the button, even if the element arrives with listeners already
        // added.
        pressable->onClick.RemoveAllListeners();
        pressable->onClick.AddListener([self, button] {
          if (self) self->OnButtonClicked(button);
        });
      }
    });
  }
}

void GenericPopup::OnButtonClicked(const GenericPopupProperties::ButtonData& button) {
  // Closing first lets an action open the next popup over a closing one.
  if (button.closePopup) Close();
  if (button.action) button.action();
}

void GenericPopup::OnBeforeDisappear() {
  if (properties && properties->onBeforeDisappear) properties->onBeforeDisappear();
}
