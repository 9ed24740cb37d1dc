/*
 * Registers the fields inherited from ContextUIObject for this type and adds none.
 */
#include "game/world/hero/HeroContextUIObject.h"

const engine::FieldTable<HeroContextUIObject>& HeroContextUIObject::Fields() {
  static const engine::FieldTable<HeroContextUIObject> table =
      engine::FieldTable<HeroContextUIObject>().Inherit(ContextUIObject::Fields());
  return table;
}
