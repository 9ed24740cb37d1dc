/*
 * Sorts the player's unequipped items into farming, dungeon, mount and pet lists and shows the
 * gear of the open tab. UpdateItems rebuilds the lists and hands over to UpdateSorting, which
 * orders them, notifies the bindings and ends in ShowList. The badge flags are worked out
 * separately, from the entities and not from the lists, and published through Raise. Between
 * OnBeforeAppear and OnAfterDisappear a listener entity turns item, equipment and unlock events
 * into these updates; equipment events leave the rebuild to LateUpdate. Lock flags have to be
 * current before the badge updates that read them.
 */
#include "screens/popups/GearPopup.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/tutorial/TutorialEvents.h"
#include "game/core/unlocks/MetaFeatures.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/entities/Group.h"
#include "screens/popups/ItemMergePopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// Holds a name from SortNameOf, not the enum's number, so reordering SortType leaves stored
// choices readable.
constexpr const char* kSortKey = "gear_popup_sort";

// Level leaves the switch for the shared return, so a value outside the enum gets a term as well.
const char* SortTerm(GearPopup::SortType sort) {
  switch (sort) {
    case GearPopup::SortType::Rarity: return "ui/gear/by_rarity";
    case GearPopup::SortType::Slot: return "ui/gear/by_slot";
    case GearPopup::SortType::Level: break;
  }
  return "ui/gear/by_level";
}

// These names are written to the prefs and read back by ParseSort, so the two must change
// together: a name ParseSort does not know comes back as Level.
const char* SortNameOf(GearPopup::SortType sort) {
  switch (sort) {
    case GearPopup::SortType::Rarity: return "Rarity";
    case GearPopup::SortType::Slot: return "Slot";
    case GearPopup::SortType::Level: break;
  }
  return "Level";
}

// A stored name that names no order reads as the default.
GearPopup::SortType ParseSort(const std::string& name) {
  if (name == "Rarity") return GearPopup::SortType::Rarity;
  if (name == "Slot") return GearPopup::SortType::Slot;
  return GearPopup::SortType::Level;
}

// The type component on the entity wins; the configured type is looked up just for items without
// one.
std::string OwnType(const MetaEntity& item) {
  return item.hasItemType() ? item.itemType().type : ItemExtensions::GetConfiguredType(item);
}

bool IsDungeon(std::string_view type) {
  return std::find(ItemConstants::kDungeon.begin(), ItemConstants::kDungeon.end(), type) !=
         ItemConstants::kDungeon.end();
}

// Copies the pointers out of the group, so a walk does not depend on the group's own storage. They
// are meant for use at once; what is kept longer goes into entity handles.
std::vector<MetaEntity*> AllItems(MetaContext& meta) {
  std::vector<MetaEntity*> items;
  for (entities::Entity* e : meta.GetGroup(MetaMatcher::Item()).GetEntities())
    items.push_back(static_cast<MetaEntity*>(e));
  return items;
}

// Handles whose entity is gone or has lost its Item component are dropped before the sort, because
// the key dereferences the handle and reads item().
void SortItems(GearPopup::Items& items, GearPopup::SortType sort) {
  // Every key descending; equal items keep their order.
  const auto key = [sort](const MetaEntity& e) {
    const int32_t rarity = static_cast<int32_t>(e.item().rarity);
    const int32_t level = e.item().level;
    // Tuples compare part by part, so a later part only breaks ties. By rarity, an item of rarity
    // 3 at level 2 goes before one of rarity 2 at level 9; by level, the second goes first.
    switch (sort) {
      // The constant first part gives this tuple the same type as the Slot one, since all returns
      // of the lambda must agree.
      case GearPopup::SortType::Rarity: return std::make_tuple(std::string(), rarity, level);
      // Descending order holds for the type name too, so a type starting with S comes before one
      // starting with B.
      case GearPopup::SortType::Slot: return std::make_tuple(ItemExtensions::GetConfiguredType(e), rarity, level);
      case GearPopup::SortType::Level: break;
    }
    return std::make_tuple(std::string(), level, rarity);
  };
  std::erase_if(items, [](const auto& handle) { return handle.Get() == nullptr || !handle.Get()->hasItem(); });
  std::stable_sort(items.begin(), items.end(),
                   [&key](const auto& a, const auto& b) { return key(*a.Get()) > key(*b.Get()); });
}

}  // namespace

const engine::FieldTable<GearPopup>& GearPopup::Fields() {
  using T = GearPopup;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("itemList", &T::itemList)
                                                 .Property("HasMount", &T::HasMount)
                                                 .Property("HasPet", &T::HasPet)
                                                 .Property("IsMountUnlocked", &T::IsMountUnlocked)
                                                 .Property("IsPetUnlocked", &T::IsPetUnlocked)
                                                 .Property("IsDungeonUnlocked", &T::IsDungeonUnlocked)
                                                 .Property("CanMergeItem", &T::CanMergeItem)
                                                 .Property("Sort", &T::Sort)
                                                 .Property<const std::string&>("SortName", &T::SortName)
                                                 .Property("HasNewSkin", &T::HasNewSkin)
                                                 .Property("HasBetterPetOrCanMerge", &T::HasBetterPetOrCanMerge)
                                                 .Property("HasBetterMountOrCanMerge", &T::HasBetterMountOrCanMerge)
                                                 .Property("HasFarmingNotification", &T::HasFarmingNotification)
                                                 .Property("HasDungeonNotification", &T::HasDungeonNotification)
                                                 .Property("CurrentTab", &T::CurrentTab)
                                                 .Property("IsFarmingTab", &T::IsFarmingTab)
                                                 .Method("ChangeSortType", &T::ChangeSortType)
                                                 .Method("ShowFarmingTab", &T::ShowFarmingTab)
                                                 .Method("ShowDungeonTab", &T::ShowDungeonTab)
                                                 .Method("OpenMergePopup", &T::OpenMergePopup);
  return table;
}

// The order and the tab are set before the first UpdateItems and UpdateMergeStatus, since both
// read them and would otherwise work with those of the last showing.
void GearPopup::OnBeforeAppear() {
  sort_ = ParseSort(gameObject()->engine().prefs().GetString(kSortKey, "Level"));
  OnPropertyChanged("Sort");
  sortName_ = UIHelper::Translate(SortTerm(sort_));
  OnPropertyChanged("SortName");
  // Always opens on the farming gear.
  tab_ = Tab::Farming;
  // UpdateItems raises this count, so it stands at 1 after the first fill of a showing.
  rebuilds_ = 0;
  UpdateItems();
  UpdateBlueprints();
  UpdateMergeStatus();
  // One entity carries all seven subscriptions, so destroying it ends them together. It holds
  // plain pointers to this popup and must therefore not outlive it.
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyNewItemListener(static_cast<IAnyNewItemListener*>(this));
  listener->AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
  listener->AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  listener->AddAnyItemRemovedListener(static_cast<IAnyItemRemovedListener*>(this));
  listener->AddAnyItemListener(static_cast<IAnyItemListener*>(this));
  listener->AddAnyNewItemRemovedListener(static_cast<IAnyNewItemRemovedListener*>(this));
  listener->AddAnyMetaFeatureUnlockListener(static_cast<IAnyMetaFeatureUnlockListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  UpdateNewSkin();
  // Has to precede the next two calls: the dungeon, pet and mount badges are masked by the flags
  // set here.
  UpdateLockStatus();
  UpdateItemStatus();
  UpdatePetAndMountStatus();
  OnPropertyChanged("CurrentTab");
  OnPropertyChanged("IsFarmingTab");
}

void GearPopup::OnAfterDisappear() {
  // The handle yields null if the entity is already gone, and the reset after it makes a repeated
  // call harmless.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  if (ListController* list = itemList.get()) list->ClearList();
}

void GearPopup::LateUpdate() {
  // Equip events only mark the lists; they are rebuilt once per frame.
  if (!updateItemList_) return;
  // Cleared before the rebuild, so a mark set while UpdateItems runs is kept for the next frame.
  updateItemList_ = false;
  UpdateItems();
}

// The new order is stored at once, so the next showing starts with it. The lists are only sorted
// again, as the order does not decide which items belong to them.
void GearPopup::ChangeSortType() {
  sort_ = EnumExtensions::Next(sort_);
  gameObject()->engine().prefs().SetString(kSortKey, SortNameOf(sort_));
  OnPropertyChanged("Sort");
  sortName_ = UIHelper::Translate(SortTerm(sort_));
  OnPropertyChanged("SortName");
  UpdateSorting();
}

void GearPopup::ChangeTab(int32_t tab) {
  // Just 1 opens the dungeon tab; 0, 2 or -1 all lead to the farming tab.
  tab_ = tab == 1 ? Tab::Dungeon : Tab::Farming;
  OnPropertyChanged("CurrentTab");
  OnPropertyChanged("IsFarmingTab");
  UpdateMergeStatus();
  // The event carries the tab actually opened, not the raw argument.
  TutorialEvents::GearTabChanged.SendEvent(GearTabChangedTutorialEventData{static_cast<int32_t>(tab_)});
  // UpdateSorting sorts the gear of the open tab alone, so the newly opened list may still be in
  // an older order until this call, which also refills the cells.
  UpdateSorting();
}

void GearPopup::OpenMergePopup() { UIViews::Popup::ItemMerge.Show(); }

// Starts from empty lists and stores handles, not pointers, so an item destroyed later reads as
// null instead of dangling.
void GearPopup::UpdateItems() {
  ++rebuilds_;
  farming_.clear();
  dungeon_.clear();
  mounts_.clear();
  pets_.clear();
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (MetaEntity* item : AllItems(meta)) {
    // Equipped items are in none of the four lists, which is why equipping or removing one needs a
    // rebuild and not just a new sort.
    if (item->hasEquippedItem()) continue;
    // Skins, workers and totems have screens of their own.
    const std::string type = ItemExtensions::GetConfiguredType(*item);
    if (ItemConstants::IsBasic(type))
      farming_.emplace_back(item);
    else if (IsDungeon(type))
      dungeon_.emplace_back(item);
    else if (type == "Mount")
      mounts_.emplace_back(item);
    else if (type == "Pet")
      pets_.emplace_back(item);
  }
  OnPropertyChanged("HasMount");
  OnPropertyChanged("HasPet");
  UpdateSorting();
}

void GearPopup::UpdateSorting() {
  // The tutorial service is asked for only once the services are initialized; without it the
  // normal order applies.
  const TutorialService* tutorial = GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr;
  if (tutorial != nullptr && tutorial->IsTutorialActive() && tutorial->CurrentFlowId() == "items_upgrade") {
    // The upgrade lesson puts what can be upgraded first, whatever the order.
    MetaContext& meta = Contexts::sharedInstance().meta();
    // The partition is stable, so both halves keep their order: with B and D upgradable, A B C D
    // becomes B D A C. Handles without an entity land in the second half. The other three lists
    // are not touched during this lesson.
    std::stable_partition(farming_.begin(), farming_.end(), [&meta](const auto& handle) {
      const MetaEntity* item = handle.Get();
      return item != nullptr && ItemExtensions::CanUpgradeItem(meta, *item);
    });
  } else {
    SortItems(tab_ == Tab::Farming ? farming_ : dungeon_, sort_);
    SortItems(mounts_, sort_);
    SortItems(pets_, sort_);
  }
  for (const char* name : {"UnequippedFarmingItems", "UnequippedDungeonItems", "UnequippedMounts", "UnequippedPets"})
    OnPropertyChanged(name);
  ShowList();
}

void GearPopup::ShowList() {
  ListController* list = itemList.get();
  // The lists are sorted and the bindings notified by now, so a popup without a list object loses
  // only its cells.
  if (list == nullptr) return;
  list->ClearList();
  for (const auto& handle : tab_ == Tab::Farming ? farming_ : dungeon_) {
    MetaEntity* item = handle.Get();
    ListController::ListElementHandle& element = list->AddElement();
    engine::GameObject* cell = element.SceneObject();
    if (cell == nullptr || item == nullptr) continue;
    cell->SetActive(true);
    if (auto* model = cell->GetComponent<ItemViewModel>()) {
      model->Initialize(*item);
      // The model is taken down together with its cell. The callback finds it again through the
      // object it is given, so no pointer to a model is held in the meantime.
      element.OnDestroy([](engine::GameObject* go) {
        if (auto* removed = go != nullptr ? go->GetComponent<ItemViewModel>() : nullptr) removed->Destroy();
      });
    }
  }
}

void GearPopup::UpdateBlueprints() {
  farmingBlueprints_.clear();
  dungeonBlueprints_.clear();
  ConfigContext& config = Contexts::sharedInstance().config();
  if (config.hasGeneralItemData())
    for (const auto& [type, data] : config.generalItemData().itemType) {
      if (data.blueprintCurrency.empty()) continue;
      // Two separate tests, unlike the else-chain in UpdateItems, so a type that passed both would
      // be listed under both. Types sharing a currency each add an entry; duplicates are not
      // merged.
      if (ItemConstants::IsBasic(type)) farmingBlueprints_.push_back(data.blueprintCurrency);
      if (IsDungeon(type)) dungeonBlueprints_.push_back(data.blueprintCurrency);
    }
  OnPropertyChanged("FarmingBlueprints");
  OnPropertyChanged("DungeonBlueprints");
}

// The field is written before the notification, so a binding that reads it in response sees the
// new value. It notifies even when the value stays the same.
void GearPopup::Raise(bool& field, bool value, const char* name) {
  field = value;
  OnPropertyChanged(name);
}

// Equipped items count here too, and one item is enough, so the walk ends at the first match. The
// answer covers the open tab alone, so ChangeTab has to ask again.
void GearPopup::UpdateMergeStatus() {
  bool can = false;
  for (const MetaEntity* item : AllItems(Contexts::sharedInstance().meta())) {
    const std::string type = OwnType(*item);
    const bool inTab = tab_ == Tab::Farming ? ItemConstants::IsBasic(type) : IsDungeon(type);
    if (inTab && ItemExtensions::CanUpgradeRarity(*item)) {
      can = true;
      break;
    }
  }
  Raise(canMergeItem_, can, "CanMergeItem");
}

// A tab's badge lights for one of three reasons: an equipped item can be upgraded, an unequipped
// one beats what is equipped, or an item of either kind can rise in rarity.
void GearPopup::UpdateItemStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  bool farming = false;
  bool dungeon = false;
  const auto mark = [&](const MetaEntity& item, const std::function<bool(const MetaEntity&)>& test) {
    const std::string type = OwnType(item);
    // For a pet or a mount this binds to the dungeon flag, but the next line returns before it is
    // used. A flag already lit skips its test.
    bool& flag = ItemConstants::IsBasic(type) ? farming : dungeon;
    if (!ItemConstants::IsBasic(type) && !IsDungeon(type)) return;
    if (!flag && test(item)) flag = true;
  };
  const std::vector<MetaEntity*> items = AllItems(meta);
  // Cheapest first: each walk stops once both badges are lit.
  for (const MetaEntity* item : items)
    if (!(farming && dungeon) && item->hasEquippedItem())
      mark(*item, [&meta](const MetaEntity& e) { return ItemExtensions::CanUpgradeItem(meta, e); });
  for (const MetaEntity* item : items)
    if (!(farming && dungeon) && !item->hasEquippedItem())
      mark(*item, [&meta](const MetaEntity& e) { return ItemExtensions::IsBetterThanEquippedItem(meta, e, -1); });
  for (const MetaEntity* item : items)
    if (!(farming && dungeon)) mark(*item, [](const MetaEntity& e) { return ItemExtensions::CanUpgradeRarity(e); });
  Raise(hasFarmingNotification_, farming, "HasFarmingNotification");
  // Dungeon gear is examined even while locked and the lock is applied only here, so a change of
  // isDungeonUnlocked_ shows after this method runs again.
  Raise(hasDungeonNotification_, isDungeonUnlocked_ && dungeon, "HasDungeonNotification");
}

void GearPopup::UpdatePetAndMountStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::vector<MetaEntity*> items = AllItems(meta);
  // The first walk takes equipped items as well, the second compares only unequipped ones. For a
  // locked feature the && in the calls below skips both walks and leaves the badge dark.
  const auto check = [&](const char* type) {
    for (const MetaEntity* item : items)
      if (OwnType(*item) == type && ItemExtensions::CanUpgradeRarity(*item)) return true;
    for (const MetaEntity* item : items)
      if (!item->hasEquippedItem() && OwnType(*item) == type &&
          ItemExtensions::IsBetterThanEquippedItem(meta, *item, -1))
        return true;
    return false;
  };
  Raise(hasBetterPet_, isPetUnlocked_ && check("Pet"), "HasBetterPetOrCanMerge");
  Raise(hasBetterMount_, isMountUnlocked_ && check("Mount"), "HasBetterMountOrCanMerge");
}

void GearPopup::UpdateLockStatus() {
  Raise(isPetUnlocked_, MetaFeatures::PET.IsUnlocked(), "IsPetUnlocked");
  Raise(isMountUnlocked_, MetaFeatures::MOUNT.IsUnlocked(), "IsMountUnlocked");
  Raise(isDungeonUnlocked_, MetaFeatures::DUNGEON.IsUnlocked(), "IsDungeonUnlocked");
}

void GearPopup::UpdateNewSkin() {
  Raise(hasNewSkin_, ItemExtensions::HasNewSkin(Contexts::sharedInstance().meta()), "HasNewSkin");
}

void GearPopup::OnAnyNewItem(MetaEntity*) {
  UpdateItems();
  UpdateMergeStatus();
  UpdateNewSkin();
  UpdateItemStatus();
}

void GearPopup::OnAnyItemRemoved(MetaEntity*) {
  UpdateItems();
  UpdateMergeStatus();
  UpdatePetAndMountStatus();
  UpdateItemStatus();
}

// A new level or rarity can move an item within its list but not into another, so sorting is
// enough; the badges that rest on these values are judged again.
void GearPopup::OnAnyItem(MetaEntity*, int32_t, int32_t, ItemRarity) {
  UpdateSorting();
  UpdatePetAndMountStatus();
  UpdateItemStatus();
}

// The badges need not wait for the rebuild in LateUpdate, because they are read from the entities.
void GearPopup::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) {
  updateItemList_ = true;
  UpdatePetAndMountStatus();
  UpdateItemStatus();
}

void GearPopup::OnAnyEquippedItemRemoved(MetaEntity*) {
  updateItemList_ = true;
  UpdatePetAndMountStatus();
  UpdateItemStatus();
}

// Leaves the lists and their order alone and refreshes only the badges.
void GearPopup::OnAnyNewItemRemoved(MetaEntity*) {
  UpdateNewSkin();
  UpdatePetAndMountStatus();
  UpdateItemStatus();
}

// The locks come first, because UpdateItemStatus masks the dungeon badge with the flag they set.
void GearPopup::OnAnyMetaFeatureUnlock(MetaEntity*, const std::vector<std::string>&) {
  UpdateLockStatus();
  UpdateItemStatus();
}
