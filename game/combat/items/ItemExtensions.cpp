#include "game/combat/items/ItemExtensions.h"

#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"

namespace ItemExtensions {

MetaEntity* CreateItem(MetaContext& /*meta*/, const std::string& /*itemId*/, ItemRarity /*rarity*/, bool /*force*/) {
  return nullptr;
}

std::optional<ItemBaseEffect> GetItemBaseEffect(const MetaEntity& /*item*/, std::optional<ItemRarity> /*rarity*/) {
  return std::nullopt;
}

std::vector<ItemBaseEffect> GetEquippedItemBaseEffects(MetaContext& /*meta*/) { return {}; }

std::vector<ItemEffectSource> GetEquippedItemPassiveEffects(MetaContext& /*meta*/) { return {}; }

std::vector<ItemEffectSource> GetEquippedItemRarityEffects(MetaContext& /*meta*/) { return {}; }

std::vector<std::pair<ItemRarity, int32_t>> GetItemRarities(const std::string& /*itemType*/) {
  std::vector<std::pair<ItemRarity, int32_t>> chain;
  for (int32_t i = static_cast<int32_t>(ItemRarity::Common); i <= static_cast<int32_t>(ItemRarity::Mythic); ++i)
    chain.emplace_back(static_cast<ItemRarity>(i), i);
  return chain;
}

int32_t GetRarityIndex(ItemRarity rarity, const std::string& itemType) {
  for (const auto& [each, index] : GetItemRarities(itemType))
    if (each == rarity) return index;
  return -1;
}

}  // namespace ItemExtensions
