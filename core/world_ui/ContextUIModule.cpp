/*
 * Adds no reflected fields of its own; the table only inherits UIModule's.
 */
#include "core/world_ui/ContextUIModule.h"

const engine::FieldTable<ContextUIModule>& ContextUIModule::Fields() {
  static const engine::FieldTable<ContextUIModule> table =
      engine::FieldTable<ContextUIModule>().Inherit(UIModule::Fields());
  return table;
}
