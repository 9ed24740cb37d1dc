/*
 * Hooks into the Localize component on the same object and rewrites its main translation whenever
 * it raises its event. A view-model change does not touch the text directly: it makes the
 * component localize again, and the event leads back to UpdateText. Each refresh therefore starts
 * from the component's translation, not from text that already has values in it.
 */
#include "ui/localization/UITextLocalizationBinder.h"

#include "framework/utils/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Localize.h"
#include "ui/binding/BindingFormat.h"

namespace {

constexpr const char* kTranslation = "<translation>";

}  // namespace

const engine::FieldTable<UITextLocalizationBinder>& UITextLocalizationBinder::Fields() {
  using T = UITextLocalizationBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Property("bindProperties", &T::bindPropertyNames, &T::SetBindPropertyNames)
          .Property("formatBindProperties", &T::formatBindPropertyNames, &T::SetFormatBindPropertyNames)
          .Field("translationFormat", &T::translationFormat);
  return table;
}

void UITextLocalizationBinder::OnEnable() {
  UIBinderBase::OnEnable();
  localize_ = gameObject()->GetComponent<Localize>();
  Localize* localize = localize_.get();
  if (!localize) {
    Dbg::LogError("UITextLocalizationBinder on " + gameObject()->name() + " has no Localize beside it");
    return;
  }
  localize->LocalizeEvent.AddListener(engine::Action(this, &UITextLocalizationBinder::UpdateText));
  // Localizes at once so the first text gets its values too; the listener has to be in place
  // before this call.
  localize->OnLocalize(true);
}

void UITextLocalizationBinder::OnDisable() {
  // An Action built from the same object and method stands for the one added in OnEnable, so none
  // has to be stored.
  if (Localize* localize = localize_.get())
    localize->LocalizeEvent.RemoveListener(engine::Action(this, &UITextLocalizationBinder::UpdateText));
  UIBinderBase::OnDisable();
}

void UITextLocalizationBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  Localize* localize = localize_.get();
  // Until OnEnable has found the component there is nothing to refresh, and the change is dropped.
  if (!localize) return;
  // A name in both lists localizes twice.
  if (AnyBoundTo(bindProperties, args.propertyName)) localize->OnLocalize(true);
  if (AnyBoundTo(formatBindProperties, args.propertyName)) localize->OnLocalize(true);
}

// Works in two passes: bindProperties fill the translation, the result goes into
// translationFormat, and formatBindProperties fill the framed text.
void UITextLocalizationBinder::UpdateText() {
  Localize* localize = localize_.get();
  if (!localize) return;
  const char* binder = "UITextLocalizationBinder";
  const std::string& element = gameObject()->name();
  std::string text = localize->MainTranslation();
  if (!bindProperties.empty())
    text = FormatWithBindings(text, bindProperties, viewModelBase.get(), values_, binder, element);
  std::string framed = translationFormat;
  for (size_t at = framed.find(kTranslation); at != std::string::npos; at = framed.find(kTranslation, at)) {
    framed.replace(at, std::char_traits<char>::length(kTranslation), text);
    // Goes on after the inserted text, so a translation that itself contains the marker is not
    // expanded again without end. With the frame "[<translation>]" and the text "Hi", the marker
    // is found at 1, the text becomes "[Hi]" and the search resumes at 3.
    at += text.size();
  }
  // This pass sees the inserted translation as well as the frame, so placeholders still left in
  // either take their values from formatBindProperties.
  if (!formatBindProperties.empty())
    framed = FormatWithBindings(framed, formatBindProperties, viewModelBase.get(), formatValues_, binder, element);
  localize->SetMainTranslation(std::move(framed));
}
