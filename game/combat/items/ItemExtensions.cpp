#include "game/combat/items/ItemExtensions.h"

#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/config/config.ecs.h"

namespace ItemExtensions {

MetaEntity* CreateItem(MetaContext& /*meta*/, const std::string& /*itemId*/, ItemRarity /*rarity*/, bool /*force*/) {
  return nullptr;
}

std::optional<ItemBaseEffect> GetItemBaseEffect(const MetaEntity& item, std::optional<ItemRarity> rarity) {
  if (!item.hasConfigId() || !item.hasItem()) return std::nullopt;
  ConfigEntity* config = ConfigManager::GetConfig(item.configId().id);
  if (config == nullptr || !config->hasItemConfig()) return std::nullopt;
  const ItemConfigComponent& itemConfig = config->itemConfig();
  const ItemConfigComponent::EffectData& effect = itemConfig.baseEffect;
  // A configuration without a base effect reads with no attribute.
  if (effect.attribute.id.empty()) return std::nullopt;
  double factor = 1;
  if (auto entry = itemConfig.rarityEffects.find(rarity.value_or(item.item().rarity));
      entry != itemConfig.rarityEffects.end() && entry->second.baseEffectModifier > 0)
    factor = entry->second.baseEffectModifier;
  const double level = item.item().level;
  double value = effect.baseValue * effect.levelModifier * level;
  if (effect.levelModifier == 0 && effect.levelAdd > 0) value = effect.baseValue + effect.levelAdd * (level - 1);
  return ItemBaseEffect{effect.attribute, UnitStatData_Buff{effect.modifier, "", factor * value},
                        item.hasUniqueId() ? item.uniqueId().id : std::string()};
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
