/*
 * Keeps classes in a sorted map for lookup by name, and the names again in a vector because the
 * map loses registration order.
 */
#include "framework/script/ScriptFunctionRegistry.h"

#include "framework/utils/TypeName.h"

std::string ScriptFunctionClass::name() const { return SimpleTypeName(*type_); }

bool ScriptFunctionRegistry::Add(std::string_view name, const ScriptFunctionClass& functionClass) {
  // Checked first so that a duplicate never reaches names_, which keeps both containers in step.
  if (functions_.contains(name)) return false;
  functions_.emplace(std::string(name), functionClass);
  names_.emplace_back(name);
  return true;
}

const ScriptFunctionClass* ScriptFunctionRegistry::Find(std::string_view name) const {
  auto it = functions_.find(name);
  return it == functions_.end() ? nullptr : &it->second;
}
