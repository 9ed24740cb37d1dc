/*
 * Declares the pets and the mounts popup, which share one pattern: listener callbacks recompute
 * cached fields, and the const getters hand those fields to the bindings. The getters do no work
 * of their own, so a value is only as fresh as the last update. Only the pets popup also follows
 * the hero's stats.
 */
#pragma once

#include <cstdint>

#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

class MetaEntity;

// The pet slots with their equip buttons, the list of owned pets, the merge
// button and the hero's board limit, base and final.
class PetsPopup final : public UIPopup<UIPopupProperties>,
                        public IAnyItemListener,
                        public IAnyItemRemovedListener,
                        public IMetaUnitStatsListener {
  ENGINE_REFLECT(PetsPopup)
 public:
  bool HasUnequippedPets() const { return hasUnequipped_; }
  bool CanMerge() const { return canMerge_; }
  int32_t BoardLimitBase() const { return boardLimitBase_; }
  int32_t BoardLimitFinal() const { return boardLimitFinal_; }

  // The slot index is passed on to the equip popup unchanged and without a range check.
  void OpenEquipPetPopup(int32_t slotIndex);
  void OpenMyPetsPopup();
  void OpenMergePopup();

  void OnAnyItem(MetaEntity* entity, int32_t piece, int32_t level, ItemRarity rarity) override;
  void OnAnyItemRemoved(MetaEntity* entity) override;
  void OnUnitStats(MetaEntity* entity, const OrderedMap<StatAttribute, UnitStatData>& dict) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void UpdatePetNotification();
  void UpdateBoardLimit();

  // Owns the helper entity that carries the item listeners; empty while the popup isn't listening.
  entities::EntityHandle<MetaEntity> listener_;
  // The hero entity the stats listener was added to. It is kept so that the removal hits that same
  // entity, even if the context has another hero by then.
  entities::EntityHandle<MetaEntity> hero_;
  bool hasUnequipped_ = false;
  bool canMerge_ = false;
  // Both limits are 0 until a hero with unit stats has been read.
  int32_t boardLimitBase_ = 0;
  int32_t boardLimitFinal_ = 0;
};

// The mount slot with its equip button, the list of owned mounts and the
// merge button.
class MountsPopup final : public UIPopup<UIPopupProperties>, public IAnyItemListener, public IAnyItemRemovedListener {
  ENGINE_REFLECT(MountsPopup)
 public:
  bool HasUnequippedMounts() const { return hasUnequipped_; }
  bool CanMerge() const { return canMerge_; }

  void OpenEquipMountPopup(int32_t slotIndex);
  void OpenMyMountsPopup();
  void OpenMergePopup();

  void OnAnyItem(MetaEntity* entity, int32_t piece, int32_t level, ItemRarity rarity) override;
  void OnAnyItemRemoved(MetaEntity* entity) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void UpdateMountNotification();

  // Owned in the same way as in PetsPopup: filled on appearing, destroyed on disappearing.
  entities::EntityHandle<MetaEntity> listener_;
  bool hasUnequipped_ = false;
  bool canMerge_ = false;
};
