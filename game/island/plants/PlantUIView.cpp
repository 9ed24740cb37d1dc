/*
 * Backs a row that shows one plant kind and raises the kind's level, for currency or as a reward.
 * Initialize picks the kind, subscribes to the world's currency and the player's level, and fills
 * the row. UpdateContent copies the kind's state into fields and announces them, then has
 * UpdateCurrencyContent do the same for price and upgrade state. Both upgrade methods raise the
 * level, call AfterUpgrade for the side effects and end in UpdateContent, even when nothing was
 * upgraded. StopListening undoes the subscriptions before a new Initialize and on Destroy.
 */
#include "game/island/plants/PlantUIView.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/vfx/VFXService.h"
#include "core/vfx/VFXView.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IAudioService.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

void PlayUpgradeSound() {
  if (AppServices::GetLocator() == nullptr) return;
  if (IAudioService* audio = AppServices::Audio()) audio->PlayEffect(PlantUIView::kUpgradeSound, 1, 1);
}

}  // namespace

// The property names are the ones UpdateContent and UpdateCurrencyContent pass to
// OnPropertyChanged, so a rename has to be made in both places.
const engine::FieldTable<PlantUIView>& PlantUIView::Fields() {
  using T = PlantUIView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("plantConfigId", &T::plantConfigId)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const engine::SpritePtr&>("Image", &T::Image)
                                                 .Property("Level", &T::Level)
                                                 .Property("UnlockLevel", &T::UnlockLevel)
                                                 .Property<const std::string&>("UpgradePrice", &T::UpgradePrice)
                                                 .Property("CanUpgrade", &T::CanUpgrade)
                                                 .Property("IsLocked", &T::IsLocked)
                                                 .Property("IsPlotMaxedOut", &T::IsPlotMaxedOut)
                                                 .Property("IsMaxedOut", &T::IsMaxedOut)
                                                 .Property("HasMoney", &T::HasMoney)
                                                 .Property("CurrentWarehouseAmount", &T::CurrentWarehouseAmount)
                                                 .Property("HarvestAmount", &T::HarvestAmount)
                                                 .Property("PlotLevel", &T::PlotLevel)
                                                 .Method("UpgradePlant", &T::UpgradePlant)
                                                 .Method("UpgradePlantWithRewarded", &T::UpgradePlantWithRewarded);
  return table;
}

// Looked up anew on each call, so the view holds no pointer to the kind's entity; null while no
// kind is chosen.
MetaEntity* PlantUIView::Meta() const { return plantId_.empty() ? nullptr : ConfigManager::GetMetaEntity(plantId_); }

void PlantUIView::Initialize(const BindingValue& arg) {
  // A row can be initialized again for another kind. Without this the view would be subscribed
  // twice, and the overwritten handles could no longer reach the earlier entities.
  StopListening();
  const std::string* text = arg.get<std::string>();
  // An argument that is no string, or an empty one, falls back to the id set in the plantConfigId
  // field.
  plantId_ = text != nullptr && !text->empty() ? *text : plantConfigId;
  config_ = plantId_.empty() ? nullptr : ConfigManager::GetConfig(plantId_);
  // A reused row may still hold the effect of its last upgrade.
  for (VFXView* effect : gameObject()->GetComponentsInChildren<VFXView>(true)) {
    effect->gameObject()->SetActive(false);
    effect->gameObject()->SetParent(nullptr, false);
  }
  // Must be set before UpdateContent below, which checks the price against this currency.
  currencyId_ = WorldExtensions::GetWorldCurrency();
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (MetaEntity* currency = ConfigManager::GetMetaEntity(currencyId_)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
  if (MetaEntity* level = meta.playerLevelEntity()) {
    level->AddPlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    playerLevel_ = entities::EntityHandle<MetaEntity>(level);
  }
  UpdateContent();
}

void PlantUIView::StopListening() {
  // Either entity may have gone or lost its listeners since Initialize, and then there is nothing
  // to remove. The handles are reset at the end, so a second call does nothing.
  if (MetaEntity* currency = currency_.Get())
    if (currency->hasCurrencyListener()) currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  if (MetaEntity* level = playerLevel_.Get())
    if (level->hasPlayerLevelListener()) level->RemovePlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
  currency_.Reset();
  playerLevel_.Reset();
}

void PlantUIView::Destroy() {
  // Comes before the base class is destroyed, so neither entity can call a view that is being torn
  // down.
  StopListening();
  ViewModelBase::Destroy();
}

void PlantUIView::UpdateContent() {
  const MetaEntity* kind = Meta();
  // Without a kind the fields keep their last values and nothing is announced.
  if (kind == nullptr) return;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  image_ = config_ != nullptr ? InfoExtensions::GetInfoSprite(*config_) : nullptr;
  name_ = config_ != nullptr ? InfoExtensions::GetInfoName(*config_) : std::string();
  level_ = kind->hasLevel() ? kind->level().value : 0;
  unlockLevel_ = config_ != nullptr && config_->hasPlantConfig() ? config_->plantConfig().unlockLevel : 0;
  isLocked_ = kind->isLocked();
  harvestAmount_ = PlantExtensions::GetHarvestAmount(*kind);
  // Zeroed first because a kind with no entry in the warehouse would otherwise keep the amount
  // shown before.
  warehouseAmount_ = 0;
  if (meta.hasWarehouse()) {
    const auto& plants = meta.warehouse().plants;
    if (auto it = plants.find(plantId_); it != plants.end()) warehouseAmount_ = it->second;
  }
  // Both branches give the number after the row that sets the current cap: building index 3 shows
  // 4, and map index 0, which reads row 1, shows 2. Without any progression the result is also 2.
  plotLevel_ = meta.hasBuildingUnlockProgression()
                   ? meta.buildingUnlockProgression().currentIndex + 1
                   : (meta.hasMapProgression() ? meta.mapProgression().currentIndex : 0) + 2;
  // Announced only after all these fields are set, so a binding that reads a second property on
  // the way sees its new value too.
  for (const char* name :
       {"Image", "Name", "Level", "UnlockLevel", "IsLocked", "HarvestAmount", "PlotLevel", "CurrentWarehouseAmount"})
    OnPropertyChanged(name);
  UpdateCurrencyContent();
}

void PlantUIView::UpdateCurrencyContent() {
  const MetaEntity* kind = Meta();
  // A locked kind leaves price and upgrade state untouched and unannounced.
  if (kind == nullptr || kind->isLocked()) return;
  isPlotMaxedOut_ = PlantExtensions::IsMaxedOut(plantId_);
  if (isPlotMaxedOut_) {
    // The price text stays as it was: the row shows the cap instead.
    isMaxedOut_ = PlantExtensions::GetPlantCurrentMaxLevel() >= PlantExtensions::GetPlantTotalMaxLevel();
    canUpgrade_ = false;
    hasMoney_ = false;
  } else {
    isMaxedOut_ = false;
    const double price = PlantExtensions::GetPlantUpgradePrice(plantId_);
    hasMoney_ = CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), currencyId_, price);
    canUpgrade_ = hasMoney_ && !isMaxedOut_;
    upgradePrice_ = UIHelper::FormatCurrency(currencyId_, price);
  }
  for (const char* name : {"UpgradePrice", "CanUpgrade", "IsMaxedOut", "IsPlotMaxedOut", "HasMoney"})
    OnPropertyChanged(name);
}

void PlantUIView::UpgradePlant() {
  MetaEntity* kind = Meta();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // canUpgrade_ dates from the last refresh, so the cap is checked again here, and the price and
  // the balance below, before anything is spent.
  if (kind != nullptr && canUpgrade_ && !PlantExtensions::IsMaxedOut(plantId_) &&
      !PlantExtensions::IsFullyMaxedOut(isPlotMaxedOut_)) {
    // Kept in a local because raising the level moves the kind on to the next price, while the
    // flying text has to show the one paid.
    const double price = PlantExtensions::GetPlantUpgradePrice(plantId_);
    // An infinite currency takes nothing and still pays.
    const bool infinite = currency_ && currency_.Get()->hasInfiniteCurrency();
    if (CurrencyExtensions::CanAfford(meta, currencyId_, price) &&
        (CurrencyExtensions::SpendCurrency(meta, currencyId_, price, CurrencyEventData{kUpgradeReason, plantId_}) ||
         infinite)) {
      // A missing level counts as 1, as in PlantExtensions, so the first upgrade leads to level 2.
      kind->ReplaceLevel((kind->hasLevel() ? kind->level().value : 1) + 1);
      AfterUpgrade(*kind);
      // A free upgrade shows no text.
      if (price > 0) FlyingObjectHelper::ShowCurrencySpentFlyingText(UIHelper::FormatCurrency(currencyId_, price), {});
    }
  }
  UpdateContent();
}

void PlantUIView::UpgradePlantWithRewarded() {
  MetaEntity* kind = Meta();
  // canUpgrade_ is not asked, since it also demands money: here only the caps can refuse.
  if (kind != nullptr && !PlantExtensions::IsMaxedOut(plantId_) && !PlantExtensions::IsFullyMaxedOut(isPlotMaxedOut_)) {
    // Raised before the currency's listeners are told, so one that reads the level on that call
    // already finds the new one.
    kind->ReplaceLevel((kind->hasLevel() ? kind->level().value : 1) + 1);
    // Spending nothing still tells the currency's listeners.
    CurrencyExtensions::SpendCurrency(Contexts::sharedInstance().meta(), currencyId_, 0);
    AfterUpgrade(*kind);
    if (GameServices::IsInitialized())
      if (AdsHandlerService* ads = GameServices::AdsHandler()) ads->WatchedUpgradePlantAds();
  }
  UpdateContent();
}

// Callers must set the new level first: it is read here without a check and goes into the
// analytics event.
void PlantUIView::AfterUpgrade(MetaEntity& kind) {
  // Counts upgrades of this kind, paid and rewarded alike, starting at 1.
  kind.ReplacePlantUpgraded(kind.hasPlantUpgraded() ? kind.plantUpgraded().amount + 1 : 1);
  if (GameServices::IsInitialized()) {
    if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
      analytics->SendUpgradePlantEvent(plantId_, kind.level().value);
    // From the row's top-left corner, so the burst sits on the row's middle.
    if (VFXService* vfx = GameServices::VFX(); vfx != nullptr && gameObject()->activeInHierarchy()) {
      const auto* rect = gameObject()->GetComponent<ui::RectTransform>();
      const engine::Vec2 size = rect != nullptr ? rect->size() : engine::Vec2{};
      // The y is negative because it runs down from the top: a row of 300 by 80 puts the burst at
      // (150, -40). Without a RectTransform the size is zero and it plays at the corner.
      vfx->Play(kUpgradeVfx, {size.x * 0.5f, -size.y * 0.5f, 0}, gameObject());
    }
  }
  // Outside the services check, so the sound and the tutorial event do not depend on the game
  // services being up.
  PlayUpgradeSound();
  TutorialEvents::PlantUpgraded.SendEvent();
}
