#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/flying/IFlyingItemView.h"

class ConfigEntity;
namespace engine {
class GameObject;
}

// An item as its card and popup show it: names, pictures, rarity, level and
// pieces, the next upgrade's price, its effects and set, and whether it is
// worn or beats what is worn; with the card's commands. Shows an owned item,
// following its changes, or previews one by id and rarity.
class ItemViewModel final : public ViewModelBase,
                            public IFlyingItemView,
                            public IItemListener,
                            public IEquippedItemListener,
                            public IEquippedItemRemovedListener,
                            public IAnyCurrencyListener,
                            public IAnyEquippedItemListener,
                            public IAnyEquippedItemRemovedListener {
  ENGINE_REFLECT(ItemViewModel)
  // (item id, unlocked, rarity): one line per rarity effect.
  using RarityEffect = std::tuple<std::string, bool, ItemRarity>;

  ~ItemViewModel() override;

  // A list of [id, rarity] previews; anything else clears.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const MetaEntity& item) override;
  void Initialize(const std::string& id, ItemRarity rarity);
  void Destroy() override;

  MetaEntity* Entity() const { return entity_.Get(); }
  const std::string& ID() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  ItemRarity Rarity() const { return rarity_; }
  const std::string& RarityName() const { return rarityName_; }
  engine::Color RarityColor() const { return rarityColor_; }
  const std::string& TypeName() const { return typeName_; }
  const engine::SpritePtr& TypeSprite() const { return typeSprite_; }
  bool HasType() const { return hasType_; }
  bool IsSTier() const { return isSTier_; }
  bool HasLevels() const { return hasLevels_; }
  int32_t Level() const { return level_; }
  int32_t MaxLevel() const { return maxLevel_; }
  int32_t Piece() const { return piece_; }
  int32_t MaxPiece() const { return maxPiece_; }
  bool HasEnoughPiece() const { return hasEnoughPiece_; }
  const std::string& UpgradeCost() const { return upgradeCost_; }
  bool CanUpgrade() const { return canUpgrade_; }
  // Why the next level cannot be had now (what is short); empty when it can
  // or when there is no next level.
  const std::string& UpgradeBlockedReason() const { return upgradeBlockedReason_; }
  bool IsUpgradeBlocked() const { return !upgradeBlockedReason_.empty(); }
  // Where the blueprints this item levels up with come from; empty for a
  // type without blueprints.
  const std::string& BlueprintSource() const { return blueprintSource_; }
  bool IsMaxedOut() const { return isMaxedOut_; }
  bool CanSalvage() const { return canSalvage_; }
  bool IsEquipped() const { return isEquipped_; }
  bool IsPetOrMountAndEquipped() const { return isPetOrMountAndEquipped_; }
  bool IsMount() const { return isMount_; }
  bool IsBetterThanEquipped() const { return isBetterThanEquipped_; }
  bool CanMerge() const { return canMerge_; }
  const std::string& BaseEffectAttribute() const { return baseEffectAttribute_; }
  const std::string& BaseEffectValue() const { return baseEffectValue_; }
  const std::vector<RarityEffect>& RarityEffects() const { return rarityEffects_; }
  // The same entries as an effect cell takes them: (item id, unlocked, rarity).
  BindingValue::List RarityEffectValues() const;
  bool HasRarityEffects() const { return !rarityEffects_.empty(); }
  bool HasPassiveEffect() const { return hasPassiveEffect_; }
  bool HasPassiveEffectTitle() const { return !passiveEffectTitle_.empty(); }
  const std::string& PassiveEffectTitle() const { return passiveEffectTitle_; }
  const std::string& PassiveEffectDescription() const { return passiveEffectDescription_; }
  bool HasSetBonus() const { return hasSetBonus_; }
  const std::string& SetName() const { return setName_; }
  const std::string& SetItemAmount() const { return setItemAmount_; }
  const std::string& SetBonusDescription() const { return setBonusDescription_; }
  bool IsSetCompleted() const { return isSetCompleted_; }

  // Commands of the card; each asks the item systems and changes nothing
  // itself.
  void Upgrade();
  void UpgradeMax();
  void Equip() { Equip(0); }
  void Equip(int32_t slot);
  void UnEquip();
  void OpenItemPopup();
  void OpenItemPopupWithoutButtons();
  void OpenItemSalvagePopup();
  void OpenItemReplacePopup();
  // The base effect at every rarity of the type, one coloured line each,
  // at `at` or, without it, at this view.
  void ShowBaseEffectsPerRarityTooltip(engine::GameObject* at);
  std::string BaseEffectsPerRarityText() const;

  void OnItem(MetaEntity* entity, int32_t piece, int32_t level, ItemRarity rarity) override;
  void OnEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnEquippedItemRemoved(MetaEntity* entity) override;
  void OnAnyCurrency(MetaEntity* entity, double amount) override;
  void OnAnyEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnAnyEquippedItemRemoved(MetaEntity* entity) override;

 private:
  void Clear();
  void RaiseAll();
  void FillFromConfig();
  void ApplyItem(int32_t level);
  void UpdateCost();
  void UpdateBlockedReason();
  void UpdateEffects();
  void UpdateBaseEffect();
  void UpdateEquipped();
  void UpdateBetter();
  void RemoveListeners();
  std::string Type() const;
  void Set(bool& field, bool value, const char* name);

  entities::EntityHandle<MetaEntity> entity_;
  const ConfigEntity* config_ = nullptr;
  bool listening_ = false;

  std::string id_;
  std::string name_;
  std::string description_;
  engine::SpritePtr sprite_;
  ItemRarity rarity_{};
  std::string rarityName_;
  engine::Color rarityColor_;
  std::string typeName_;
  engine::SpritePtr typeSprite_;
  bool hasType_ = false;
  bool isSTier_ = false;
  bool hasLevels_ = false;
  int32_t level_ = 0;
  int32_t maxLevel_ = 0;
  int32_t piece_ = 0;
  int32_t maxPiece_ = 0;
  bool hasEnoughPiece_ = false;
  std::string upgradeCost_;
  bool canUpgrade_ = false;
  std::string upgradeBlockedReason_;
  std::string blueprintSource_;
  bool isMaxedOut_ = false;
  bool canSalvage_ = false;
  bool isEquipped_ = false;
  bool isPetOrMountAndEquipped_ = false;
  bool isMount_ = false;
  bool isBetterThanEquipped_ = false;
  bool canMerge_ = false;
  std::string baseEffectAttribute_;
  std::string baseEffectValue_;
  std::vector<RarityEffect> rarityEffects_;
  bool hasPassiveEffect_ = false;
  std::string passiveEffectTitle_;
  std::string passiveEffectDescription_;
  bool hasSetBonus_ = false;
  std::string setName_;
  std::string setItemAmount_;
  std::string setBonusDescription_;
  bool isSetCompleted_ = false;
};
