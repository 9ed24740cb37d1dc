#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "framework/utils/Version.h"

// The JSON form of the game server's requests and replies. A record lists
// its members once, in declaration order:
//
//   struct AddFriendReq {
//     std::optional<std::string> UserId;
//     int32_t Limit = 0;
//     static constexpr auto kFields = std::make_tuple(backend::Field(&AddFriendReq::UserId, "user_id"),
//                                                     backend::Field(&AddFriendReq::Limit, "limit"));
//   };
//
// and both directions come from that list; the kind of each member follows
// from its type. Writing puts every member, in that order, an absent one as
// null. Reading ignores unknown members and keeps a missing member's zero
// value; null reads as empty for texts, records, lists, maps and optionals,
// and is refused for a plain number, truth value or date-time, which would
// otherwise silently turn into zero.
namespace backend {

// A reply that does not have the shape of its record.
struct JsonReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class Record, class Member>
struct FieldInfo {
  Member Record::*member;
  const char* name;
};

template <class Record, class Member>
constexpr FieldInfo<Record, Member> Field(Member Record::*member, const char* name) {
  return {member, name};
}

namespace json_detail {
template <class T>
concept IsRecord = requires {
  T::kFields;
};
}  // namespace json_detail

// A type with a field list.
template <class T>
concept JsonRecord = json_detail::IsRecord<T>;

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class T, class C, class A>
struct IsMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
Json Write(const T& value);
template <class T>
void Read(const Json& json, T& out, const std::string& where);

template <class T>
Json Write(const T& value) {
  if constexpr (IsRecord<T>) {
    Json object = Json::object();
    std::apply([&](const auto&... field) { ((object[field.name] = Write(value.*(field.member))), ...); }, T::kFields);
    return object;
  } else if constexpr (IsOptional<T>::value) {
    return value ? Write(*value) : Json();
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(Write(item));
    return array;
  } else if constexpr (IsMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, item] : value) object[key] = Write(item);
    return object;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return value.ToIsoString();
  } else if constexpr (std::is_same_v<T, Version>) {
    return value.ToString();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, Json> || std::is_arithmetic_v<T>,
                  "a member kind the backend's JSON does not know");
    return value;
  }
}

[[noreturn]] inline void Refuse(const std::string& where, const char* wanted, const Json& got) {
  throw JsonReadError("JSON member \"" + where + "\" should be " + wanted + ", not " + got.type_name());
}

template <class T>
void ReadNumber(const Json& json, T& out, const std::string& where) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) Refuse(where, "a truth value", json);
    out = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // Exact: a 64-bit count never passes through a double.
    if (json.is_number_unsigned()) {
      const uint64_t v = json.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) Refuse(where, "a smaller integer", json);
      out = static_cast<T>(v);
    } else if (json.is_number_integer()) {
      const int64_t v = json.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
          Refuse(where, "a smaller integer", json);
      } else if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<T>::max()) {
        Refuse(where, "a non-negative integer", json);
      }
      out = static_cast<T>(v);
    } else {
      Refuse(where, "an integer", json);
    }
  } else {
    if (!json.is_number()) Refuse(where, "a number", json);
    out = json.get<T>();
  }
}

template <class T>
void Read(const Json& json, T& out, const std::string& where) {
  if constexpr (std::is_same_v<T, Json>) {
    out = json;
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
      return;
    }
    typename T::value_type value{};
    Read(json, value, where);
    out = std::move(value);
  } else if constexpr (IsRecord<T>) {
    if (json.is_null()) return;
    if (!json.is_object()) Refuse(where, "an object", json);
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                auto it = json.find(field.name);
                if (it != json.end())
                  Read(*it, out.*(field.member), where.empty() ? field.name : where + "." + field.name);
              }(),
              ...);
        },
        T::kFields);
  } else if constexpr (IsVector<T>::value) {
    out.clear();
    if (json.is_null()) return;
    if (!json.is_array()) Refuse(where, "an array", json);
    for (size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      Read(json[i], item, where + "[" + std::to_string(i) + "]");
      out.push_back(std::move(item));
    }
  } else if constexpr (IsMap<T>::value) {
    out.clear();
    if (json.is_null()) return;
    if (!json.is_object()) Refuse(where, "an object", json);
    for (const auto& [key, item] : json.items()) Read(item, out[key], where + "." + key);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (json.is_null()) {
      out.clear();
      return;
    }
    if (!json.is_string()) Refuse(where, "a text", json);
    out = json.get<std::string>();
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (!json.is_string()) Refuse(where, "a date-time text", json);
    const std::optional<DateTime> parsed = DateTime::ParseIso(json.get<std::string>());
    if (!parsed) throw JsonReadError("JSON member \"" + where + "\" is not a date-time: " + json.get<std::string>());
    out = *parsed;
  } else if constexpr (std::is_same_v<T, Version>) {
    // Dotted text, as the records and the server write it.
    if (!json.is_string()) Refuse(where, "a version text", json);
    try {
      out = Version::Parse(json.get<std::string>());
    } catch (const std::invalid_argument& e) {
      throw JsonReadError("JSON member \"" + where + "\": " + e.what());
    }
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    ReadNumber(json, number, where);
    out = static_cast<T>(number);
  } else {
    ReadNumber(json, out, where);
  }
}

}  // namespace json_detail

template <class T>
Json ToJson(const T& value) {
  return json_detail::Write(value);
}

// Compact text, members in declaration order.
template <class T>
std::string WriteJson(const T& value) {
  return ToJson(value).dump();
}

template <class T>
T FromJson(const Json& json) {
  T out{};
  json_detail::Read(json, out, "");
  return out;
}

// Fails with the parser's error on text that is not JSON, and with
// JsonReadError on JSON that does not fit T.
template <class T>
T ReadJson(const std::string& text) {
  return FromJson<T>(Json::parse(text));
}

}  // namespace backend
