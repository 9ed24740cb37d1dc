/*
 * Shows what it costs to put up a map building at once and carries out the purchase.
 * OnBeforeAppear turns the building in the popup's properties into three display strings, which
 * the view reads by name through the field table. Build looks the building up again, leaves the
 * payment to BuildInstantly, then either closes or leads the player to the shop.
 */
#include "screens/popups/MapBuildingInstantPopup.h"

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/utils/UIHelper.h"

// These two instantiations pair with the extern template declarations in the header, which keep
// other files from instantiating the bases themselves; without them those files could fail to
// link.
template class UIFrame<MapBuildingInstantPopupProperties>;
template class UIPopup<MapBuildingInstantPopupProperties>;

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
  // Emptied first, so a missing building or config leaves a blank instead of the text of the
  // previous showing.
  name_.clear();
  buildCost_.clear();
  skipCost_.clear();
  const GameEntity* building = properties ? properties->buildingEntity.Get() : nullptr;
  if (building != nullptr) {
    ConfigEntity* config = building->hasConfigId() ? ConfigManager::GetConfig(building->configId().id) : nullptr;
    if (config != nullptr) name_ = InfoExtensions::GetInfoName(*config);
    if (const MapBuildingConfigComponent* data = MapBuildingExtensions::GetConfig(*building);
        data && data->buildCost > 0)
      buildCost_ = UIHelper::FormatCurrency(data->buildCostCurrency, data->buildCost);
    // A skip cost of 0 still gets a text, while a build cost of 0 stays blank above.
    const auto [currency, amount] = MapBuildingExtensions::GetBuildSkipCost(*building);
    if (!currency.empty() && amount >= 0) skipCost_ = UIHelper::FormatCurrency(currency, amount);
  }
  OnPropertyChanged("Name");
  OnPropertyChanged("BuildCost");
  OnPropertyChanged("SkipCost");
}

void MapBuildingInstantPopup::Build() {
  GameEntity* building = properties ? properties->buildingEntity.Get() : nullptr;
  if (building == nullptr) {
    Close();
    return;
  }
  Contexts& contexts = Contexts::sharedInstance();
  const auto result = MapBuildingExtensions::BuildInstantly(contexts, *building);
  if (result != MapBuildingExtensions::PurchaseResult::NotAffordable) {
    Close();
    return;
  }
  // The shop for whichever price is out of reach: the build cost first.
  const MapBuildingConfigComponent* data = MapBuildingExtensions::GetConfig(*building);
  // Starts from the skip currency and is overruled when the build cost alone is out of reach: with
  // a build cost of 100, holding 80 names the build currency, holding 100 keeps the skip currency.
  std::string missing = MapBuildingExtensions::GetBuildSkipCost(*building).first;
  if (data != nullptr && data->buildCost > 0 &&
      !CurrencyExtensions::CanAfford(contexts.meta(), data->buildCostCurrency, data->buildCost))
    missing = data->buildCostCurrency;
  FlyingObjectHelper::NotEnoughCurrencyFlyingText(missing, {});
  ShopExtensions::OpenShopPopupByCurrency(kShopSource, missing);
}
