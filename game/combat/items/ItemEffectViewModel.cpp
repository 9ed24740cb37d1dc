/*
 * Turns an item id, a rarity and an unlocked flag into the bindable state of one effect line. The
 * bound list is unpacked into the typed Initialize, which looks the effect up in the item's
 * configuration and then announces the three properties.
 */
#include "game/combat/items/ItemEffectViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "game/combat/items/ItemConstants.h"
#include "generated/ConfigEntity.h"

const engine::FieldTable<ItemEffectViewModel>& ItemEffectViewModel::Fields() {
  using T = ItemEffectViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<ItemRarity, ItemRarity>("Rarity", &T::Rarity, nullptr, &ItemConstants::ItemRarityNames())
          .Property("IsUnlocked", &T::IsUnlocked)
          .Property<const std::string&>("Description", &T::Description);
  return table;
}

void ItemEffectViewModel::Initialize(const BindingValue& arg) {
  const BindingValue::List* entry = arg.get<BindingValue::List>();
  // A list of another length or with a wrongly typed entry leaves the model as it was and raises
  // no change.
  if (entry == nullptr || entry->size() != 3) return;
  const std::string* id = (*entry)[0].get<std::string>();
  const bool* unlocked = (*entry)[1].get<bool>();
  const auto* rarity = (*entry)[2].get<engine::EnumValue>();
  if (id != nullptr && unlocked != nullptr && rarity != nullptr)
    Initialize(*id, *unlocked, static_cast<ItemRarity>(rarity->value));
}

void ItemEffectViewModel::Initialize(const std::string& itemId, bool unlocked, ItemRarity rarity) {
  rarity_ = rarity;
  // Cleared first, so a reused model shows no earlier effect when the lookup finds nothing.
  effect_ = nullptr;
  description_.clear();
  ConfigEntity* item = nullptr;
  if (ConfigManager::TryGetConfig(itemId, item) && item->hasItemConfig()) {
    for (const auto& [effectRarity, data] : item->itemConfig().rarityEffects) {
      ConfigEntity* effect = nullptr;
      if (effectRarity != rarity || !ConfigManager::TryGetConfig(data.effect, effect)) continue;
      effect_ = effect;
      description_ = InfoExtensions::GetInfoDescription(*effect);
      break;
    }
  }
  isUnlocked_ = unlocked;
  // Raised after all fields are set, so a listener that reads a sibling property sees the new
  // state.
  OnPropertyChanged("Rarity");
  OnPropertyChanged("Description");
  OnPropertyChanged("IsUnlocked");
}
