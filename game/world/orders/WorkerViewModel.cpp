/*
 * Fills a worker card from an owned item entity or from a configuration id with a rarity. Both
 * typed Initialize overloads call Destroy first, so the card listens to at most one item, and then
 * recompute discovery and looks. For an owned worker, UpdateValues also finds bushes and durations
 * through a chain: item config, passive effect, script result, worker config. It runs again on
 * item changes, while sprite, name and rarity text are set only on initialization.
 */
#include "game/world/orders/WorkerViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/EntityValue.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/popups/WorkerInfoPopupProperties.h"
#include "ui/registry/UIViews.h"

// The names registered here must match the strings given to OnPropertyChanged. The cast picks the
// popup overload without arguments, as a binding has no worker list to pass.
const engine::FieldTable<WorkerViewModel>& WorkerViewModel::Fields() {
  using T = WorkerViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("CurrentBushes", &T::CurrentBushes)
          .Property("CurrentDuration", &T::CurrentDuration)
          .Property("NextLevel", &T::NextLevel)
          .Property("NextDuration", &T::NextDuration)
          .Property("IsDiscovered", &T::IsDiscovered)
          .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
          .Property<const std::string&>("Name", &T::Name)
          .Property("Level", &T::Level)
          .Property<const std::string&>("RarityName", &T::RarityName)
          .Method("OpenWorkerInfoPopup", static_cast<void (T::*)()>(&T::OpenWorkerInfoPopup));
  return table;
}

void WorkerViewModel::Initialize(const BindingValue& arg) {
  // The accepted forms are tried in turn: an entity, a unique id, then a list of id and rarity.
  // Anything else leaves the card as it is.
  if (MetaEntity* worker = EntityValue::Of(arg)) {
    Initialize(worker);
    return;
  }
  if (const std::string* uid = arg.get<std::string>()) {
    Initialize(ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), *uid));
    return;
  }
  const BindingValue::List* pair = arg.get<BindingValue::List>();
  if (pair == nullptr || pair->size() != 2) return;
  const std::string* id = (*pair)[0].get<std::string>();
  const int32_t* rarity = (*pair)[1].get<int32_t>();
  if (id != nullptr && rarity != nullptr) Initialize(*id, static_cast<ItemRarity>(*rarity));
}

void WorkerViewModel::Initialize(MetaEntity* workerItem) {
  Destroy();
  itemEntity_ = entities::EntityHandle<MetaEntity>(workerItem);
  if (workerItem != nullptr) {
    // Must be set before UpdateValues, which looks up the item's configuration by id_.
    id_ = workerItem->hasConfigId() ? workerItem->configId().id : std::string();
    if (workerItem->hasItem()) rarity_ = workerItem->item().rarity;
    UpdateValues();
    workerItem->AddItemListener(static_cast<IItemListener*>(this));
    listening_ = true;
  }
  UpdateDiscovered();
  UpdateLooks();
}

// No listener is added on this path, so the card's looks stay as set until the next Initialize.
void WorkerViewModel::Initialize(const std::string& configId, ItemRarity rarity) {
  Destroy();
  id_ = configId;
  rarity_ = rarity;
  UpdateDiscovered();
  UpdateLooks();
}

void WorkerViewModel::UpdateLooks() {
  ConfigEntity* config = nullptr;
  // Without a configuration that has info, the card shows no sprite and uses the raw id as its
  // name.
  const bool known = !id_.empty() && ConfigManager::TryGetConfig(id_, config) && config->hasInfo();
  sprite_ = known ? SpriteLoader::GetSprite(config->info().image) : nullptr;
  name_ = known ? InfoExtensions::GetInfoName(*config) : id_;
  const MetaEntity* item = itemEntity_.Get();
  // A worker that is not owned has no item entity and so shows level 0.
  level_ = item != nullptr && item->hasItem() ? item->item().level : 0;
  rarityName_ = ToString(rarity_);
  for (const char* p : {"Sprite", "Name", "Level", "RarityName"}) OnPropertyChanged(p);
}

void WorkerViewModel::Destroy() {
  // Unsubscribes only if this card added itself and the handle still yields the item. Clearing
  // both afterwards makes a second call harmless, which matters because each typed Initialize
  // starts with one.
  if (MetaEntity* item = itemEntity_.Get(); item != nullptr && listening_)
    item->RemoveItemListener(static_cast<IItemListener*>(this));
  listening_ = false;
  itemEntity_.Reset();
}

void WorkerViewModel::UpdateDiscovered() {
  isDiscovered_ = false;
  // One entity with this configuration id that carries an item is enough to count the worker as
  // discovered.
  for (MetaEntity* owned : ContextsExtensions::GetEntitiesWithConfigId(Contexts::sharedInstance().meta(), id_))
    isDiscovered_ = isDiscovered_ || owned->hasItem();
  OnPropertyChanged("IsDiscovered");
}

void WorkerViewModel::UpdateValues() {
  MetaEntity* item = itemEntity_.Get();
  if (item != nullptr && item->hasItem() && level_ != item->item().level) {
    level_ = item->item().level;
    OnPropertyChanged("Level");
  }
  if (item == nullptr || !item->hasItem()) return;
  ConfigEntity* itemConfig = ConfigManager::GetConfig(id_);
  if (itemConfig == nullptr || !itemConfig->hasItemConfig() || itemConfig->itemConfig().passiveEffect.empty()) return;
  ConfigEntity* effect = ConfigManager::GetConfig(itemConfig->itemConfig().passiveEffect);
  if (effect == nullptr || !effect->hasItemEffectConfig() || !effect->itemEffectConfig().effectFunction) return;
  // A sandbox call only names the worker's NPC; it creates nothing.
  FunctionData data;
  data.isSandbox = true;
  const ScriptValue result = effect->itemEffectConfig().effectFunction->Execute(&data);
  // The string is used as the configuration id of the NPC; a result of another kind leaves bushes
  // and durations as they were.
  if (result.kind() != ScriptValue::Kind::String) return;
  ConfigEntity* npcConfig = ConfigManager::GetConfig(result.As<std::string>());
  if (npcConfig == nullptr || !npcConfig->hasWorkerConfig()) return;
  const WorkerConfigComponent& worker = npcConfig->workerConfig();
  const std::vector<float>& durations = worker.plantDuration;
  const int32_t level = item->item().level;
  currentBushes_ = static_cast<float>(worker.bushAmount);
  OnPropertyChanged("CurrentBushes");
  // Levels count from one and the durations from zero, so level 3 reads durations[2]. Level 0 or a
  // level past the end of the table keeps the former value.
  if (level >= 1 && static_cast<size_t>(level) <= durations.size()) {
    currentDuration_ = durations[level - 1];
    OnPropertyChanged("CurrentDuration");
  }
  // The entry at index level belongs to the level after it. With 5 durations, level 4 gives next
  // level 5 and durations[4]; level 5 has no successor, so the next fields keep what they held.
  if (level >= 0 && static_cast<size_t>(level) < durations.size()) {
    nextLevel_ = level + 1;
    nextDuration_ = durations[level];
    OnPropertyChanged("NextLevel");
    OnPropertyChanged("NextDuration");
  }
}

void WorkerViewModel::OpenWorkerInfoPopup() {
  // Climbs from the card's parent and stops at the first ancestor with a component that implements
  // IWorkerList, so the card needs no link to the house.
  for (engine::GameObject* at = gameObject()->parent(); at != nullptr; at = at->parent())
    for (const auto& component : at->components())
      if (const auto* house = dynamic_cast<const IWorkerList*>(component.get())) {
        // Copied, because WorkerList returns a reference to the house's own vector, which may
        // change while the popup opens.
        const std::vector<MetaEntity*> list = house->WorkerList();
        OpenWorkerInfoPopup(&list);
        return;
      }
  OpenWorkerInfoPopup(nullptr);
}

void WorkerViewModel::OpenWorkerInfoPopup(const std::vector<MetaEntity*>* workerList) {
  // The callback reads these locals instead of the card's members. It captures them by reference,
  // so it has to run before Show returns.
  const entities::EntityHandle<MetaEntity> item(itemEntity_.Get());
  const std::string id = id_;
  const ItemRarity rarity = rarity_;
  UIViews::Popup::WorkerInfo.Show([&](WorkerInfoPopupProperties& properties) {
    properties.entity = item;
    properties.itemInfo = {id, rarity};
    if (workerList != nullptr)
      properties.workerList.emplace(workerList->begin(), workerList->end());
    else
      properties.workerList.reset();
  });
}
