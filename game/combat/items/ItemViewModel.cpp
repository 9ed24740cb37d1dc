/*
 * Fills an item card's bound fields and keeps them current. An Initialize overload drops the old
 * listeners, clears the fields and takes either an owned entity, whose components are read and
 * listened to, or an id with a rarity, which is a preview without an entity. Values flow from the
 * config and entity through the Update methods into plain fields, and OnPropertyChanged tells the
 * bound views which name to read again. Later item, equipment and currency events re-enter the
 * same Update methods, so the first fill and a refresh share one path. The commands at the end
 * leave request components on the entity or open popups, and the card changes only when the
 * listeners report back.
 */
#include "game/combat/items/ItemViewModel.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/support/ConfigText.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "framework/services/AppServices.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/FloatColor.h"
#include "game/combat/items/EquipItemPopupProperties.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemPopupProperties.h"
#include "game/combat/items/ItemSalvagePopupProperties.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "platform/engine/GameObject.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "ui/binding/EntityValue.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

// Only the opening half of the colour tag; whoever uses it must append the closing tag, as
// PriceText does.
constexpr const char* kWarning = "<color=#db1f1f>";

// "0.##": at most two decimals, none shown when they are zero. Amounts are
// cut, so a price never looks paid before it is.
std::string Number(double value) { return NumberExtensions::FormatNumber(value, "0.##"); }

// Effect values are rounded to two decimals and never shortened with a
// letter: 1.2 - 1 is a hair below 0.2 in binary and reads as 20%, 12.346
// as 12.35.
std::string EffectNumber(double value) { return CompositeFormat::FormatDouble(value, "0.##"); }

// The value of a buff as the card writes it: a factor as the percentage it
// adds, an addition with its sign.
std::string EffectValue(const ItemExtensions::ItemBaseEffect& effect) {
  // With a display multiplier of 100, a factor of 1.2 becomes (1.2 - 1) * 100 and reads "20%",
  // while a factor of 0.9 reads "-10%". Additions use the multiplier too, but get a plus sign and
  // no percent sign.
  const double mul = ItemConstants::GetAttributeDisplayMul(effect.attribute);
  if (effect.buff.type == StatModifierType::MUL) return EffectNumber((effect.buff.value - 1) * mul) + "%";
  return "+" + EffectNumber(effect.buff.value * mul);
}

// "have/need" with the currency's icon; what is short shows in the warning
// colour.
std::string PriceText(const std::string& currency, double need) {
  // Blueprints are passed here as well, since they are held as currencies. The colour is decided
  // on the raw amounts and not on the formatted texts, so two amounts that happen to print alike
  // are still told apart.
  const double have = CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), currency);
  std::string owned = Number(have);
  if (have < need) owned = kWarning + owned + "</color>";
  return UIHelper::GetCurrencyRichText(currency) + " " + owned + "/" + Number(need);
}

// A term's "{0}" filled in; a term without one is shown as it is.
std::string Replace(std::string text, const std::string& value) {
  // The 3 is the length of the placeholder. Only the first placeholder is replaced; a second one
  // would stay in the text.
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Drops one leading hash sign, because the caller writes its own: "#ff8800" and "ff8800" both come
// out as "ff8800".
std::string HexColor(const std::string& color) { return !color.empty() && color[0] == '#' ? color.substr(1) : color; }

// The pet a pet item's passive effect brings, asked of the effect without
// creating anything; null for any other item.
const PetConfigComponent* PetOf(const ConfigEntity& item) {
  // Type and passive effect are checked first, so the script below runs for pet items only.
  if (!item.hasItemConfig() || item.itemConfig().type != "Pet" || item.itemConfig().passiveEffect.empty())
    return nullptr;
  // An effect id that is unknown, is no item effect or has no function means there is no pet to
  // show.
  ConfigEntity* effect = nullptr;
  if (!ConfigManager::TryGetConfig(item.itemConfig().passiveEffect, effect) || !effect->hasItemEffectConfig() ||
      !effect->itemEffectConfig().effectFunction)
    return nullptr;
  FunctionData data;
  // Must be set before Execute: the card only wants the pet's id out of the script, not the effect
  // itself.
  data.isSandbox = true;
  const ScriptValue result = effect->itemEffectConfig().effectFunction->Execute(&data);
  // The script is expected to answer with a pet's config id. Any other kind of result counts as no
  // pet, and the id still has to lead to a config with pet data.
  if (result.kind() != ScriptValue::Kind::String) return nullptr;
  ConfigEntity* pet = nullptr;
  if (!ConfigManager::TryGetConfig(result.As<std::string>(), pet) || !pet->hasPetConfig()) return nullptr;
  // Points into the config entity and is not owned by the caller; the callers here read it at once
  // and do not keep it.
  return &pet->petConfig();
}

// The pet's reach at a rarity; empty where its table stops short.
std::string PetRange(const PetConfigComponent& pet, ItemRarity rarity) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. With three ranges in the table, indices 0 to 2 give a text and index 3 gives an empty
  // one.
  const int32_t index = ItemExtensions::GetRarityIndex(rarity, "Pet");
  if (index < 0 || static_cast<size_t>(index) >= pet.range.size()) return {};
  return NumberExtensions::FormatNumber(pet.range[static_cast<size_t>(index)]);
}

// Builds the view's path from the leaf up, putting each parent's name in front, for example
// "Canvas/Panel/Card", so the faulty card can be found in the hierarchy. A null view gives an
// empty path.
void ReportMissingConfig(const engine::GameObject* view) {
  std::string path;
  for (const engine::GameObject* at = view; at != nullptr; at = at->parent())
    path = path.empty() ? at->name() : at->name() + "/" + path;
  const std::string message = "An item without configuration id is shown at " + path;
  Dbg::LogError(message);
  // The log entry is written in any case; the report needs the services to be up. An out_of_range
  // thrown on the way is swallowed, so that reporting cannot stop the card from being set up.
  if (AppServices::GetLocator() == nullptr) return;
  try {
    if (auto* reporting = AppServices::GetService<IErrorReportingService>())
      reporting->Exception(std::runtime_error(message), nullptr);
  } catch (const std::out_of_range&) {
  }
}

}  // namespace

// The names under which views bind to this model. OnPropertyChanged is called with the same
// strings, so renaming a property means changing it here and at each place that raises it.
const engine::FieldTable<ItemViewModel>& ItemViewModel::Fields() {
  using T = ItemViewModel;
  // Built on the first call and shared by all cards afterwards. Getters that return references
  // spell out the reference type, and Equip needs the cast because it is overloaded: the bound
  // command is the one without a slot.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<const std::string&>("ID", &T::ID)
          .Property<const std::string&>("Name", &T::Name)
          .Property<const std::string&>("Description", &T::Description)
          .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
          .Property("Rarity", &T::Rarity)
          .Property<const std::string&>("RarityName", &T::RarityName)
          .Property("RarityColor", &T::RarityColor)
          .Property<const std::string&>("TypeName", &T::TypeName)
          .Property<const engine::SpritePtr&>("TypeSprite", &T::TypeSprite)
          .Property("HasType", &T::HasType)
          .Property("IsSTier", &T::IsSTier)
          .Property("HasLevels", &T::HasLevels)
          .Property("Level", &T::Level)
          .Property("MaxLevel", &T::MaxLevel)
          .Property("Piece", &T::Piece)
          .Property("MaxPiece", &T::MaxPiece)
          .Property("HasEnoughPiece", &T::HasEnoughPiece)
          .Property<const std::string&>("UpgradeCost", &T::UpgradeCost)
          .Property("CanUpgrade", &T::CanUpgrade)
          .Property("IsUpgradeBlocked", &T::IsUpgradeBlocked)
          .Property<const std::string&>("UpgradeBlockedReason", &T::UpgradeBlockedReason)
          .Property<const std::string&>("BlueprintSource", &T::BlueprintSource)
          .Property("IsMaxedOut", &T::IsMaxedOut)
          .Property("CanSalvage", &T::CanSalvage)
          .Property("IsEquipped", &T::IsEquipped)
          .Property("IsPetOrMountAndEquipped", &T::IsPetOrMountAndEquipped)
          .Property("IsMount", &T::IsMount)
          .Property("IsBetterThanEquipped", &T::IsBetterThanEquipped)
          .Property("CanMerge", &T::CanMerge)
          .Property<const std::string&>("BaseEffectAttribute", &T::BaseEffectAttribute)
          .Property<const std::string&>("BaseEffectValue", &T::BaseEffectValue)
          .Property("RarityEffects", &T::RarityEffectValues)
          .Property("HasRarityEffects", &T::HasRarityEffects)
          .Property("HasPassiveEffect", &T::HasPassiveEffect)
          .Property("HasPassiveEffectTitle", &T::HasPassiveEffectTitle)
          .Property<const std::string&>("PassiveEffectTitle", &T::PassiveEffectTitle)
          .Property<const std::string&>("PassiveEffectDescription", &T::PassiveEffectDescription)
          .Property("HasSetBonus", &T::HasSetBonus)
          .Property<const std::string&>("SetName", &T::SetName)
          .Property<const std::string&>("SetItemAmount", &T::SetItemAmount)
          .Property<const std::string&>("SetBonusDescription", &T::SetBonusDescription)
          .Property("IsSetCompleted", &T::IsSetCompleted)
          .Method("Upgrade", &T::Upgrade)
          .Method("UpgradeMax", &T::UpgradeMax)
          .Method("Equip", static_cast<void (T::*)()>(&T::Equip))
          .Method("UnEquip", &T::UnEquip)
          .Method("OpenItemPopup", &T::OpenItemPopup)
          .Method("OpenItemPopupWithoutButtons", &T::OpenItemPopupWithoutButtons)
          .Method("OpenItemSalvagePopup", &T::OpenItemSalvagePopup)
          .Method("OpenItemReplacePopup", &T::OpenItemReplacePopup)
          .Method("ShowBaseEffectsPerRarityTooltip", &T::ShowBaseEffectsPerRarityTooltip);
  return table;
}

// The entity was handed plain pointers to this object, so they have to be taken back before it
// goes away.
ItemViewModel::~ItemViewModel() { RemoveListeners(); }

// Tries the accepted shapes in turn: an entity, then reward data, then a pair of id and rarity.
// The first match wins.
void ItemViewModel::Initialize(const BindingValue& arg) {
  if (const MetaEntity* item = EntityValue::Of(arg)) {
    Initialize(*item);
    return;
  }
  // A reward that already has its entity is shown as an owned item; one whose handle yields
  // nothing is previewed from its id and rarity.
  if (const auto* data = dynamic_cast<const RewardItemData*>(arg.object())) {
    if (const MetaEntity* item = data->entity.Get())
      Initialize(*item);
    else
      Initialize(data->id, data->rarity);
    return;
  }
  const BindingValue::List* pair = arg.get<BindingValue::List>();
  // The size is checked before either element is touched, and the second is only looked at once
  // the first has proved to be a string. A list of any other length or with other types falls
  // through to the clearing below.
  const std::string* id = pair != nullptr && pair->size() == 2 ? (*pair)[0].get<std::string>() : nullptr;
  const auto* rarity = id != nullptr ? (*pair)[1].get<engine::EnumValue>() : nullptr;
  if (rarity != nullptr) {
    Initialize(*id, static_cast<ItemRarity>(rarity->value));
    return;
  }
  RemoveListeners();
  Clear();
}

// Shows a preview: no entity is kept and no listener added, so nothing updates it until the next
// Initialize. The id is copied after Clear, so it must not be a reference to this card's own id_.
void ItemViewModel::Initialize(const std::string& id, ItemRarity rarity) {
  RemoveListeners();
  Clear();
  id_ = id;
  ConfigEntity* config = nullptr;
  // An unknown id is tolerated: the rarity is still shown, but name, pictures and rarity colour
  // stay empty.
  if (!id_.empty() && ConfigManager::TryGetConfig(id_, config)) {
    config_ = config;
    FillFromConfig();
  }
  // Has to be set before UpdateEffects, which compares it with each effect's rarity and uses it to
  // work out the base effect.
  rarity_ = rarity;
  rarityName_ = ItemConstants::GetRarityName(rarity_);
  if (config_ != nullptr && config_->hasItemConfig())
    rarityColor_ = ItemExtensions::GetRarityColor(config_->itemConfig().type, rarity_).ToColor32();
  hasLevels_ = false;
  UpdateEffects();
  RaiseAll();
}

// Shows an owned item and follows it. The fields are filled first and the listeners added last, so
// a callback never meets a half-filled card.
void ItemViewModel::Initialize(const MetaEntity& item) {
  RemoveListeners();
  Clear();
  if (!item.hasConfigId()) {
    // Nothing can be read of it: the card stays cleared.
    ReportMissingConfig(gameObject());
    RaiseAll();
    return;
  }
  // Callers hand over a const entity, but adding listeners and the request components of the
  // commands needs a mutable one.
  auto* entity = const_cast<MetaEntity*>(&item);
  entity_ = entities::EntityHandle<MetaEntity>(entity);
  id_ = item.configId().id;
  ConfigEntity* config = nullptr;
  // If the config is unknown, config_ stays null and FillFromConfig returns at once; the type can
  // then still come from the entity, through Type().
  if (ConfigManager::TryGetConfig(id_, config)) config_ = config;
  FillFromConfig();
  // An entity without an item component is shown as Common with a top level of 0, and ApplyItem is
  // skipped for it below.
  rarity_ = item.hasItem() ? item.item().rarity : ItemRarity::Common;
  rarityName_ = ItemConstants::GetRarityName(rarity_);
  maxLevel_ = item.hasItem() ? ItemExtensions::GetItemMaxLevel(item) : 0;
  const std::string type = Type();
  rarityColor_ = type.empty() ? engine::Color{} : ItemExtensions::GetRarityColor(type, rarity_).ToColor32();
  isMount_ = type == "Mount";
  UpdateEquipped();
  // Raised before ApplyItem, whose steps raise their own names as they set the remaining fields.
  RaiseAll();
  // Clear left level_ at 0, so an item at level 3 counts as changed and raises "Level". The rarity
  // is already in place, which lets ApplyItem skip its rarity block. maxLevel_ must be known by
  // now, because UpdateCost compares the level with it.
  if (item.hasItem()) ApplyItem(item.item().level);
  UpdateBetter();
  // These come after RaiseAll, so each has to raise its own name.
  canMerge_ = item.hasItem() && ItemExtensions::CanUpgradeRarity(item);
  OnPropertyChanged("CanMerge");
  hasLevels_ = config_ != nullptr && ItemExtensions::HasItemLevels(*config_);
  OnPropertyChanged("HasLevels");
  // Six registrations, each with its counterpart in RemoveListeners; one added here without a
  // removal there would leave the entity calling a card that has moved on to another item or been
  // destroyed.
  entity->AddItemListener(static_cast<IItemListener*>(this));
  entity->AddEquippedItemListener(static_cast<IEquippedItemListener*>(this));
  entity->AddEquippedItemRemovedListener(static_cast<IEquippedItemRemovedListener*>(this));
  entity->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
  entity->AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
  entity->AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  listening_ = true;
}

// Raises the names after clearing, so views still bound to the card go blank instead of keeping
// the last item.
void ItemViewModel::Destroy() {
  RemoveListeners();
  Clear();
  RaiseAll();
}

// Must run before Clear, which resets the handle needed here to reach the entity. It can be called
// repeatedly: after the first time listening_ is false and nothing is removed again. A preview
// never sets the flag, and an entity that is gone is simply skipped.
void ItemViewModel::RemoveListeners() {
  MetaEntity* entity = entity_.Get();
  if (listening_ && entity != nullptr) {
    // Each kind is looked up before removal, because the entity may no longer carry that listener
    // component.
    if (entity->hasItemListener()) entity->RemoveItemListener(static_cast<IItemListener*>(this));
    if (entity->hasEquippedItemListener())
      entity->RemoveEquippedItemListener(static_cast<IEquippedItemListener*>(this));
    if (entity->hasEquippedItemRemovedListener())
      entity->RemoveEquippedItemRemovedListener(static_cast<IEquippedItemRemovedListener*>(this));
    if (entity->hasAnyCurrencyListener()) entity->RemoveAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    if (entity->hasAnyEquippedItemListener())
      entity->RemoveAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
    if (entity->hasAnyEquippedItemRemovedListener())
      entity->RemoveAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
  }
  listening_ = false;
}

// Only resets the fields and raises nothing; telling the views is left to the caller. It also
// drops the entity, so the listeners have to be gone already.
void ItemViewModel::Clear() {
  entity_.Reset();
  config_ = nullptr;
  // Pieces and the mount flag keep their values until the next item sets
  // them.
  id_.clear();
  name_.clear();
  description_.clear();
  sprite_ = nullptr;
  rarity_ = ItemRarity::Common;
  rarityName_.clear();
  rarityColor_ = engine::Color{};
  typeName_.clear();
  typeSprite_ = nullptr;
  hasType_ = isSTier_ = hasLevels_ = false;
  level_ = maxLevel_ = 0;
  upgradeCost_.clear();
  upgradeBlockedReason_.clear();
  blueprintSource_.clear();
  canUpgrade_ = isMaxedOut_ = canSalvage_ = isEquipped_ = isPetOrMountAndEquipped_ = false;
  isBetterThanEquipped_ = canMerge_ = false;
  baseEffectAttribute_.clear();
  baseEffectValue_.clear();
  rarityEffects_.clear();
  hasPassiveEffect_ = false;
  passiveEffectTitle_.clear();
  passiveEffectDescription_.clear();
  hasSetBonus_ = isSetCompleted_ = false;
  setName_.clear();
  setItemAmount_.clear();
  setBonusDescription_.clear();
}

// Makes the views read the listed properties again, whether or not they changed. MaxPiece and
// HasEnoughPiece are not among them; UpdateCost raises those when it sets them.
void ItemViewModel::RaiseAll() {
  for (const char* name : {"ID",
                           "Name",
                           "Description",
                           "Sprite",
                           "Rarity",
                           "RarityName",
                           "RarityColor",
                           "TypeName",
                           "TypeSprite",
                           "HasType",
                           "IsSTier",
                           "HasLevels",
                           "Level",
                           "MaxLevel",
                           "UpgradeCost",
                           "CanUpgrade",
                           "IsUpgradeBlocked",
                           "UpgradeBlockedReason",
                           "BlueprintSource",
                           "IsMaxedOut",
                           "CanSalvage",
                           "IsEquipped",
                           "IsPetOrMountAndEquipped",
                           "IsBetterThanEquipped",
                           "CanMerge",
                           "BaseEffectAttribute",
                           "BaseEffectValue",
                           "RarityEffects",
                           "HasRarityEffects",
                           "HasPassiveEffect",
                           "HasPassiveEffectTitle",
                           "PassiveEffectTitle",
                           "PassiveEffectDescription",
                           "HasSetBonus",
                           "SetName",
                           "SetItemAmount",
                           "SetBonusDescription",
                           "IsSetCompleted"})
    OnPropertyChanged(name);
}

// The config's type comes first and the entity's own type component is the fallback. Empty means
// neither is known, which callers test before asking for a rarity colour.
std::string ItemViewModel::Type() const {
  if (config_ != nullptr && config_->hasItemConfig()) return config_->itemConfig().type;
  const MetaEntity* entity = entity_.Get();
  return entity != nullptr && entity->hasItemType() ? entity->itemType().type : std::string();
}

// Fills what depends on the config alone and not on level or rarity. config_ must be set
// beforehand, and the caller has to raise the names afterwards.
void ItemViewModel::FillFromConfig() {
  if (config_ == nullptr) return;
  sprite_ = InfoExtensions::GetInfoSprite(*config_);
  name_ = InfoExtensions::GetInfoName(*config_);
  description_ = InfoExtensions::GetInfoDescription(*config_);
  isSTier_ = TagExtensions::HasTag(*config_, "s_tier_item");
  // A type without item data keeps the cleared name and picture. One with data but no sprite name
  // gets its name, while HasType stays false, so that flag really says whether there is a type
  // picture.
  if (const GeneralItemDataComponent_ItemData* data = ItemExtensions::GetItemData(Type())) {
    typeName_ = UIHelper::Translate(data->name);
    const std::string sprite = ItemExtensions::GetTypeSpriteName(Type());
    hasType_ = !sprite.empty();
    typeSprite_ = hasType_ ? SpriteLoader::GetSprite(sprite) : nullptr;
  }
  if (ItemExtensions::GetItemBlueprint(Type())) blueprintSource_ = UIHelper::Translate("UI/item/blueprint_source");
}

// Raises the name even if the value stays the same, unlike the level in ApplyItem or the reason in
// UpdateBlockedReason.
void ItemViewModel::Set(bool& field, bool value, const char* name) {
  field = value;
  OnPropertyChanged(name);
}

// Shared by the first fill and by later item events. Only the level is passed in; pieces and
// rarity are read from the entity, which therefore has to hold the new values already.
void ItemViewModel::ApplyItem(int32_t level) {
  const MetaEntity* entity = entity_.Get();
  if (entity == nullptr || !entity->hasItem()) return;
  const bool levelChanged = level != level_;
  level_ = level;
  piece_ = entity->item().piece;
  if (levelChanged) OnPropertyChanged("Level");
  // A changed rarity also brings another colour and top level. maxLevel_ is refreshed here, ahead
  // of UpdateCost, which would otherwise compare the new level with the old limit.
  if (entity->item().rarity != rarity_) {
    rarity_ = entity->item().rarity;
    rarityName_ = ItemConstants::GetRarityName(rarity_);
    const std::string type = Type();
    rarityColor_ = type.empty() ? engine::Color{} : ItemExtensions::GetRarityColor(type, rarity_).ToColor32();
    maxLevel_ = ItemExtensions::GetItemMaxLevel(*entity);
    OnPropertyChanged("Rarity");
    OnPropertyChanged("RarityName");
    OnPropertyChanged("RarityColor");
    OnPropertyChanged("MaxLevel");
  }
  // Level 1 cannot be salvaged; level 2 is the first that can.
  Set(canSalvage_, level_ > 1, "CanSalvage");
  UpdateEffects();
  UpdateCost();
}

// Works out the price text and the flags that depend on what the player owns. It runs after item
// changes and again whenever a currency changes, so it reads the amounts anew each time.
void ItemViewModel::UpdateCost() {
  MetaEntity* entity = entity_.Get();
  if (entity == nullptr || !entity->hasItem()) return;
  if (entity->item().level < maxLevel_) {
    // At the top level the last price stays shown.
    const ItemUpgradeConfigComponent_LevelData* price = ItemExtensions::GetItemUpgradeCost(*entity);
    upgradeCost_.clear();
    // A price may have a currency part, a blueprint part or both. A part with an amount of zero is
    // left out, and so are blueprints for a type that has none.
    if (price != nullptr) {
      if (price->cost > 0 && !price->currency.empty()) upgradeCost_ += PriceText(price->currency, price->cost);
      const std::optional<std::string> blueprint = ItemExtensions::GetItemBlueprint(Type());
      if (price->blueprintAmount > 0 && blueprint) upgradeCost_ += " " + PriceText(*blueprint, price->blueprintAmount);
      maxPiece_ = price->requiredPieces;
      OnPropertyChanged("MaxPiece");
    }
    OnPropertyChanged("UpgradeCost");
  }
  MetaContext& meta = Contexts::sharedInstance().meta();
  // With 5 pieces required, 4 give false and 5 give true.
  Set(hasEnoughPiece_, piece_ >= maxPiece_, "HasEnoughPiece");
  // The two flags must be up to date before UpdateBlockedReason, which reads them to decide
  // whether there is anything to explain.
  Set(canUpgrade_, ItemExtensions::CanUpgradeItem(meta, *entity), "CanUpgrade");
  Set(isMaxedOut_, ItemExtensions::IsItemMaxedOut(*entity), "IsMaxedOut");
  UpdateBlockedReason();
  UpdateBetter();
}

// Names a single shortage, in a fixed order: the currency, then the blueprints, then the pieces.
// Someone short of both gold and pieces therefore reads about the gold first.
void ItemViewModel::UpdateBlockedReason() {
  const MetaEntity* entity = entity_.Get();
  std::string reason;
  // No price is looked up when the upgrade is possible or the item is at its limit; the reason
  // then stays empty, and an earlier one is taken off the card.
  const ItemUpgradeConfigComponent_LevelData* price =
      entity != nullptr && !canUpgrade_ && !isMaxedOut_ ? ItemExtensions::GetItemUpgradeCost(*entity) : nullptr;
  if (price != nullptr) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    const std::optional<std::string> blueprint = ItemExtensions::GetItemBlueprint(Type());
    std::string missing;
    if (!price->currency.empty() && !CurrencyExtensions::CanAfford(meta, price->currency, price->cost))
      missing = price->currency;
    else if (price->blueprintAmount > 0 && blueprint &&
             !CurrencyExtensions::CanAfford(meta, *blueprint, price->blueprintAmount))
      missing = *blueprint;
    if (!missing.empty()) {
      // The text uses the currency's display name; if its config is missing or has no name, the
      // raw id stands in, so the sentence never has a gap.
      ConfigEntity* currency = nullptr;
      std::string name = ConfigManager::TryGetConfig(missing, currency) ? InfoExtensions::GetInfoName(*currency) : "";
      if (name.empty()) name = missing;
      reason = Replace(UIHelper::Translate("UI/item/upgrade_needs"), name);
    } else if (piece_ < price->requiredPieces) {
      reason =
          Replace(UIHelper::Translate("UI/item/upgrade_needs_pieces"), std::to_string(price->requiredPieces - piece_));
    }
  }
  // Currency events can come often, so the views are told only when the text really changes.
  // IsUpgradeBlocked is derived from the same string, hence both names.
  if (reason == upgradeBlockedReason_) return;
  upgradeBlockedReason_ = reason;
  OnPropertyChanged("UpgradeBlockedReason");
  OnPropertyChanged("IsUpgradeBlocked");
}

// Turns each effect into a nested list of id, unlocked and rarity, in that order. The rarity
// travels as an enum value together with its name table, the same form in which Initialize accepts
// a rarity.
BindingValue::List ItemViewModel::RarityEffectValues() const {
  BindingValue::List values;
  values.reserve(rarityEffects_.size());
  for (const auto& [id, unlocked, rarity] : rarityEffects_)
    values.emplace_back(BindingValue::List{
        BindingValue(id), BindingValue(unlocked),
        BindingValue(engine::EnumValue{static_cast<int32_t>(rarity), &ItemConstants::ItemRarityNames()})});
  return values;
}

// Rebuilds passive effect, rarity effects and set texts from the config, then the base effect. It
// runs again after item events because the unlocked flags depend on the rarity and the base effect
// on the item's state.
void ItemViewModel::UpdateEffects() {
  hasPassiveEffect_ = false;
  passiveEffectTitle_.clear();
  passiveEffectDescription_.clear();
  hasSetBonus_ = false;
  rarityEffects_.clear();
  if (config_ != nullptr && config_->hasItemConfig()) {
    const ItemConfigComponent& item = config_->itemConfig();
    ConfigEntity* passive = nullptr;
    const std::string passiveId(config_text::Trim(item.passiveEffect));
    // A passive effect without info has nothing to show and counts as none.
    if (!passiveId.empty() && ConfigManager::TryGetConfig(passiveId, passive) && passive->hasInfo()) {
      hasPassiveEffect_ = true;
      passiveEffectTitle_ = InfoExtensions::GetInfoName(*passive);
      passiveEffectDescription_ = InfoExtensions::GetInfoDescription(*passive);
    }
    const std::string type = item.type;
    for (const auto& [rarity, data] : item.rarityEffects) {
      const std::string effect(config_text::Trim(data.effect));
      // An empty cell or a lone dash stands for no effect at that rarity. Ids without a config are
      // left out too, so the card shows no line it could not describe.
      if (effect.empty() || effect == "-" || !ConfigManager::HasConfig(effect)) continue;
      bool unlocked = false;
      try {
        // An effect is unlocked from its own rarity upwards: with the item at index 2, effects at
        // 0 to 2 are unlocked and one at 3 is locked. If a rarity has no index for this type and
        // the lookup throws, the line is kept and shown as locked.
        unlocked = ItemExtensions::GetRarityIndex(rarity_, type) >= ItemExtensions::GetRarityIndex(rarity, type);
      } catch (const std::out_of_range&) {
      }
      rarityEffects_.emplace_back(id_, unlocked, rarity);
    }
  }
  if (config_ != nullptr && config_->hasItemSet()) {
    const std::string& setId = config_->itemSet().setId;
    ConfigEntity* set = nullptr;
    // Belonging to a set is enough to show the section. If the set's config is not found, the name
    // and description are blank but the count is still filled in.
    hasSetBonus_ = true;
    setName_.clear();
    setBonusDescription_.clear();
    if (ConfigManager::TryGetConfig(setId, set)) {
      setName_ = InfoExtensions::GetInfoName(*set);
      ConfigEntity* effect = nullptr;
      if (set->hasItemSetConfig() && ConfigManager::TryGetConfig(set->itemSetConfig().effectId, effect))
        setBonusDescription_ = InfoExtensions::GetInfoDescription(*effect);
    }
    // Reads as worn pieces out of required ones, for example "2/4".
    const ItemExtensions::SetCompletion done = ItemExtensions::IsSetComplete(setId);
    isSetCompleted_ = done.complete;
    setItemAmount_ = std::to_string(done.current) + "/" + std::to_string(done.required);
  }
  for (const char* name :
       {"HasPassiveEffect", "HasPassiveEffectTitle", "PassiveEffectTitle", "PassiveEffectDescription", "HasSetBonus",
        "SetName", "SetItemAmount", "SetBonusDescription", "IsSetCompleted", "RarityEffects", "HasRarityEffects"})
    OnPropertyChanged(name);
  UpdateBaseEffect();
}

// An owned item is asked through its entity; a preview is worked out from its id and rarity at
// level 1. If neither gives an effect, a pet shows its range instead.
void ItemViewModel::UpdateBaseEffect() {
  const MetaEntity* entity = entity_.Get();
  std::optional<ItemExtensions::ItemBaseEffect> effect;
  if (entity != nullptr)
    effect = ItemExtensions::GetItemBaseEffect(*entity, std::nullopt);
  else if (!id_.empty())
    effect = ItemExtensions::GetItemBaseEffect(id_, rarity_, 1, "");
  baseEffectAttribute_.clear();
  baseEffectValue_.clear();
  if (effect) {
    baseEffectAttribute_ = UIHelper::Translate(ItemConstants::GetStatNameTerm(effect->attribute));
    baseEffectValue_ = EffectValue(*effect);
  } else if (const PetConfigComponent* pet = config_ != nullptr ? PetOf(*config_) : nullptr) {
    baseEffectValue_ = PetRange(*pet, rarity_);
    // The label is set only if there is a range to go with it, so a rarity beyond the pet's table
    // leaves both fields empty.
    if (!baseEffectValue_.empty()) baseEffectAttribute_ = UIHelper::Translate("ItemEffects/name/pet_range");
  }
  OnPropertyChanged("BaseEffectAttribute");
  OnPropertyChanged("BaseEffectValue");
}

// Raises nothing itself: Initialize follows it with RaiseAll, and the two equipment callbacks
// raise both names.
void ItemViewModel::UpdateEquipped() {
  const MetaEntity* entity = entity_.Get();
  isEquipped_ = entity != nullptr && entity->hasEquippedItem();
  const std::string type = Type();
  isPetOrMountAndEquipped_ = isEquipped_ && (type == "Pet" || type == "Mount");
}

// Depends on the other items too, which is why it also runs when any item is put on or taken off.
// Without an item component the answer is false.
void ItemViewModel::UpdateBetter() {
  const MetaEntity* entity = entity_.Get();
  const bool better = entity != nullptr && entity->hasItem() &&
                      ItemExtensions::IsBetterThanEquippedItem(Contexts::sharedInstance().meta(), *entity, -1);
  Set(isBetterThanEquipped_, better, "IsBetterThanEquipped");
}

// Leaves a request on the entity and does not upgrade by itself. While one is pending a second tap
// does nothing, so quick taps cannot add the component twice. canUpgrade_ is the answer from the
// last UpdateCost.
void ItemViewModel::Upgrade() {
  MetaEntity* entity = entity_.Get();
  if (canUpgrade_ && entity != nullptr && !entity->hasUpgradeItem()) entity->AddUpgradeItem(false);
}

// Same request with the flag set to true. Both commands share one component, so whichever is
// pressed first holds until its request is gone.
void ItemViewModel::UpgradeMax() {
  MetaEntity* entity = entity_.Get();
  if (canUpgrade_ && entity != nullptr && !entity->hasUpgradeItem()) entity->AddUpgradeItem(true);
}

// A pending request keeps its slot; a second call with another slot is ignored until the first has
// been taken away.
void ItemViewModel::Equip(int32_t slot) {
  MetaEntity* entity = entity_.Get();
  if (entity != nullptr && !entity->hasEquipItem()) entity->AddEquipItem(slot);
}

// Sets a flag component, so repeating the call changes nothing and no pending check is needed.
void ItemViewModel::UnEquip() {
  if (MetaEntity* entity = entity_.Get()) entity->isUnEquipItem(true);
}

// The popup is given a handle and not the bare pointer. A preview has no entity, so the command
// does nothing there.
void ItemViewModel::OpenItemPopup() {
  if (MetaEntity* entity = entity_.Get())
    UIViews::Popup::Item.Show([entity](ItemPopupProperties& p) { p.entity = entities::EntityHandle(entity); });
}

void ItemViewModel::OpenItemPopupWithoutButtons() {
  if (MetaEntity* entity = entity_.Get())
    UIViews::Popup::Item.Show([entity](ItemPopupProperties& p) {
      p.entity = entities::EntityHandle(entity);
      p.disableButtons = true;
    });
}

void ItemViewModel::OpenItemSalvagePopup() {
  if (MetaEntity* entity = entity_.Get())
    UIViews::Popup::ItemSalvage.Show(
        [entity](ItemSalvagePopupProperties& p) { p.item = entities::EntityHandle(entity); });
}

// Opens the choice for the slot this item is worn in, so it does nothing for an item that is not
// equipped.
void ItemViewModel::OpenItemReplacePopup() {
  const MetaEntity* entity = entity_.Get();
  if (entity == nullptr || !entity->hasEquippedItem()) return;
  // Copied, so the callback does not depend on the entity still having its equipment component.
  const EquippedItemComponent slot = entity->equippedItem();
  UIViews::Popup::EquipItem.Show([slot](EquipItemPopupProperties& p) {
    p.type = slot.slotId;
    p.slotIndex = slot.slotIndex;
  });
}

// The rarities and their colours come from the table named by the type's item data; without that
// table the text is empty.
std::string ItemViewModel::BaseEffectsPerRarityText() const {
  if (config_ == nullptr || !config_->hasItemConfig()) return {};
  const std::string type = config_->itemConfig().type;
  const GeneralItemDataComponent_ItemData* data = ItemExtensions::GetItemData(type);
  ConfigEntity* table = nullptr;
  if (data == nullptr || !ConfigManager::TryGetConfig(data->rarityData, table) || !table->hasRarityData()) return {};
  const MetaEntity* entity = entity_.Get();
  // An owned item is compared at its present level, so the lines show what rarity alone would
  // change; a preview uses level 1.
  const int32_t level = entity != nullptr && entity->hasItem() ? entity->item().level : 1;
  const PetConfigComponent* pet = PetOf(*config_);
  std::string text;
  for (const auto& [rarity, record] : table->rarityData().rarities) {
    std::string value;
    // For a pet each line shows its range, for other items the base effect at that rarity.
    if (pet != nullptr) {
      value = PetRange(*pet, rarity);
    } else if (const auto effect = ItemExtensions::GetItemBaseEffect(id_, rarity, level, "")) {
      value = EffectValue(*effect);
    }
    // Rarities without a value get no line, and since the line break is added only after earlier
    // text, no blank line is left in their place.
    if (value.empty()) continue;
    if (!text.empty()) text += "\n";
    text += "<color=#" + HexColor(record.color) + ">" + ToString(rarity) + "</color> " + value;
  }
  return text;
}

// The given object wins over the card's own; with neither there is no place to point at and
// nothing is shown.
void ItemViewModel::ShowBaseEffectsPerRarityTooltip(engine::GameObject* at) {
  const engine::GameObject* point = at != nullptr ? at : gameObject();
  if (point == nullptr) return;
  auto data = std::make_shared<GenericTooltipData>();
  data->assetPath = "Prefabs/UI/Tooltips/SimpleTooltipDown";
  data->text = BaseEffectsPerRarityText();
  data->viewportPosition = ShowGenericTooltip::ViewportPoint(*point);
  // The module is only asked for once the UI manager is up; without the manager or the module the
  // call ends quietly.
  if (UIManager::IsInitialized())
    if (auto* module = UIManager::GetModule<UITooltipModule>()) module->CreateTooltip(data);
}

// Pieces and rarity are not passed on, because ApplyItem reads them from the entity.
void ItemViewModel::OnItem(MetaEntity*, int32_t, int32_t level, ItemRarity) { ApplyItem(level); }

// The slot is ignored: UpdateEquipped looks at the entity again and needs only to know whether it
// is equipped.
void ItemViewModel::OnEquippedItem(MetaEntity*, const std::string&, int32_t) {
  UpdateEquipped();
  OnPropertyChanged("IsEquipped");
  OnPropertyChanged("IsPetOrMountAndEquipped");
}

// The flag turns false only if the component is already gone from the entity when this is called.
void ItemViewModel::OnEquippedItemRemoved(MetaEntity*) {
  UpdateEquipped();
  OnPropertyChanged("IsEquipped");
  OnPropertyChanged("IsPetOrMountAndEquipped");
}

// Not filtered by currency, since the price may need an ordinary currency and blueprints, and both
// count towards the upgrade.
void ItemViewModel::OnAnyCurrency(MetaEntity*, double) { UpdateCost(); }

// Another item going on changes what this one is measured against, even though this item itself
// stays the same.
void ItemViewModel::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) { UpdateBetter(); }

void ItemViewModel::OnAnyEquippedItemRemoved(MetaEntity*) { UpdateBetter(); }
