/*
 * Turns an event's JSON data and two payload registries into one flat set of text fields, and
 * formats dates as plain text. Sources are added in order of priority, event data, then game
 * payload, then app payload, and the first usable value for a key wins. Values without content are
 * left out.
 */
#include "services/ads/analytics/AnalyticsFlattening.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

namespace {

// Floating-point values get two decimals, so 1.5 becomes "1.50"; integers are written as they are.
// `to_chars` ignores the locale, so the decimal mark is a point everywhere.
template <class T>
void AppendChars(std::string& out, T value) {
  char buffer[64];
  std::to_chars_result result;
  if constexpr (std::is_floating_point_v<T>)
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  else
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Fixed notation of the largest doubles needs more than the buffer.
  if (result.ec != std::errc()) {
    // 1e300 would need over 300 digits, so it is written in the shorter JSON form. Integers have
    // at most 20 characters and do not get here.
    out += Json(value).dump();
    return;
  }
  out.append(buffer, result.ptr);
}

// One lookup per field: the slot is taken first and given up again for a
// value that is left out.
template <class Value>
void Add(FlatEvent& out, const std::string& key, Value&& value) {
  const auto [slot, added] = out.try_emplace(key);
  // Leaves before `value()` is called, so a payload provider whose key is already taken is not
  // run.
  if (!added) return;
  // Giving the slot up lets a later source fill it: a null "level" in the event data followed by 3
  // in the game payload ends as "3".
  if (!AppendValueText(value(), slot->second)) out.erase(slot);
}

void AddPayload(FlatEvent& out, const PayloadRegistry& payload) {
  // An empty provider yields a null value, which Add leaves out.
  for (const auto& [key, provider] : payload) Add(out, key, [&] { return provider ? provider() : Json(); });
}

}  // namespace

// Returns false, with `out` untouched, for a value that has no text. Strings have their own case
// because `dump` would put quotes around them; arrays and objects are written as JSON text.
bool AppendValueText(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return false;
    case Json::value_t::boolean: out += value.get<bool>() ? "True" : "False"; return true;
    case Json::value_t::number_float: AppendChars(out, value.get<double>()); return true;
    case Json::value_t::number_integer: AppendChars(out, value.get<int64_t>()); return true;
    case Json::value_t::number_unsigned: AppendChars(out, value.get<uint64_t>()); return true;
    case Json::value_t::string: out += value.get_ref<const std::string&>(); return true;
    default: out += value.dump(); return true;
  }
}

void FlattenEvent(const Json& eventData, const PayloadRegistry& gamePayload, const PayloadRegistry& appPayload,
                  FlatEvent& out) {
  // Lets a caller reuse one object for many events without old fields leaking into the next.
  out.clear();
  if (eventData.is_object())
    for (const auto& [key, value] : eventData.items()) Add(out, key, [&]() -> const Json& { return value; });
  AddPayload(out, gamePayload);
  AddPayload(out, appPayload);
}

FlatEvent FlattenEvent(const Json& eventData, const PayloadRegistry& gamePayload, const PayloadRegistry& appPayload) {
  FlatEvent out;
  FlattenEvent(eventData, gamePayload, appPayload, out);
  return out;
}

std::string AnalyticsDateText(DateTime moment) {
  // "2026-01-02T03:04:05Z" and its fraction, cut to the whole second.
  std::string text = moment.ToIsoString();
  const size_t at = text.find('T');
  // Nine characters cover the "T" and "03:04:05". In the example "T" is at 10, so the text is cut
  // to 19 characters: "2026-01-02 03:04:05". Anything shorter is returned unchanged.
  if (at == std::string::npos || text.size() < at + 9) return text;
  text[at] = ' ';
  text.resize(at + 9);
  return text;
}
