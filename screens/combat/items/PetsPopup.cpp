/*
 * Feeds two popups, one for pets and one for mounts, with flags worked out from the items in the
 * meta context. While a popup is shown, a helper entity carries its item listeners, and an item
 * event makes it scan the whole item group again through StatusOf. The results go into plain
 * fields, and OnPropertyChanged then tells the bindings to read the getters. The pets popup also
 * listens to the hero's stats for the board limit. Appearing sets the listeners up and
 * disappearing takes them down, so the two calls have to stay paired.
 */
#include "screens/combat/items/PetsPopup.h"

#include <cmath>

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/combat/items/EquipItemPopupProperties.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "platform/entities/Group.h"
#include "screens/combat/items/ItemMergePopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

struct KindStatus {
  bool canMerge = false;
  bool hasUnequipped = false;
};

// Whether some owned item of its own type `type` can merge up, and whether
// one of them is not worn.
KindStatus StatusOf(const char* type) {
  // Both flags start false, so a player without items of this type gets neither.
  KindStatus status;
  for (entities::Entity* e : Contexts::sharedInstance().meta().GetGroup(MetaMatcher::Item()).GetEntities()) {
    const auto* item = static_cast<const MetaEntity*>(e);
    if (!item->hasItemType() || item->itemType().type != type) continue;
    // Once one item can merge, the short circuit skips the check for the rest. The loop still runs
    // on, because a later item may settle the other flag.
    status.canMerge = status.canMerge || ItemExtensions::CanUpgradeRarity(*item);
    status.hasUnequipped = status.hasUnequipped || !item->hasEquippedItem();
  }
  return status;
}

entities::EntityHandle<MetaEntity> ListenToItems(IAnyItemListener* changed, IAnyItemRemovedListener* removed) {
  // The entity exists only to carry the two listeners. Whoever takes the handle owns it and has to
  // pass it to StopListening, or the entity stays in the context and goes on pointing at the
  // popup.
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyItemListener(changed);
  listener->AddAnyItemRemovedListener(removed);
  return entities::EntityHandle<MetaEntity>(listener);
}

void StopListening(entities::EntityHandle<MetaEntity>& listener) {
  // An empty handle gives null here, and the reset below empties it, so calling this twice in a
  // row or before any ListenToItems does nothing.
  if (MetaEntity* entity = listener.Get()) entity->Destroy();
  listener.Reset();
}

void ShowEquip(const char* type, int32_t slotIndex) {
  // The lambda copies the pointer, not the characters. The callers in this file pass string
  // literals, which live as long as the program; a temporary string's buffer would not do.
  UIViews::Popup::EquipItem.Show([type, slotIndex](EquipItemPopupProperties& p) {
    p.type = type;
    p.slotIndex = slotIndex;
  });
}

void ShowMerge(const char* type) {
  // The merge popup takes a list of types; it gets a list of one here.
  UIViews::Popup::ItemMerge.Show([type](ItemMergePopupProperties& p) { p.types = {type}; });
}

}  // namespace

const engine::FieldTable<PetsPopup>& PetsPopup::Fields() {
  using T = PetsPopup;
  // Built once, on the first call. The property names are the same strings that OnPropertyChanged
  // sends below, so renaming one means renaming both.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property("HasUnequippedPets", &T::HasUnequippedPets)
                                                 .Property("CanMerge", &T::CanMerge)
                                                 .Property("BoardLimitBase", &T::BoardLimitBase)
                                                 .Property("BoardLimitFinal", &T::BoardLimitFinal)
                                                 .Method("OpenEquipPetPopup", &T::OpenEquipPetPopup)
                                                 .Method("OpenMyPetsPopup", &T::OpenMyPetsPopup)
                                                 .Method("OpenMergePopup", &T::OpenMergePopup);
  return table;
}

void PetsPopup::OnBeforeAppear() {
  // Drops a helper entity left from an earlier appearance before the handle is overwritten;
  // otherwise that entity could no longer be reached to destroy it.
  StopListening(listener_);
  listener_ = ListenToItems(this, this);
  // Without a hero stats entity the popup still opens, and the board limits keep the values they
  // had.
  if (MetaEntity* hero = Contexts::sharedInstance().meta().heroStatsEntity()) {
    hero->AddMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
    hero_ = entities::EntityHandle<MetaEntity>(hero);
  }
  // The listeners report later changes only, so the first values are fetched by hand.
  // UpdateBoardLimit reads hero_ and therefore has to come after it is set.
  UpdatePetNotification();
  UpdateBoardLimit();
}

void PetsPopup::OnAfterDisappear() {
  // The hero may have gone, or lost its listener component, while the popup was open; both are
  // checked before the removal.
  if (MetaEntity* hero = hero_.Get(); hero != nullptr && hero->hasMetaUnitStatsListener())
    hero->RemoveMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
  hero_.Reset();
  StopListening(listener_);
}

void PetsPopup::OpenEquipPetPopup(int32_t slotIndex) { ShowEquip("Pet", slotIndex); }

void PetsPopup::OpenMyPetsPopup() { UIViews::Popup::MyPets.Show(); }

void PetsPopup::OpenMergePopup() { ShowMerge("Pet"); }

// The event's arguments are ignored. One changed item can't tell whether another one still merges
// or lies unworn, so everything is counted again.
void PetsPopup::OnAnyItem(MetaEntity*, int32_t, int32_t, ItemRarity) { UpdatePetNotification(); }

void PetsPopup::OnAnyItemRemoved(MetaEntity*) { UpdatePetNotification(); }

void PetsPopup::OnUnitStats(MetaEntity*, const OrderedMap<StatAttribute, UnitStatData>&) { UpdateBoardLimit(); }

void PetsPopup::UpdatePetNotification() {
  const KindStatus status = StatusOf("Pet");
  // The field is set before the notification, so a binding that reads the getter at once sees the
  // new value. The notification goes out even when the value is the same.
  canMerge_ = status.canMerge;
  OnPropertyChanged("CanMerge");
  hasUnequipped_ = status.hasUnequipped;
  OnPropertyChanged("HasUnequippedPets");
}

void PetsPopup::UpdateBoardLimit() {
  const MetaEntity* hero = hero_.Get();
  // Leaves the last known limits in place instead of showing zeros when the hero or its stats are
  // absent.
  if (hero == nullptr || !hero->hasUnitStats()) return;
  const UnitStatsComponent& stats = hero->unitStats();
  // Stats are fractional, while the popup shows whole places. The fraction is cut, not rounded, so
  // 5.8 becomes 5, and the cut comes before the cast to an integer.
  boardLimitBase_ =
      CheckedCast<int32_t>(std::trunc(UnitStatExtensions::GetStatBaseValue(stats, HeroStatTypes::BOARD_LIMIT)));
  boardLimitFinal_ =
      CheckedCast<int32_t>(std::trunc(UnitStatExtensions::GetStatFinalValue(stats, HeroStatTypes::BOARD_LIMIT)));
  OnPropertyChanged("BoardLimitBase");
  OnPropertyChanged("BoardLimitFinal");
}

const engine::FieldTable<MountsPopup>& MountsPopup::Fields() {
  using T = MountsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property("HasUnequippedMounts", &T::HasUnequippedMounts)
                                                 .Property("CanMerge", &T::CanMerge)
                                                 .Method("OpenEquipMountPopup", &T::OpenEquipMountPopup)
                                                 .Method("OpenMyMountsPopup", &T::OpenMyMountsPopup)
                                                 .Method("OpenMergePopup", &T::OpenMergePopup);
  return table;
}

void MountsPopup::OnBeforeAppear() {
  // As for pets, the old helper entity has to go before the handle takes a new one.
  StopListening(listener_);
  listener_ = ListenToItems(this, this);
  UpdateMountNotification();
}

void MountsPopup::OnAfterDisappear() { StopListening(listener_); }

void MountsPopup::OpenEquipMountPopup(int32_t slotIndex) { ShowEquip("Mount", slotIndex); }

void MountsPopup::OpenMyMountsPopup() { UIViews::Popup::MyMounts.Show(); }

void MountsPopup::OpenMergePopup() { ShowMerge("Mount"); }

void MountsPopup::OnAnyItem(MetaEntity*, int32_t, int32_t, ItemRarity) { UpdateMountNotification(); }

void MountsPopup::OnAnyItemRemoved(MetaEntity*) { UpdateMountNotification(); }

void MountsPopup::UpdateMountNotification() {
  // Same scan as for pets, with "Mount" as the type; items of other types don't touch these flags.
  const KindStatus status = StatusOf("Mount");
  canMerge_ = status.canMerge;
  OnPropertyChanged("CanMerge");
  hasUnequipped_ = status.hasUnequipped;
  OnPropertyChanged("HasUnequippedMounts");
}
