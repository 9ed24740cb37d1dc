#pragma once

#include <string>

#include "platform/store/Store.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

// What the store's purchase sheet shows, and where the player's answer goes.
class StoreSheetProperties : public UIPopupProperties {
  UI_PROPERTIES(StoreSheetProperties)
  std::string productName;
  std::string price;
  store::Store::Answer answer;
};

// Compiled once, in StoreSheet.cpp.
extern template class UIFrame<StoreSheetProperties>;
extern template class UIPopup<StoreSheetProperties>;

// The store's own sheet, above the game's popups: the product, its price and
// that the local store takes no payment. Only Buy pays; Cancel, the back
// input, a tap beside it or any other close cancels.
class StoreSheet final : public UIPopup<StoreSheetProperties> {
  ENGINE_REFLECT(StoreSheet)

  void Buy();
  void Cancel();

 protected:
  void OnBeforeDisappear() override { Answer(false); }
  void OnDestroy() override;

 private:
  void Answer(bool buy);
};
