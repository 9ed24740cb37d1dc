/*
 * Ties a button to the meta entity of one preset and follows its equipped flag through listeners
 * on that entity. Initialize finds the entity and subscribes, both callbacks read the flag afresh,
 * and Destroy unsubscribes. EquipPreset only flags the entity as a request; IsEquipped changes
 * when the equipped component itself does.
 */
#include "game/combat/items/ItemPresetViewModel.h"

#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "platform/entities/Group.h"

const engine::FieldTable<ItemPresetViewModel>& ItemPresetViewModel::Fields() {
  using T = ItemPresetViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("index", &T::index)
                                                 .Field("overridenIndex", &T::overridenIndex)
                                                 .Property("PresetNo", &T::PresetNo)
                                                 .Property("IsEquipped", &T::IsEquipped)
                                                 .Method("EquipPreset", &T::EquipPreset);
  return table;
}

void ItemPresetViewModel::Initialize(const BindingValue& arg) {
  // Leaves the previous preset first; otherwise a repeated call would overwrite the handle while
  // this object stayed registered on the old entity.
  Destroy();
  const int32_t* given = arg.get<int32_t>();
  const int32_t preset = given != nullptr ? *given : index;
  MetaEntity* entity = ContextsExtensions::GetEntityWithItemPreset(Contexts::sharedInstance().meta(), preset);
  presetEntity_ = entities::EntityHandle<MetaEntity>(entity);
  if (entity != nullptr) {
    entity->AddEquippedItemPresetListener(static_cast<IEquippedItemPresetListener*>(this));
    entity->AddEquippedItemPresetRemovedListener(static_cast<IEquippedItemPresetRemovedListener*>(this));
  }
  // Presets count from 0 but are shown from 1, so preset 2 reads as 3.
  presetNo_ = preset + 1;
  OnPropertyChanged("PresetNo");
  UpdateIsEquipped();
}

void ItemPresetViewModel::Destroy() {
  if (MetaEntity* entity = presetEntity_.Get()) {
    entity->RemoveEquippedItemPresetListener(static_cast<IEquippedItemPresetListener*>(this));
    entity->RemoveEquippedItemPresetRemovedListener(static_cast<IEquippedItemPresetRemovedListener*>(this));
  }
  presetEntity_.Reset();
}

void ItemPresetViewModel::EquipPreset() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The group covers every preset, so a request still waiting on another one blocks this one too.
  if (meta.GetGroup(MetaMatcher::EquipItemPreset()).count() > 0) return;
  MetaEntity* entity = presetEntity_.Get();
  if (entity != nullptr && entity->hasItemPreset()) entity->isEquipItemPreset(true);
}

void ItemPresetViewModel::OnEquippedItemPreset(MetaEntity*) { UpdateIsEquipped(); }

void ItemPresetViewModel::OnEquippedItemPresetRemoved(MetaEntity*) { UpdateIsEquipped(); }

void ItemPresetViewModel::UpdateIsEquipped() {
  const MetaEntity* entity = presetEntity_.Get();
  // A preset without an entity counts as not equipped.
  isEquipped_ = entity != nullptr && entity->isEquippedItemPreset();
  OnPropertyChanged("IsEquipped");
}
