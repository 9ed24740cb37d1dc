#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates,
// nothing past U+10FFFF. The offset of the first byte that breaks it, or
// none when the whole text is well formed.
std::optional<size_t> FirstInvalidUtf8(std::string_view text);
