/*
 * Runs the worker house popup and the popup for a single worker. UpdateList collects owned workers
 * and locked basic ones into cards_, and UpdateSorting orders them and derives from them the list
 * of owned workers. Item events only raise a flag, and the next Update does the rebuild. The sort
 * order is read from the preferences on appearing and written back when the player changes it. The
 * info popup pages through a worker list handed over in its properties by showing itself again
 * with the neighbouring entity.
 */
#include "screens/world/WorkersPopup.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/GameObject.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kWorkerType = "Worker";
constexpr const char* kBasicTag = "basic_worker";
constexpr const char* kSpecialTag = "special_worker";
constexpr const char* kWorkersFlow = "workers";

// The player preferences; none while the services are not up (tests).
ICorePersistenceService* Preferences() {
  if (AppServices::GetLocator() == nullptr) return nullptr;
  try {
    return AppServices::CorePersistenceService();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

TutorialService* Tutorial() { return GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr; }

// The values a card is sorted by. The defaults stand for a card without an item, and the minimum
// level puts it below an owned card of equal rarity.
struct SortKeys {
  bool upgradable = false;
  int32_t rarity = 0;
  int32_t level = std::numeric_limits<int32_t>::min();
};

// A locked card's own rarity is not used here: it sorts with rarity 0 even when its config shows a
// higher one.
SortKeys KeysOf(const WorkersPopup::Card& card) {
  SortKeys keys;
  const MetaEntity* item = card.entity.Get();
  if (item == nullptr || !item->hasItem()) return keys;  // a locked card: Common, lowest level
  keys.rarity = static_cast<int32_t>(item->item().rarity);
  keys.level = item->item().level;
  keys.upgradable = ItemExtensions::CanUpgradeItem(Contexts::sharedInstance().meta(), *item);
  return keys;
}

// Builds a field that has a getter and no setter, for values the popup converts before binding.
// The getter casts back from a void pointer, so it must be given the address of the WorkersPopup
// itself and not of one of its other bases.
engine::FieldInfo ReadOnly(const char* name, engine::FieldKind kind,
                           std::function<BindingValue(const WorkersPopup&)> read) {
  engine::FieldInfo field;
  field.name = name;
  field.kind = kind;
  field.readOnly = true;
  field.get = [read = std::move(read)](const void* self) { return read(*static_cast<const WorkersPopup*>(self)); };
  return field;
}

}  // namespace

const engine::FieldTable<WorkersPopup>& WorkersPopup::Fields() {
  using T = WorkersPopup;
  // The using-declaration makes Add callable on Table, so that field descriptions built by hand
  // can join those made by Property and Method.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(UIPopup<UIPopupProperties>::Fields());
    t.Property("TotalCardAmount", &T::TotalCardAmount)
        .Property("CurrentCardAmount", &T::CurrentCardAmount)
        .Property<const std::string&>("SortName", &T::SortName)
        .Property("WorkerList", &T::WorkerValues)
        .Method("ChangeSortType", &T::ChangeSortType);
    engine::FieldInfo cards =
        ReadOnly("Cards", engine::FieldKind::List, [](const T& popup) { return BindingValue(popup.CardValues()); });
    cards.elementKind = engine::FieldKind::String;
    t.Add(std::move(cards));
    t.Add(ReadOnly("Sort", engine::FieldKind::Int32,
                   [](const T& popup) { return BindingValue(static_cast<int32_t>(popup.Sort())); }));
    return t;
  }();
  return table;
}

WorkersPopup::~WorkersPopup() { DestroyListener(); }

const char* WorkersPopup::SortName(SortType sort) {
  switch (sort) {
    case SortType::Rarity: return "Rarity";
    case SortType::Level: return "Level";
    case SortType::Upgrade: break;
  }
  return "Upgrade";
}

// Returns a reference, so the names live in a static array. It is indexed by the enum's value and
// must stay in the order Rarity 0, Level 1, Upgrade 2.
const std::string& WorkersPopup::SortName() const {
  static const std::string names[] = {SortName(SortType::Rarity), SortName(SortType::Level),
                                      SortName(SortType::Upgrade)};
  return names[static_cast<int32_t>(sort_)];
}

WorkersPopup::SortType WorkersPopup::ParseSort(const std::string& name) {
  for (SortType sort : EnumValueList<SortType>::values)
    if (name == SortName(sort)) return sort;
  return SortType::Upgrade;
}

// An owned worker gives its unique id alone; a card without a live entity, or whose entity has no
// unique id, gives a nested list of config id and rarity.
BindingValue::List WorkersPopup::CardValues() const {
  BindingValue::List values;
  for (const Card& card : cards_) {
    if (const MetaEntity* item = card.entity.Get(); item != nullptr && item->hasUniqueId())
      values.emplace_back(item->uniqueId().id);
    else
      values.emplace_back(BindingValue::List{BindingValue(card.id), BindingValue(static_cast<int32_t>(card.rarity))});
  }
  return values;
}

void WorkersPopup::OnBeforeAppear() {
  std::string stored = SortName(SortType::Upgrade);
  // The default order is passed as the fallback, so a first visit with nothing stored opens sorted
  // by Upgrade.
  if (ICorePersistenceService* preferences = Preferences()) stored = preferences->Get(kSortPreference, stored);
  sort_ = ParseSort(stored);
  // The worker tutorial points at the first card of this order.
  if (const TutorialService* tutorial = Tutorial(); tutorial != nullptr && !tutorial->IsFlowCompleted(kWorkersFlow))
    sort_ = SortType::Upgrade;
  OnPropertyChanged("Sort");
  OnPropertyChanged("SortName");
  UpdateList();
  UpdateSorting();
  // A listener from an earlier appearance is destroyed first, so item events reach the popup once.
  DestroyListener();
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyItemListener(static_cast<IAnyItemListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  if (GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler()) analytics->SendWorkerHouseEvent();
}

void WorkersPopup::OnBeforeDisappear() { DestroyListener(); }

void WorkersPopup::DestroyListener() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void WorkersPopup::OnFocus() { gameObject()->SetActive(true); }

void WorkersPopup::OnFocusLost() { gameObject()->SetActive(false); }

// Fires for items of every kind, not just workers. Raising a flag lets several changes before the
// next Update share one rebuild.
void WorkersPopup::OnAnyItem(MetaEntity*, int32_t, int32_t, ItemRarity) { updateList_ = true; }

void WorkersPopup::Update() {
  if (!updateList_) return;
  updateList_ = false;
  UpdateList();
}

void WorkersPopup::ChangeSortType() {
  // The new order is stored at once. The set of cards stays the same, so they are sorted again
  // without being collected again.
  sort_ = EnumExtensions::Next(sort_, std::span<const SortType>(EnumValueList<SortType>::values));
  if (ICorePersistenceService* preferences = Preferences())
    preferences->Set(kSortPreference, std::string(SortName(sort_)));
  OnPropertyChanged("Sort");
  OnPropertyChanged("SortName");
  UpdateSorting();
}

// Rebuilds the cards and both counters from the contexts. Owned workers must come first, because
// their ids decide which basic workers still get a locked card.
void WorkersPopup::UpdateList() {
  Contexts& contexts = Contexts::sharedInstance();
  cards_.clear();
  unlockedWorkerIds_.clear();
  int32_t specials = 0;
  for (MetaEntity* worker : ContextsExtensions::GetEntitiesWithItemType(contexts.meta(), kWorkerType)) {
    Card card;
    card.entity = entities::EntityHandle<MetaEntity>(worker);
    card.id = worker->hasConfigId() ? worker->configId().id : std::string();
    if (worker->hasItem()) card.rarity = worker->item().rarity;
    cards_.push_back(std::move(card));
    unlockedWorkerIds_.insert(cards_.back().id);
    ConfigEntity* config = nullptr;
    // The config is read only after the lookup succeeds. Special workers are counted when owned
    // and get no locked card, so an undiscovered one shows up nowhere.
    if (ConfigManager::TryGetConfig(cards_.back().id, config) && TagExtensions::HasTag(*config, kSpecialTag))
      ++specials;
  }
  for (ConfigEntity* config : ContextsExtensions::GetEntitiesWithItemConfig(contexts.config(), kWorkerType)) {
    if (!config->hasUniqueId() || !TagExtensions::HasTag(*config, kBasicTag)) continue;
    if (unlockedWorkerIds_.contains(config->uniqueId().id)) continue;
    Card card;
    card.id = config->uniqueId().id;
    // A basic worker without its own minimum shows as Common.
    card.rarity = config->itemConfig().minRarity.value_or(ItemRarity::Common);
    cards_.push_back(std::move(card));
  }
  OnPropertyChanged("Cards");
  // The set counts different config ids, so two owned workers with the same id count once.
  currentCardAmount_ = static_cast<int32_t>(unlockedWorkerIds_.size());
  OnPropertyChanged("CurrentCardAmount");
  // The total is every basic worker plus the special ones already owned. With 10 basic configs, 4
  // of them owned, and 2 owned specials, the popup shows 6 of 12.
  totalCardAmount_ =
      specials + static_cast<int32_t>(ContextsExtensions::GetEntitiesWithTag(contexts.config(), kBasicTag).size());
  OnPropertyChanged("TotalCardAmount");
  UpdateSorting();
}

void WorkersPopup::UpdateSorting() {
  std::vector<std::pair<SortKeys, Card>> keyed;
  keyed.reserve(cards_.size());
  // The keys are worked out once per card, not in each comparison. std::move is only a cast here,
  // so KeysOf still reads the full card before the new pair takes it over.
  for (Card& card : cards_) keyed.emplace_back(KeysOf(card), std::move(card));
  const SortType sort = sort_;
  // The greater key comes first. By rarity, (2, level 1) precedes (1, level 9); by level it is the
  // other way round. Cards with equal keys, such as the locked ones, keep the order in which
  // UpdateList added them.
  std::stable_sort(keyed.begin(), keyed.end(), [sort](const auto& l, const auto& r) {
    const SortKeys& a = l.first;
    const SortKeys& b = r.first;
    switch (sort) {
      case SortType::Rarity: return std::pair(a.rarity, a.level) > std::pair(b.rarity, b.level);
      case SortType::Level: return std::pair(a.level, a.rarity) > std::pair(b.level, b.rarity);
      case SortType::Upgrade: break;
    }
    // Being upgradable outweighs the rest: an upgradable worker of rarity 0 comes before one of
    // rarity 3 that cannot be upgraded.
    return std::tuple(a.upgradable, a.rarity, a.level) > std::tuple(b.upgradable, b.rarity, b.level);
  });
  cards_.clear();
  workerList_.clear();
  for (auto& [keys, card] : keyed) {
    // Locked cards have no entity and are left out, so this list holds the owned workers in the
    // order shown.
    if (MetaEntity* item = card.entity.Get()) workerList_.push_back(item);
    cards_.push_back(std::move(card));
  }
  workerValues_.Set(workerList_);
  OnPropertyChanged("Cards");
  OnPropertyChanged("WorkerList");
}

// The worker info popup.

const engine::FieldTable<WorkerInfoPopup>& WorkerInfoPopup::Fields() {
  using T = WorkerInfoPopup;
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(UIPopup<WorkerInfoPopupProperties>::Fields());
    t.Property<const std::string&>("Title", &T::Title)
        .Property("CanNavigateBetweenWorkers", &T::CanNavigateBetweenWorkers)
        .Property("ShowButtons", &T::ShowButtons)
        .Method("NextWorker", &T::NextWorker)
        .Method("PreviousWorker", &T::PreviousWorker);
    engine::FieldInfo item;
    item.name = "Item";
    item.kind = engine::FieldKind::String;
    item.readOnly = true;
    item.get = [](const void* self) { return static_cast<const T*>(self)->Item(); };
    t.Add(std::move(item));
    return t;
  }();
  return table;
}

// The buttons are shown unless properties are present and turn them off.
bool WorkerInfoPopup::ShowButtons() const { return properties == nullptr || properties->showButtons; }

void WorkerInfoPopup::OnPropertiesSet() {
  const WorkerInfoPopupProperties* p = properties.get();
  if (p == nullptr) return;
  // An empty title falls back to the translated default.
  title_ = p->title.empty() ? UIHelper::Translate(kTitleTerm) : p->title;
  OnPropertyChanged("Title");
  // A live entity with a unique id wins over itemInfo, which serves for a worker that is not
  // owned.
  if (const MetaEntity* entity = p->entity.Get(); entity != nullptr && entity->hasUniqueId())
    item_ = BindingValue(entity->uniqueId().id);
  else
    item_ = BindingValue(
        BindingValue::List{BindingValue(p->itemInfo.first), BindingValue(static_cast<int32_t>(p->itemInfo.second))});
  OnPropertyChanged("Item");
  // Paging needs a list with at least two workers; a single one would only lead back to itself.
  canNavigate_ = p->workerList.has_value() && p->workerList->size() > 1;
  OnPropertyChanged("ShowButtons");
}

void WorkerInfoPopup::Page(int32_t step) {
  const WorkerInfoPopupProperties* p = properties.get();
  if (p == nullptr || !p->workerList || p->workerList->empty()) return;
  const std::vector<entities::EntityHandle<MetaEntity>>& list = *p->workerList;
  const auto count = static_cast<int32_t>(list.size());
  const auto found = std::find(list.begin(), list.end(), p->entity);
  // A worker that is not in the list counts as being at position 0, so the next one shown is at
  // position 1.
  const int32_t position = found == list.end() ? 0 : static_cast<int32_t>(found - list.begin());
  const entities::EntityHandle<MetaEntity> next =
      list[static_cast<size_t>(((position + step) % count + count) % count)];
  // The properties and the next handle are copied before Show, so filling the new properties does
  // not read from the ones being shown.
  WorkerInfoPopupProperties shown = *p;
  UIViews::Popup::WorkerInfo.Show([&shown, next](WorkerInfoPopupProperties& again) {
    again.title = shown.title;
    again.showButtons = shown.showButtons;
    again.workerList = shown.workerList;
    again.entity = next;
  });
}
