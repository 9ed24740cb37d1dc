/*
 * Declares a level's button bar as a panel that listens to player level, currency, hero upgrade
 * and item events and keeps its findings as cached private fields. The events arrive through the
 * listener overrides, and the panel also hooks into its own appearance, disappearance and update.
 * Whoever draws the buttons reads the cached values through const getters, so a value is as fresh
 * as the last write to its field. The button actions are separate public methods that take no
 * arguments.
 */
#pragma once

#include <string>
#include <vector>

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"
#include "ui/panels/LevelBottomPanelProperties.h"

class MetaEntity;
namespace engine {
class Animation;
}

// Compiled once, in LevelBottomPanel.cpp.
extern template class UIFrame<LevelBottomPanelProperties>;
// Because of `extern`, a file including this header does not instantiate the template itself, so
// the program links only if the one explicit instantiation is built in.
extern template class UIPanel<LevelBottomPanelProperties>;

// The button bar at the bottom of a level: upgrades, warehouse, hero, gear,
// workers, map and leaving the island, with the badges that say a button has
// something to do.
class LevelBottomPanel final : public UIPanel<LevelBottomPanelProperties>,
                               public IAnyPlayerLevelListener,
                               public IAnyCurrencyListener,
                               public IHeroUpgradesListener,
                               public IAnyNewItemListener,
                               public IAnyItemRemovedListener,
                               public IAnyEquippedItemListener,
                               public IAnyEquippedItemRemovedListener,
                               public IAnyNewItemRemovedListener,
                               public IAnyItemListener {
  ENGINE_REFLECT(LevelBottomPanel)
  engine::Ref<engine::Animation> newPlantAnimator;

  // Declared here and defined elsewhere, so files that include this header and see only the
  // forward declaration of Animation need not generate the code that destroys `newPlantAnimator`.
  ~LevelBottomPanel() override;

  // `override` on the listener methods makes the compiler reject a signature that no longer
  // matches its event interface, where the method would otherwise silently stop being called.
  void OnAnyPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;
  void OnAnyCurrency(MetaEntity* entity, double amount) override;
  void OnHeroUpgrades(MetaEntity* entity, int32_t lastUnlockedSkillIndex) override;
  void OnAnyNewItem(MetaEntity* entity) override;
  void OnAnyItemRemoved(MetaEntity* entity) override;
  void OnAnyEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnAnyEquippedItemRemoved(MetaEntity* entity) override;
  void OnAnyNewItemRemoved(MetaEntity* entity) override;
  void OnAnyItem(MetaEntity* entity, int32_t piece, int32_t level, ItemRarity rarity) override;

  // Shows the new plant's picture with its unlock animation.
  void NewPlantAnimation(const std::string& plantId);

  void OpenPlantUpgradePopup();
  void OpenWarehousePopup();
  void OpenHeroUpgradesPopup();
  void OpenGearsPopup();
  void OpenWorkersPopup();
  void LeaveLevel();
  void SwitchToMap() {}

  bool IsHeroUpgradable() const { return isHeroUpgradable_; }
  bool IsHeroUpgradeUnlocked() const { return isHeroUpgradeUnlocked_; }
  int32_t HeroUpgradeUnlockLevel() const { return heroUpgradeUnlockLevel_; }
  bool IsItemUpgradable() const { return isItemUpgradable_; }
  // Answers from `hasBetterItemBadge_`, not from `hasBetterItem_`. The latter is internal and has
  // no getter, so changing it alone does not change this answer.
  bool HasBetterItem() const { return hasBetterItemBadge_; }
  bool HasAnyItems() const { return hasAnyItems_; }
  int32_t ItemsUnlockLevel() const { return itemsUnlockLevel_; }
  bool IsWorkersUnlocked() const { return isWorkersUnlocked_; }
  bool IsMapUnlocked() const { return isMapUnlocked_; }
  bool IsWorkerUpgradable() const { return isWorkerUpgradable_; }
  bool CanShowLeaveWorld() const { return canShowLeaveWorld_; }
  bool HasAvailableIsland() const { return hasAvailableIsland_; }
  // Returns a reference into the panel: copy the pointer to keep the picture beyond the panel's
  // life or past the next change.
  const engine::SpritePtr& NewPlantImage() const { return newPlantImage_; }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void Update() override;

 private:
  void UpdateHeroUpgradeLock();
  void UpdateHeroUpgradeAffordability();
  void UpdateBetterItem();
  void UpdateItemPresence();
  void UpdateRarityUpgrade();
  void UpdateItemUpgrade();
  void UpdateIsland();

  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<MetaEntity> heroUpgrades_;
  // This flag and `hasBetterItem_` have no getters; the values meant for display are
  // `isItemUpgradable_` and `hasBetterItemBadge_`.
  bool isItemRarityUpgradable_ = false;
  bool hasBetterItem_ = false;
  float timer_ = 0;
  bool isHeroUpgradable_ = false;
  bool isHeroUpgradeUnlocked_ = false;
  int32_t heroUpgradeUnlockLevel_ = 0;
  bool isItemUpgradable_ = false;
  bool hasBetterItemBadge_ = false;
  bool hasAnyItems_ = false;
  // Starts at 7, so `ItemsUnlockLevel()` answers 7 until something else is written, whereas the
  // hero's unlock level starts at 0.
  int32_t itemsUnlockLevel_ = 7;
  bool isWorkersUnlocked_ = false;
  bool isMapUnlocked_ = false;
  bool isWorkerUpgradable_ = false;
  bool canShowLeaveWorld_ = false;
  bool hasAvailableIsland_ = false;
  engine::SpritePtr newPlantImage_;
};
