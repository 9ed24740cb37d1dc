/*
 * Runs the gear screen: it splits the unworn items into farming, dungeon, mount and pet lists,
 * places the figures of the worn mount and pet, formats the hero's stats and lights the badges.
 * OnBeforeAppear fills everything and registers one listener entity, whose events rerun some of
 * the Update steps until OnAfterDisappear destroys it. List data flows from UpdateItems through
 * UpdateSorting into the bound values and on to the grid in ShowList. The steps share the current
 * tab, the sort order and the unlock flags. UpdateLockStatus has to run before the badge steps,
 * which mask their results with its flags.
 */
#include "screens/combat/items/GearPopup.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/lists/ListController.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "game/combat/items/EquipItemPopupProperties.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/hero/HeroSkinController.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/entities/Group.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/combat/items/ItemMergePopupProperties.h"
#include "ui/lists/VelkVirtualGridLayoutGroup.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

// Holds a word from SortNameOf. Changing the key or those words sends a stored choice back to the
// Level order.
constexpr const char* kSortKey = "gear_popup_sort";
constexpr float kFocusDuration = 0.25f;

// Gives the translation key of an order. Level leaves the switch and shares the final return, so a
// value outside the enum also reads as Level.
const char* SortTerm(GearPopup::SortType sort) {
  switch (sort) {
    case GearPopup::SortType::Rarity: return "ui/gear/by_rarity";
    case GearPopup::SortType::Slot: return "ui/gear/by_slot";
    case GearPopup::SortType::Level: break;
  }
  return "ui/gear/by_level";
}

// These words are stored, not displayed, and must match the ones ParseSort compares with, or the
// choice is lost on the next opening.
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

// The item's own type component wins over its configured type. The badge and merge checks use
// this, while UpdateItems goes by the configured type alone.
std::string OwnType(const MetaEntity& item) {
  return item.hasItemType() ? item.itemType().type : ItemExtensions::GetConfiguredType(item);
}

bool IsDungeon(std::string_view type) {
  return std::find(ItemConstants::kDungeon.begin(), ItemConstants::kDungeon.end(), type) !=
         ItemConstants::kDungeon.end();
}

// Returns worn and unworn items alike, so callers filter for themselves. The raw pointers suit one
// pass; the lists that outlive a call keep handles instead.
std::vector<MetaEntity*> AllItems(MetaContext& meta) {
  std::vector<MetaEntity*> items;
  for (entities::Entity* e : meta.GetGroup(MetaMatcher::Item()).GetEntities())
    items.push_back(static_cast<MetaEntity*>(e));
  return items;
}

// Take items as (rarity, level): (3, 1), (2, 9), (3, 5). By rarity they come out as (3, 5), (3,
// 1), (2, 9); by level as (2, 9), (3, 5), (3, 1).
void SortItems(GearPopup::Items& items, GearPopup::SortType sort) {
  // Every key descending; equal items keep their order.
  const auto key = [sort](const MetaEntity& e) {
    const int32_t rarity = static_cast<int32_t>(e.item().rarity);
    const int32_t level = e.item().level;
    switch (sort) {
      case GearPopup::SortType::Rarity: return std::make_tuple(std::string(), rarity, level);
      // Types compare as text and in descending order, so "Pet" would come before "Mount". The
      // other orders fill this place with an equal string, which keeps one tuple type for each
      // return.
      case GearPopup::SortType::Slot: return std::make_tuple(ItemExtensions::GetConfiguredType(e), rarity, level);
      case GearPopup::SortType::Level: break;
    }
    return std::make_tuple(std::string(), level, rarity);
  };
  // Has to come before the sort, since the key reads the item component through the handle without
  // a check. The caller's list loses these entries for good.
  std::erase_if(items, [](const auto& handle) { return handle.Get() == nullptr || !handle.Get()->hasItem(); });
  std::stable_sort(items.begin(), items.end(),
                   [&key](const auto& a, const auto& b) { return key(*a.Get()) > key(*b.Get()); });
}

}  // namespace

const engine::FieldTable<GearPopup>& GearPopup::Fields() {
  using T = GearPopup;
  // Built on the first call and kept. Many of the property names are the same strings the steps
  // below pass to OnPropertyChanged, so a rename has to touch both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Field("itemList", &T::itemList)
          .Field("itemGrid", &T::itemGrid)
          .Field("mountContainer", &T::mountContainer)
          .Field("petContainer", &T::petContainer)
          .Field("heroContainer", &T::heroContainer)
          .Field("skinController", &T::skinController)
          .Field("heroPositionWithMount", &T::heroPositionWithMount)
          .Field("heroPositionWithoutMount", &T::heroPositionWithoutMount)
          .Field("scrollRect", &T::scrollRect)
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
          .Property<const std::string&>("Damage", &T::Damage)
          .Property<const std::string&>("Health", &T::Health)
          .Property("CurrentTab", &T::CurrentTab)
          .Property("IsFarmingTab", &T::IsFarmingTab)
          .Property("UnequippedFarmingItems", &T::UnequippedFarmingItemValues)
          .Property("UnequippedDungeonItems", &T::UnequippedDungeonItemValues)
          .Property("UnequippedMounts", &T::UnequippedMountValues)
          .Property("UnequippedPets", &T::UnequippedPetValues)
          .Property("ShownItems", &T::ShownItemValues)
          .Property<const std::vector<std::string>&>("FarmingBlueprints", &T::FarmingBlueprints)
          .Property<const std::vector<std::string>&>("DungeonBlueprints", &T::DungeonBlueprints)
          .Method("ChangeSortType", &T::ChangeSortType)
          .Method("ShowFarmingTab", &T::ShowFarmingTab)
          .Method("ShowDungeonTab", &T::ShowDungeonTab)
          .Method("OpenMergePopup", &T::OpenMergePopup)
          .Method("OpenSkinsPopup", &T::OpenSkinsPopup)
          .Method("OpenPetsPopup", &T::OpenPetsPopup)
          .Method("OpenMountsPopup", &T::OpenMountsPopup)
          .Method("OpenEquipPopup", &T::OpenEquipPopup)
          .Method("FocusOnCategory", &T::FocusOnCategory);
  return table;
}

void GearPopup::OnBeforeAppear() {
  // Read before UpdateItems, which sorts by it.
  sort_ = ParseSort(gameObject()->engine().prefs().GetString(kSortKey, "Level"));
  OnPropertyChanged("Sort");
  sortName_ = UIHelper::Translate(SortTerm(sort_));
  OnPropertyChanged("SortName");
  // Always opens on the farming gear.
  tab_ = Tab::Farming;
  // Counts the runs of UpdateItems since the popup opened; the call below makes it 1.
  rebuilds_ = 0;
  // Has to be up before the first UpdateItems, because ShownItemValues answers with an empty list
  // while it is down.
  shown_ = true;
  UpdateItems();
  UpdateBlueprints();
  UpdateMergeStatus();
  // One entity carries all seven subscriptions, so destroying it ends them together. Each cast
  // selects the matching interface base of this object.
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyNewItemListener(static_cast<IAnyNewItemListener*>(this));
  listener->AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
  listener->AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  listener->AddAnyItemRemovedListener(static_cast<IAnyItemRemovedListener*>(this));
  listener->AddAnyItemListener(static_cast<IAnyItemListener*>(this));
  listener->AddAnyNewItemRemovedListener(static_cast<IAnyNewItemRemovedListener*>(this));
  listener->AddAnyMetaFeatureUnlockListener(static_cast<IAnyMetaFeatureUnlockListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  UpdateFigures();
  UpdateNewSkin();
  // Sets the unlock flags first. The two steps after it would otherwise mask the badges with the
  // flags of an earlier opening or their initial values.
  UpdateLockStatus();
  UpdateItemStatus();
  UpdatePetAndMountStatus();
  if (HeroSkinController* skins = skinController.get()) skins->Init();
  OnPropertyChanged("CurrentTab");
  OnPropertyChanged("IsFarmingTab");
  UpdateStats();
}

void GearPopup::OnAfterDisappear() {
  // The events end here, before the rest is taken down, so no handler refills the lists during the
  // teardown. A handle whose entity is already gone is just reset.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  if (HeroSkinController* skins = skinController.get()) skins->Destroy();
  // The grid lets its cards go of their items.
  shown_ = false;
  // ShownItems now reads as empty, although the item lists and their bound values stay filled
  // until the next UpdateItems.
  ShowList();
}

void GearPopup::OnFocus() { gameObject()->SetActive(true); }

// Hiding does not touch the listener entity, so item events still reach the handlers and keep the
// fields up to date.
void GearPopup::OnFocusLost() { gameObject()->SetActive(false); }

void GearPopup::LateUpdate() {
  // Equip events only mark the lists; they are rebuilt once per frame.
  if (!updateItemList_) return;
  // Cleared before the rebuild, so an equip event raised during it marks the lists again instead
  // of being lost.
  updateItemList_ = false;
  UpdateItems();
}

// Stores the new order at once, so the next opening starts with it. The items are reordered but
// not gathered again.
void GearPopup::ChangeSortType() {
  sort_ = EnumExtensions::Next(sort_);
  gameObject()->engine().prefs().SetString(kSortKey, SortNameOf(sort_));
  OnPropertyChanged("Sort");
  sortName_ = UIHelper::Translate(SortTerm(sort_));
  OnPropertyChanged("SortName");
  UpdateSorting();
}

void GearPopup::ChangeTab(int32_t tab) {
  // Only 1 selects the dungeon tab: 0, 2 or -1 all give Farming.
  tab_ = tab == 1 ? Tab::Dungeon : Tab::Farming;
  OnPropertyChanged("CurrentTab");
  OnPropertyChanged("IsFarmingTab");
  // CanMergeItem covers the current tab alone, so it has to be worked out again after tab_
  // changes.
  UpdateMergeStatus();
  // Sends the tab actually chosen rather than the raw argument.
  TutorialEvents::GearTabChanged.SendEvent(GearTabChangedTutorialEventData{static_cast<int32_t>(tab_)});
  // Needed for more than the refresh: UpdateSorting orders just the visible tab's list, so the one
  // switched to may still be unsorted.
  UpdateSorting();
}

void GearPopup::OpenMergePopup() {
  // The callback borrows this local list, so it has to run before Show returns.
  std::vector<std::string> types;
  if (tab_ == Tab::Farming)
    types.assign(ItemConstants::kBasic.begin(), ItemConstants::kBasic.end());
  else
    types.assign(ItemConstants::kDungeon.begin(), ItemConstants::kDungeon.end());
  UIViews::Popup::ItemMerge.Show([&types](ItemMergePopupProperties& p) { p.types = types; });
}

void GearPopup::OpenSkinsPopup() { UIViews::Popup::Skins.Show(); }

void GearPopup::OpenPetsPopup() { UIViews::Popup::Pets.Show(); }

void GearPopup::OpenMountsPopup() { UIViews::Popup::Mounts.Show(); }

void GearPopup::OpenEquipPopup(const std::string& type) {
  // Without a type there is no slot to fill. Otherwise slot 0 is opened, the same index
  // UpdateFigure reads for the mount and the pet.
  if (type.empty()) return;
  UIViews::Popup::EquipItem.Show([&type](EquipItemPopupProperties& p) {
    p.type = type;
    p.slotIndex = 0;
  });
}

// Scrolls until the heading's top edge meets the top of the view, or as far as the content allows.
// A heading that is hidden in the hierarchy is ignored.
void GearPopup::FocusOnCategory(engine::Ref<ui::RectTransform> rect) {
  ui::RectTransform* heading = rect.get();
  ui::ScrollRect* view = scrollRect.get();
  if (heading == nullptr || !heading->gameObject()->activeInHierarchy() || view == nullptr) return;
  ui::RectTransform* content = view->content.get();
  if (content == nullptr) return;
  // A scroll view without a viewport of its own is measured by its own rectangle.
  const ui::RectTransform* viewport =
      view->viewport ? view->viewport.get() : ui::RectTransform::Of(*view->gameObject());
  // The top edge of a heading pivoted at its centre: y -500 with height 80 gives -460. Values grow
  // more negative further down the content.
  const float h = heading->anchoredPosition().y + heading->rect().height / 2;
  // The furthest the content can scroll: 1500 high in a view of 600 leaves 900.
  const float room = content->rect().height - (viewport != nullptr ? viewport->rect().height : 0);
  // With room 900, a heading top at -460 scrolls to 460, while one at -1160 stops at 900, so no
  // gap opens below the content. A top above 0 scrolls back to the start.
  const float target = h > 0 ? 0 : std::min(-h, room);
  // The content can be destroyed while the tween runs, so each step goes through the reference and
  // checks it, and the link ties the tween to the content's object.
  engine::Ref<ui::RectTransform> moved(content);
  tween::TweenManager::Default()
      .Value(content->anchoredPosition().y, target, kFocusDuration,
             [moved](float y) {
               if (ui::RectTransform* c = moved.get()) c->SetAnchoredPosition({0, y});
             })
      .SetLink(content->gameObject());
}

void GearPopup::UpdateItems() {
  ++rebuilds_;
  farming_.clear();
  dungeon_.clear();
  mounts_.clear();
  pets_.clear();
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (MetaEntity* item : AllItems(meta)) {
    // AllItems includes the worn ones; these lists hold only what can still be put on.
    if (item->hasEquippedItem()) continue;
    // Skins, workers and totems have screens of their own.
    const std::string type = ItemExtensions::GetConfiguredType(*item);
    // The first match wins, so an item lands in one list at most, and a type that matches none is
    // left out.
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
  // Publishes the new lists as well as sorting them: the bound values and the list property names
  // are handled there, not here.
  UpdateSorting();
}

void GearPopup::UpdateSorting() {
  // The popup also works before the services are up; it then takes the ordinary sort.
  const TutorialService* tutorial = GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr;
  if (tutorial != nullptr && tutorial->IsTutorialActive() && tutorial->CurrentFlowId() == "items_upgrade") {
    // The upgrade lesson puts what can be upgraded first, whatever the order.
    MetaContext& meta = Contexts::sharedInstance().meta();
    // Items A, B, C, D of which B and D can be upgraded become B, D, A, C. The halves keep their
    // order, and a handle without an item moves to the back instead of being erased as SortItems
    // would do.
    std::stable_partition(farming_.begin(), farming_.end(), [&meta](const auto& handle) {
      const MetaEntity* item = handle.Get();
      return item != nullptr && ItemExtensions::CanUpgradeItem(meta, *item);
    });
  } else {
    // The hidden tab's list is left as it is until ChangeTab comes back here. Mounts and pets do
    // not depend on the tab.
    SortItems(tab_ == Tab::Farming ? farming_ : dungeon_, sort_);
    SortItems(mounts_, sort_);
    SortItems(pets_, sort_);
  }
  // Bindings read these values rather than the handle lists, so they are refilled after the sort
  // and before the names are raised.
  farmingValues_.SetHandles(farming_);
  dungeonValues_.SetHandles(dungeon_);
  mountValues_.SetHandles(mounts_);
  petValues_.SetHandles(pets_);
  for (const char* name : {"UnequippedFarmingItems", "UnequippedDungeonItems", "UnequippedMounts", "UnequippedPets"})
    OnPropertyChanged(name);
  ShowList();
}

std::vector<EntityValue*> GearPopup::ShownItemValues() const {
  // Lets OnAfterDisappear empty the grid without clearing the lists themselves.
  if (!shown_) return {};
  return tab_ == Tab::Farming ? farmingValues_.Values() : dungeonValues_.Values();
}

void GearPopup::ShowList() {
  // Raised before ScrollUpdate, so the grid lays out its cards from the new list. A grid that is
  // inactive or disabled is not forced to update.
  OnPropertyChanged("ShownItems");
  // The cards in view follow at once rather than on the grid's next frame.
  if (VelkVirtualGridLayoutGroup* grid = itemGrid.get(); grid != nullptr && grid->isActiveAndEnabled())
    grid->ScrollUpdate();
}

void GearPopup::UpdateBlueprints() {
  farmingBlueprints_.clear();
  dungeonBlueprints_.clear();
  ConfigContext& config = Contexts::sharedInstance().config();
  // Several types share one blueprint; a tab shows each stock once.
  const auto add = [](std::vector<std::string>& list, const std::string& id) {
    // Blueprints x, x, y leave x, y: the first one seen keeps its place.
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  };
  // Without the configuration both lists stay empty, and the change is still raised so that old
  // entries disappear.
  if (config.hasGeneralItemData())
    for (const auto& [type, data] : config.generalItemData().itemType) {
      const std::optional<std::string> blueprint = ItemExtensions::GetItemBlueprint(type);
      if (!blueprint) continue;
      // Two separate tests, so a type belonging to both groups would put its blueprint on both
      // tabs.
      if (ItemConstants::IsBasic(type)) add(farmingBlueprints_, *blueprint);
      if (IsDungeon(type)) add(dungeonBlueprints_, *blueprint);
    }
  OnPropertyChanged("FarmingBlueprints");
  OnPropertyChanged("DungeonBlueprints");
}

// Stores first and then notifies, so a handler reads the new value. It also notifies when the
// value has not changed.
void GearPopup::Raise(bool& field, bool value, const char* name) {
  field = value;
  OnPropertyChanged(name);
}

// Looks at worn and unworn items of the current tab and stops at the first one whose rarity can be
// raised.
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

void GearPopup::UpdateItemStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  bool farming = false;
  bool dungeon = false;
  const auto mark = [&](const MetaEntity& item, const std::function<bool(const MetaEntity&)>& test) {
    const std::string type = OwnType(item);
    // Any type that is not basic points at the dungeon flag for the moment; the next line turns
    // away those that are not dungeon gear, so a mount or a pet lights neither badge.
    bool& flag = ItemConstants::IsBasic(type) ? farming : dungeon;
    if (!ItemConstants::IsBasic(type) && !IsDungeon(type)) return;
    // A badge already lit skips the test, which spares the costlier checks for the rest of that
    // group.
    if (!flag && test(item)) flag = true;
  };
  const std::vector<MetaEntity*> items = AllItems(meta);
  // Cheapest first: each walk stops once both badges are lit.
  for (const MetaEntity* item : items)
    if (!(farming && dungeon) && item->hasEquippedItem())
      mark(*item, [&meta](const MetaEntity& e) { return ItemExtensions::CanUpgradeItem(meta, e); });
  // The second walk takes unworn items alone, since each is measured against what is worn.
  for (const MetaEntity* item : items)
    if (!(farming && dungeon) && !item->hasEquippedItem())
      mark(*item, [&meta](const MetaEntity& e) { return ItemExtensions::IsBetterThanEquippedItem(meta, e, -1); });
  // A possible rarity upgrade counts whether the item is worn or not, so this walk has no equip
  // filter.
  for (const MetaEntity* item : items)
    if (!(farming && dungeon)) mark(*item, [](const MetaEntity& e) { return ItemExtensions::CanUpgradeRarity(e); });
  Raise(hasFarmingNotification_, farming, "HasFarmingNotification");
  // The dungeon result is masked here rather than in the walks, so gear owned before the unlock
  // lights nothing until isDungeonUnlocked_ is set.
  Raise(hasDungeonNotification_, isDungeonUnlocked_ && dungeon, "HasDungeonNotification");
}

void GearPopup::UpdatePetAndMountStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::vector<MetaEntity*> items = AllItems(meta);
  // The first walk accepts a worn or unworn item of the type whose rarity can be raised; the
  // second looks for an unworn one better than what is equipped.
  const auto check = [&](const char* type) {
    for (const MetaEntity* item : items)
      if (OwnType(*item) == type && ItemExtensions::CanUpgradeRarity(*item)) return true;
    for (const MetaEntity* item : items)
      if (!item->hasEquippedItem() && OwnType(*item) == type &&
          ItemExtensions::IsBetterThanEquippedItem(meta, *item, -1))
        return true;
    return false;
  };
  // While the feature is locked the check is not run and the badge is raised as false.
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

// Gathers the lists at once, unlike the equip events, which leave that to LateUpdate.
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

// New values can move an item within its list, so the handles already gathered are sorted again
// without a rebuild.
void GearPopup::OnAnyItem(MetaEntity*, int32_t, int32_t, ItemRarity) {
  UpdateSorting();
  UpdatePetAndMountStatus();
  UpdateItemStatus();
  UpdateStats();
}

void GearPopup::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) {
  // A swap that raises a removal and an equip event in one frame sets this twice but costs one
  // rebuild. The figures, badges and stats below do not wait for it.
  updateItemList_ = true;
  UpdateFigures();
  UpdatePetAndMountStatus();
  UpdateItemStatus();
  UpdateStats();
}

// Taking an item off needs the same steps. The empty type and the 0 are fillers, as the handler
// reads none of its parameters.
void GearPopup::OnAnyEquippedItemRemoved(MetaEntity* entity) { OnAnyEquippedItem(entity, {}, 0); }

void GearPopup::OnAnyNewItemRemoved(MetaEntity*) {
  UpdateNewSkin();
  UpdatePetAndMountStatus();
  UpdateItemStatus();
}

void GearPopup::OnAnyMetaFeatureUnlock(MetaEntity*, const std::vector<std::string>&) {
  // Comes first because the dungeon badge is masked with the flag it sets.
  UpdateLockStatus();
  UpdateItemStatus();
}

void GearPopup::UpdateFigures() {
  // The mount has to be settled before the hero is placed: the position depends on whether a
  // figure really stands there, so a mount that fails to load leaves the hero at the place without
  // one.
  UpdateFigure(mount_, "Mount", mountContainer.get());
  UpdateFigure(pet_, "Pet", petContainer.get());
  if (ui::RectTransform* hero = heroContainer.get())
    hero->SetAnchoredPosition(mount_.figure ? heroPositionWithMount : heroPositionWithoutMount);
}

// Brings one figure in line with what slot 0 wears, and may be called again freely. From a to b,
// a's figure is destroyed and b's is made; from a to a nothing happens; from a to nothing the
// figure just goes.
void GearPopup::UpdateFigure(Figure& shown, const char* slotType, engine::GameObject* container) {
  MetaEntity* worn =
      ContextsExtensions::GetEntityWithEquippedItem(Contexts::sharedInstance().meta(), slotType, 0, true);
  // A worn item without a configuration id counts as nothing worn.
  const std::string id = worn != nullptr && worn->hasConfigId() ? worn->configId().id : std::string();
  if (engine::GameObject* figure = shown.figure.get(); figure != nullptr && id != shown.configId) {
    figure->engine().Destroy(figure);
    shown.figure = nullptr;
    shown.configId.clear();
  }
  // A figure that is still here already matches the worn item, so it is kept instead of being
  // loaded again.
  if (shown.figure || id.empty() || container == nullptr) return;
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  const std::string path = config != nullptr && config->hasItemConfig() ? config->itemConfig().uiPrefab : "";
  // An item without a prefab path is passed over silently, whereas a path that does not load is
  // logged below.
  if (path.empty()) return;
  const ObjectTemplateRef resource = ObjectTemplate::Load(path);
  engine::GameObject* figure = resource ? resource->Instantiate(container) : nullptr;
  if (figure == nullptr) {
    // Nothing is recorded on failure, so the next equip event tries the load again.
    Dbg::LogError("The figure " + path + " of item " + id + " does not load");
    return;
  }
  // Overrides the prefab's own placement, so the container decides where the figure stands and how
  // large it is.
  figure->SetLocalPosition({0, 0, 0});
  figure->SetLocalScale(engine::Vec3::One());
  // Stored together with the id, which the next call compares to decide whether the figure can
  // stay.
  shown.figure = figure;
  shown.configId = id;
}

void GearPopup::UpdateStats() {
  MetaEntity* hero = Contexts::sharedInstance().meta().dungeonHeroStatsEntity();
  // Without hero stats the earlier texts stay and nothing is raised.
  if (hero == nullptr || !hero->hasUnitStats()) return;
  // Applied before the final values are read, so the two texts reflect the current gear.
  UnitStatExtensions::ApplyDungeonStats(*hero);
  damage_ = NumberExtensions::FormatNumber(
      UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::DAMAGE), "0.##");
  OnPropertyChanged("Damage");
  health_ = NumberExtensions::FormatNumber(
      UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::HEALTH), "0.##");
  OnPropertyChanged("Health");
}
