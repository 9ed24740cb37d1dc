/*
 * Feeds an item cell from either a live meta entity or a bare configuration, calling
 * OnPropertyChanged() once values are set. By id, only FillFromConfig() runs; by entity, the view
 * model also registers itself on the item and keeps level, rarity, equipped and better marks
 * current through the callbacks. RemoveListeners() finds the item through entity_, so it has to
 * run before entity_ is pointed elsewhere; both filling overloads and Destroy() keep to that
 * order.
 */
#include "game/combat/items/SimpleItemViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemPopupProperties.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "ui/binding/EntityValue.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

const engine::FieldTable<SimpleItemViewModel>& SimpleItemViewModel::Fields() {
  using T = SimpleItemViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("mergeCheck", &T::mergeCheck)
          .Property<const std::string&>("ID", &T::ID)
          .Property("Entity", &T::ItemValue)
          .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
          .Property<const std::string&>("Name", &T::Name)
          .Property<const std::string&>("Description", &T::Description)
          .Property<ItemRarity, ItemRarity>("Rarity", &T::Rarity, nullptr, &ItemConstants::ItemRarityNames())
          .Property("HasType", &T::HasType)
          .Property<const engine::SpritePtr&>("TypeSprite", &T::TypeSprite)
          .Property("HasLevels", &T::HasLevels)
          .Property("Level", &T::Level)
          .Property("IsSTier", &T::IsSTier)
          .Property("IsBetterThanEquipped", &T::IsBetterThanEquipped)
          .Property("CanMerge", &T::CanMerge)
          .Property("IsEquipped", &T::IsEquipped)
          .Method("OpenItemPopup", &T::OpenItemPopup);
  return table;
}

// The item's listener lists hold pointers to this object and may outlive it.
SimpleItemViewModel::~SimpleItemViewModel() { RemoveListeners(); }

void SimpleItemViewModel::Initialize(const BindingValue& arg) {
  if (MetaEntity* item = EntityValue::Of(arg)) {
    Initialize(*item);
    return;
  }
  // A reward may stand for an item that exists or just for a configuration; the live entity wins,
  // since it has a level and rarity to follow.
  if (const auto* data = dynamic_cast<const RewardItemData*>(arg.object())) {
    if (MetaEntity* item = data->entity.Get())
      Initialize(*item);
    else
      Initialize(data->id);
    return;
  }
  const std::string* text = arg.get<std::string>();
  if (text == nullptr) return;
  // Configuration ids are tried before unique ids, so a text that matches both shows the
  // configuration. A text that matches neither leaves the cell as it is.
  if (ConfigManager::HasConfig(*text)) {
    Initialize(*text);
  } else if (MetaEntity* item = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), *text)) {
    Initialize(*item);
  }
}

void SimpleItemViewModel::Initialize(const std::string& configId) {
  RemoveListeners();
  entity_.Set(nullptr);
  ConfigEntity* config = nullptr;
  config_ = ConfigManager::TryGetConfig(configId, config) ? config : nullptr;
  FillFromConfig();
}

void SimpleItemViewModel::Initialize(MetaEntity& item) {
  RemoveListeners();
  entity_.Set(&item);
  OnPropertyChanged("Entity");
  ConfigEntity* config = nullptr;
  // An item without a configuration id, or with an unknown one, gets a blank look, but its
  // listeners are still registered and its level and rarity still followed.
  config_ = item.hasConfigId() && ConfigManager::TryGetConfig(item.configId().id, config) ? config : nullptr;
  FillFromConfig();
  hasLevels_ = config_ != nullptr && ItemExtensions::HasItemLevels(*config_);
  OnPropertyChanged("HasLevels");
  // The first three listeners follow this item's own level and slot. The Any pair also reports
  // slot changes of other items, because equipping a different item can alter whether this one is
  // better.
  item.AddItemListener(static_cast<IItemListener*>(this));
  item.AddEquippedItemListener(static_cast<IEquippedItemListener*>(this));
  item.AddEquippedItemRemovedListener(static_cast<IEquippedItemRemovedListener*>(this));
  item.AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
  item.AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  listening_ = true;
  // The callback is called by hand to show the present values, since the listeners hear of later
  // changes.
  if (item.hasItem()) OnItem(&item, item.item().piece, item.item().level, item.item().rarity);
  UpdateBetter();
  UpdateEquipped();
  // canMerge_ is worked out in this call alone; the callbacks do not refresh it, so a view that
  // needs a new answer has to initialize again.
  if (mergeCheck) {
    canMerge_ = item.hasItem() && ItemExtensions::CanUpgradeRarity(item);
    OnPropertyChanged("CanMerge");
  }
}

void SimpleItemViewModel::FillFromConfig() {
  if (config_ == nullptr) {
    // An unknown id shows an empty cell rather than the last item's looks.
    id_.clear();
    name_.clear();
    description_.clear();
    sprite_ = typeSprite_ = nullptr;
    hasType_ = isSTier_ = false;
    for (const char* name : {"ID", "Sprite", "Name", "Description", "TypeSprite", "HasType", "IsSTier"})
      OnPropertyChanged(name);
    return;
  }
  id_ = config_->hasUniqueId() ? config_->uniqueId().id : std::string();
  sprite_ = InfoExtensions::GetInfoSprite(*config_);
  name_ = InfoExtensions::GetInfoName(*config_);
  description_ = InfoExtensions::GetInfoDescription(*config_);
  // The type comes from the item configuration; without one, or with no sprite name for the type,
  // the name is empty, HasType turns false and no sprite is loaded.
  const std::string typeSprite =
      config_->hasItemConfig() ? ItemExtensions::GetTypeSpriteName(config_->itemConfig().type) : std::string();
  hasType_ = !typeSprite.empty();
  typeSprite_ = hasType_ ? SpriteLoader::GetSprite(typeSprite) : nullptr;
  isSTier_ = TagExtensions::HasTag(*config_, "s_tier_item");
  for (const char* name : {"ID", "Sprite", "Name", "Description", "TypeSprite", "HasType", "IsSTier"})
    OnPropertyChanged(name);
}

void SimpleItemViewModel::Destroy() {
  RemoveListeners();
  entity_.Set(nullptr);
  config_ = nullptr;
}

void SimpleItemViewModel::RemoveListeners() {
  MetaEntity* item = entity_.Get();
  // listening_ is false in configuration mode and after an earlier removal, so a second call
  // removes nothing. The has-checks guard against a listener component that the item no longer
  // carries.
  if (listening_ && item != nullptr) {
    if (item->hasItemListener()) item->RemoveItemListener(static_cast<IItemListener*>(this));
    if (item->hasEquippedItemListener()) item->RemoveEquippedItemListener(static_cast<IEquippedItemListener*>(this));
    if (item->hasEquippedItemRemovedListener())
      item->RemoveEquippedItemRemovedListener(static_cast<IEquippedItemRemovedListener*>(this));
    if (item->hasAnyEquippedItemListener())
      item->RemoveAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
    if (item->hasAnyEquippedItemRemovedListener())
      item->RemoveAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  }
  listening_ = false;
}

void SimpleItemViewModel::UpdateBetter() {
  const MetaEntity* item = entity_.Get();
  // Without an item, or an item component, there is nothing to compare and the mark goes out.
  isBetterThanEquipped_ = item != nullptr && item->hasItem() &&
                          ItemExtensions::IsBetterThanEquippedItem(Contexts::sharedInstance().meta(), *item, -1);
  OnPropertyChanged("IsBetterThanEquipped");
}

void SimpleItemViewModel::UpdateEquipped() {
  const MetaEntity* item = entity_.Get();
  isEquipped_ = item != nullptr && item->hasEquippedItem();
  OnPropertyChanged("IsEquipped");
}

void SimpleItemViewModel::OpenItemPopup() {
  // A cell that shows a bare configuration has no entity, so for it this does nothing.
  if (MetaEntity* item = entity_.Get())
    UIViews::Popup::Item.Show([item](ItemPopupProperties& p) { p.entity = entities::EntityHandle(item); });
}

void SimpleItemViewModel::OnItem(MetaEntity*, int32_t, int32_t level, ItemRarity rarity) {
  level_ = level;
  rarity_ = rarity;
  OnPropertyChanged("Level");
  OnPropertyChanged("Rarity");
}

void SimpleItemViewModel::OnEquippedItem(MetaEntity*, const std::string&, int32_t) { UpdateEquipped(); }

void SimpleItemViewModel::OnEquippedItemRemoved(MetaEntity*) { UpdateEquipped(); }

void SimpleItemViewModel::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) { UpdateBetter(); }

void SimpleItemViewModel::OnAnyEquippedItemRemoved(MetaEntity*) { UpdateBetter(); }
