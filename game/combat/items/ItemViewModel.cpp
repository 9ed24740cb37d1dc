#include "game/combat/items/ItemViewModel.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "generated/MetaEntity.h"

const engine::FieldTable<ItemViewModel>& ItemViewModel::Fields() {
  using T = ItemViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Property<const engine::SpritePtr&>("Sprite", &T::Sprite);
  return table;
}

void ItemViewModel::Initialize(const MetaEntity& item) {
  const ConfigEntity* config = item.hasConfigId() ? ConfigManager::GetConfig(item) : nullptr;
  sprite_ = config != nullptr ? InfoExtensions::GetInfoSprite(*config) : nullptr;
  OnPropertyChanged("Sprite");
}

void ItemViewModel::Destroy() {
  if (!sprite_) return;
  sprite_ = nullptr;
  OnPropertyChanged("Sprite");
}
