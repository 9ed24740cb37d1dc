#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// One equipment slot: what it holds, whether an unworn item would do
// better, and whether the player's level opens it. Item events only mark it;
// the slot looks again once, at the end of the frame, because the better
// test scans every unworn item.
class ItemSlotViewModel final : public ViewModelBase,
                                public IAnyEquippedItemListener,
                                public IAnyEquippedItemRemovedListener,
                                public IAnyItemListener,
                                public IAnyPlayerLevelListener {
  ENGINE_REFLECT(ItemSlotViewModel)
  // Set in the view.
  std::string itemType;
  int32_t slotIndex = 0;

  ~ItemSlotViewModel() override;

  // A non-empty text replaces `itemType`.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& SlotName() const { return slotName_; }
  const engine::SpritePtr& SlotTypeSprite() const { return slotTypeSprite_; }
  bool IsEquipped() const { return isEquipped_; }
  MetaEntity* EquippedItem() const { return equipped_.Get(); }
  bool HasBetterThanEquipped() const { return hasBetterThanEquipped_; }
  bool IsUnlocked() const { return isUnlocked_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  // How often the equipped and better states were worked out.
  int32_t scans() const { return scans_; }

  void OnAnyEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnAnyEquippedItemRemoved(MetaEntity* entity) override;
  void OnAnyItem(MetaEntity* entity, int32_t piece, int32_t level, ItemRarity rarity) override;
  void OnAnyPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;

 protected:
  void LateUpdate() override;

 private:
  void UpdateEquipped();
  void UpdateBetter();
  void UpdateLock();
  void DestroyListener();

  entities::EntityHandle<MetaEntity> listener_;
  bool pending_ = false;
  int32_t scans_ = 0;

  std::string slotName_;
  engine::SpritePtr slotTypeSprite_;
  bool isEquipped_ = false;
  entities::EntityHandle<MetaEntity> equipped_;
  bool hasBetterThanEquipped_ = false;
  bool isUnlocked_ = false;
  int32_t unlockLevel_ = 0;
};
