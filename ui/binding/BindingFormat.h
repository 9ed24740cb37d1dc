#pragma once

#include <string>
#include <vector>

#include "framework/utils/CompositeFormat.h"
#include "ui/binding/BindingProperty.h"

class AViewModel;

// What a composite format shows of a bound value: numbers, truth values and
// texts as themselves, enumeration values by name, and the empty text for
// an absent value or one of any other kind.
FormatArgument ToFormatArgument(const BindingValue& value);

// `format` with the values of `properties` read from `viewModel` in its
// numbered placeholders, and every backslash-n turned into a line break.
// A format that does not fit its values is logged as a warning and shown
// as it is, named "`binder` on `element`": the name is only put together
// then, so a format that fits costs no text of its own. `slots` is reused
// from call to call.
std::string FormatWithBindings(const std::string& format, std::vector<BindingProperty>& properties,
                               const AViewModel* viewModel, std::vector<FormatArgument>& slots, const char* binder,
                               const std::string& element);
// The same into `text`, whose room is reused: a binder that keeps its text
// formats a changed value without allocating.
void FormatWithBindings(const std::string& format, std::vector<BindingProperty>& properties,
                        const AViewModel* viewModel, std::vector<FormatArgument>& slots, const char* binder,
                        const std::string& element, std::string& text);
