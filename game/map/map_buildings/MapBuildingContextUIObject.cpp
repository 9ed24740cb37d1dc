/*
 * Draws a map building's state and lets the player pay to finish its construction early. OnShow
 * subscribes the widget to the building and draws it once; after that each listener callback
 * redraws from the building's current components, not from the event's arguments. SkipBuild checks
 * the price, has it confirmed when it is not free, and ends in SpeedUp, which leaves pricing and
 * spending to MapBuildingExtensions. The subscribed building is remembered in listened_, so that
 * hiding or showing again can undo exactly that subscription.
 */
#include "game/map/map_buildings/MapBuildingContextUIObject.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

// Serves both refusals: SkipBuild's check before the popup, and SpeedUp's later one, when the
// balance no longer covers the price.
void NotEnough(const std::string& currency) {
  FlyingObjectHelper::NotEnoughCurrencyFlyingText(currency, {});
  ShopExtensions::OpenShopPopupByCurrency("build_skip", currency);
}

// Empty when the building has no config id or the id finds no config; the popup then opens without
// a name in its description.
std::string BuildingName(const GameEntity& building) {
  ConfigEntity* config = building.hasConfigId() ? ConfigManager::GetConfig(building.configId().id) : nullptr;
  return config != nullptr ? InfoExtensions::GetInfoName(*config) : std::string();
}

}  // namespace

// The numbers must match the Status enum, since both `status` and each entry's `s` are described
// through this table. A new status needs a row here too.
const engine::EnumInfo& MapBuildingContextUIObject::StatusNames() {
  static const engine::EnumInfo info{
      "MapBuildingContextUIObject.Status",
      {{"None", 0}, {"Locked", 1}, {"Building", 2}, {"Ready", 3}, {"Built", 4}, {"ReadyToBuild", 5}}};
  return info;
}

const engine::FieldTable<MapBuildingContextUIObject>& MapBuildingContextUIObject::Fields() {
  using T = MapBuildingContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("status", &T::status, &StatusNames())
                                                 .Field("statusData", &T::statusData)
                                                 .Field("bar", &T::bar)
                                                 .Field("text", &T::text)
                                                 .Field("skipButton", &T::skipButton)
                                                 .Field("skipCost", &T::skipCost)
                                                 .Field("unlockLevel", &T::unlockLevel)
                                                 .Field("maxTime", &T::maxTime)
                                                 .Method("SkipBuild", &T::SkipBuild);
  return table;
}

const engine::FieldTable<MapBuildingStatusData>& MapBuildingStatusData::Fields() {
  using T = MapBuildingStatusData;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("s", &T::s, &MapBuildingContextUIObject::StatusNames());
  return table;
}

// Unregistering first keeps a second show without a hide between from subscribing twice, or from
// staying subscribed to an earlier building.
void MapBuildingContextUIObject::OnShow() {
  Unregister();
  GameEntity* building = gameEntity();
  if (building == nullptr) return;
  building->AddMapBuildingInProgressListener(static_cast<IMapBuildingInProgressListener*>(this));
  building->AddMapBuildingInProgressRemovedListener(static_cast<IMapBuildingInProgressRemovedListener*>(this));
  building->AddMapBuildingBuiltListener(static_cast<IMapBuildingBuiltListener*>(this));
  building->AddMapBuildingReadyListener(static_cast<IMapBuildingReadyListener*>(this));
  building->AddReadyToBuildMapBuildingListener(static_cast<IReadyToBuildMapBuildingListener*>(this));
  // Remembered apart from gameEntity(), which may name another building, or none, by the time
  // Unregister runs.
  listened_ = entities::EntityHandle<GameEntity>(building);
  const MapBuildingConfigComponent* config = MapBuildingExtensions::GetConfig(*building);
  // The full duration, against which UpdateTime measures the bar. It stays 0 without a config, and
  // the bar is then drawn full.
  maxTime = config != nullptr ? config->buildDuration : 0;
  if (ui::Text* t = unlockLevel.get()) t->SetText("LVL " + std::to_string(config != nullptr ? config->unlockLevel : 0));
  // The listeners report later changes, so the present state has to be drawn here once.
  UpdateStatus();
  UpdateTime();
}

void MapBuildingContextUIObject::OnHide() { Unregister(); }

// Does nothing when the widget is not subscribed or the building is gone, because the handle then
// gives null. Resetting the handle at the end makes a repeated call harmless, as when OnHide is
// followed by OnShow.
void MapBuildingContextUIObject::Unregister() {
  if (GameEntity* building = listened_.Get()) {
    if (building->hasMapBuildingInProgressListener())
      building->RemoveMapBuildingInProgressListener(static_cast<IMapBuildingInProgressListener*>(this));
    if (building->hasMapBuildingInProgressRemovedListener())
      building->RemoveMapBuildingInProgressRemovedListener(static_cast<IMapBuildingInProgressRemovedListener*>(this));
    if (building->hasMapBuildingBuiltListener())
      building->RemoveMapBuildingBuiltListener(static_cast<IMapBuildingBuiltListener*>(this));
    if (building->hasMapBuildingReadyListener())
      building->RemoveMapBuildingReadyListener(static_cast<IMapBuildingReadyListener*>(this));
    if (building->hasReadyToBuildMapBuildingListener())
      building->RemoveReadyToBuildMapBuildingListener(static_cast<IReadyToBuildMapBuildingListener*>(this));
  }
  listened_.Reset();
}

// A building can carry several of these marks at once, so the order of the tests decides: built,
// ready, in progress, ready to build. One that is still marked ready to build while its countdown
// runs is therefore shown as Building.
void MapBuildingContextUIObject::UpdateStatus() {
  const GameEntity* building = gameEntity();
  status = Status::None;
  if (building != nullptr) {
    if (building->isMapBuildingBuilt()) {
      status = Status::Built;
    } else if (building->isMapBuildingReady()) {
      status = Status::Ready;
    } else if (building->hasMapBuildingInProgress()) {
      status = Status::Building;
      // A running countdown draws over the other widgets.
      gameObject()->SetAsLastSibling();
    } else if (building->isReadyToBuildMapBuilding()) {
      const MapBuildingConfigComponent* config = MapBuildingExtensions::GetConfig(*building);
      const int32_t level = PlayerLevelExtensions::CurrentLevel(Contexts::sharedInstance().meta()).value_or(0);
      // With an unlock level of 5, a player at level 4 sees Locked and one at level 5 sees
      // ReadyToBuild. An unknown player level counts as 0, and a building without a config is not
      // treated as locked.
      status = config != nullptr && level < config->unlockLevel ? Status::Locked : Status::ReadyToBuild;
    }
  }
  // Goes through the whole list, so the objects of the previous status are switched off in the
  // same pass. Several entries may share a status.
  for (const engine::Ref<MapBuildingStatusData>& entry : statusData)
    if (MapBuildingStatusData* data = entry.get()) data->gameObject()->SetActive(data->s == status);
}

void MapBuildingContextUIObject::UpdateTime() {
  const GameEntity* building = gameEntity();
  if (building == nullptr || !building->hasMapBuildingInProgress()) return;
  const auto [currency, amount] = MapBuildingExtensions::GetBuildSkipCost(*building);
  // An empty currency is how GetBuildSkipCost says that the construction cannot be skipped; the
  // cost text is then left as it was, since its button is hidden.
  if (engine::GameObject* button = skipButton.get()) button->SetActive(!currency.empty());
  if (ui::Text* cost = skipCost.get(); cost != nullptr && !currency.empty())
    cost->SetText(amount == 0 ? UIHelper::Translate("UI/general/free") : UIHelper::FormatCurrency(currency, amount));
  const double remaining = std::max(0.0, building->mapBuildingInProgress().remainingTime);
  // One second more, so the countdown never reads 0 while it runs.
  if (ui::Text* t = text.get()) t->SetText(TimeHelper::FormatTime(remaining + 1));
  // The bar shows the share already built: with maxTime 60 and 45 seconds remaining it is (60 -
  // 45) / 60 = 0.25. The clamp keeps a remaining time above maxTime from giving a negative fill.
  if (ui::Image* fill = bar.get())
    fill->SetFillAmount(maxTime > 0 ? static_cast<float>(std::clamp((maxTime - remaining) / maxTime, 0.0, 1.0)) : 1);
}

void MapBuildingContextUIObject::SkipBuild() {
  GameEntity* building = gameEntity();
  if (building == nullptr || !building->hasMapBuildingInProgress()) return;
  const auto [currency, amount] = MapBuildingExtensions::GetBuildSkipCost(*building);
  if (currency.empty()) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Checked before the popup, so a player who cannot pay is sent to the shop instead of being
  // asked to confirm.
  if (!CurrencyExtensions::CanAfford(meta, currency, amount)) {
    NotEnough(currency);
    return;
  }
  // The price can also round down to 0 near the end: a full cost of 10 over 100 seconds is 0.4
  // with 4 seconds left, hence free.
  if (amount == 0) {
    SpeedUp();
    return;
  }
  // The popup may outlast both the building and this widget, so the callbacks that run later hold
  // a handle and a reference they can test, not raw pointers.
  entities::EntityHandle<GameEntity> handle(building);
  engine::Ref<MapBuildingContextUIObject> self(this);
  // The first callback borrows this function's locals by reference and so is valid only while
  // SkipBuild is still running. What it stores for later, dynamicCost, copies the handle instead.
  ShopExtensions::ConfirmPurchase(
      [&, handle](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = UIHelper::Translate(kSkipTitleTerm);
        confirmation.description = "<color=orange>" + BuildingName(*building) + "</color>";
        confirmation.costCurrency = currency;
        confirmation.costAmount = amount;
        // The price shrinks while the popup is open; nothing is left to buy
        // once the construction is over.
        confirmation.dynamicCost = [handle]() -> std::pair<std::string, double> {
          GameEntity* b = handle.Get();
          if (b == nullptr || !b->hasMapBuildingInProgress()) return {"diamond", 0};
          return MapBuildingExtensions::GetBuildSkipCost(*b);
        };
      },
      [self] {
        // The price is not passed along: SpeedUp works it out anew, so the player pays what is due
        // at the moment of confirming.
        if (MapBuildingContextUIObject* widget = self.get()) widget->SpeedUp();
      });
}

// Refused and Done need no answer here. Only a price the player cannot meet is reported, with the
// currency looked up again because the result does not carry it.
void MapBuildingContextUIObject::SpeedUp() {
  GameEntity* building = gameEntity();
  if (building == nullptr) return;
  const auto result = MapBuildingExtensions::SpeedUp(Contexts::sharedInstance(), *building);
  if (result == MapBuildingExtensions::PurchaseResult::NotAffordable)
    NotEnough(MapBuildingExtensions::GetBuildSkipCost(*building).first);
}

// The time argument is unused, as UpdateTime reads the component itself.
void MapBuildingContextUIObject::OnMapBuildingInProgress(GameEntity*, double) {
  UpdateTime();
  UpdateStatus();
}

// Removal alone does not tell whether the building became ready, so this and the callbacks below
// work the status out again from all the marks. The order in which those changes arrive then does
// not affect the final picture.
void MapBuildingContextUIObject::OnMapBuildingInProgressRemoved(GameEntity*) { UpdateStatus(); }
void MapBuildingContextUIObject::OnMapBuildingBuilt(GameEntity*) { UpdateStatus(); }
void MapBuildingContextUIObject::OnMapBuildingReady(GameEntity*) { UpdateStatus(); }
void MapBuildingContextUIObject::OnReadyToBuildMapBuilding(GameEntity*) { UpdateStatus(); }
