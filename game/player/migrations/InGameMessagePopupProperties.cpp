/*
 * Builds one shared table that binds three text fields by name on top of the base popup's table,
 * while rewards and onClose are only declared.
 */
#include "game/player/migrations/InGameMessagePopupProperties.h"

const engine::FieldTable<InGameMessagePopupProperties>& InGameMessagePopupProperties::Fields() {
  using T = InGameMessagePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("title", &T::title).Field("text", &T::text).Field("buttonText", &T::buttonText);
    t.Declared("rewards");
    t.Declared("onClose");
    return t;
  }();
  return table;
}
