/*
 * Plays the result of one merge and holds back the close button until the animation's time is
 * over. OnPropertiesSet turns the popup's properties into cached sprites and texts and announces
 * them to the bindings, which read them through the getters. OnAfterAppear then hides the button,
 * plays the default clip and starts the routine that shows the button again.
 */
#include "screens/combat/items/ItemMergeAnimationPopup.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "game/combat/items/ItemConstants.h"
#include "generated/ConfigEntity.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"

template class UIFrame<ItemMergeAnimationPopupProperties>;
template class UIPopup<ItemMergeAnimationPopupProperties>;

namespace {

// Null when the id has no config.
engine::SpritePtr SpriteOf(const std::string& id) {
  ConfigEntity* config = nullptr;
  return ConfigManager::TryGetConfig(id, config) ? InfoExtensions::GetInfoSprite(*config) : nullptr;
}

// GetRarityName throws for a rarity it has no name for; an empty text is shown then, so the popup
// still opens.
std::string RarityName(ItemRarity rarity) {
  try {
    return ItemConstants::GetRarityName(rarity);
  } catch (const std::invalid_argument&) {
    return {};
  }
}

}  // namespace

const engine::FieldTable<ItemMergeAnimationPopup>& ItemMergeAnimationPopup::Fields() {
  using T = ItemMergeAnimationPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<ItemMergeAnimationPopupProperties>::Fields())
                                                 .Field("anim", &T::anim)
                                                 .Field("close", &T::close)
                                                 .Property<const engine::SpritePtr&>("OldItemSprite", &T::OldItemSprite)
                                                 .Property<const engine::SpritePtr&>("NewItemSprite", &T::NewItemSprite)
                                                 .Property<const std::string&>("OldRarityName", &T::OldRarityName)
                                                 .Property<const std::string&>("NewRarityName", &T::NewRarityName)
                                                 .Property<const std::string&>("ItemName", &T::ItemName)
                                                 .Property<const std::string&>("MaterialsText", &T::MaterialsText);
  return table;
}

void ItemMergeAnimationPopup::OnPropertiesSet() {
  // Stands in when no properties were given, and must outlive p, which may refer to it.
  const ItemMergeAnimationPopupProperties empty;
  const ItemMergeAnimationPopupProperties& p = properties != nullptr ? *properties : empty;
  oldSprite_ = SpriteOf(p.oldItemData.first);
  newSprite_ = SpriteOf(p.newItemData.first);
  oldRarity_ = RarityName(p.oldItemData.second);
  newRarity_ = RarityName(p.newItemData.second);
  ConfigEntity* config = nullptr;
  // An id without a config is shown as the name itself.
  name_ = ConfigManager::TryGetConfig(p.newItemData.first, config) ? InfoExtensions::GetInfoName(*config)
                                                                   : p.newItemData.first;
  // Two consumed items give "+2".
  materials_ = engine::Concat("+", std::to_string(p.selectedItems.size()));
  for (const char* name :
       {"OldItemSprite", "NewItemSprite", "OldRarityName", "NewRarityName", "ItemName", "MaterialsText"})
    OnPropertyChanged(name);
}

void ItemMergeAnimationPopup::SetCloseShown(bool shown) {
  // Set before the button is looked up, so IsWaiting holds even when no button is assigned.
  waiting_ = !shown;
  if (engine::GameObject* button = close.get()) button->SetActive(shown);
}

void ItemMergeAnimationPopup::OnAfterAppear() {
  engine::Animation* player = anim.get();
  // Stays null without a player or a default clip; the wait below is then zero seconds and the
  // button still comes back.
  const engine::AnimationClip* clip = player != nullptr ? player->GetClip(player->defaultClip()) : nullptr;
  SetCloseShown(false);
  if (player != nullptr && clip != nullptr) player->Play();
  StartRoutine(ShowCloseAfterAnimation(clip != nullptr ? clip->length() : 0.f));
}

// Waits out the clip's length and doesn't ask the player whether it has finished.
engine::Routine ItemMergeAnimationPopup::ShowCloseAfterAnimation(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  SetCloseShown(true);
}
