/*
 * Shows one equipment slot and follows changes through a listener entity that it creates in the
 * meta context. Initialize resolves the name and sprite, works out the equipped, better and lock
 * states, then subscribes. Item callbacks only raise pending_, and LateUpdate turns any number of
 * them into one rescan, while a level change refreshes the lock at once. Destroy and the
 * destructor both remove the listener entity.
 */
#include "game/combat/items/ItemSlotViewModel.h"

#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "platform/entities/Group.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/utils/UIHelper.h"

namespace {

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

}  // namespace

const engine::FieldTable<ItemSlotViewModel>& ItemSlotViewModel::Fields() {
  using T = ItemSlotViewModel;
  // The using-declaration makes Add callable here, for the one entry that is filled in by hand
  // because its getter is a lambda.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(ViewModelBase::Fields());
    t.Field("itemType", &T::itemType)
        .Field("slotIndex", &T::slotIndex)
        .Property<const std::string&>("SlotName", &T::SlotName)
        .Property<const engine::SpritePtr&>("SlotTypeSprite", &T::SlotTypeSprite)
        .Property("IsEquipped", &T::IsEquipped)
        .Property("HasBetterThanEquipped", &T::HasBetterThanEquipped)
        .Property("IsUnlocked", &T::IsUnlocked)
        .Property("UnlockLevel", &T::UnlockLevel);
    // The worn item's unique id for a nested item cell; absent when the slot is empty.
    engine::FieldInfo item;
    item.name = "EquippedItem";
    item.kind = engine::FieldKind::String;
    item.readOnly = true;
    // The object arrives untyped, so the cast relies on this table being used with this class
    // alone. A worn item without a unique id also reads as absent.
    item.get = [](const void* self) {
      const MetaEntity* e = static_cast<const T*>(self)->EquippedItem();
      return e != nullptr && e->hasUniqueId() ? BindingValue(e->uniqueId().id) : BindingValue();
    };
    t.Add(std::move(item));
    return t;
  }();
  return table;
}

// Covers deletion without a prior Destroy, so the listener entity does not go on holding pointers
// to a dead object.
ItemSlotViewModel::~ItemSlotViewModel() { DestroyListener(); }

void ItemSlotViewModel::Initialize(const BindingValue& arg) {
  if (const std::string* type = arg.get<std::string>(); type != nullptr && !type->empty()) itemType = *type;
  // Cleared first, so a type without item data shows no name or sprite instead of the previous
  // type's.
  slotName_.clear();
  slotTypeSprite_ = nullptr;
  if (const GeneralItemDataComponent_ItemData* data = ItemExtensions::GetItemData(itemType)) {
    slotName_ = UIHelper::Translate(data->name);
    if (const std::string sprite = ItemExtensions::GetTypeSpriteName(itemType); !sprite.empty())
      slotTypeSprite_ = SpriteLoader::GetSprite(sprite);
  }
  OnPropertyChanged("SlotName");
  OnPropertyChanged("SlotTypeSprite");
  UpdateEquipped();
  UpdateBetter();
  UpdateLock();
  // A repeated Initialize would otherwise lose the handle to the earlier listener entity, and both
  // would report here.
  DestroyListener();
  MetaEntity* listener = Meta().CreateEntity();
  listener->AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
  listener->AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  listener->AddAnyItemListener(static_cast<IAnyItemListener*>(this));
  listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  // The states were worked out just above, so an older mark would only cause a needless rescan.
  pending_ = false;
}

void ItemSlotViewModel::Destroy() {
  equipped_.Reset();
  isEquipped_ = false;
  pending_ = false;
  DestroyListener();
}

void ItemSlotViewModel::DestroyListener() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void ItemSlotViewModel::UpdateEquipped() {
  ++scans_;
  MetaEntity* item = ContextsExtensions::GetEntityWithEquippedItem(Meta(), itemType, slotIndex, true);
  // The flag is compared as well as the entity. If the handle has come to read null and the lookup
  // finds nothing, the two match, yet isEquipped_ may still be true, and views must then hear that
  // the slot is empty.
  if (item == equipped_.Get() && (item != nullptr) == isEquipped_) return;
  equipped_ = entities::EntityHandle<MetaEntity>(item);
  isEquipped_ = item != nullptr;
  OnPropertyChanged("IsEquipped");
  OnPropertyChanged("EquippedItem");
}

void ItemSlotViewModel::UpdateBetter() {
  bool better = false;
  MetaContext& meta = Meta();
  // Looks only for the existence of a better item, so the first hit ends the scan; the cheap type
  // test runs before the comparison.
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Item()).NoneOf(MetaMatcher::EquippedItem()))
                              .GetEntities<MetaEntity>())
    if (item->hasItemType() && item->itemType().type == itemType &&
        ItemExtensions::IsBetterThanEquippedItem(meta, *item, slotIndex)) {
      better = true;
      break;
    }
  hasBetterThanEquipped_ = better;
  OnPropertyChanged("HasBetterThanEquipped");
}

void ItemSlotViewModel::UpdateLock() {
  MetaContext& meta = Meta();
  unlockLevel_ = ItemConstants::GetSlotUnlockLevel(itemType, slotIndex);
  // Without a player level the player counts as level 1: a slot that unlocks at 1 is open, one
  // that unlocks at 5 is not.
  isUnlocked_ = (meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1) >= unlockLevel_;
  OnPropertyChanged("UnlockLevel");
  OnPropertyChanged("IsUnlocked");
}

void ItemSlotViewModel::LateUpdate() {
  if (!pending_) return;
  // Lowered before the updates, so an item event raised while they notify views marks the slot
  // again for the next LateUpdate.
  pending_ = false;
  UpdateEquipped();
  UpdateBetter();
}

void ItemSlotViewModel::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) { pending_ = true; }

void ItemSlotViewModel::OnAnyEquippedItemRemoved(MetaEntity*) { pending_ = true; }

void ItemSlotViewModel::OnAnyItem(MetaEntity*, int32_t, int32_t, ItemRarity) { pending_ = true; }

// Needs no delay, since the lock depends on the level alone and scans no items.
void ItemSlotViewModel::OnAnyPlayerLevel(MetaEntity*, int32_t) { UpdateLock(); }
