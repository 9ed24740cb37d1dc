#pragma once

#include <string>

#include "generated/game/combat/items/items.ecs.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// One rarity effect line of an item card: the rarity it comes with, whether
// the item has reached it, and what it does.
class ItemEffectViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ItemEffectViewModel)
  // [item id, unlocked, rarity], as the card's RarityEffects lists them.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& itemId, bool unlocked, ItemRarity rarity);

  ItemRarity Rarity() const { return rarity_; }
  bool IsUnlocked() const { return isUnlocked_; }
  const std::string& Description() const { return description_; }

 private:
  const ConfigEntity* effect_ = nullptr;
  ItemRarity rarity_{};
  bool isUnlocked_ = false;
  std::string description_;
};
