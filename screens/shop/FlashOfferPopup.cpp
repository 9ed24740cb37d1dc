/*
 * Shows a single flash offer and works out the texts that name its item. On appearing it finds the
 * offer's entity, hands the offer id to the product views, then follows the id through the
 * configs: product, first rewarded item, item type. The bound properties are filled from that
 * chain, and a break anywhere in it leaves the type and rarity names empty. The entity is
 * destroyed as the popup starts to disappear, the product views only after it has gone.
 */
#include "screens/shop/FlashOfferPopup.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/utils/ColorUtils.h"
#include "framework/utils/StringLoggingExtensions.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "platform/entities/Group.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<FlashOfferPopupProperties>;
template class UIPopup<FlashOfferPopupProperties>;

namespace {

constexpr const char* kSTierTag = "s_tier_item";

std::string Colored(const std::string& text, FloatColor color) {
  // The hex code without its alpha: rich text takes six digits.
  return StringLoggingExtensions::Colored(text, ColorUtils::ColorToHex(color.ToColor32()).substr(0, 6));
}

}  // namespace

const engine::FieldTable<FlashOfferPopup>& FlashOfferPopup::Fields() {
  using T = FlashOfferPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<FlashOfferPopupProperties>::Fields())
                                                 .Property<const std::string&>("OfferId", &T::OfferId)
                                                 .Property("Rarity", &T::RarityIndex)
                                                 .Property<const std::string&>("RarityName", &T::RarityName)
                                                 .Property<const std::string&>("Type", &T::Type)
                                                 .Field("productViews", &T::productViews)
                                                 .Property("IsSTier", &T::IsSTier);
  return table;
}

// The basic types share one term. For another type, say "Bow", the result is "ItemTypes/type/bow".
std::string FlashOfferPopup::TypeTerm(const std::string& itemType) {
  std::string name = ItemConstants::IsBasic(itemType) ? "Item" : itemType;
  // std::tolower is undefined for negative values, which a plain char may hold, hence the unsigned
  // char parameter.
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "ItemTypes/type/" + name;
}

// The entity given in the properties wins while its handle still resolves; otherwise the first in
// the FlashOffer group is taken, or null when the group is empty. Callers check hasFlashOffer
// themselves, since the given entity may lack it.
MetaEntity* FlashOfferPopup::Entity() const {
  if (MetaEntity* entity = properties ? properties->entity.Get() : nullptr) return entity;
  // At most one offer is pending at a time.
  std::vector<MetaEntity*> pending;
  Contexts::sharedInstance().meta().GetGroup(MetaMatcher::FlashOffer()).GetEntities<MetaEntity>(pending);
  return pending.empty() ? nullptr : pending.front();
}

void FlashOfferPopup::OnBeforeAppear() {
  const MetaEntity* entity = Entity();
  // A copy, so the bound id stays readable after OnBeforeDisappear destroys the entity.
  offerId_ = entity != nullptr && entity->hasFlashOffer() ? entity->flashOffer().offerId : std::string();
  OnPropertyChanged("OfferId");
  for (const auto& view : productViews)
    if (view) view->Initialize(BindingValue(offerId_));

  std::string itemId;
  // Reset first, or an offer without an item reward would keep the rarity of an earlier
  // appearance.
  rarity_ = ItemRarity{};
  ConfigEntity* product = nullptr;
  if (!offerId_.empty() && ConfigManager::TryGetConfig(offerId_, product) && product->hasShopProductConfig())
    if (auto preview = ShopExtensions::GetProductRewards(*product, std::nullopt); preview && !preview->items.empty()) {
      // Only the first item names the offer; a null reward beside it leaves the rarity at its
      // default.
      itemId = preview->items.front().first;
      if (const auto& reward = preview->items.front().second) rarity_ = reward->rarity;
    }
  OnPropertyChanged("Rarity");

  ConfigEntity* itemConfig = nullptr;
  const bool known = !itemId.empty() && ConfigManager::TryGetConfig(itemId, itemConfig) && itemConfig->hasItemConfig();
  const std::string itemType = known ? itemConfig->itemConfig().type : std::string();
  // An offer without an item names no type rather than a bare term.
  type_ = known ? UIHelper::Translate(TypeTerm(itemType)) : std::string();
  isSTier_ = known && TagExtensions::HasTag(*itemConfig, kSTierTag);
  OnPropertyChanged("IsSTier");
  rarityName_.clear();
  if (known) {
    // The S-tier word is joined on before colouring, so it shares the rarity's colour.
    rarityName_ = (isSTier_ ? UIHelper::Translate("ItemTypes/rarity/STier") + " " : std::string()) +
                  ItemConstants::GetRarityName(rarity_);
    const FloatColor color = ItemExtensions::GetRarityColor(itemType, rarity_);
    rarityName_ = Colored(rarityName_, color);
    type_ = Colored(type_, color);
  }
  OnPropertyChanged("RarityName");
  OnPropertyChanged("Type");
}

void FlashOfferPopup::OnAfterDisappear() {
  for (const auto& view : productViews)
    if (view) view->Destroy();
}

void FlashOfferPopup::OnBeforeDisappear() {
  // Seen once: the offer goes with its popup, bought or not.
  if (MetaEntity* entity = Entity(); entity != nullptr && entity->hasFlashOffer()) entity->Destroy();
}
