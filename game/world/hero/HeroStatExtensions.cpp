/*
 * Rebuilds the hero's stats from two lists: traits, which carry a modifying function, and extras,
 * which carry a finished buff. Both entry points collect these lists from the current state of the
 * contexts, pass them to UpdateStats and replace the component. ApplyStats reads upgrades, all
 * equipped effects, temporary effects, boosters and premium features. ApplyDungeonStats takes only
 * the temporary effects and the equipped items of the dungeon types. Each entry carries a source
 * text that tells where it came from.
 */
#include "game/world/hero/HeroStatExtensions.h"

#include <algorithm>
#include <string_view>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/ModifyStatVelkScriptFunction.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/support/ConfigText.h"
#include "game/combat/item_effects/ConditionItemTriggerVelkScriptFunction.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/events/golden_tv/GoldenTVExtensions.h"
#include "game/island/boosters/DoubleOrderGoldBoosterSystem.h"
#include "game/island/boosters/GiantBoosterSystem.h"
#include "game/island/boosters/SpeedBoosterSystem.h"
#include "game/island/premium_land/PremiumLandPlantSpaceSystem.h"
#include "game/island/premium_sea/PremiumSeaSwimmingSpeedSystem.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/SharedEntityInterfaces.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/entities/Group.h"

namespace UnitStatExtensions {

using ItemExtensions::ItemBaseEffect;
using ItemExtensions::ItemEffectSource;

namespace {

// Turns effect ids into traits. An id is passed over without a message when it has no effect
// configuration, when its trigger does not hold at this moment, or when its function does not
// modify a stat. The trigger is read during the rebuild, so a condition that changes later counts
// from the next rebuild on.
void AddEffectTraits(const std::vector<ItemEffectSource>& effects, std::vector<StatTrait>& traits) {
  for (const ItemEffectSource& effect : effects) {
    ConfigEntity* config = ConfigManager::GetConfig(effect.effectId);
    if (config == nullptr || !config->hasItemEffectConfig()) continue;
    const ItemEffectConfigComponent& effectConfig = config->itemEffectConfig();
    if (!ConditionItemTriggerVelkScriptFunction::ShouldApply(effectConfig.triggerFunction)) continue;
    auto modify = std::dynamic_pointer_cast<const ModifyStatVelkScriptFunction>(effectConfig.effectFunction);
    // The two texts are joined with no separator: source "a1_passive" and effect "e7" give
    // "a1_passivee7".
    if (modify) traits.emplace_back(modify, effect.source + effect.effectId);
  }
}

void AddTempStatEffects(std::vector<StatExtraBuff>& extras) {
  EffectContext& effect = Contexts::sharedInstance().effect();
  // Built once and kept for later calls. Deactivated effects do not match, so a rebuild after the
  // deactivation leaves their buff out.
  static const entities::KeptMatcher kActive{
      EffectMatcher::AllOf(EffectMatcher::TempStatModifyEffect()).NoneOf(EffectMatcher::EffectDeactivated())};
  for (EffectEntity* entity : effect.GetGroup(kActive).GetEntities<EffectEntity>()) {
    const TempStatModifyEffectComponent& temp = entity->tempStatModifyEffect();
    // The creation index tells apart the sources of two temporary effects that change the same
    // attribute.
    extras.push_back({temp.attribute, UnitStatData_Buff{temp.type, "", temp.amount},
                      "temp_stat_" + std::to_string(entity->creationIndex())});
  }
}

// An effect id worth reading: not empty, not "-", and a configuration.
bool NamesEffect(const std::string& id) {
  const std::string_view trimmed = config_text::Trim(id);
  return !trimmed.empty() && trimmed != "-" && ConfigManager::HasConfig(id);
}

}  // namespace

void ApplyStats(IUnitStatsEntity& entity) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  GameContext& game = contexts.game();
  ConfigContext& config = contexts.config();
  std::vector<StatTrait> traits;
  if (meta.hasHeroUpgrades() && config.hasHeroUpgradeConfig()) {
    const auto& skills = config.heroUpgradeConfig().skills;
    const int32_t last = meta.heroUpgrades().lastUnlockedSkillIndex;
    // The index is inclusive: 2 takes the skills 0, 1 and 2, and -1 takes none. The second bound
    // covers progress that reaches past the end of the configured list.
    for (int32_t i = 0; i <= last && i < static_cast<int32_t>(skills.size()); ++i) {
      auto modify =
          std::dynamic_pointer_cast<const ModifyStatVelkScriptFunction>(skills[static_cast<size_t>(i)].parsedFunction);
      // A skill that does something other than modify a stat adds no trait, but it still uses up
      // its number, so the labels match the skill indices.
      if (modify) traits.emplace_back(modify, "hero_upgrade_" + std::to_string(i));
    }
  }
  // Passive and rarity effects go through the trigger check, while the base effects below are
  // finished buffs and are added without one.
  AddEffectTraits(ItemExtensions::GetEquippedItemPassiveEffects(meta), traits);
  AddEffectTraits(ItemExtensions::GetEquippedItemRarityEffects(meta), traits);

  std::vector<StatExtraBuff> extras;
  for (const ItemBaseEffect& base : ItemExtensions::GetEquippedItemBaseEffects(meta))
    extras.push_back({base.attribute, base.buff, base.source});
  AddTempStatEffects(extras);
  // Adds a buff only when there is one: an empty optional leaves the stat as the other sources
  // make it.
  auto addIf = [&extras](bool present, const std::optional<UnitStatData_Buff>& buff, const StatAttribute& attribute,
                         const char* source) {
    if (present && buff) extras.push_back({attribute, *buff, source});
  };
  if (meta.hasGoldenTV())
    addIf(true, GoldenTVExtensions::CreateGoldenTVBuff(), HeroStatTypes::ORDER_PRICE_MULTIPLIER, "golden_tv");
  // This can run together with the golden TV. The price multiplier then gets two entries, told
  // apart by their source.
  if (game.hasOrderGoldBooster())
    addIf(true, DoubleOrderGoldBoosterSystem::CreateOrderGoldBoosterBuff(), HeroStatTypes::ORDER_PRICE_MULTIPLIER,
          "order_gold_booster");
  if (game.hasSpeedBooster()) addIf(true, SpeedBoosterSystem::CreateBuff(), HeroStatTypes::SPEED, "speed_booster");
  // A rebuild while the giant booster runs keeps its radii: dropping the buff
  // here would end a running booster early, its time still on the clock.
  if (MetaEntity* giant = meta.giantBoosterEntity(); giant != nullptr && giant->isBoosterActivated())
    for (const StatAttribute* radius : {&HeroStatTypes::HARVEST_RADIUS, &HeroStatTypes::COLLECT_RADIUS})
      extras.push_back({*radius, GiantBoosterSystem::CreateBuff(), "giant_booster"});
  if (meta.hasPremiumLand())
    addIf(true, PremiumLandPlantSpaceSystem::CreateBuff(), HeroStatTypes::BOARD_LIMIT, "premium_land_extra_space");
  if (meta.hasPremiumSea())
    addIf(true, PremiumSeaSwimmingSpeedSystem::CreateBuff(), HeroStatTypes::SWIMMING_SPEED,
          "premium_sea_swimming_speed");
  if (game.hasWorldSpawnTimeBooster())
    extras.push_back({HeroStatTypes::SPAWN_TIME,
                      UnitStatData_Buff{StatModifierType::MUL, "", game.worldSpawnTimeBooster().mul},
                      "world_spawn_time_booster"});

  UnitStatsComponent& stats = entity.unitStats();
  // The lists have to be complete by now, since whatever is added to them later misses this
  // rebuild.
  UpdateStats(stats, traits, extras);
  // The dictionary is moved out of the component the entity holds and handed back through the
  // replace, so `stats` must not be read after this line.
  entity.ReplaceUnitStats(std::move(stats.dict));
}

// Walks the equipped items itself, because the list of item types decides which of them count.
// Upgrades, boosters and premium features are not read here.
void ApplyDungeonStats(IUnitStatsEntity& entity) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  std::vector<ItemEffectSource> passive;
  std::vector<ItemEffectSource> rarity;
  std::vector<StatExtraBuff> extras;
  for (MetaEntity* item :
       meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem())).GetEntities<MetaEntity>()) {
    // Both ids are needed: one finds the configuration, the other begins the source text of the
    // item's effects.
    if (!item->hasConfigId() || !item->hasUniqueId()) continue;
    ConfigEntity* config = ConfigManager::GetConfig(item->configId().id);
    if (config == nullptr || !config->hasItemConfig()) continue;
    const ItemConfigComponent& itemConfig = config->itemConfig();
    if (std::find(ItemConstants::kDungeon.begin(), ItemConstants::kDungeon.end(), itemConfig.type) ==
        ItemConstants::kDungeon.end())
      continue;
    // An item without a base effect adds nothing here but can still bring passive and rarity
    // effects.
    if (auto base = ItemExtensions::GetItemBaseEffect(*item, std::nullopt))
      extras.push_back({base->attribute, base->buff, base->source});
    if (NamesEffect(itemConfig.passiveEffect))
      passive.push_back({itemConfig.passiveEffect, item->uniqueId().id + "_passive"});
    const int32_t own = ItemExtensions::GetRarityIndex(item->item().rarity, itemConfig.type);
    for (const auto& [each, index] : ItemExtensions::GetItemRarities(itemConfig.type)) {
      // Rarity effects add up: an item whose own index is 2 takes those of the indices 0, 1 and 2
      // and skips 3.
      if (index > own) continue;
      auto found = itemConfig.rarityEffects.find(each);
      // A rarity may have no entry, or an entry that names no effect, and both are passed over.
      if (found == itemConfig.rarityEffects.end() || !NamesEffect(found->second.effect)) continue;
      // The rarity is part of the source, so the effects that one item gets from several rarities
      // stay distinct.
      rarity.push_back({found->second.effect, item->uniqueId().id + "_" + ToString(each)});
    }
  }
  std::vector<StatTrait> traits;
  AddEffectTraits(passive, traits);
  AddEffectTraits(rarity, traits);
  // Temporary effects are not tied to an item, so they count whatever is equipped.
  AddTempStatEffects(extras);
  UnitStatsComponent& stats = entity.unitStats();
  UpdateStats(stats, traits, extras);
  // As in ApplyStats, the dictionary moves through the replace and `stats` is finished with.
  entity.ReplaceUnitStats(std::move(stats.dict));
}

}  // namespace UnitStatExtensions
