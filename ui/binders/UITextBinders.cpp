/*
 * Writes bound values into text components: formatted text into a label or an input field, and a
 * colour onto a label. The component base calls back into Write with the target, and the format
 * binders get their string from Formatted, which fills a buffer owned by the binder.
 */
#include "ui/binders/UITextBinders.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/binders/BinderValues.h"
#include "ui/binders/UIComponentBinderEnable.h"
#include "ui/binding/BindingFormat.h"

// Instantiated here, where both component types are complete; the header only forward-declares
// them.
template class UIComponentBinder<ui::Text>;
template class UIComponentBinder<ui::InputField>;

template <class TTarget>
const std::string& UIFormatBinder<TTarget>::Formatted(const char* binder) {
  // Returns a reference to text_, which the next call overwrites, so a caller that needs the text
  // longer has to copy it. The binder name and object name are passed along with the values.
  FormatWithBindings(format, bindProperties, this->viewModelBase.get(), values_, binder, this->gameObject()->name(),
                     text_);
  return text_;
}

template class UIFormatBinder<ui::Text>;
template class UIFormatBinder<ui::InputField>;

namespace {

template <class T>
const engine::FieldTable<T>& FormatTable() {
  // These members come from the UIFormatBinder base; the typed locals turn their pointers into
  // pointers to members of T.
  std::vector<std::string> (T::*names)() const = &T::bindPropertyNames;
  void (T::*setNames)(std::vector<std::string>) = &T::SetBindPropertyNames;
  std::string T::*format = &T::format;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIBinderBase::Fields())
                                                 .Property("bindProperties", names, setNames)
                                                 .Field("format", format);
  return table;
}

}  // namespace

const engine::FieldTable<UITextBinder>& UITextBinder::Fields() { return FormatTable<UITextBinder>(); }

void UITextBinder::Write(ui::Text& text) { text.SetTextFrom(Formatted("UITextBinder")); }

const engine::FieldTable<UIInputFieldBinder>& UIInputFieldBinder::Fields() { return FormatTable<UIInputFieldBinder>(); }

void UIInputFieldBinder::Write(ui::InputField& field) { field.SetText(Formatted("UIInputFieldBinder")); }

const engine::FieldTable<UITextColorBinder>& UITextColorBinder::Fields() {
  using T = UITextColorBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("spriteBindingProperty", &T::spriteBindingProperty, &BindingProperty::name);
  return table;
}

void UITextColorBinder::Write(ui::Text& text) {
  text.SetColor(BinderValues::ColorOrWhite(spriteBindingProperty.GetPropertyValue(viewModelBase.get())));
}
