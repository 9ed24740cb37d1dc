/*
 * Holds component types in one process-wide ordered map, so lookups share the same entries and
 * names come out sorted.
 */
#include "platform/engine/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(ComponentType type) {
  // Registering again is harmless: tests and tools may each register.
  const std::string name = type.name;
  types_.insert_or_assign(name, std::move(type));
}

// The pointer stays valid as other types are added, since map nodes do not move.
const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, type] : types_) out.push_back(name);
  return out;
}

}  // namespace engine
