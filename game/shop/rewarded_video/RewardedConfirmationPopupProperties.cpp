/*
 * Builds once the name table for the confirmation popup's properties, extending the base popup's;
 * `onPlay` is listed by name alone, without a member pointer.
 */
#include "game/shop/rewarded_video/RewardedConfirmationPopupProperties.h"

const engine::FieldTable<RewardedConfirmationPopupProperties>& RewardedConfirmationPopupProperties::Fields() {
  using T = RewardedConfirmationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("description", &T::description).Field("source", &T::source);
    t.Declared("onPlay");
    return t;
  }();
  return table;
}
