#pragma once

#include <exception>
#include <optional>
#include <string>

#include "ecs/support/JsonCodec.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"

// Reading and replacing one component of a stored component map. A stored
// value is the component's JSON object or a string holding its JSON text;
// a changed component goes back as its JSON text.
namespace StoredComponents {

inline bool Has(const Json& map, const char* name) { return map.is_object() && map.contains(name); }

// None when the map has no such component; throws when its value does not
// read as the component.
template <class C>
std::optional<C> Read(const Json& map, const char* name) {
  JsonRequireObject(map, "component map");
  auto it = map.find(name);
  if (it == map.end()) return std::nullopt;
  C component{};
  try {
    JsonRead(it->is_string() ? Json::parse(it->template get<std::string>()) : *it, component);
  } catch (const std::exception& e) {
    throw JsonReadError(std::string(name) + ": " + e.what());
  }
  return component;
}

template <class C>
void StoreBack(Json& map, const char* name, const C& component) {
  map[name] = JsonWrite(component).dump();
}

// The id of the map's "UniqueId" or "ConfigId"; none without it.
std::optional<std::string> ReadId(const Json& map, const char* name);

// Removes, walking from the end, every map of `list` that `remove` picks;
// the first error ends the scan with a warning naming `what`.
template <class Pick>
void RemoveFromEnd(Json& list, const char* what, Pick remove) {
  if (!list.is_array()) return;
  try {
    for (size_t i = list.size(); i-- > 0;)
      if (remove(list[i])) list.erase(i);
  } catch (const std::exception& e) {
    Dbg::LogWarning(std::string("Stopped the migration of ") + what + ": " + e.what());
  }
}

}  // namespace StoredComponents
