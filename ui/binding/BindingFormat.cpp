/*
 * Turns bound values into display text: each property is read and converted to a format argument,
 * the composite format is filled, and written line breaks are made real ones. The caller owns the
 * argument slots and the text, so both can be reused.
 */
#include "ui/binding/BindingFormat.h"

#include "framework/utils/Dbg.h"

namespace {

void WithLineBreaks(std::string& text) {
  // For a, backslash, n, b the match is at 1; two characters become one and the search resumes at
  // 2, just past the new break.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at++, 2, 1, '\n');
}

}  // namespace

FormatArgument ToFormatArgument(const BindingValue& value) {
  switch (value.kind()) {
    case BindingKind::Int32: return *value.get<int32_t>();
    case BindingKind::Int64: return *value.get<int64_t>();
    case BindingKind::Float: return *value.get<float>();
    case BindingKind::Double: return *value.get<double>();
    case BindingKind::Bool: return *value.get<bool>();
    case BindingKind::String: return *value.get<std::string>();
    case BindingKind::Enum: {
      const engine::EnumValue e = *value.get<engine::EnumValue>();
      // An enumeration value without a known name is shown as its number.
      const std::string* name = e.info ? e.info->NameOf(e.value) : nullptr;
      if (name) return *name;
      return e.value;
    }
    default: return std::string();
  }
}

void FormatWithBindings(const std::string& format, std::vector<BindingProperty>& properties,
                        const AViewModel* viewModel, std::vector<FormatArgument>& slots, const char* binder,
                        const std::string& element, std::string& text) {
  slots.resize(properties.size());
  // Slot i holds property i, so the order of the properties decides which placeholder shows which
  // value.
  for (size_t i = 0; i < properties.size(); ++i) slots[i] = ToFormatArgument(properties[i].GetPropertyValue(viewModel));
  std::string error;
  if (!CompositeFormat::TryFormat(format, slots, text, error)) {
    Dbg::LogWarning(std::string(binder) + " on " + element + ": the text \"" + format + "\" does not fit its " +
                    std::to_string(slots.size()) + " values (" + error + "); shown unformatted");
    text = format;
  }
  // Runs on the finished text, so a backslash-n inside a bound value becomes a break too, as does
  // one in an unformatted fallback.
  WithLineBreaks(text);
}

std::string FormatWithBindings(const std::string& format, std::vector<BindingProperty>& properties,
                               const AViewModel* viewModel, std::vector<FormatArgument>& slots, const char* binder,
                               const std::string& element) {
  std::string text;
  FormatWithBindings(format, properties, viewModel, slots, binder, element, text);
  return text;
}
