#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/shop/flash_offers/FlashOfferPopupProperties.h"
#include "generated/game/combat/items/items.ecs.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPopup.h"

// Compiled once, in FlashOfferPopup.cpp.
extern template class UIFrame<FlashOfferPopupProperties>;
extern template class UIPopup<FlashOfferPopupProperties>;

// A one-time offer of an item, naming its type and rarity in the rarity's
// colour. The offer ends when the popup closes, bought or not.
class FlashOfferPopup final : public UIPopup<FlashOfferPopupProperties> {
  ENGINE_REFLECT(FlashOfferPopup)
  // The layout's views of the offer's product (goods, price and buy button),
  // prepared with its id.
  std::vector<engine::Ref<ViewModelBase>> productViews;

  const std::string& OfferId() const { return offerId_; }
  ItemRarity Rarity() const { return rarity_; }
  int32_t RarityIndex() const { return static_cast<int32_t>(rarity_); }
  const std::string& RarityName() const { return rarityName_; }
  const std::string& Type() const { return type_; }
  bool IsSTier() const { return isSTier_; }

  // "ItemTypes/type/" and the type's name in lower case, the farming types
  // all read as "item".
  static std::string TypeTerm(const std::string& itemType);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override;

 private:
  MetaEntity* Entity() const;

  std::string offerId_;
  ItemRarity rarity_{};
  std::string rarityName_;
  std::string type_;
  bool isSTier_ = false;
};
