/*
 * Builds once the popup's field table, starting from the base popup's fields and adding `entity`
 * as declared.
 */
#include "game/shop/flash_offers/FlashOfferPopupProperties.h"

const engine::FieldTable<FlashOfferPopupProperties>& FlashOfferPopupProperties::Fields() {
  using T = FlashOfferPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("entity");
    return t;
  }();
  return table;
}
