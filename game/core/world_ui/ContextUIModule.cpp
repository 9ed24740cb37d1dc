/*
 * Keeps one list of the existing modules, which each joins on construction and leaves on
 * destruction, so Find needs no scene search.
 */
#include "game/core/world_ui/ContextUIModule.h"

#include <algorithm>
#include <vector>

namespace {

// In the order they were made; the UI scene holds one.
std::vector<ContextUIModule*>& Modules() {
  static std::vector<ContextUIModule*> modules;
  return modules;
}

}  // namespace

const engine::FieldTable<ContextUIModule>& ContextUIModule::Fields() {
  static const engine::FieldTable<ContextUIModule> table;
  return table;
}

ContextUIModule::ContextUIModule() { Modules().push_back(this); }

ContextUIModule::~ContextUIModule() { std::erase(Modules(), this); }

ContextUIModule* ContextUIModule::Find() {
  for (ContextUIModule* module : Modules())
    if (module->IsAlive() && module->gameObject() != nullptr) return module;
  return nullptr;
}
