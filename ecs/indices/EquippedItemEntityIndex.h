#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/entities/PrimaryEntityIndex.h"

class MetaContext;
class MetaEntity;

// The item equipped in each equipment slot: one meta entity per slot, keyed
// on the exact pair (slot type, slot index) of its EquippedItem, so that no
// two slots can share a key. A second item entering an occupied slot is
// refused before anything changes.
class EquippedItemEntityIndex final : public entities::PrimaryEntityIndex<MetaEntity, std::pair<std::string, int32_t>> {
 public:
  using Key = std::pair<std::string, int32_t>;
  // Whether an equipped item applies in the current world.
  using CanApplyItemFunction = std::function<bool(const MetaContext& context, const MetaEntity& item)>;

  static constexpr std::string_view Name = "EquippedItemEntityIndex";

  explicit EquippedItemEntityIndex(MetaContext& context, CanApplyItemFunction canApplyItem = nullptr);

  static Key GetSlotKey(std::string_view slotId, int32_t slotIndex) { return Key(std::string(slotId), slotIndex); }

  // The item in the slot, or nullptr; unless getDisabled, an item that cannot
  // apply now reads as none.
  MetaEntity* GetEntityWithEquippedItem(std::string_view slotType, int32_t slotIndex, bool getDisabled) const;

  // Replaces the test of whether an item applies; nullptr restores the
  // default, which refuses every item while items are disabled.
  void SetCanApplyItem(CanApplyItemFunction canApplyItem);
  bool CanApplyItem(const MetaEntity& item) const;

 protected:
  void GetKeys(const MetaEntity& entity, int index, const entities::IComponent* component,
               std::vector<Key>& keys) const override;

 private:
  MetaContext* context_;
  CanApplyItemFunction canApplyItem_;
};

namespace ContextsExtensions {
MetaEntity* GetEntityWithEquippedItem(MetaContext& context, std::string_view slotType, int32_t slotIndex,
                                      bool getDisabled);
}  // namespace ContextsExtensions
