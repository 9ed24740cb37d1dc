/*
 * Carries the player's choice on the purchase sheet back to the store. Buy, Cancel and every
 * closing path go through Answer, which passes on the first choice and ignores the rest.
 */
#include "services/store/StoreSheet.h"

#include <utility>

// These match the extern template lines in the header, so other files link to the code made here.
template class UIFrame<StoreSheetProperties>;
template class UIPopup<StoreSheetProperties>;

const engine::FieldTable<StoreSheetProperties>& StoreSheetProperties::Fields() {
  using T = StoreSheetProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("productName", &T::productName).Field("price", &T::price);
    // Listed by name only, without a member pointer, unlike the two text fields.
    t.Declared("answer");
    return t;
  }();
  return table;
}

const engine::FieldTable<StoreSheet>& StoreSheet::Fields() {
  using T = StoreSheet;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<StoreSheetProperties>::Fields())
                                                 .Method("Buy", &T::Buy)
                                                 .Method("Cancel", &T::Cancel);
  return table;
}

void StoreSheet::Buy() {
  // Must come before Close: closing reaches OnBeforeDisappear, which answers false, and the first
  // answer wins.
  Answer(true);
  Close();
}

void StoreSheet::Cancel() {
  Answer(false);
  Close();
}

void StoreSheet::OnDestroy() {
  // Covers a sheet destroyed without having been answered, and runs before the base class tears
  // down.
  Answer(false);
  UIPopup<StoreSheetProperties>::OnDestroy();
}

void StoreSheet::Answer(bool buy) {
  // Empty once an answer was given, so the false sent while closing after Buy stops here.
  if (!properties || !properties->answer) return;
  // Taken out first: the store hears one answer per sheet.
  const store::Store::Answer answer = std::exchange(properties->answer, nullptr);
  answer(buy);
}
