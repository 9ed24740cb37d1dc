/*
 * Keeps the state behind a level's bottom buttons and opens the popups they lead to.
 * OnBeforeAppear attaches the listeners and computes the flags; change events then rerun some of
 * the update methods, and Update polls the island state about once a second. UpdateItemUpgrade
 * combines flags left by UpdateBetterItem, UpdateItemPresence and UpdateRarityUpgrade, so it must
 * run after those whose input changed. Several of the open methods test these cached flags before
 * they show a popup.
 */
#include "screens/world/LevelBottomPanel.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/registry/UIViews.h"

template class UIFrame<LevelBottomPanelProperties>;
template class UIPanel<LevelBottomPanelProperties>;

namespace {

// The least energy at which UpdateIsland reports an island as available.
constexpr double kIslandEnergy = 10;

// A player without a current level counts as level 0.
int32_t BottomPanelPlayerLevel() {
  return PlayerLevelExtensions::CurrentLevel(Contexts::sharedInstance().meta()).value_or(0);
}

bool IsWorkerItem(const MetaEntity& item) { return ItemExtensions::GetConfiguredType(item) == "Worker"; }

}  // namespace

const engine::FieldTable<LevelBottomPanel>& LevelBottomPanel::Fields() {
  using T = LevelBottomPanel;
  // OnPropertyChanged is called with these same property names, so renaming one means changing
  // both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPanel<LevelBottomPanelProperties>::Fields())
          .Field("newPlantAnimator", &T::newPlantAnimator)
          .Property<bool>("IsHeroUpgradable", &T::IsHeroUpgradable)
          .Property<bool>("IsHeroUpgradeUnlocked", &T::IsHeroUpgradeUnlocked)
          .Property<int32_t>("HeroUpgradeUnlockLevel", &T::HeroUpgradeUnlockLevel)
          .Property<bool>("IsItemUpgradable", &T::IsItemUpgradable)
          .Property<bool>("HasBetterItem", &T::HasBetterItem)
          .Property<bool>("HasAnyItems", &T::HasAnyItems)
          .Property<int32_t>("ItemsUnlockLevel", &T::ItemsUnlockLevel)
          .Property<bool>("IsWorkersUnlocked", &T::IsWorkersUnlocked)
          .Property<bool>("IsMapUnlocked", &T::IsMapUnlocked)
          .Property<bool>("IsWorkerUpgradable", &T::IsWorkerUpgradable)
          .Property<bool>("CanShowLeaveWorld", &T::CanShowLeaveWorld)
          .Property<bool>("HasAvailableIsland", &T::HasAvailableIsland)
          .Property<const engine::SpritePtr&>("NewPlantImage", &T::NewPlantImage)
          .Method("OpenPlantUpgradePopup", &T::OpenPlantUpgradePopup)
          .Method("OpenWarehousePopup", &T::OpenWarehousePopup)
          .Method("OpenHeroUpgradesPopup", &T::OpenHeroUpgradesPopup)
          .Method("OpenGearsPopup", &T::OpenGearsPopup)
          .Method("OpenWorkersPopup", &T::OpenWorkersPopup)
          .Method("LeaveLevel", &T::LeaveLevel)
          .Method("SwitchToMap", &T::SwitchToMap);
  return table;
}

LevelBottomPanel::~LevelBottomPanel() {
  // The upgrades entity belongs to the meta context and can outlive the panel; a listener left on
  // it would then point at a destroyed object. After a normal disappearance the handle is already
  // empty.
  if (MetaEntity* hero = heroUpgrades_.Get())
    if (hero->hasHeroUpgradesListener()) hero->RemoveHeroUpgradesListener(this);
}

void LevelBottomPanel::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // One entity made for this panel carries all the listeners for changes anywhere in the context,
  // so destroying it later drops them together.
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyPlayerLevelListener(this);
  listener->AddAnyNewItemListener(this);
  listener->AddAnyItemRemovedListener(this);
  listener->AddAnyEquippedItemListener(this);
  listener->AddAnyEquippedItemRemovedListener(this);
  listener->AddAnyNewItemRemovedListener(this);
  listener->AddAnyItemListener(this);
  listener->AddAnyCurrencyListener(this);
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  // This listener sits on the upgrades entity itself, which the panel does not own, so it has to
  // be removed by hand rather than by destroying the entity.
  if (MetaEntity* hero = meta.heroUpgradesEntity()) {
    hero->AddHeroUpgradesListener(this);
    heroUpgrades_ = entities::EntityHandle<MetaEntity>(hero);
  }
  UpdateHeroUpgradeLock();
  UpdateHeroUpgradeAffordability();
  UpdateBetterItem();
  UpdateItemPresence();
  UpdateRarityUpgrade();
  UpdateItemUpgrade();
  // The map counts as unlocked whenever the panel appears; no condition is tested.
  isMapUnlocked_ = true;
  OnPropertyChanged("IsMapUnlocked");
  isWorkersUnlocked_ = MetaFeatures::DUNGEON.IsUnlocked();
  OnPropertyChanged("IsWorkersUnlocked");
  // The initialization test comes first, so the tutorial service is not asked for before the
  // services exist.
  canShowLeaveWorld_ = GameServices::IsInitialized() && GameServices::Tutorial()->IsFlowCompleted("islands");
  OnPropertyChanged("CanShowLeaveWorld");
  UpdateIsland();
}

void LevelBottomPanel::OnBeforeDisappear() {
  // Ends the eight listeners added to this entity in OnBeforeAppear.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  if (MetaEntity* hero = heroUpgrades_.Get())
    if (hero->hasHeroUpgradesListener()) hero->RemoveHeroUpgradesListener(this);
  heroUpgrades_.Reset();
}

void LevelBottomPanel::Update() {
  timer_ += engine::GetTime().deltaTime;
  // Polled because the island's date can pass without any event. The timer restarts from 0, so the
  // period is slightly over a second.
  if (timer_ <= 1) return;
  timer_ = 0;
  UpdateIsland();
}

void LevelBottomPanel::UpdateHeroUpgradeLock() {
  ConfigContext& config = Contexts::sharedInstance().config();
  // The first skill's level opens the whole feature. With no config or no skills the level is 0,
  // which any player of level 0 or more meets.
  heroUpgradeUnlockLevel_ = config.hasHeroUpgradeConfig() && !config.heroUpgradeConfig().skills.empty()
                                ? config.heroUpgradeConfig().skills.front().unlockLevel
                                : 0;
  isHeroUpgradeUnlocked_ = BottomPanelPlayerLevel() >= heroUpgradeUnlockLevel_;
  OnPropertyChanged("HeroUpgradeUnlockLevel");
  OnPropertyChanged("IsHeroUpgradeUnlocked");
}

void LevelBottomPanel::UpdateHeroUpgradeAffordability() {
  Contexts& contexts = Contexts::sharedInstance();
  // Stays false when the config or the upgrade state is missing, or when no skill is left to buy.
  isHeroUpgradable_ = false;
  if (contexts.config().hasHeroUpgradeConfig() && contexts.meta().hasHeroUpgrades()) {
    const auto& skills = contexts.config().heroUpgradeConfig().skills;
    const int32_t next = contexts.meta().heroUpgrades().lastUnlockedSkillIndex + 1;
    // With five skills and the last one bought, index 4, next is 5 and out of range. With none
    // bought, -1 gives 0, the first skill.
    if (next >= 0 && static_cast<size_t>(next) < skills.size()) {
      const auto& skill = skills[static_cast<size_t>(next)];
      // The skill needs both the price in its own currency and the player level.
      isHeroUpgradable_ = CurrencyExtensions::CanAfford(contexts.meta(), skill.unlockCostCurrency, skill.unlockCost) &&
                          BottomPanelPlayerLevel() >= skill.unlockLevel;
    }
  }
  OnPropertyChanged("IsHeroUpgradable");
}

void LevelBottomPanel::UpdateBetterItem() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Sends no notification, since the result reaches the view only through the badge that
  // UpdateItemUpgrade works out.
  hasBetterItem_ = false;
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
    if (!item->hasEquippedItem() && ItemExtensions::IsBetterThanEquippedItem(meta, *item, -1)) {
      hasBetterItem_ = true;
      break;
    }
}

void LevelBottomPanel::UpdateItemPresence() {
  hasAnyItems_ = ItemExtensions::HasAnyBasicItem(Contexts::sharedInstance().meta());
  // Never below 7 and otherwise one above the player's level: level 3 gives 7, level 9 gives 10.
  itemsUnlockLevel_ = std::max(7, BottomPanelPlayerLevel() + 1);
  OnPropertyChanged("HasAnyItems");
  OnPropertyChanged("ItemsUnlockLevel");
}

void LevelBottomPanel::UpdateRarityUpgrade() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  isItemRarityUpgradable_ = false;
  // Looks at every item, equipped or not, and stops at the first match, as one is enough.
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
    if (ItemExtensions::CanUpgradeRarity(*item)) {
      isItemRarityUpgradable_ = true;
      break;
    }
}

void LevelBottomPanel::UpdateItemUpgrade() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!hasAnyItems_) {
    hasBetterItemBadge_ = false;
    OnPropertyChanged("IsItemUpgradable");
    OnPropertyChanged("HasBetterItem");
    return;
  }
  isItemUpgradable_ = false;
  isWorkerUpgradable_ = false;
  // One pass over the equipped items sets two separate flags, one for workers and one for the
  // rest.
  for (MetaEntity* item : ItemExtensions::GetEquippedItems(meta)) {
    if (!ItemExtensions::CanUpgradeItem(meta, *item)) continue;
    if (IsWorkerItem(*item))
      isWorkerUpgradable_ = true;
    else
      isItemUpgradable_ = true;
    // Once both flags are set, further items cannot change the result.
    if (isWorkerUpgradable_ && isItemUpgradable_) break;
  }
  // A possible rarity upgrade counts as an item upgrade, even if the item concerned is not
  // equipped.
  if (isItemRarityUpgradable_) isItemUpgradable_ = true;
  OnPropertyChanged("IsWorkerUpgradable");
  OnPropertyChanged("IsItemUpgradable");
  // The upgrade sign takes precedence: the badge for a better item or a new skin shows only when
  // nothing can be upgraded. It is therefore computed after the flag above is final.
  hasBetterItemBadge_ = !isItemUpgradable_ && (hasBetterItem_ || ItemExtensions::HasNewSkin(meta));
  OnPropertyChanged("HasBetterItem");
}

void LevelBottomPanel::UpdateIsland() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Missing stats are treated like a missing date, which leaves only the energy test.
  const std::optional<DateTime> date = meta.hasStats() ? meta.stats().data.availableIslandDate : std::nullopt;
  // A date still to come rules the island out whatever the energy. Once it has passed, 10 energy
  // is enough and 9.5 is not.
  if (date && *date > LevelRecord::UtcNow())
    hasAvailableIsland_ = false;
  else
    hasAvailableIsland_ = CurrencyExtensions::GetCurrency(meta, "energy") >= kIslandEnergy;
  OnPropertyChanged("HasAvailableIsland");
}

void LevelBottomPanel::OnAnyPlayerLevel(MetaEntity*, int32_t) { UpdateHeroUpgradeLock(); }

// Skills and item upgrades both depend on what the player can afford, so both are worked out
// again.
void LevelBottomPanel::OnAnyCurrency(MetaEntity*, double) {
  UpdateHeroUpgradeAffordability();
  UpdateItemUpgrade();
}

void LevelBottomPanel::OnHeroUpgrades(MetaEntity*, int32_t) { UpdateHeroUpgradeAffordability(); }

void LevelBottomPanel::OnAnyNewItem(MetaEntity*) {
  UpdateBetterItem();
  UpdateItemPresence();
  UpdateRarityUpgrade();
  UpdateItemUpgrade();
}

// An item leaving can change the same flags as one arriving, and the handler does not use the
// entity it is given.
void LevelBottomPanel::OnAnyItemRemoved(MetaEntity* entity) { OnAnyNewItem(entity); }

void LevelBottomPanel::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) {
  UpdateBetterItem();
  UpdateItemUpgrade();
}

// The handler ignores its arguments, so the filler values have no effect.
void LevelBottomPanel::OnAnyEquippedItemRemoved(MetaEntity* entity) { OnAnyEquippedItem(entity, "", 0); }

// Unlike OnAnyNewItem, this leaves the item presence and its unlock level as they are.
void LevelBottomPanel::OnAnyNewItemRemoved(MetaEntity*) {
  UpdateBetterItem();
  UpdateRarityUpgrade();
  UpdateItemUpgrade();
}

void LevelBottomPanel::OnAnyItem(MetaEntity* entity, int32_t, int32_t, ItemRarity) { OnAnyNewItemRemoved(entity); }

void LevelBottomPanel::NewPlantAnimation(const std::string& plantId) {
  // An empty id leaves the current image alone and starts no animation.
  if (plantId.empty()) return;
  ConfigEntity* plant = nullptr;
  // An unknown plant, or one without info, clears the image, but the animation below still plays.
  newPlantImage_ = ConfigManager::TryGetConfig(plantId, plant) && plant->hasInfo()
                       ? SpriteLoader::GetSprite(plant->info().image)
                       : nullptr;
  // Announced before the animation starts, so the animation opens with the new image.
  OnPropertyChanged("NewPlantImage");
  if (engine::Animation* animator = newPlantAnimator.get()) animator->Play("NewVeggieUnlock");
}

void LevelBottomPanel::OpenPlantUpgradePopup() {
  GameContext& game = Contexts::sharedInstance().game();
  // False when no world is loaded. The lambda below takes it by value, so it does not depend on
  // this call's locals.
  const bool inMain = game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
  UIViews::Popup::UpgradePlant.Show(
      [inMain](UIPopupProperties& popup) { CurrencyPanelLayout::SetCurrencyFlag(popup, Currency::Level, inMain); });
}

void LevelBottomPanel::OpenWarehousePopup() { UIViews::Popup::Warehouse.Show(); }

void LevelBottomPanel::OpenHeroUpgradesPopup() {
  // While the feature is locked, the button shows a flying text with the level needed instead of
  // the popup.
  if (isHeroUpgradeUnlocked_)
    UIViews::Popup::HeroUpgrades.Show();
  else
    FlyingObjectHelper::OpensAtLevelFlyingText("UI/hero_upgrades/title", heroUpgradeUnlockLevel_, {});
}

void LevelBottomPanel::OpenGearsPopup() {
  // Without any basic item the button does nothing.
  if (hasAnyItems_) UIViews::Popup::Gear.Show();
}

void LevelBottomPanel::OpenWorkersPopup() {
  // Relies on the flag read in OnBeforeAppear and does nothing while workers are locked.
  if (isWorkersUnlocked_) UIViews::Popup::Workers.Show();
}

// Does not leave by itself; it only opens the popup for leaving.
void LevelBottomPanel::LeaveLevel() { UIViews::Popup::IslandLeave.Show(); }
