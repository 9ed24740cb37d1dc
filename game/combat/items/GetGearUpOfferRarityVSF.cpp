/*
 * Proposes a rarity for the gear-up offer from the player's dungeon gear and opens the offer's
 * popup. Execute looks for an earlier pick in the evaluation's return data and only calls
 * GetHighestRarity when there is none, storing the result under the same key. This keeps the parts
 * of one offer on the same rarity even if gear changes in between.
 */
#include "game/combat/items/GetGearUpOfferRarityVSF.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Group.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kPickedRarity = "picked_rarity";

// The best chain index among the owned items of `type`; 0 (the default
// dungeon item, Common) without any.
int32_t BestIndex(MetaContext& meta, const std::string& type) {
  int32_t best = 0;
  // The stored item type is preferred, with the configured type as the fallback for items without
  // that component.
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
    if ((item->hasItemType() ? item->itemType().type : ItemExtensions::GetConfiguredType(*item)) == type)
      best = std::max(best, ItemExtensions::GetRarityIndex(item->item().rarity, type));
  return best;
}

}  // namespace

ItemRarity GetGearUpOfferRarityVSF::GetHighestRarity() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  int32_t sum = 0;
  // The division by 4 below relies on kDungeon holding four types; the two must change together.
  for (std::string_view type : ItemConstants::kDungeon) sum += BestIndex(meta, std::string(type));
  // The default rounding mode takes halves to the even neighbour.
  const auto average = static_cast<int32_t>(std::nearbyint(static_cast<float>(sum) / 4.0f));
  // Best indices 1, 2, 2, 1 sum to 6 and average 1.5, which rounds to 2, so index 3 is looked up.
  // A sum of 2 averages 0.5, rounds to 0 and looks up index 1. The Weapon chain stands in for all
  // four types.
  for (const auto& [rarity, index] : ItemExtensions::GetItemRarities("Weapon"))
    if (index == average + 1) return rarity;
  return ItemRarity::Common;
}

ScriptValue GetGearUpOfferRarityVSF::Execute(FunctionData* data) const {
  // Without evaluation data there is nowhere to keep the pick, so each such call computes it
  // afresh.
  if (data != nullptr) {
    if (const ScriptValue* picked = data->returnData.Find(kPickedRarity)) return *picked;
  }
  const ItemRarity rarity = GetHighestRarity();
  if (data != nullptr) data->returnData.Set(kPickedRarity, ScriptValue(rarity));
  return ScriptValue(rarity);
}

void GetGearUpOfferRarityVSF::Show(int32_t i) {
  const std::string id = "dv_iap_gear_up_offer_" + std::to_string(i);
  // The lambda captures its own copy of the id and so does not depend on the local variable.
  UIViews::Popup::Offer.Show([id](OfferPopupProperties& properties) { properties.id = id; });
}
