/*
 * Keeps effect entities and item-made world entities in step with the equipped items. Four
 * collectors gather what happened since the last run, and Execute answers a switch or a level
 * entry first, then newly equipped items, then unequipped ones. Applying ends in RunEffect, which
 * tags an effect entity with an owner and a key: the key prevents a second copy, and the owner
 * lets WithdrawEffects find out whether the effect may stay. Withdrawing just sets flags on the
 * entities and removes nothing itself.
 */
#include "game/combat/item_effects/ApplyItemEffectsSystem.h"

#include <string>

#include "core/config/ConfigManager.h"
#include "core/stats/ModifyStatVelkScriptFunction.h"
#include "ecs/Contexts.h"
#include "ecs/support/ConfigText.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/combat/item_effects/ConditionItemTriggerVelkScriptFunction.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectComponentsLookup.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

// Shared by all calls to save allocations, as is the buffer below. The entities are copied out of
// their group before any is flagged, so the loop doesn't walk a group that may change under it.
// Calls that use the same buffer must not nest.
std::vector<EffectEntity*>& EffectBuffer() {
  static std::vector<EffectEntity*> buffer;
  return buffer;
}

std::vector<GameEntity*>& GeneratedBuffer() {
  static std::vector<GameEntity*> buffer;
  return buffer;
}

// An effect id that names an effect: neither blank nor "-".
bool NamesEffect(const std::string& id) { return !config_text::IsDash(id); }

// Runs the effect configuration `effectId` for `owner`, unless its trigger
// holds it back, an effect entity under `key` runs already, or it is a stat
// change (the hero's stats carry those). An effect entity it returns is
// tagged with its owner and key; any other result is left as it is.
void RunEffect(EffectContext& effects, const std::string& effectId, const std::string& owner, const std::string& key) {
  ConfigEntity* config = ConfigManager::GetConfig(effectId);
  if (config == nullptr || !config->hasItemEffectConfig()) return;
  const ItemEffectConfigComponent& effect = config->itemEffectConfig();
  if (!ConditionItemTriggerVelkScriptFunction::ShouldApply(effect.triggerFunction)) return;
  // This has to come before the function is executed, since the entity would otherwise exist
  // already by the time the duplicate is noticed.
  if (ContextsExtensions::GetEntityWithUniqueId(effects, key) != nullptr) return;
  if (!effect.effectFunction ||
      dynamic_cast<const ModifyStatVelkScriptFunction*>(effect.effectFunction.get()) != nullptr)
    return;
  FunctionData data;
  // For a set effect this is the set's id, not the unique id of an item.
  data.item = owner;
  const ScriptValue result = effect.effectFunction->Execute(&data);
  // Without an effect entity no key is left behind here, so a function with any other result runs
  // again each time its item is applied.
  if (result.kind() != ScriptValue::Kind::Entity) return;
  if (auto* made = dynamic_cast<EffectEntity*>(result.As<entities::Entity*>())) {
    made->AddItemEffect(owner);
    made->AddUniqueId(key);
  }
}

}  // namespace

ApplyItemEffectsSystem::ApplyItemEffectsSystem(Contexts& contexts)
    : game_(contexts.game()),
      meta_(contexts.meta()),
      disableItems_(contexts.meta().CreateCollector(MetaMatcher::DisableItems(), entities::GroupEvent::AddedOrRemoved)),
      enteringLevel_(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::OnEnteringGameState(), GameMatcher::LevelGameState()))),
      equipped_(contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem()))),
      unequipped_(contexts.meta().CreateCollector(MetaMatcher::EquippedItem(), entities::GroupEvent::Removed)) {
  SetIdleWhenEmpty({disableItems_.get(), enteringLevel_.get(), equipped_.get(), unequipped_.get()});
}

ApplyItemEffectsSystem::~ApplyItemEffectsSystem() = default;

void ApplyItemEffectsSystem::Initialize() { equippedItems_ = &meta_.GetGroup(MetaMatcher::EquippedItem()); }

void ApplyItemEffectsSystem::Execute() {
  // Covers an Execute that comes before Initialize has fetched the group.
  if (equippedItems_ == nullptr) Initialize();
  // The collector hears the switch being added as well as removed, so this tells that it moved but
  // not which way. The direction isn't needed: applying and withdrawing both ask CanApplyItem for
  // each item.
  const bool switched = disableItems_->count() > 0;
  const bool entering = enteringLevel_->count() > 0;
  if (switched || entering) {
    // Withdrawing comes before applying, so effects that no longer hold are flagged before the
    // equipped items are gone through again.
    WithdrawGeneratedEntities(game_, meta_);
    WithdrawEffects(meta_);
  }
  if (switched || entering) {
    equippedItems_->GetEntities(buffer_);
    for (MetaEntity* item : buffer_) ApplyItem(*item);
    enteringLevel_->ClearCollectedEntities();
  }
  disableItems_->ClearCollectedEntities();
  if (equipped_->count() > 0) {
    // The items are copied and the collector is cleared before any effect runs. An item that an
    // effect changes is then collected afresh for the next run instead of being wiped by a later
    // clear.
    buffer_.clear();
    for (MetaEntity* item : equipped_->GetCollectedEntities<MetaEntity>()) buffer_.push_back(item);
    equipped_->ClearCollectedEntities();
    // An item may have been equipped and taken off again since the last run, so the component is
    // checked once more.
    for (MetaEntity* item : buffer_)
      if (item->hasEquippedItem()) ApplyItem(*item);
  }
  // The collected items themselves aren't looked at. Everything is rechecked, because one removed
  // item can also break a set, whose effect is owned by the set's id and not by the item.
  if (unequipped_->count() > 0) {
    WithdrawGeneratedEntities(game_, meta_);
    WithdrawEffects(meta_);
    unequipped_->ClearCollectedEntities();
  }
  buffer_.clear();
}

void ApplyItemEffectsSystem::TearDown() {
  for (entities::Collector* collector : {disableItems_.get(), enteringLevel_.get(), equipped_.get(), unequipped_.get()})
    collector->Deactivate();
}

void ApplyItemEffectsSystem::ApplyItem(MetaEntity& item) {
  Contexts& contexts = Contexts::sharedInstance();
  // The unique id is required because it serves as both owner and key of the item's effects.
  if (!item.hasConfigId() || !item.hasUniqueId() || !item.hasItem() ||
      !ItemExtensions::CanApplyItem(contexts.meta(), item))
    return;
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(item.configId().id, config) || !config->hasItemConfig()) return;
  const ItemConfigComponent& itemConfig = config->itemConfig();
  EffectContext& effects = contexts.effect();
  const std::string& uid = item.uniqueId().id;

  // Every rarity the item has passed through keeps its effect.
  if (!itemConfig.rarityEffects.empty()) {
    const int32_t own = ItemExtensions::GetRarityIndex(item.item().rarity, itemConfig.type);
    for (const auto& [rarity, index] : ItemExtensions::GetItemRarities(itemConfig.type)) {
      // Rarities are compared by their index within the item's type: an item at index 2 runs the
      // effects at 0, 1 and 2 and skips the one at 3.
      if (index > own) continue;
      const auto entry = itemConfig.rarityEffects.find(rarity);
      if (entry == itemConfig.rarityEffects.end() || !NamesEffect(entry->second.effect)) continue;
      // The rarity in the key lets several effects of one item run side by side, while the owner
      // stays the plain unique id so that withdrawal still finds the item. An item "a7" owns "a7_"
      // plus the rarity's text for each of these and plain "a7" for its passive effect.
      RunEffect(effects, entry->second.effect, uid, uid + "_" + ToString(rarity));
    }
  }
  if (NamesEffect(itemConfig.passiveEffect)) RunEffect(effects, itemConfig.passiveEffect, uid, uid);
  if (config->hasItemSet()) {
    const std::string& setId = config->itemSet().setId;
    ConfigEntity* set = nullptr;
    // Owner and key are both the set's id, so the effect entity is made once, however many pieces
    // of the set are applied.
    if (ItemExtensions::IsSetComplete(setId).complete && ConfigManager::TryGetConfig(setId, set) &&
        set->hasItemSetConfig())
      RunEffect(effects, set->itemSetConfig().effectId, setId, setId);
  }
}

void ApplyItemEffectsSystem::WithdrawEffects(MetaContext& meta) {
  std::vector<EffectEntity*>& effects = EffectBuffer();
  Contexts::sharedInstance().effect().GetSlotGroup(EffectComponentsLookup::ItemEffect).GetEntities(effects);
  ConfigContext& configs = Contexts::sharedInstance().config();
  for (EffectEntity* effect : effects) {
    const std::string& owner = effect->itemEffect().itemUid;
    // A set's effect lasts while the set is complete.
    if (const ConfigEntity* set = ContextsExtensions::GetEntityWithUniqueId(configs, owner);
        set != nullptr && set->hasItemSetConfig()) {
      if (!ItemExtensions::IsSetComplete(owner).complete) effect->isEffectDeactivated(true);
      continue;
    }
    const MetaEntity* item = ContextsExtensions::GetEntityWithUniqueId(meta, owner);
    if (item == nullptr || !item->hasEquippedItem() || !ItemExtensions::CanApplyItem(meta, *item))
      effect->isEffectDeactivated(true);
  }
  effects.clear();
}

void ApplyItemEffectsSystem::WithdrawGeneratedEntities(GameContext& game, MetaContext& meta) {
  std::vector<GameEntity*>& generated = GeneratedBuffer();
  game.GetSlotGroup(GameComponentsLookup::GeneratedByItem).GetEntities(generated);
  for (GameEntity* entity : generated) {
    // The stored id is looked up as an item's unique id. Code that makes such an entity must store
    // that id, as one that matches no item gets the entity destroyed at the next withdrawal.
    const MetaEntity* item = ContextsExtensions::GetEntityWithUniqueId(meta, entity->generatedByItem().itemId);
    if (item == nullptr || !item->hasEquippedItem() || !ItemExtensions::CanApplyItem(meta, *item))
      entity->isDestroyed(true);
  }
  generated.clear();
}
