#pragma once

#include <string>
#include <vector>

#include "framework/utils/CompositeFormat.h"
#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class Localize;

// Merges view-model values into the translation its element's localize
// component shows, and frames the result. It rewrites the translation each
// time the element localizes, so the values survive language changes.
class UITextLocalizationBinder final : public UIBinderBase {
  ENGINE_REFLECT(UITextLocalizationBinder)
  // Values for the translation's placeholders.
  std::vector<BindingProperty> bindProperties;
  // Values for the placeholders of translationFormat.
  std::vector<BindingProperty> formatBindProperties;
  // The frame; "<translation>" stands for the translation.
  std::string translationFormat = "<translation>";

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;

  std::vector<std::string> bindPropertyNames() const { return BindingNames(bindProperties); }
  void SetBindPropertyNames(std::vector<std::string> names) { bindProperties = BindingPropertiesNamed(names); }
  std::vector<std::string> formatBindPropertyNames() const { return BindingNames(formatBindProperties); }
  void SetFormatBindPropertyNames(std::vector<std::string> names) {
    formatBindProperties = BindingPropertiesNamed(names);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateText();

  engine::Ref<Localize> localize_;
  std::vector<FormatArgument> values_;
  std::vector<FormatArgument> formatValues_;
};
