/*
 * Lets the player pick an item, fill the places its rarity recipe asks for and request the merge,
 * or merge triples of equal items in one go. A tap goes through SelectItem, which changes
 * currentItem_ or selected_ and then refreshes slots, list and merge button from them. UpdateList
 * is the one place that works out the offered items, their order and their status; ShowItems turns
 * them into cells. Merges are only requested here, by adding a component to the raised item. While
 * the popup is open, a listener entity carries its item event subscriptions, and it must be
 * destroyed before the popup goes.
 */
#include "screens/combat/items/ItemMergePopup.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/config/ConfigManager.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemMergeSlotViewModel.h"
#include "game/combat/items/ItemSelectionViewModel.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "game/combat/items/UpgradeItemRaritySystem.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/combat/items/UIItemFilter.h"
#include "ui/utils/UIHelper.h"

namespace {

using Handle = entities::EntityHandle<MetaEntity>;
using FilterListener = engine::Event<std::string>::Listener;

// The filter value that stands for no type filter; UpdateList turns it into an empty string.
constexpr const char* kAll = "All";
constexpr const char* kTutorialTool = "dv_test_item_tool_1";
// The farming set: the only one the type filter is offered for.
constexpr size_t kFarmingTypeCount = 6;

// Null when the item has no config id, the id is unknown or the config describes no item, so
// callers need just one check.
const ItemConfigComponent* ConfigOf(const MetaEntity& item) {
  ConfigEntity* config = nullptr;
  if (!item.hasConfigId() || !ConfigManager::TryGetConfig(item.configId().id, config) || !config->hasItemConfig())
    return nullptr;
  return &config->itemConfig();
}

// The type by the item's config, used for recipes and rarity order; OwnType reads the entity's own
// component, which is matched against the popup's types.
std::string ConfiguredType(const MetaEntity& item) {
  const ItemConfigComponent* config = ConfigOf(item);
  return config != nullptr ? config->type : std::string();
}

std::string OwnType(const MetaEntity& item) { return item.hasItemType() ? item.itemType().type : std::string(); }

std::string IdOf(const MetaEntity& item) { return item.hasConfigId() ? item.configId().id : std::string(); }

// False for an item at the top of its type's rarities, which keeps it out of both the list and the
// merge groups.
bool HasNextRarity(const MetaEntity& item) {
  const std::string type = ConfiguredType(item);
  return !type.empty() && item.hasItem() && ItemExtensions::GetNextRarity(type, item.item().rarity).has_value();
}

// The rarity's place within the item's type, or -1 when the type doesn't have it. The item must
// have its item component, as it is read unchecked.
int32_t RarityIndex(const MetaEntity& item) {
  try {
    return ItemExtensions::GetRarityIndex(item.item().rarity, ConfiguredType(item));
  } catch (const std::out_of_range&) {
    return -1;
  }
}

// Returns its own vector of pointers, so callers can create items or add components without
// disturbing their loop.
std::vector<MetaEntity*> OwnedItems() {
  std::vector<MetaEntity*> items;
  for (MetaEntity* item : Contexts::sharedInstance().meta().GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
    items.push_back(item);
  return items;
}

// True only during the merge lesson's own flow; another running tutorial leaves the list as usual.
bool InTutorial() {
  const TutorialService* tutorial = GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr;
  return tutorial != nullptr && tutorial->IsTutorialActive() &&
         tutorial->CurrentFlowId() == std::optional<std::string>(ItemMergePopup::kTutorialFlow);
}

}  // namespace

// Built once, on the first call. The property names must match the strings given to
// OnPropertyChanged.
const engine::FieldTable<ItemMergePopup>& ItemMergePopup::Fields() {
  using T = ItemMergePopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<ItemMergePopupProperties>::Fields())
          .Field("filter", &T::filter)
          .Field("scrollRect", &T::scrollRect)
          .Field("itemList", &T::itemList)
          .Field("slotList", &T::slotList)
          .Field("currentView", &T::currentView)
          .Property("IsSelected", &T::IsSelected)
          .Property("AvailableItems", &T::AvailableItemValues)
          .Property("CurrentItem", &T::CurrentItemValue)
          .Property("SelectedItems", &T::SelectedItemValues)
          .Property<ItemRarity, ItemRarity>("NextRarity", &T::NextRarity, nullptr, &ItemConstants::ItemRarityNames())
          .Property<const std::string&>("RarityUpgradeStats", &T::RarityUpgradeStats)
          .Property("CanMerge", &T::CanMerge)
          .Property("CanMergeAll", &T::CanMergeAll)
          .Property("IsFilterShown", &T::IsFilterShown)
          .Method("Merge", &T::Merge)
          .Method("MergeAll", &T::MergeAll)
          .Method("OnFilterChanged", &T::OnFilterChanged);
  return table;
}

// Covers a popup destroyed while still open: the listener entity holds pointers to it.
ItemMergePopup::~ItemMergePopup() { DestroyListener(); }

// The static empty list keeps the returned reference valid when there are no properties.
const std::vector<std::string>& ItemMergePopup::Types() const {
  static const std::vector<std::string> none;
  return properties != nullptr ? properties->types : none;
}

void ItemMergePopup::OnBeforeAppear() {
  filter_ = kAll;
  if (UIItemFilter* control = filter.get()) {
    // Reset before the listener is added, so this change doesn't call OnFilterChanged;
    // SetCurrentItem below builds the list anyway.
    control->SetFilter(kAll);
    control->FilterChanged.AddListener(FilterListener(this, &ItemMergePopup::OnFilterChanged));
  }
  SetCurrentItem(nullptr);
  // Drops a listener left from an earlier opening, so that events don't arrive twice.
  DestroyListener();
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyNewItemListener(static_cast<IAnyNewItemListener*>(this));
  listener->AddAnyItemRemovedListener(static_cast<IAnyItemRemovedListener*>(this));
  listener->AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
  listener->AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  listener_ = Handle(listener);
}

// Releases views, slots and cells by hand. SetCurrentItem(nullptr) would end in UpdateList and
// fill the list again; the next opening resets the current item.
void ItemMergePopup::OnAfterDisappear() {
  if (UIItemFilter* control = filter.get())
    control->FilterChanged.RemoveListener(FilterListener(this, &ItemMergePopup::OnFilterChanged));
  if (SimpleItemViewModel* view = currentView.get()) view->Destroy();
  selected_.clear();
  ShowSlots();
  AnnounceSelectedItems();
  DestroyListener();
  available_.clear();
  availableValues_.Set({});
  OnPropertyChanged("AvailableItems");
  ShowItems();
}

// Can be called repeatedly, since the handle is reset after the entity is destroyed.
void ItemMergePopup::DestroyListener() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void ItemMergePopup::Update() {
  if (!updateList_) return;
  // Cleared first, so a request made while UpdateList runs is kept for the next frame. Several
  // requests within one frame cost one rebuild.
  updateList_ = false;
  UpdateList();
}

// Goes through the control when there is one, so its display and filter_ stay the same.
void ItemMergePopup::SetFilter(const std::string& type) {
  if (UIItemFilter* control = filter.get()) {
    // The control tells us back through OnFilterChanged.
    control->SetFilter(type);
    return;
  }
  OnFilterChanged(type);
}

void ItemMergePopup::OnFilterChanged(std::string type) {
  // An empty type counts as no filter.
  filter_ = type.empty() ? kAll : std::move(type);
  UpdateList();
}

// Starts over with this item, or with none when it is null or has no item component. Places filled
// before are always emptied. The state is set first and announced after, because bindings, slots
// and list read it back.
void ItemMergePopup::SetCurrentItem(MetaEntity* item) {
  selected_.clear();
  if (item != nullptr && item->hasItem()) {
    currentItem_ = Handle(item);
    const std::string type = ConfiguredType(*item);
    // Falls back to Common when there is no higher rarity.
    nextRarity_ = ItemExtensions::GetNextRarity(type, item->item().rarity).value_or(ItemRarity::Common);
    if (const RarityDataComponent_RarityData* recipe = ItemExtensions::GetRarityConfig(type, item->item().rarity)) {
      int32_t index = 0;
      // One place per requirement, numbered from 0 in recipe order. A Same place carries the
      // current item's id so ShowSlots can picture what it needs; other places carry an empty id.
      for (const auto& [kind, rarity] : recipe->requirements)
        selected_.emplace_back(kind, rarity, kind == RequirementType::Same ? IdOf(*item) : std::string(), index++,
                               nullptr);
    }
    stats_ = UpgradeItemRaritySystem::GetText(*item);
    filterShown_ = false;
    if (SimpleItemViewModel* view = currentView.get()) view->Initialize(*item);
    // Position 1 is the top of the scroll range.
    if (ui::ScrollRect* scroll = scrollRect.get()) scroll->SetVerticalNormalizedPosition(1);
  } else {
    currentItem_.Reset();
    nextRarity_ = ItemRarity::Common;
    stats_ = UIHelper::Translate(kSelectTerm);
    // The type filter is offered only while nothing is picked; with a current item the list
    // follows that item's type.
    filterShown_ = Types().size() == kFarmingTypeCount;
    if (SimpleItemViewModel* view = currentView.get()) view->Destroy();
  }
  OnPropertyChanged("RarityUpgradeStats");
  OnPropertyChanged("IsFilterShown");
  ShowFilter();
  ShowSlots();
  currentValue_.Set(currentItem_.Get());
  for (const char* p : {"IsSelected", "CurrentItem", "NextRarity"}) OnPropertyChanged(p);
  AnnounceSelectedItems();
  // Comes after the slots are set up, as each listed item's status depends on the current item and
  // the first open place.
  UpdateList();
  UpdateCanMerge();
}

// The first open place, or -1 when all are filled or there are none. The index is also the
// position in selected_, and callers use it as a subscript.
int32_t ItemMergePopup::GetRequirementIndex() const {
  for (const SelectedItemData& slot : selected_)
    if (slot.e.Get() == nullptr) return slot.index;
  return -1;
}

// Replaces the value objects, so pointers got from SelectedItemValues earlier are no longer valid
// and must be read again after the notification.
void ItemMergePopup::AnnounceSelectedItems() {
  selectedValues_.clear();
  for (const SelectedItemData& slot : selected_) selectedValues_.push_back(std::make_unique<ItemMergeSlotValue>(slot));
  OnPropertyChanged("SelectedItems");
}

std::vector<ItemMergeSlotValue*> ItemMergePopup::SelectedItemValues() const {
  std::vector<ItemMergeSlotValue*> out;
  out.reserve(selectedValues_.size());
  for (const auto& value : selectedValues_) out.push_back(value.get());
  return out;
}

// Each entry is a pair of the item's value and its status as a number. The two lists are matched
// by position, and the shorter one sets the end.
BindingValue::List ItemMergePopup::AvailableItemValues() const {
  const std::vector<EntityValue*> items = availableValues_.Values();
  BindingValue::List out;
  for (size_t i = 0; i < items.size() && i < available_.size(); ++i)
    out.push_back(BindingValue::List{BindingValue(items[i]), BindingValue(static_cast<int32_t>(available_[i].second))});
  return out;
}

// Run after each change to a place: one filled place can turn other items selectable or not, and
// can complete the recipe.
void ItemMergePopup::RaiseSelected() {
  AnnounceSelectedItems();
  ShowSlots();
  UpdateList();
  UpdateCanMerge();
}

void ItemMergePopup::SelectItem(SimpleItemViewModel* cell) {
  if (cell != nullptr) SelectItem(cell->Entity());
}

// The meaning of a tap depends on the state: with no current item it picks one, on the current
// item it clears everything, on a placed item it takes that one back, and otherwise it fills the
// first open place.
void ItemMergePopup::SelectItem(MetaEntity* item) {
  if (item == nullptr) return;
  MetaEntity* current = currentItem_.Get();
  if (current == nullptr) {
    SetCurrentItem(item);
    TutorialEvents::ItemSelectedToMerge.SendEvent();
    return;
  }
  if (item == current) {
    SetCurrentItem(nullptr);
    return;
  }
  bool emptied = false;
  // RaiseSelected inside the loop doesn't resize selected_, so the iterator stays valid.
  for (auto slot = selected_.rbegin(); slot != selected_.rend(); ++slot)
    if (slot->e.Get() == item) {
      slot->e.Reset();
      emptied = true;
      RaiseSelected();
    }
  // Without this return, the item just taken out would go straight back into the open place.
  if (emptied) return;
  const int32_t index = GetRequirementIndex();
  // With every place filled, a further item is ignored until one is taken out.
  if (index < 0) return;
  selected_[static_cast<size_t>(index)].e = Handle(item);
  RaiseSelected();
  TutorialEvents::ItemSelectedToMerge.SendEvent();
}

// Judges an item against the first open place only. Suppose the current item is a Rare axe: a Same
// place takes Rare items with that axe's id, an Any place takes Rare items of the axe's configured
// type. Once all places are filled, items not yet chosen become NotSelectable.
ItemMergePopup::Status ItemMergePopup::StatusOf(const MetaEntity* item) const {
  const MetaEntity* current = currentItem_.Get();
  if (current == nullptr) return Status::Selectable;
  if (item == current) return Status::Selected;
  for (const SelectedItemData& slot : selected_)
    if (slot.e.Get() == item) return Status::Selected;
  const int32_t index = GetRequirementIndex();
  if (index < 0 || item == nullptr || !item->hasItem()) return Status::NotSelectable;
  const SelectedItemData& slot = selected_[static_cast<size_t>(index)];
  const bool kind = slot.type == RequirementType::Any ? ConfiguredType(*item) == ConfiguredType(*current)
                                                      : IdOf(*item) == IdOf(*current);
  return kind && item->item().rarity == current->item().rarity ? Status::Selectable : Status::NotSelectable;
}

// Rebuilds offered items, statuses and CanMergeAll from the owned items, the current item, the
// filter and the places; run it after any of these change.
void ItemMergePopup::UpdateList() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const bool tutorial = InTutorial();
  if (tutorial) {
    // The merge lesson needs three common test tools.
    int32_t tools = 0;
    for (MetaEntity* item : OwnedItems())
      if (IdOf(*item) == kTutorialTool && item->item().rarity == ItemRarity::Common) ++tools;
    // Creates only what is lacking: with one common tool owned, two are made.
    for (; tools < 3; ++tools) ItemExtensions::CreateItem(meta, kTutorialTool, ItemRarity::Common, true);
  }
  available_.clear();
  const MetaEntity* current = currentItem_.Get();
  // A current item overrides the chosen filter with its own configured type.
  const std::string filter = current != nullptr ? ConfiguredType(*current) : (filter_ == kAll ? "" : filter_);
  const std::vector<std::string>& types = Types();
  std::vector<MetaEntity*> listed;
  for (MetaEntity* item : OwnedItems()) {
    if (!item->hasItem() || !HasNextRarity(*item)) continue;
    // With a filter, the configured type alone decides; the popup's types and the canMerge setting
    // are tested only for the unfiltered list.
    if (!filter.empty()) {
      if (ConfiguredType(*item) != filter) continue;
    } else {
      const ItemConfigComponent* config = ConfigOf(*item);
      if (std::find(types.begin(), types.end(), OwnType(*item)) == types.end() || config == nullptr ||
          !config->canMerge)
        continue;
    }
    listed.push_back(item);
  }
  // Decides the sort order only, not whether an item is listed. In the lesson, items of Epic
  // rarity and above count as not mergeable; a type without Epic falls through to the usual test.
  auto mergeable = [tutorial](const MetaEntity* item) {
    if (tutorial) {
      try {
        if (RarityIndex(*item) >= ItemExtensions::GetRarityIndex(ItemRarity::Epic, ConfiguredType(*item))) return false;
      } catch (const std::out_of_range&) {
      }
    }
    return ItemExtensions::CanUpgradeRarity(*item);
  };
  // Worked out once per item: the test scans every owned item.
  std::map<const MetaEntity*, bool> canMerge;
  for (const MetaEntity* item : listed) canMerge[item] = mergeable(item);
  // Mergeable items first, then by id, then by rarity, so copies of one item stand together. The
  // sort is stable, so full ties keep the order of the owned items.
  std::stable_sort(listed.begin(), listed.end(), [&](const MetaEntity* a, const MetaEntity* b) {
    const bool ma = canMerge[a], mb = canMerge[b];
    if (ma != mb) return ma;
    if (IdOf(*a) != IdOf(*b)) return IdOf(*a) < IdOf(*b);
    return a->item().rarity < b->item().rarity;
  });
  // The second sort outranks the first: test tools lead, then lower rarities, and the earlier
  // order only settles ties.
  if (tutorial)
    std::stable_sort(listed.begin(), listed.end(), [](const MetaEntity* a, const MetaEntity* b) {
      const bool ta = IdOf(*a) == kTutorialTool, tb = IdOf(*b) == kTutorialTool;
      if (ta != tb) return ta;
      return a->item().rarity < b->item().rarity;
    });
  // available_ and availableValues_ must keep the same order, because AvailableItemValues pairs
  // them by index.
  for (MetaEntity* item : listed) available_.emplace_back(Handle(item), StatusOf(item));
  availableValues_.Set(listed);
  OnPropertyChanged("AvailableItems");
  // A merge-all, a pick taken back and the like list the same cells again.
  if (!ShowsAvailable()) ShowItems();
  // Looks at all the popup's types without a limit, whatever the filter or the current item; one
  // group of three is enough.
  canMergeAll_ = false;
  for (const std::vector<MetaEntity*>& group : GetItemGroups(types, -1))
    canMergeAll_ = canMergeAll_ || group.size() >= 3;
  OnPropertyChanged("CanMergeAll");
}

// The chosen materials in slot order, leaving out open places.
std::vector<Handle> ItemMergePopup::FilledItems() const {
  std::vector<Handle> items;
  for (const SelectedItemData& slot : selected_)
    if (slot.e.Get() != nullptr) items.push_back(slot.e);
  return items;
}

// Asks the same question as Merge, so the button and the action follow one rule.
void ItemMergePopup::UpdateCanMerge() {
  const MetaEntity* current = currentItem_.Get();
  canMerge_ = current != nullptr && UpgradeItemRaritySystem::CanAfford(*current, FilledItems());
  OnPropertyChanged("CanMerge");
}

void ItemMergePopup::Merge() {
  MetaEntity* current = currentItem_.Get();
  if (current == nullptr) return;
  const std::vector<Handle> items = FilledItems();
  // Tested again at the tap, since items may have changed since CanMerge was set. An item that
  // already carries a request is left alone, so a second tap doesn't add another.
  if (!UpgradeItemRaritySystem::CanAfford(*current, items) || current->hasUpgradeItemRarity()) return;
  current->AddUpgradeItemRarity(items, false);
  SetCurrentItem(nullptr);
}

// Groups mergeable items of equal id and rarity, up to Rare, in owned order. Groups of one or two
// are returned too, so callers check the size. A max below 1 means no limit.
std::vector<std::vector<MetaEntity*>> ItemMergePopup::GetItemGroups(const std::vector<std::string>& types,
                                                                    int32_t max) {
  std::vector<std::vector<MetaEntity*>> groups;
  std::map<std::string, size_t> byKey;
  int32_t count = 0;
  for (MetaEntity* item : OwnedItems()) {
    if (max >= 1 && count >= max) break;
    if (!item->hasItem() || !HasNextRarity(*item)) continue;
    const ItemConfigComponent* config = ConfigOf(*item);
    if (config == nullptr || !config->canMerge) continue;
    if (std::find(types.begin(), types.end(), OwnType(*item)) == types.end()) continue;
    const int32_t index = RarityIndex(*item);
    int32_t rareIndex = -1;
    try {
      rareIndex = ItemExtensions::GetRarityIndex(ItemRarity::Rare, config->type);
    } catch (const std::out_of_range&) {
      // A type that has no Rare rarity takes no part in merge-all.
      continue;
    }
    // If Rare has index 2 in the type, items at 0, 1 and 2 pass and one at 3 is left out.
    if (index < 0 || index > rareIndex) continue;
    const std::string key = IdOf(*item) + "_" + std::to_string(index);
    // The stored number is where the new group will land, so the push_back has to follow at once.
    // An id "axe" at index 1 gives the key "axe_1".
    auto [at, added] = byKey.emplace(key, groups.size());
    if (added) {
      groups.push_back({item});
      continue;
    }
    std::vector<MetaEntity*>& group = groups[at->second];
    group.push_back(item);
    // Counts each member from the third on: a group of five adds three.
    if (group.size() > 2) ++count;
  }
  return groups;
}

// Collects all triples first and requests the merges afterwards, so no request can affect the
// grouping.
void ItemMergePopup::MergeAll() {
  std::vector<std::vector<MetaEntity*>> groups = GetItemGroups(Types(), kMaxMergeAll);
  std::vector<std::vector<MetaEntity*>> triples;
  for (std::vector<MetaEntity*>& group : groups) {
    // Takes items from the front three at a time: five copies give one triple and leave two
    // untouched.
    while (group.size() >= 3 && static_cast<int32_t>(triples.size()) < kMaxMergeAll) {
      triples.push_back({group[2], group[1], group[0]});
      group.erase(group.begin(), group.begin() + 3);
    }
    if (static_cast<int32_t>(triples.size()) >= kMaxMergeAll) break;
  }
  for (std::vector<MetaEntity*>& triple : triples) {
    // Moves a worn item to the front, because the first is raised and the other two are consumed;
    // otherwise a merge could use up what the hero wears.
    std::stable_partition(triple.begin(), triple.end(), [](const MetaEntity* item) { return item->hasEquippedItem(); });
    MetaEntity* raised = triple[0];
    const std::vector<Handle> materials = {Handle(triple[1]), Handle(triple[2])};
    if (UpgradeItemRaritySystem::CanAfford(*raised, materials) && !raised->hasUpgradeItemRarity())
      raised->AddUpgradeItemRarity(materials, true);
  }
  selected_.clear();
  AnnounceSelectedItems();
  // Also rebuilds the list and both merge flags.
  SetCurrentItem(nullptr);
}

void ItemMergePopup::ShowFilter() {
  if (UIItemFilter* control = filter.get()) control->gameObject()->SetActive(filterShown_);
}

// Takes down the values by which a cell counts as unchanged. Anything else a cell should react to
// must be added here, or ShowsAvailable will skip the redraw. An item that is gone gives zeros.
ItemMergePopup::ShownCell ItemMergePopup::CellOf(const Handle& item, Status status) {
  const MetaEntity* entity = item.Get();
  if (entity == nullptr || !entity->hasItem()) return {item, status, 0, 0, ItemRarity::Common, false};
  const auto& data = entity->item();
  return {item, status, data.piece, data.level, data.rarity, entity->hasEquippedItem()};
}

// Compares cell by cell, order included, so a mere reordering also redraws. itemsShown_ keeps a
// list that was never filled from passing as an up-to-date empty one.
bool ItemMergePopup::ShowsAvailable() const {
  if (!itemsShown_ || itemList.get() == nullptr || shownCells_.size() != available_.size()) return false;
  for (size_t i = 0; i < available_.size(); ++i)
    if (!(shownCells_[i] == CellOf(available_[i].first, available_[i].second))) return false;
  return true;
}

void ItemMergePopup::ShowItems() {
  shownCells_.clear();
  ListController* list = itemList.get();
  if (list == nullptr) return;
  list->ClearList();
  itemsShown_ = true;
  // Recorded for every entry, even one whose cell gets no model below, so that shownCells_ and
  // available_ keep equal lengths.
  for (const auto& [handle, status] : available_) shownCells_.push_back(CellOf(handle, status));
  for (const auto& [handle, status] : available_) {
    MetaEntity* item = handle.Get();
    ListController::ListElementHandle& element = list->AddElement();
    engine::GameObject* cell = element.SceneObject();
    auto* model = cell != nullptr ? cell->GetComponent<ItemSelectionViewModel>() : nullptr;
    if (model == nullptr || item == nullptr) continue;
    model->Initialize(*item, status);
    element.OnDestroy([](engine::GameObject* go) {
      if (auto* removed = go != nullptr ? go->GetComponent<ItemSelectionViewModel>() : nullptr) removed->Destroy();
    });
    // A tap on the cell picks, fills or empties with its item.
    if (auto* button = cell->GetComponent<ui::Button>()) {
      // Listeners already on the button would run along with the new one, and a second SelectItem
      // would undo the first.
      button->onClick.RemoveAllListeners();
      // The tap takes the item from the view at that moment; a view without one is ignored by
      // SelectItem.
      SimpleItemViewModel* shown = model->itemViewModel.get();
      button->onClick.AddListener([this, shown] { SelectItem(shown); });
    }
  }
}

// Builds the places anew from selected_, so that must be up to date before the call.
void ItemMergePopup::ShowSlots() {
  ListController* list = slotList.get();
  if (list == nullptr) return;
  list->ClearList();
  for (const SelectedItemData& slot : selected_) {
    ListController::ListElementHandle& element = list->AddElement();
    engine::GameObject* cell = element.SceneObject();
    auto* model = cell != nullptr ? cell->GetComponent<ItemMergeSlotViewModel>() : nullptr;
    if (model == nullptr) continue;
    model->Initialize(slot);
    // The item put there, else the item a Same place asks for; an Any
    // place shows no picture until filled.
    if (auto* picture = cell->GetComponentInChildren<SimpleItemViewModel>(true)) {
      if (MetaEntity* item = slot.e.Get())
        picture->Initialize(*item);
      else
        picture->Initialize(slot.id);
    }
    // Releases both the slot's model and its picture, which were initialized separately.
    element.OnDestroy([](engine::GameObject* go) {
      if (go == nullptr) return;
      if (auto* removed = go->GetComponent<ItemMergeSlotViewModel>()) removed->Destroy();
      if (auto* picture = go->GetComponentInChildren<SimpleItemViewModel>(true)) picture->Destroy();
    });
  }
}
