/*
 * Describes JSON values briefly for error messages, and parses stored JSON only after a scan of
 * its text has bounded the nesting. The scan comes first so that a value deeper than the limit is
 * never built. Strings found as JSON values are shown the same way as loose text.
 */
#include "framework/utils/JsonShown.h"

#include <algorithm>
#include <stdexcept>

#include "framework/utils/Json.h"
#include "platform/engine/Concat.h"
#include "platform/engine/SafeText.h"

namespace {

constexpr size_t kShownTextBytes = 40;

std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string JsonShown(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::boolean:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return value.dump();
    case Json::value_t::string: return TextShown(value.get_ref<const std::string&>());
    case Json::value_t::array: return "an array of " + Counted(value.size(), "entry", "entries");
    case Json::value_t::object: return "an object of " + Counted(value.size(), "member", "members");
    case Json::value_t::binary: return "binary data of " + Counted(value.get_binary().size(), "byte", "bytes");
    case Json::value_t::discarded: break;
  }
  return "nothing";
}

std::string TextShown(std::string_view text) {
  std::string shown = engine::Concat("\"", engine::SafeText(text.substr(0, kShownTextBytes)), "\"");
  // The cut and the size both count raw bytes, before escaping: a 41-byte text shows its first 40
  // and then "... (41 bytes)".
  if (text.size() > kShownTextBytes) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

size_t JsonTextDepth(std::string_view text, size_t limit) {
  size_t depth = 0;
  size_t deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The byte after a backslash is skipped, so an escaped quote does not end the string and
      // expose the brackets behind it to the count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // With a limit of 2, "[[[" returns 3 at the third bracket, and the rest is not scanned.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth zero is ignored, as the unsigned count would wrap. Kinds
      // are not matched here; the parser rejects such text.
      --depth;
    }
  }
  return deepest;
}

Json ParseBoundedJson(std::string_view text, size_t maxDepth) {
  if (JsonTextDepth(text, maxDepth) > maxDepth)
    throw std::invalid_argument("nested deeper than " + std::to_string(maxDepth) + " levels");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw std::invalid_argument("no JSON (at byte " + std::to_string(e.byte) + ")");
  }
}
