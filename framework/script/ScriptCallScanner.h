#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// One call found in script text: "#", a name, "(", the argument text, ")".
struct ScriptCall {
  size_t begin = 0;  // the "#"
  size_t end = 0;    // one past the closing ")"
  std::string_view name;
  std::string_view arguments;
};

// Finds calls in script text. A call starts at a "#" followed directly by a
// name of word characters (at least one, the longest run) and directly by
// "("; its argument text runs to the first ")" at depth zero, where "(" raises
// the depth and ")" lowers it. Quotes protect nothing. A "#" whose "(" never
// closes starts no call, and the search goes on at the next character, so a
// complete call inside the unclosed stretch is still found.
class ScriptCallScanner {
 public:
  // The first call that starts at or after `from`.
  static std::optional<ScriptCall> Find(std::string_view text, size_t from = 0);
};
