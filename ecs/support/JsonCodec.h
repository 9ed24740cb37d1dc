/*
 * Maps C++ values to JSON and back by overload: a container calls JsonRead or JsonWrite for its
 * elements, which may be containers again, down to scalars or record types. Dictionary keys take
 * the separate JsonKeyRead and JsonKeyWrite path, since JSON names are text. On failure each level
 * that knows its place puts it in front of the message and throws again, so the path builds up
 * from the inside out.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "framework/utils/OrderedMap.h"
#include "platform/engine/Math.h"

// Reading and writing entity data as JSON. Overloads for records and enums
// are generated next to their types; these cover the building blocks.

// A value that does not fit its field; the message names the path to it.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Scalars.
void JsonRead(const Json& j, bool& v);
void JsonRead(const Json& j, int32_t& v);
void JsonRead(const Json& j, int64_t& v);
void JsonRead(const Json& j, float& v);
void JsonRead(const Json& j, double& v);
void JsonRead(const Json& j, std::string& v);
void JsonRead(const Json& j, DateTime& v);
void JsonRead(const Json& j, engine::Vec2& v);
void JsonRead(const Json& j, engine::Vec3& v);
void JsonRead(const Json& j, engine::Vec2Int& v);
inline void JsonRead(const Json& j, Json& v) { v = j; }

inline Json JsonWrite(bool v) { return v; }
inline Json JsonWrite(int32_t v) { return v; }
inline Json JsonWrite(int64_t v) { return v; }
// Widening to double is exact, so reading the number back narrows it to the same float.
inline Json JsonWrite(float v) { return static_cast<double>(v); }
inline Json JsonWrite(double v) { return v; }
inline Json JsonWrite(const std::string& v) { return v; }
Json JsonWrite(const DateTime& v);
Json JsonWrite(const engine::Vec2& v);
Json JsonWrite(const engine::Vec3& v);
Json JsonWrite(const engine::Vec2Int& v);
inline Json JsonWrite(const Json& v) { return v; }

// Dictionary keys are JSON member names.
void JsonKeyRead(const std::string& key, std::string& v);
void JsonKeyRead(const std::string& key, int32_t& v);
void JsonKeyRead(const std::string& key, int64_t& v);
inline std::string JsonKeyWrite(const std::string& v) { return v; }
inline std::string JsonKeyWrite(int32_t v) { return std::to_string(v); }
inline std::string JsonKeyWrite(int64_t v) { return std::to_string(v); }

// Containers.
template <class T>
void JsonRead(const Json& j, std::vector<T>& v);
// These overloads are declared ahead of their bodies because they call one another. A vector of
// optionals, for example, needs the optional overload to be visible where the vector's body is
// defined.
template <class K, class V, class H>
void JsonRead(const Json& j, OrderedMap<K, V, H>& v);
template <class T, class H>
void JsonRead(const Json& j, OrderedSet<T, H>& v);
template <class T>
void JsonRead(const Json& j, std::optional<T>& v);
template <class T>
void JsonRead(const Json& j, std::shared_ptr<T>& v);
template <class A, class B>
void JsonRead(const Json& j, std::pair<A, B>& v);
template <class T>
Json JsonWrite(const std::vector<T>& v);
template <class K, class V, class H>
Json JsonWrite(const OrderedMap<K, V, H>& v);
template <class T, class H>
Json JsonWrite(const OrderedSet<T, H>& v);
template <class T>
Json JsonWrite(const std::optional<T>& v);
template <class T>
Json JsonWrite(const std::shared_ptr<T>& v);
template <class A, class B>
Json JsonWrite(const std::pair<A, B>& v);

// Reads member `name` of `object` into `field` when present; a failure names
// the member.
template <class T>
void JsonReadMember(const Json& object, const char* name, T& field) {
  auto it = object.find(name);
  // An absent member leaves the field alone, but one present with null goes on to JsonRead: a text
  // is emptied, an optional is reset and a number throws.
  if (it == object.end()) return;
  try {
    JsonRead(*it, field);
  } catch (const std::exception& e) {
    // With a bad third element in the member "items", the vector overload throws "[2]: expected
    // ..." and this turns it into "items: [2]: expected ...".
    throw JsonReadError(std::string(name) + ": " + e.what());
  }
}

void JsonRequireObject(const Json& j, const char* what);

template <class T>
void JsonRead(const Json& j, std::vector<T>& v) {
  // The old content goes before anything is checked, so null means an empty list, and a failure
  // part way leaves the elements read so far.
  v.clear();
  if (j.is_null()) return;
  if (!j.is_array()) throw JsonReadError("expected an array");
  v.reserve(j.size());
  size_t i = 0;
  for (const Json& e : j) {
    // Each element starts value-initialised, so members missing from a record keep that type's
    // defaults.
    T item{};
    try {
      JsonRead(e, item);
    } catch (const std::exception& ex) {
      throw JsonReadError("[" + std::to_string(i) + "]: " + ex.what());
    }
    v.push_back(std::move(item));
    ++i;
  }
}

template <class K, class V, class H>
void JsonRead(const Json& j, OrderedMap<K, V, H>& v) {
  v.clear();
  if (j.is_null()) return;
  if (!j.is_object()) throw JsonReadError("expected an object");
  for (const auto& [name, value] : j.items()) {
    K key{};
    V item{};
    try {
      // The key is parsed inside the try as well, so a bad key is reported under its own name.
      JsonKeyRead(name, key);
      JsonRead(value, item);
    } catch (const std::exception& ex) {
      throw JsonReadError(name + ": " + ex.what());
    }
    // If two names read as the same key, the later one replaces the earlier value.
    v.insert_or_assign(key, std::move(item));
  }
}

template <class T, class H>
void JsonRead(const Json& j, OrderedSet<T, H>& v) {
  std::vector<T> items;
  // Reading into a separate vector reuses its null, array and index handling, and leaves the set
  // unchanged when an element fails.
  JsonRead(j, items);
  v.clear();
  for (auto& item : items) v.insert(item);
}

template <class T>
void JsonRead(const Json& j, std::optional<T>& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  // The value is complete before it is assigned, so a failed read leaves v as it was.
  T item{};
  JsonRead(j, item);
  v = std::move(item);
}

template <class T>
void JsonRead(const Json& j, std::shared_ptr<T>& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  // A new object is made rather than the old one overwritten, so other holders of the previous
  // pointer see no change.
  auto item = std::make_shared<T>();
  JsonRead(j, *item);
  v = std::move(item);
}

template <class A, class B>
void JsonRead(const Json& j, std::pair<A, B>& v) {
  // Two forms are accepted: [a, b], which is what JsonWrite produces, and an object with "Item1".
  // In the object form a missing "Item2" leaves v.second untouched.
  if (j.is_array() && j.size() == 2) {
    JsonRead(j[0], v.first);
    JsonRead(j[1], v.second);
  } else if (j.is_object() && j.contains("Item1")) {
    JsonReadMember(j, "Item1", v.first);
    JsonReadMember(j, "Item2", v.second);
  } else {
    throw JsonReadError("expected a pair");
  }
}

template <class T>
Json JsonWrite(const std::vector<T>& v) {
  // Starting from an explicit array makes an empty list come out as [] and not null.
  Json out = Json::array();
  for (const auto& item : v) out.push_back(JsonWrite(item));
  return out;
}

template <class K, class V, class H>
Json JsonWrite(const OrderedMap<K, V, H>& v) {
  Json out = Json::object();
  for (const auto& [key, item] : v) out[JsonKeyWrite(key)] = JsonWrite(item);
  return out;
}

template <class T, class H>
Json JsonWrite(const OrderedSet<T, H>& v) {
  Json out = Json::array();
  for (const auto& item : v) out.push_back(JsonWrite(item));
  return out;
}

template <class T>
Json JsonWrite(const std::optional<T>& v) {
  // An empty optional is written as null, which the matching reader turns back into an empty one.
  return v ? JsonWrite(*v) : Json();
}

template <class T>
Json JsonWrite(const std::shared_ptr<T>& v) {
  return v ? JsonWrite(*v) : Json();
}

template <class A, class B>
Json JsonWrite(const std::pair<A, B>& v) {
  // Json::array is spelled out because a plain braced list could become an object when both halves
  // are themselves pairs starting with a text.
  return Json::array({JsonWrite(v.first), JsonWrite(v.second)});
}
