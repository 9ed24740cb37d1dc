/*
 * Finds the meta entity equipped in a slot and can hide it when a replaceable test says it does
 * not apply. The test runs at lookup and never touches the filing, so a change in its answer needs
 * no refiling. The free function at the end fetches the index from the context by name and
 * forwards to it.
 */
#include "ecs/indices/EquippedItemEntityIndex.h"

#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"

namespace {

// Until the world's item rules exist, an item applies unless items are off.
bool ItemsEnabled(const MetaContext& context, const MetaEntity&) { return !context.isDisableItems(); }

}  // namespace

// An empty function is swapped for the default here and in SetCanApplyItem, so CanApplyItem always
// has something to call; calling an empty std::function would throw.
EquippedItemEntityIndex::EquippedItemEntityIndex(MetaContext& context, CanApplyItemFunction canApplyItem)
    : PrimaryEntityIndex(std::string(Name), context.GetGroup(MetaMatcher::EquippedItem())),
      context_(&context),
      canApplyItem_(canApplyItem ? std::move(canApplyItem) : CanApplyItemFunction(&ItemsEnabled)) {}

MetaEntity* EquippedItemEntityIndex::GetEntityWithEquippedItem(std::string_view slotType, int32_t slotIndex,
                                                               bool getDisabled) const {
  MetaEntity* entity = GetEntity(GetSlotKey(slotType, slotIndex));
  // An empty slot returns before the test, which needs a real item. With getDisabled set the test
  // is skipped and the item comes back as filed.
  if (entity == nullptr || getDisabled) return entity;
  return CanApplyItem(*entity) ? entity : nullptr;
}

void EquippedItemEntityIndex::SetCanApplyItem(CanApplyItemFunction canApplyItem) {
  canApplyItem_ = canApplyItem ? std::move(canApplyItem) : CanApplyItemFunction(&ItemsEnabled);
}

bool EquippedItemEntityIndex::CanApplyItem(const MetaEntity& item) const { return canApplyItem_(*context_, item); }

void EquippedItemEntityIndex::GetKeys(const MetaEntity& entity, int index, const entities::IComponent* component,
                                      std::vector<Key>& keys) const {
  // The instance of the change at hand gives the key, so that a replace
  // drops the old slot and a remove frees it.
  const auto& equipped = (index == MetaComponentsLookup::EquippedItem && component != nullptr)
                             ? static_cast<const EquippedItemComponent&>(*component)
                             : entity.equippedItem();
  keys.push_back(GetSlotKey(equipped.slotId, equipped.slotIndex));
}

namespace ContextsExtensions {

MetaEntity* GetEntityWithEquippedItem(MetaContext& context, std::string_view slotType, int32_t slotIndex,
                                      bool getDisabled) {
  // The index must already be registered on this context under Name, with exactly this class.
  return context.GetEntityIndex<EquippedItemEntityIndex>(EquippedItemEntityIndex::Name)
      .GetEntityWithEquippedItem(slotType, slotIndex, getDisabled);
}

}  // namespace ContextsExtensions
