/*
 * Watches item components and puts an upgrade request on each self-levelling item that can be
 * upgraded; no level is changed here.
 */
#include "game/combat/items/AutoItemUpgradeSystem.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

AutoItemUpgradeSystem::AutoItemUpgradeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::Item())), meta_(contexts.meta()) {}

bool AutoItemUpgradeSystem::Filter(MetaEntity& entity) {
  ConfigEntity* config = nullptr;
  // The order matters: `config` is null until TryGetConfig succeeds, and the tests after it
  // dereference it.
  if (!entity.hasItem() || !entity.hasConfigId() || !ConfigManager::TryGetConfig(entity.configId().id, config) ||
      !config->hasItemConfig() || !config->itemConfig().autoLevelUp)
    return false;
  return ItemExtensions::CanUpgradeItem(meta_, entity);
}

void AutoItemUpgradeSystem::Execute(std::span<MetaEntity* const> entities) {
  // An item still carrying an upgrade request keeps that one untouched.
  for (MetaEntity* item : entities)
    if (!item->hasUpgradeItem()) item->AddUpgradeItem(true);
}
