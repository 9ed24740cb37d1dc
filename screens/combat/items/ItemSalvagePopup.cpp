/*
 * Works out what salvaging the item in the properties would give back and shows it as texts and a
 * picture, then passes the player's consent on. OnBeforeAppear computes the refund afresh on each
 * showing, while Salvage only flags the item and closes. No item is removed and nothing is paid
 * out here.
 */
#include "screens/combat/items/ItemSalvagePopup.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaEntity.h"
#include "ui/utils/NumberExtensions.h"

template class UIFrame<ItemSalvagePopupProperties>;
template class UIPopup<ItemSalvagePopupProperties>;

const engine::FieldTable<ItemSalvagePopup>& ItemSalvagePopup::Fields() {
  using T = ItemSalvagePopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<ItemSalvagePopupProperties>::Fields())
          .Property<const std::string&>("GoldAmount", &T::GoldAmount)
          .Property<const engine::SpritePtr&>("BlueprintSprite", &T::BlueprintSprite)
          .Property("HasBlueprintSprite", &T::HasBlueprintSprite)
          .Property<const std::string&>("BlueprintAmount", &T::BlueprintAmount)
          .Method("Salvage", &T::Salvage);
  return table;
}

void ItemSalvagePopup::OnBeforeAppear() {
  const MetaEntity* item = properties ? properties->item.Get() : nullptr;
  ItemExtensions::SalvageRefund refund;
  // Cleared first, so an item without a blueprint picture doesn't show the one from the last
  // showing.
  blueprintSprite_ = nullptr;
  if (item != nullptr && item->hasItem()) {
    refund = ItemExtensions::GetSalvageRefund(*item);
    ConfigEntity* blueprint = nullptr;
    // Without a configured picture the blueprint shows none.
    if (const auto type = ItemExtensions::GetItemBlueprintType(*item);
        type && ConfigManager::TryGetConfig(*type, blueprint))
      blueprintSprite_ = InfoExtensions::GetInfoSprite(*blueprint);
  }
  // With no live item, refund still has its default values, and those are what gets formatted.
  goldAmount_ = NumberExtensions::FormatNumber(refund.currency, "0.##");
  blueprintAmount_ = NumberExtensions::FormatNumber(refund.blueprint, "0.##");
  OnPropertyChanged("GoldAmount");
  OnPropertyChanged("BlueprintSprite");
  OnPropertyChanged("HasBlueprintSprite");
  OnPropertyChanged("BlueprintAmount");
}

void ItemSalvagePopup::Salvage() {
  // The handle is read again because the item may have gone while the popup was open; then nothing
  // is flagged and the popup just closes.
  if (MetaEntity* item = properties ? properties->item.Get() : nullptr) item->isSalvageItem(true);
  Close();
}
