#pragma once

#include <string>
#include <vector>

#include "framework/utils/CompositeFormat.h"
#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class Localize;
namespace ui {
class Text;
}

// Shows the translation of a term that a view-model property holds, with
// other properties merged into its placeholders.
class UITextLocalizationTermBinder final : public UIBinderBase {
  ENGINE_REFLECT(UITextLocalizationTermBinder)
  // The property that holds the term.
  BindingProperty tempProperty;
  std::vector<BindingProperty> bindProperties;
  // Replaced at every refresh by the term's translation.
  std::string format = "{0}";

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;

  const std::string& tempPropertyName() const { return tempProperty.name; }
  void SetTempPropertyName(std::string name) { tempProperty = BindingProperty(std::move(name)); }
  std::vector<std::string> bindPropertyNames() const { return BindingNames(bindProperties); }
  void SetBindPropertyNames(std::vector<std::string> names) { bindProperties = BindingPropertiesNamed(names); }

 protected:
  void OnEnable() override;

 private:
  void UpdateText();

  engine::Ref<ui::Text> text_;
  engine::Ref<Localize> localize_;
  std::vector<FormatArgument> values_;
};
