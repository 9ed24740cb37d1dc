#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace notion {

using Json = nlohmann::json;

// Records are read the way the API's answers are mapped: a field takes the
// value of the key with exactly its name; keys without a field are skipped;
// a missing key, a null or a value of another type leaves the field as it was.
template <class T>
concept JsonRecord = requires(const Json& j, T& t) {
  FromJson(j, t);
};

inline void ReadValue(const Json& j, std::string& out) {
  if (j.is_string()) out = j.get_ref<const std::string&>();
}
inline void ReadValue(const Json& j, bool& out) {
  if (j.is_boolean()) out = j.get<bool>();
}
inline void ReadValue(const Json& j, float& out) {
  if (j.is_number()) out = j.get<float>();
}
inline void ReadValue(const Json& j, double& out) {
  if (j.is_number()) out = j.get<double>();
}
inline void ReadValue(const Json& j, int32_t& out) {
  if (!j.is_number_integer()) return;
  if (j.is_number_unsigned()) {
    if (auto v = j.get<uint64_t>(); v <= uint64_t{INT32_MAX}) out = static_cast<int32_t>(v);
  } else if (auto v = j.get<int64_t>(); v >= INT32_MIN && v <= INT32_MAX) {
    out = static_cast<int32_t>(v);
  }
}
template <class T>
void ReadValue(const Json& j, std::vector<T>& out);
template <class T>
void ReadValue(const Json& j, std::optional<T>& out);
template <JsonRecord T>
void ReadValue(const Json& j, T& out);

template <class T>
void Read(const Json& object, const char* key, T& field) {
  if (!object.is_object()) return;
  auto it = object.find(key);
  if (it != object.end()) ReadValue(*it, field);
}

template <class T>
void ReadValue(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return;
  out.clear();
  out.reserve(j.size());
  for (const Json& element : j) {
    T item{};
    ReadValue(element, item);
    out.push_back(std::move(item));
  }
}

// An optional field is present only when the key holds a value of its type.
template <class T>
void ReadValue(const Json& j, std::optional<T>& out) {
  if (j.is_null()) return;
  if constexpr (JsonRecord<T>) {
    if (!j.is_object()) return;
  }
  T value{};
  ReadValue(j, value);
  out = std::move(value);
}

template <JsonRecord T>
void ReadValue(const Json& j, T& out) {
  if (j.is_object()) FromJson(j, out);
}

// Parses JSON text that must hold an object; false with `error` otherwise.
bool ParseObject(std::string_view text, Json& out, std::string& error);

// Fills `out` from JSON text; false with `error` when the text is not a JSON
// object, and `out` is then left as it was.
template <JsonRecord T>
bool ParseRecord(std::string_view text, T& out, std::string& error) {
  Json j;
  if (!ParseObject(text, j, error)) return false;
  FromJson(j, out);
  return true;
}

}  // namespace notion

#define NOTION_READ_FIELD_(field) ::notion::Read(json_, #field, record_.field);

// Gives a record type of the caller its reader, one field per property of the
// same name: NOTION_FIELDS(Item, Name, Price, Done). Put it in the record's
// namespace. Properties whose names are no identifiers need a hand-written
// FromJson calling notion::Read with the name.
#define NOTION_FIELDS(Type, ...)                                               \
  inline void FromJson(const ::notion::Json& json_, Type& record_) {           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NOTION_READ_FIELD_, __VA_ARGS__)) \
  }
