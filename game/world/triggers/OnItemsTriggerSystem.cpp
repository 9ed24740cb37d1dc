/*
 * Supplies the item condition to TriggerSystem: the collector wakes it on item or trigger changes,
 * and the base class then asks IsConditionMet about each waiting trigger.
 */
#include "game/world/triggers/OnItemsTriggerSystem.h"

#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"

OnItemsTriggerSystem::OnItemsTriggerSystem(Contexts& contexts)
    : TriggerSystem(contexts.meta(), MetaMatcher::OnItemsTrigger(),
                    contexts.meta().CreateCollector({{MetaMatcher::Item()}, {MetaMatcher::OnItemsTrigger()}})) {}

bool OnItemsTriggerSystem::IsConditionMet(const MetaEntity& trigger) const {
  // One owned entity of the type is enough; its level or amount plays no part.
  return ContextsExtensions::GetEntitiesWithItemType(meta_, trigger.onItemsTrigger().type).size() > 0;
}

void OnItemsTriggerSystem::RemoveCondition(MetaEntity& trigger) const { trigger.RemoveOnItemsTrigger(); }
