/*
 * Converts JSON values to the C++ types of script fields, or to a ScriptValue when the type is
 * left open. The Read template in the header picks a reader by field type; each reader either
 * stores a value or throws through Fail with the expected form and the value found. Numeric
 * readers also accept numbers written as text, and the vector readers build on the scalar ones.
 */
#include "framework/script/ScriptJson.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/utils/JsonShown.h"
#include "framework/utils/WholeNumber.h"

namespace {

template <class I>
bool ParseInteger(std::string_view text, I& out) {
  const std::optional<I> parsed = ParseWholeNumber<I>(text);
  if (parsed) out = *parsed;
  return parsed.has_value();
}

bool ParseNumber(std::string_view text, double& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed, so "12px" fails even though from_chars reads 12 from it.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// `fail` is passed in because ScriptJson::Fail is private and this free function cannot name it.
// It throws, so a normal return means v was set.
template <class I>
void ReadInteger(const Json& j, I& v, void (*fail)(std::string_view, const Json&)) {
  constexpr auto lo = std::numeric_limits<I>::min();
  constexpr auto hi = std::numeric_limits<I>::max();
  // The JSON library counts unsigned numbers as integers too, so they are excluded here and
  // compared as uint64_t below; read as int64_t, a value above that type's maximum would turn
  // negative.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const auto wide = j.get<int64_t>();
    if (wide >= lo && wide <= hi) {
      v = static_cast<I>(wide);
      return;
    }
  } else if (j.is_number_unsigned()) {
    const auto wide = j.get<uint64_t>();
    if (wide <= static_cast<uint64_t>(hi)) {
      v = static_cast<I>(wide);
      return;
    }
  } else if (j.is_number_float()) {
    // "5.0" is a whole number; "5.5" is not.
    const double d = j.get<double>();
    if (std::trunc(d) == d && d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) {
      v = static_cast<I>(d);
      return;
    }
  } else if (j.is_string()) {
    if (ParseInteger(std::string_view(j.get_ref<const std::string&>()), v)) return;
  }
  fail("a whole number that fits its field", j);
}

}  // namespace

void ScriptJson::Fail(std::string_view expected, const Json& found) {
  throw ScriptJsonError("expected " + std::string(expected) + ", got " + JsonShown(found));
}

void ScriptJson::FailKey(std::string_view expected, std::string_view key) {
  throw ScriptJsonError("expected " + std::string(expected) + " as key, got \"" + std::string(key) + "\"");
}

std::string ScriptJson::TokenText(const Json& j) {
  // Strings are taken out directly because dump would return them with quotes and escapes.
  if (j.is_string()) return j.get<std::string>();
  return j.dump();
}

ScriptValue ScriptJson::ToValue(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return {};
    case Json::value_t::boolean: return j.get<bool>();
    case Json::value_t::number_integer: {
      const auto wide = j.get<int64_t>();
      if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(wide);
      return static_cast<double>(wide);
    }
    case Json::value_t::number_unsigned: {
      const auto wide = j.get<uint64_t>();
      if (wide <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(wide);
      // 3000000000 exceeds the int32_t maximum of 2147483647 and becomes the double 3000000000.0;
      // beyond 2^53 a double may no longer hold the exact integer.
      return static_cast<double>(wide);
    }
    case Json::value_t::number_float: return j.get<double>();
    case Json::value_t::string: return j.get<std::string>();
    case Json::value_t::array: {
      ScriptList list;
      list.reserve(j.size());
      for (const Json& element : j) list.push_back(ToValue(element));
      return list;
    }
    case Json::value_t::object: {
      ScriptMap map;
      for (const auto& [name, element] : j.items()) map.insert_or_assign(name, ToValue(element));
      return map;
    }
    default: Fail("a JSON value", j);
  }
}

void ScriptJson::ReadBool(const Json& j, bool& v) {
  if (j.is_boolean()) {
    v = j.get<bool>();
    return;
  }
  // A nonzero integer is true, so 2 and -1 are too; a float such as 1.0 matches no branch and
  // fails.
  if (j.is_number_integer()) {
    v = j.get<int64_t>() != 0;
    return;
  }
  if (j.is_string()) {
    std::string text = j.get<std::string>();
    // Lower-casing admits "True" and "FALSE"; texts such as "1" or " true" still fail.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true" || text == "false") {
      v = text == "true";
      return;
    }
  }
  Fail("true or false", j);
}

void ScriptJson::ReadInt(const Json& j, int32_t& v) { ReadInteger(j, v, &ScriptJson::Fail); }
void ScriptJson::ReadInt(const Json& j, int64_t& v) { ReadInteger(j, v, &ScriptJson::Fail); }

void ScriptJson::ReadDouble(const Json& j, double& v) {
  if (j.is_number()) {
    v = j.get<double>();
    return;
  }
  if (j.is_string() && ParseNumber(j.get_ref<const std::string&>(), v)) return;
  Fail("a number", j);
}

void ScriptJson::ReadFloat(const Json& j, float& v) {
  // Reading through a double gives floats the same number and text rules as ReadDouble; v changes
  // only once that succeeds.
  double wide = 0;
  ReadDouble(j, wide);
  v = static_cast<float>(wide);
}

void ScriptJson::ReadString(const Json& j, std::string& v) {
  // Null becomes an empty text; without this case TokenText would store the word "null".
  if (j.is_null()) {
    v.clear();
    return;
  }
  if (j.is_array() || j.is_object()) Fail("a text", j);
  v = TokenText(j);
}

void ScriptJson::ReadVec(const Json& j, engine::Vec2& v) {
  if (!j.is_object()) Fail("a vector {\"x\":..,\"y\":..}", j);
  // Filled apart from v, so a failing component leaves v untouched; a missing one keeps the
  // default of a new vector, not v's former value.
  engine::Vec2 out;
  if (auto it = j.find("x"); it != j.end()) ReadFloat(*it, out.x);
  if (auto it = j.find("y"); it != j.end()) ReadFloat(*it, out.y);
  v = out;
}

void ScriptJson::ReadVec(const Json& j, engine::Vec3& v) {
  if (!j.is_object()) Fail("a vector {\"x\":..,\"y\":..,\"z\":..}", j);
  engine::Vec3 out;
  if (auto it = j.find("x"); it != j.end()) ReadFloat(*it, out.x);
  if (auto it = j.find("y"); it != j.end()) ReadFloat(*it, out.y);
  if (auto it = j.find("z"); it != j.end()) ReadFloat(*it, out.z);
  v = out;
}

void ScriptJson::ReadVec(const Json& j, engine::Vec2Int& v) {
  if (!j.is_object()) Fail("a vector {\"x\":..,\"y\":..}", j);
  engine::Vec2Int out;
  // Components follow ReadInt's rules, so 2.0 is accepted and 2.5 throws.
  if (auto it = j.find("x"); it != j.end()) ReadInt(*it, out.x);
  if (auto it = j.find("y"); it != j.end()) ReadInt(*it, out.y);
  v = out;
}
