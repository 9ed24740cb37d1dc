/*
 * Supplies the energy refill widget with prices, amounts and advert chances, and turns its two
 * actions into refill requests. Initialize copies the offer from the config and listens to the
 * energy entity; advert events then refresh the count and the timer, and Update keeps the timer
 * moving between events. Purchase and WatchedAd both end by creating a meta entity with an
 * AddEnergy component and hiding the popup. Neither changes the energy balance or the price
 * currency directly.
 */
#include "screens/hud/EnergyViewModel.h"

#include <utility>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kEnergy = "energy";

// The check covers a refill that completes when the popup has already been closed.
void HideEnergyPopup() {
  if (UIPopupShortcutBase::IsActive(UIViews::Popup::Energy.ID())) UIViews::Popup::Energy.Hide();
}

}  // namespace

const engine::FieldTable<EnergyViewModel>& EnergyViewModel::Fields() {
  using T = EnergyViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("PaidCost", &T::PaidCost)
                                                 .Property<int32_t>("AdEnergyAmount", &T::AdEnergyAmount)
                                                 .Property<int32_t>("PaidEnergyAmount", &T::PaidEnergyAmount)
                                                 .Property<int32_t>("AdChances", &T::AdChances)
                                                 .Property<bool>("HasAdChance", &T::HasAdChance)
                                                 .Property<const std::string&>("AdTimer", &T::AdTimer)
                                                 .Method("Purchase", &T::Purchase)
                                                 .Method("WatchedAd", &T::WatchedAd);
  return table;
}

void EnergyViewModel::Initialize(const BindingValue&) {
  Contexts& contexts = Contexts::sharedInstance();
  // Without an energy config the members keep their values, and the notifications below are sent
  // all the same.
  if (contexts.config().hasEnergyConfig()) {
    const EnergyConfigComponent& config = contexts.config().energyConfig();
    paidCost_ = UIHelper::FormatCurrency(config.paidEnergyCurrency, config.paidEnergyCost);
    paidEnergyAmount_ = config.paidEnergyAmount;
    adEnergyAmount_ = config.adEnergyAmount;
  }
  OnPropertyChanged("PaidCost");
  OnPropertyChanged("PaidEnergyAmount");
  OnPropertyChanged("AdEnergyAmount");
  MetaEntity* energy = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), kEnergy);
  energy_ = entities::EntityHandle<MetaEntity>(energy);
  if (!energy) return;
  energy->AddEnergyAdChanceListener(this);
  // Pushes the present state through the listener method, so the widget is filled without waiting
  // for the next change.
  if (energy->hasEnergyAdChance())
    OnEnergyAdChance(energy, energy->energyAdChance().resetDate, energy->energyAdChance().adChances);
}

void EnergyViewModel::Destroy() {
  if (MetaEntity* energy = energy_.Get())
    if (energy->hasEnergyAdChanceListener()) energy->RemoveEnergyAdChanceListener(this);
  energy_.Reset();
}

// The date argument is unused because UpdateTimer reads it from the component, which lets Update
// share the same path.
void EnergyViewModel::OnEnergyAdChance(MetaEntity*, const std::optional<DateTime>&, int32_t adChances) {
  adChances_ = adChances;
  OnPropertyChanged("AdChances");
  hasAdChance_ = adChances > 0;
  OnPropertyChanged("HasAdChance");
  UpdateTimer();
}

// With no entity, no advert component or no reset date, the last timer text stays as it is.
void EnergyViewModel::UpdateTimer() {
  MetaEntity* energy = energy_.Get();
  if (!energy || !energy->hasEnergyAdChance() || !energy->energyAdChance().resetDate) return;
  // The unit names come with the game services.
  if (!GameServices::IsInitialized()) return;
  // Positive while the reset lies ahead: a date ninety minutes from now gives 5400.
  const double seconds = energy->energyAdChance().resetDate->SecondsSince(LevelRecord::UtcNow());
  adTimer_ = TimeHelper::FormatTimeChars(seconds, false, 2);
  OnPropertyChanged("AdTimer");
}

void EnergyViewModel::Update() {
  // Every 60th frame is enough for a countdown, about once a second at 60 frames per second.
  if (engine::GetTime().frameCount % 60 == 0) UpdateTimer();
}

void EnergyViewModel::Purchase() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.config().hasEnergyConfig()) return;
  const EnergyConfigComponent& config = contexts.config().energyConfig();
  // These are copies because the refill may run after the player confirms, when Purchase has long
  // returned.
  const int32_t cost = config.paidEnergyCost;
  const std::string currency = config.paidEnergyCurrency;
  const int32_t amount = config.paidEnergyAmount;
  MetaContext& meta = contexts.meta();
  if (!CurrencyExtensions::CanAfford(meta, currency, cost)) {
    UIViews::Popup::Shop.Show([](ShopPopupProperties& shop) {
      shop.source = "energy";
      CurrencyPanelLayout::SetCurrencies(shop, Currency::Diamond);
    });
    return;
  }
  // Everything is captured by value for that reason. The price travels inside the request, so
  // nothing is deducted here.
  auto refill = [amount, cost, currency] {
    Contexts::sharedInstance().meta().CreateEntity()->AddAddEnergy(amount, cost, currency);
    HideEnergyPopup();
  };
  // The first callback captures by reference and must therefore run during this call; only
  // `refill` may outlive it.
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        ConfigEntity* energyConfig = nullptr;
        // If no config entry is found, the name keeps its default, while the reward and the cost
        // are still filled in.
        if (ConfigManager::TryGetConfig(kEnergy, energyConfig)) {
          ILocalizationService* localization = GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
          confirmation.name = InfoExtensions::GetInfoName(*energyConfig, localization);
        }
        confirmation.rewards = {{kEnergy, RewardViewModel::FromAmount(amount)}};
        confirmation.costCurrency = currency;
        confirmation.costAmount = cost;
      },
      refill);
}

// Grants the advert amount cached by Initialize at a cost of 0. The remaining chances are not
// touched here; the widget learns of them through OnEnergyAdChance.
void EnergyViewModel::WatchedAd() {
  Contexts::sharedInstance().meta().CreateEntity()->AddAddEnergy(adEnergyAmount_, 0, "");
  HideEnergyPopup();
}
