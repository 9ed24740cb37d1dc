/*
 * Lets the player finish a map building at once by paying to skip its build time. Before
 * appearing, the popup turns the building's name, build cost and skip cost into texts for the
 * template. A press on the button checks whether the purchase is possible, then either sends the
 * player to the shop, builds directly when the skip is free, or asks for confirmation. Both
 * building routes end in one method that makes the purchase and closes the popup. The building is
 * reached through an entity handle each time, since it may vanish while the popup is open.
 */
#include "screens/map/MapBuildingInstantPopup.h"

#include <utility>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<MapBuildingInstantPopupProperties>;
template class UIPopup<MapBuildingInstantPopupProperties>;

namespace {

bool BuildCostShort(MetaContext& meta, const MapBuildingConfigComponent& config) {
  // A build cost of zero or less is never short, whatever the balance.
  return config.buildCost > 0 && !CurrencyExtensions::CanAfford(meta, config.buildCostCurrency, config.buildCost);
}

void NotEnough(const std::string& currency) {
  FlyingObjectHelper::NotEnoughCurrencyFlyingText(currency, {});
  ShopExtensions::OpenShopPopupByCurrency(MapBuildingInstantPopup::kShopSource, currency);
}

}  // namespace

const engine::FieldTable<MapBuildingInstantPopup>& MapBuildingInstantPopup::Fields() {
  using T = MapBuildingInstantPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<MapBuildingInstantPopupProperties>::Fields())
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const std::string&>("BuildCost", &T::BuildCost)
                                                 .Property<const std::string&>("SkipCost", &T::SkipCost)
                                                 .Method("Build", &T::Build);
  return table;
}

void MapBuildingInstantPopup::OnBeforeAppear() {
  // Cleared first, so a missing building or config leaves blank texts rather than those of the
  // last showing.
  name_.clear();
  buildCost_.clear();
  const GameEntity* building = Building();
  if (building != nullptr) {
    ConfigEntity* config = building->hasConfigId() ? ConfigManager::GetConfig(building->configId().id) : nullptr;
    if (config != nullptr) name_ = InfoExtensions::GetInfoName(*config);
    if (const MapBuildingConfigComponent* data = MapBuildingExtensions::GetConfig(*building);
        data && data->buildCost > 0)
      buildCost_ = UIHelper::FormatCurrency(data->buildCostCurrency, data->buildCost);
  }
  // The texts are assigned before the template is told; the strings must match the property names
  // in Fields().
  OnPropertyChanged("Name");
  OnPropertyChanged("BuildCost");
  ShowSkipCost();
}

GameEntity* MapBuildingInstantPopup::Building() const {
  return properties ? properties->buildingEntity.Get() : nullptr;
}

void MapBuildingInstantPopup::ShowSkipCost() {
  skipCost_.clear();
  if (const GameEntity* building = Building()) {
    const auto [currency, amount] = MapBuildingExtensions::GetBuildSkipCost(*building);
    // A skip cost of 0 is still shown as a price, while an empty currency or a negative amount
    // leaves the text blank.
    if (!currency.empty() && amount >= 0) skipCost_ = UIHelper::FormatCurrency(currency, amount);
  }
  OnPropertyChanged("SkipCost");
}

void MapBuildingInstantPopup::Build() {
  GameEntity* building = Building();
  if (building == nullptr) {
    Close();
    return;
  }
  Contexts& contexts = Contexts::sharedInstance();
  const auto check = MapBuildingExtensions::CanBuildInstantly(contexts, *building);
  // Below its level, short of the build cost, or not to be skipped: the
  // button does nothing.
  if (check == MapBuildingExtensions::PurchaseResult::Refused) return;
  const MapBuildingConfigComponent& config = *MapBuildingExtensions::GetConfig(*building);
  if (BuildCostShort(contexts.meta(), config)) return;
  const auto [currency, amount] = MapBuildingExtensions::GetBuildSkipCost(*building);
  // The build cost was found covered just above, so the currency that falls short here is the one
  // for the skip.
  if (check == MapBuildingExtensions::PurchaseResult::NotAffordable) {
    NotEnough(currency);
    return;
  }
  // A free skip needs no confirmation.
  if (amount == 0) {
    SpeedUp();
    return;
  }
  // Nothing is spent before the player confirms, so a cancel leaves the
  // building as it was.
  entities::EntityHandle<GameEntity> handle(building);
  // The player may answer after the popup or the building is gone, so the callbacks hold a ref and
  // a handle rather than plain pointers.
  engine::Ref<MapBuildingInstantPopup> self(this);
  // The first callback refers to locals of this method, so it must run before Build returns. The
  // callbacks that may run later capture by value.
  ShopExtensions::ConfirmPurchase(
      [&, handle](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = UIHelper::Translate(kSkipTitleTerm);
        confirmation.description = "<color=orange>" + name_ + "</color>";
        confirmation.costCurrency = currency;
        confirmation.costAmount = amount;
        // Works out the skip price anew at each call. Once the building is gone it gives 0 in the
        // currency first quoted.
        confirmation.dynamicCost = [handle, currency]() -> std::pair<std::string, double> {
          const GameEntity* b = handle.Get();
          if (b == nullptr) return {currency, 0};
          return MapBuildingExtensions::GetBuildSkipCost(*b);
        };
      },
      [self] {
        if (MapBuildingInstantPopup* popup = self.get()) popup->SpeedUp();
      });
}

void MapBuildingInstantPopup::SpeedUp() {
  if (GameEntity* building = Building()) {
    // Both prices are taken again: they may have changed while the player
    // was asked.
    const auto result = MapBuildingExtensions::BuildInstantly(Contexts::sharedInstance(), *building);
    if (result == MapBuildingExtensions::PurchaseResult::NotAffordable) {
      const MapBuildingConfigComponent& config = *MapBuildingExtensions::GetConfig(*building);
      // The build cost is looked at first. If it is 100 and the player holds 40, the shop opens
      // for the build currency; if it is covered, the shortage lies with the skip and its currency
      // is used.
      NotEnough(BuildCostShort(Contexts::sharedInstance().meta(), config)
                    ? config.buildCostCurrency
                    : MapBuildingExtensions::GetBuildSkipCost(*building).first);
    }
  }
  // Closes whatever the outcome, including when the building no longer exists.
  Close();
}
