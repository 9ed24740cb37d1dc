#pragma once

#include <cstdint>

#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// One equipment preset's button: its number, whether it is in use, and the
// switch to it.
class ItemPresetViewModel final : public ViewModelBase,
                                  public IEquippedItemPresetListener,
                                  public IEquippedItemPresetRemovedListener {
  ENGINE_REFLECT(ItemPresetViewModel)
  // The preset shown when the argument is no integer.
  int32_t index = 0;
  int32_t overridenIndex = 0;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  // Asks to switch to the preset, unless a switch is already asked for.
  void EquipPreset();

  int32_t PresetNo() const { return presetNo_; }
  bool IsEquipped() const { return isEquipped_; }

  void OnEquippedItemPreset(MetaEntity* entity) override;
  void OnEquippedItemPresetRemoved(MetaEntity* entity) override;

 private:
  void UpdateIsEquipped();

  entities::EntityHandle<MetaEntity> presetEntity_;
  int32_t presetNo_ = 0;
  bool isEquipped_ = false;
};
