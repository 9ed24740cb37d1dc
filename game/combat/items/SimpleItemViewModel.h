#pragma once

#include <cstdint>
#include <string>

#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// A compact item cell for lists and grids: picture, names, rarity, type
// icon, level and the worn and better marks. Shows an owned item, following
// it, or an item configuration by id.
class SimpleItemViewModel final : public ViewModelBase,
                                  public IItemListener,
                                  public IEquippedItemListener,
                                  public IEquippedItemRemovedListener,
                                  public IAnyEquippedItemListener,
                                  public IAnyEquippedItemRemovedListener {
  ENGINE_REFLECT(SimpleItemViewModel)
  // Set in the view: also work out whether the item can merge.
  bool mergeCheck = false;

  ~SimpleItemViewModel() override;

  // A configuration id, or the unique id of an owned item.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& configId);
  void Initialize(MetaEntity& item);
  // Lets go of the item; the properties keep what they show.
  void Destroy() override;
  void OpenItemPopup();

  const std::string& ID() const { return id_; }
  MetaEntity* Entity() const { return entity_.Get(); }
  EntityValue* ItemValue() const { return entity_.Value(); }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  ItemRarity Rarity() const { return rarity_; }
  bool HasType() const { return hasType_; }
  const engine::SpritePtr& TypeSprite() const { return typeSprite_; }
  bool HasLevels() const { return hasLevels_; }
  int32_t Level() const { return level_; }
  bool IsSTier() const { return isSTier_; }
  bool IsBetterThanEquipped() const { return isBetterThanEquipped_; }
  bool CanMerge() const { return canMerge_; }
  bool IsEquipped() const { return isEquipped_; }

  void OnItem(MetaEntity* entity, int32_t piece, int32_t level, ItemRarity rarity) override;
  void OnEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnEquippedItemRemoved(MetaEntity* entity) override;
  void OnAnyEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnAnyEquippedItemRemoved(MetaEntity* entity) override;

 private:
  void FillFromConfig();
  void UpdateBetter();
  void UpdateEquipped();
  void RemoveListeners();

  BoundEntity entity_;
  const ConfigEntity* config_ = nullptr;
  bool listening_ = false;

  std::string id_;
  engine::SpritePtr sprite_;
  std::string name_;
  std::string description_;
  ItemRarity rarity_{};
  bool hasType_ = false;
  engine::SpritePtr typeSprite_;
  bool hasLevels_ = false;
  int32_t level_ = 0;
  bool isSTier_ = false;
  bool isBetterThanEquipped_ = false;
  bool canMerge_ = false;
  bool isEquipped_ = false;
};
