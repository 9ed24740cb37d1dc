/*
 * Builds one shared field table on first use: the base popup's fields plus the chain offer's id.
 */
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"

const engine::FieldTable<ChainOffersPopupProperties>& ChainOffersPopupProperties::Fields() {
  using T = ChainOffersPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("id", &T::id);
    return t;
  }();
  return table;
}
