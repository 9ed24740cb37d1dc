#include "game/combat/item_effects/ApplyItemEffectsSystem.h"

#include <string>

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/combat/item_effects/ConditionItemTriggerVelkScriptFunction.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/stats/ModifyStatVelkScriptFunction.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/core/gamestates/gamestates.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

// No trigger passes; a trigger that is not a condition never does.
bool ShouldApply(const ItemEffectConfigComponent& effect) {
  if (!effect.triggerFunction) return true;
  if (dynamic_cast<const ConditionItemTriggerVelkScriptFunction*>(effect.triggerFunction.get()) == nullptr)
    return false;
  const ScriptValue passed = effect.triggerFunction->Execute(nullptr);
  return passed.kind() == ScriptValue::Kind::Bool && passed.As<bool>();
}

std::vector<EffectEntity*>& EffectBuffer() {
  static std::vector<EffectEntity*> buffer;
  return buffer;
}

std::vector<GameEntity*>& GeneratedBuffer() {
  static std::vector<GameEntity*> buffer;
  return buffer;
}

}  // namespace

ApplyItemEffectsSystem::ApplyItemEffectsSystem(Contexts& contexts)
    : game_(contexts.game()),
      meta_(contexts.meta()),
      disableItems_(contexts.meta().CreateCollector(MetaMatcher::DisableItems(), entities::GroupEvent::AddedOrRemoved)),
      enteringLevel_(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::OnEnteringGameState(), GameMatcher::LevelGameState()))),
      equipped_(contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem()))),
      unequipped_(contexts.meta().CreateCollector(MetaMatcher::EquippedItem(), entities::GroupEvent::Removed)) {}

ApplyItemEffectsSystem::~ApplyItemEffectsSystem() = default;

void ApplyItemEffectsSystem::Initialize() { equippedItems_ = &meta_.GetGroup(MetaMatcher::EquippedItem()); }

void ApplyItemEffectsSystem::Execute() {
  if (equippedItems_ == nullptr) Initialize();
  const bool switched = disableItems_->count() > 0;
  const bool entering = enteringLevel_->count() > 0;
  if (switched || entering) {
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
    buffer_.clear();
    for (MetaEntity* item : equipped_->GetCollectedEntities<MetaEntity>()) buffer_.push_back(item);
    equipped_->ClearCollectedEntities();
    for (MetaEntity* item : buffer_)
      if (item->hasEquippedItem()) ApplyItem(*item);
  }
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
  if (!item.hasConfigId() || !item.hasUniqueId() || !ItemExtensions::CanApplyItem(contexts.meta(), item)) return;
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(item.configId().id, config) || !config->hasItemConfig()) return;
  const std::string& passive = config->itemConfig().passiveEffect;
  if (passive.empty()) return;
  ConfigEntity* effectConfig = ConfigManager::GetConfig(passive);
  if (effectConfig == nullptr || !effectConfig->hasItemEffectConfig()) return;
  const ItemEffectConfigComponent& effect = effectConfig->itemEffectConfig();
  if (!ShouldApply(effect) || !effect.effectFunction ||
      dynamic_cast<const ModifyStatVelkScriptFunction*>(effect.effectFunction.get()) != nullptr)
    return;
  const std::string& key = item.uniqueId().id;
  if (ContextsExtensions::GetEntityWithUniqueId(contexts.effect(), key) != nullptr) return;
  FunctionData data;
  data.item = key;
  const ScriptValue result = effect.effectFunction->Execute(&data);
  if (result.kind() != ScriptValue::Kind::Entity) return;
  if (auto* made = dynamic_cast<EffectEntity*>(result.As<entities::Entity*>())) {
    made->AddItemEffect(key);
    made->AddUniqueId(key);
  }
}

void ApplyItemEffectsSystem::WithdrawEffects(MetaContext& meta) {
  std::vector<EffectEntity*>& effects = EffectBuffer();
  Contexts::sharedInstance().effect().GetGroup(EffectMatcher::ItemEffect()).GetEntities(effects);
  for (EffectEntity* effect : effects) {
    const MetaEntity* item = ContextsExtensions::GetEntityWithUniqueId(meta, effect->itemEffect().itemUid);
    if (item == nullptr || !item->hasEquippedItem() || !ItemExtensions::CanApplyItem(meta, *item))
      effect->isEffectDeactivated(true);
  }
  effects.clear();
}

void ApplyItemEffectsSystem::WithdrawGeneratedEntities(GameContext& game, MetaContext& meta) {
  std::vector<GameEntity*>& generated = GeneratedBuffer();
  game.GetGroup(GameMatcher::GeneratedByItem()).GetEntities(generated);
  for (GameEntity* entity : generated) {
    const MetaEntity* item = ContextsExtensions::GetEntityWithUniqueId(meta, entity->generatedByItem().itemId);
    if (item == nullptr || !item->hasEquippedItem() || !ItemExtensions::CanApplyItem(meta, *item))
      entity->isDestroyed(true);
  }
  generated.clear();
}
