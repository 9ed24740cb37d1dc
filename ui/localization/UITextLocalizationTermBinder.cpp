/*
 * Reads a term from the view model, gives it to the Localize component, and writes the translation
 * with its values merged in straight to the Text label. UpdateText does all of this, on enable and
 * when one of bindProperties changes. The component and the label are optional: the step that
 * needs an absent one is skipped.
 */
#include "ui/localization/UITextLocalizationTermBinder.h"

#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/localization/Localize.h"
#include "platform/ui/Text.h"
#include "ui/binding/BindingFormat.h"

const engine::FieldTable<UITextLocalizationTermBinder>& UITextLocalizationTermBinder::Fields() {
  using T = UITextLocalizationTermBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Property("tempProperty", &T::tempPropertyName, &T::SetTempPropertyName)
          .Property("bindProperties", &T::bindPropertyNames, &T::SetBindPropertyNames)
          .Field("format", &T::format);
  return table;
}

void UITextLocalizationTermBinder::OnEnable() {
  UIBinderBase::OnEnable();
  // Both references are needed by UpdateText, so they are looked up before it runs.
  text_ = gameObject()->GetComponent<ui::Text>();
  localize_ = gameObject()->GetComponent<Localize>();
  UpdateText();
}

void UITextLocalizationTermBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (AnyBoundTo(bindProperties, args.propertyName)) UpdateText();
}

void UITextLocalizationTermBinder::UpdateText() {
  const BindingValue value = tempProperty.GetPropertyValue(viewModelBase.get());
  const std::string* term = value.get<std::string>();
  // A property that holds no string, or an empty one, leaves the element as it is.
  if (!term || term->empty()) return;
  // The term is set before the label is written, so that the merged text below comes last.
  if (Localize* localize = localize_.get()) localize->SetTerm(*term);
  const auto translation = LocalizationPackage::GetTranslation(*term);
  if (!translation) {
    LocalizationPackage::ReportMissingTerm(*term);
    return;  // the element keeps what the localize component set
  }
  format = *translation;
  // With no values to merge, the text is left to the localize component.
  if (bindProperties.empty()) return;
  // A translation "Level {0}" with a first property of 5 is shown as "Level 5".
  const std::string text = FormatWithBindings(format, bindProperties, viewModelBase.get(), values_,
                                              "UITextLocalizationTermBinder", gameObject()->name());
  if (ui::Text* label = text_.get()) label->SetText(text);
}
