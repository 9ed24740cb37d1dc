#pragma once

#include <string>
#include <vector>

#include "framework/utils/CompositeFormat.h"
#include "ui/binders/UIComponentBinder.h"
#include "ui/binding/BindingProperty.h"

namespace ui {
class InputField;
class Text;
}  // namespace ui

// Writes `format` with its properties' values (absent ones as the empty
// text) into a text component of its element.
template <class TTarget>
class UIFormatBinder : public UIComponentBinder<TTarget> {
 public:
  std::vector<BindingProperty> bindProperties;
  std::string format = "{0}";

  void UpdateText() { this->Refresh(); }

  std::vector<std::string> bindPropertyNames() const { return BindingNames(bindProperties); }
  void SetBindPropertyNames(std::vector<std::string> names) { bindProperties = BindingPropertiesNamed(names); }

 protected:
  bool Binds(const std::string& name) const override { return AnyBoundTo(bindProperties, name); }
  // The text, formatted into the binder's own buffer.
  const std::string& Formatted(const char* binder);

 private:
  // Sized at the first refresh, reused after.
  std::vector<FormatArgument> values_;
  std::string text_;
};

class UITextBinder final : public UIFormatBinder<ui::Text> {
  ENGINE_REFLECT(UITextBinder)

 protected:
  void Write(ui::Text& text) override;
};

// The same into an input field.
class UIInputFieldBinder final : public UIFormatBinder<ui::InputField> {
  ENGINE_REFLECT(UIInputFieldBinder)

 protected:
  void Write(ui::InputField& field) override;
};

// A colour property as the colour of the text on its element; white for
// anything else.
class UITextColorBinder final : public UIComponentBinder<ui::Text> {
  ENGINE_REFLECT(UITextColorBinder)
  BindingProperty spriteBindingProperty;
  void UpdateText() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == spriteBindingProperty.name; }
  void Write(ui::Text& text) override;
};
