/*
 * Checks each JSON value's kind, and for narrowing conversions its range, before it reaches a C++
 * field; a mismatch throws JsonReadError. Both whole-number widths share ReadInteger, and integer
 * dictionary keys go through ReadKeyInteger. Vectors read their coordinates through
 * JsonReadMember, which comes back to the scalar overloads here and puts the member's name in
 * front of any error.
 */
#include "ecs/support/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/utils/JsonShown.h"
#include "framework/utils/WholeNumber.h"

namespace {

template <class T>
void ReadInteger(const Json& j, T& v) {
  // Unsigned first: the reader counts unsigned numbers as integers too, and
  // reading one above 2^63 as signed would wrap it.
  if (j.is_number_unsigned()) {
    const auto wide = j.get<uint64_t>();
    // The stored number is at least zero, so only the upper bound needs a check. For int32_t,
    // 2147483647 passes and 2147483648 throws.
    if (wide > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      throw JsonReadError("number out of range: " + JsonShown(j));
    v = static_cast<T>(wide);
    return;
  }
  if (j.is_number_integer()) {
    const auto wide = j.get<int64_t>();
    if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
      throw JsonReadError("number out of range: " + JsonShown(j));
    v = static_cast<T>(wide);
    return;
  }
  if (j.is_number_float()) {
    // Whole numbers written with a fraction ("5.0") are read; others are not.
    // Range first: converting a double beyond the field's width is undefined.
    const double d = j.get<double>();
    // Infinity equals its own truncation and gets past this test; the range check below rejects
    // it.
    if (d != std::trunc(d)) throw JsonReadError("expected a whole number, got " + JsonShown(j));
    // The type's max is 2^n - 1, which a double rounds up to 2^n: compare
    // against the exact 2^n instead.
    constexpr double kPastMax = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    // For int32_t, max / 2 + 1 is 1073741824, doubled to 2147483648.0. The upper test is therefore
    // >=, while the minimum, a power of two and exact as a double, is itself allowed.
    if (d < static_cast<double>(std::numeric_limits<T>::min()) || d >= kPastMax)
      throw JsonReadError("number out of range: " + JsonShown(j));
    v = static_cast<T>(d);
    return;
  }
  throw JsonReadError("expected a whole number, got " + JsonShown(j));
}

template <class T>
void ReadKeyInteger(const std::string& key, T& v) {
  const std::optional<T> parsed = ParseWholeNumber<T>(key);
  // Member names are text in JSON, so an integer key has to be parsed from its characters. The
  // whole read fails if that gives no number.
  if (!parsed) throw JsonReadError("expected a whole-number key, got \"" + key + "\"");
  v = *parsed;
}

}  // namespace

void JsonRequireObject(const Json& j, const char* what) {
  if (!j.is_object()) throw JsonReadError(std::string(what) + ": expected an object, got " + JsonShown(j));
}

void JsonRead(const Json& j, bool& v) {
  // Numbers are not taken as truth values: 0 and 1 throw here.
  if (!j.is_boolean()) throw JsonReadError("expected true or false, got " + JsonShown(j));
  v = j.get<bool>();
}

void JsonRead(const Json& j, int32_t& v) { ReadInteger(j, v); }
void JsonRead(const Json& j, int64_t& v) { ReadInteger(j, v); }

void JsonRead(const Json& j, float& v) {
  if (!j.is_number()) throw JsonReadError("expected a number, got " + JsonShown(j));
  const double d = j.get<double>();
  // Converting a double beyond a float's range is undefined, not infinity.
  if (std::fabs(d) > std::numeric_limits<float>::max()) throw JsonReadError("number out of range: " + JsonShown(j));
  v = static_cast<float>(d);
}

void JsonRead(const Json& j, double& v) {
  if (!j.is_number()) throw JsonReadError("expected a number, got " + JsonShown(j));
  v = j.get<double>();
}

void JsonRead(const Json& j, std::string& v) {
  // Null reads as an empty text, whereas the other scalar overloads reject it.
  if (j.is_null()) {
    v.clear();
    return;
  }
  if (!j.is_string()) throw JsonReadError("expected a text, got " + JsonShown(j));
  v = j.get<std::string>();
}

void JsonRead(const Json& j, DateTime& v) {
  // The kind is checked first because get<std::string> on another kind would throw the library's
  // own error instead of this one.
  if (!j.is_string()) throw JsonReadError("expected a date and time, got " + JsonShown(j));
  auto parsed = DateTime::ParseIso(j.get<std::string>());
  if (!parsed) throw JsonReadError("not a date and time: " + JsonShown(j));
  v = *parsed;
}

void JsonRead(const Json& j, engine::Vec2& v) {
  // A coordinate absent from the object keeps the value v already had, so callers pass in a vector
  // that holds the wanted defaults.
  JsonRequireObject(j, "vector");
  JsonReadMember(j, "x", v.x);
  JsonReadMember(j, "y", v.y);
}

void JsonRead(const Json& j, engine::Vec3& v) {
  JsonRequireObject(j, "vector");
  JsonReadMember(j, "x", v.x);
  JsonReadMember(j, "y", v.y);
  JsonReadMember(j, "z", v.z);
}

void JsonRead(const Json& j, engine::Vec2Int& v) {
  JsonRequireObject(j, "vector");
  JsonReadMember(j, "x", v.x);
  JsonReadMember(j, "y", v.y);
}

Json JsonWrite(const DateTime& v) { return v.ToIsoString(); }
// A braced list made only of name and value pairs becomes a JSON object, which matches what the
// vector readers require.
Json JsonWrite(const engine::Vec2& v) { return Json{{"x", v.x}, {"y", v.y}}; }
Json JsonWrite(const engine::Vec3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Json JsonWrite(const engine::Vec2Int& v) { return Json{{"x", v.x}, {"y", v.y}}; }

void JsonKeyRead(const std::string& key, std::string& v) { v = key; }
void JsonKeyRead(const std::string& key, int32_t& v) { ReadKeyInteger(key, v); }
void JsonKeyRead(const std::string& key, int64_t& v) { ReadKeyInteger(key, v); }
