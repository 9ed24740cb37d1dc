#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Every line as the log keeps it: at most this many bytes.
inline constexpr size_t kMaxLogLineBytes = 2048;

// The text safe for one log line: control characters as \n, \r, \t, \0 or
// \xNN, bytes that are not UTF-8 as \xNN, and at most `limit` bytes, the
// rest cut and counted. Saved text reaches log lines: a NUL in it must not
// end the line, a line feed must not forge another, and 0xFF bytes must not
// make the log invalid UTF-8. The log's sink passes every line through it.
std::string SafeText(std::string_view text, size_t limit = kMaxLogLineBytes);

// The length of the well-formed UTF-8 sequence that starts `text` (RFC
// 3629: no overlong forms, no surrogates, nothing past U+10FFFF), or 0.
size_t Utf8SequenceAt(std::string_view text);

}  // namespace engine
