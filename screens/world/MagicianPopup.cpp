/*
 * Runs a one-time offer of two materials: take one for free or buy both. Appearing resets the
 * offer, draws the two ids and amounts, and announces them to the template. A free choice goes
 * through `Select`, a purchase through `PurchaseBoth` and then `Buy`; both paths fill the
 * warehouse, show the rewards and mark the magician entity destroyed. `taken_` and that mark
 * together keep the offer from being used twice. Focus changes meanwhile move the orders panel to
 * the front or back.
 */
#include "screens/world/MagicianPopup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RndUtil.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/magician/magician.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/panels/OrdersPanelProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

// A requirement key that `UpdatePlants` skips when it collects materials from the orders.
constexpr const char* kAllMaterials = "all_materials";

// The level's largest order requirement; 0 outside a world with orders.
int32_t OrderMaxRequirement() {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  // With 0 returned here both offered amounts become 0 as well, since they are multiples of this
  // value.
  if (world == nullptr || world->orderFunc == nullptr) return 0;
  return WorldExtensions::GetOrderLevelData(*world, nullptr).orderMaxReq;
}

std::string NameOf(const std::string& id) {
  ConfigEntity* config = nullptr;
  // Without a configuration the raw id serves as the name, so the label is not blank.
  return ConfigManager::TryGetConfig(id, config) ? InfoExtensions::GetInfoName(*config) : id;
}

engine::SpritePtr ImageOf(const std::string& id) {
  ConfigEntity* config = nullptr;
  // Yields null for an unknown id, so readers of the image must cope with having no picture.
  return ConfigManager::TryGetConfig(id, config) ? InfoExtensions::GetInfoSprite(*config) : nullptr;
}

}  // namespace

const engine::FieldTable<MagicianPopup>& MagicianPopup::Fields() {
  using T = MagicianPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<>::Fields())
          .Property<const std::string&>("FirstPlantId", &T::FirstPlantId)
          .Property<const std::string&>("SecondPlantId", &T::SecondPlantId)
          .Property("FirstPlantAmount", &T::FirstPlantAmount)
          .Property("SecondPlantAmount", &T::SecondPlantAmount)
          .Property<const std::string&>("PurchaseCost", &T::PurchaseCost)
          .Property<const std::string&>("FirstPlantName", &T::FirstPlantName)
          .Property<const std::string&>("SecondPlantName", &T::SecondPlantName)
          .Property<const engine::SpritePtr&>("FirstPlantImage", &T::FirstPlantImage)
          .Property<const engine::SpritePtr&>("SecondPlantImage", &T::SecondPlantImage)
          .Method("SelectFirstPlant", &T::SelectFirstPlant)
          .Method("SelectSecondPlant", &T::SelectSecondPlant)
          .Method("PurchaseBoth", &T::PurchaseBoth);
  return table;
}

void MagicianPopup::ShowMagician() { UIViews::Popup::Magician.Show(); }

double MagicianPopup::Price() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasMagicianConfig() ? config.magicianConfig().purchaseCost : 0;
}

// Works in two places: the popup's own panel data, which holds the priority for the panels it
// lists, and, with `showAgain`, the orders panel itself. Without panel data only the second step
// can happen.
void MagicianPopup::SetOrdersPanelPriority(bool front, bool showAgain) {
  const UIPanelPriority priority = front ? UIPanelPriority::Top : UIPanelPriority::Default;
  if (properties && properties->panelData) {
    // The layout's panel data is shared with the scene's defaults: the
    // popup changes its own copy.
    auto own = std::make_shared<PopupPanelData>(*properties->panelData);
    // Copying the panel data copies the pointers to each entry's properties, not the properties.
    // They are therefore cloned before the priority is written, or the shared defaults would
    // change too.
    for (OverriddenPanelData& entry : own->panels) {
      if (entry.id != UIViews::Panel::Orders.ID()) continue;
      std::shared_ptr<UIPanelProperties> panel =
          entry.properties ? std::dynamic_pointer_cast<UIPanelProperties>(entry.properties->Clone()) : nullptr;
      // Reached when the entry had no properties or its clone is not a panel's; a fresh default
      // set then carries the priority.
      if (!panel) panel = std::make_shared<OrdersPanelProperties>();
      panel->priority = priority;
      entry.properties = std::move(panel);
    }
    properties->panelData = own;
  }
  if (showAgain) UIViews::Panel::Orders.Show([priority](OrdersPanelProperties& panel) { panel.priority = priority; });
}

// Only the data is changed at this stage; showing the panel is left to `OnFocus`.
void MagicianPopup::OnPropertiesSet() { SetOrdersPanelPriority(true, false); }
void MagicianPopup::OnFocus() { SetOrdersPanelPriority(true, true); }
// Puts the panel back to the default priority, so it does not stay on top of whatever takes the
// focus.
void MagicianPopup::OnFocusLost() { SetOrdersPanelPriority(false, true); }

void MagicianPopup::OnBeforeAppear() {
  // Must be reset on each appearance, or a popup object shown again would refuse every choice.
  taken_ = false;
  UpdatePlants();
  purchaseCost_ = UIHelper::FormatCurrency(kCurrency, Price());
  OnPropertyChanged("PurchaseCost");
}

void MagicianPopup::UpdatePlants() {
  Contexts& contexts = Contexts::sharedInstance();
  const MetaContext& meta = contexts.meta();
  const int32_t maxReq = OrderMaxRequirement();
  std::vector<std::string> pool;
  for (const GameEntity* order : contexts.game().GetGroup(GameMatcher::Order()).GetEntities<GameEntity>())
    for (const auto& [id, amount] : order->order().requirements) {
      // Each order is compared with the stock by itself: with 6 in the warehouse, an order for 8
      // makes the material a candidate, while one for 5 does not.
      if (id == kAllMaterials || WarehouseExtensions::HasPlantsInWarehouse(meta, id, amount)) continue;
      // Keeps an id wanted by several orders in the pool once; a duplicate could be drawn for both
      // choices.
      if (std::find(pool.begin(), pool.end(), id) == pool.end()) pool.push_back(id);
    }
  // This bound also keeps `2 - pool.size()` from wrapping below zero. With one missing material A
  // and A, B and C unlocked, the candidates are B and C and one of them is added.
  if (pool.size() <= 1) {
    std::vector<std::string> candidates;
    for (std::string& id : PlantExtensions::GetUnlockedPlants())
      if (std::find(pool.begin(), pool.end(), id) == pool.end()) candidates.push_back(std::move(id));
    // Fewer unlocked plants than choices leave the rest to the fallback.
    for (size_t missing = 2 - pool.size(); missing > 0 && !candidates.empty(); --missing)
      pool.push_back(RndUtil::RandomPop(candidates));
  }
  // The second draw differs from the first because `RandomPop` is relied on to remove what it
  // returns. If the pool held one id, the second choice is the fallback, which may be the same
  // material.
  firstPlantId_ = pool.empty() ? kFallbackPlant : RndUtil::RandomPop(pool);
  // A largest requirement of 8 offers 24. Multiplying by 3.0 works in double, so a large
  // requirement cannot overflow an int32_t at this point.
  firstPlantAmount_ = maxReq * 3.0;
  secondPlantId_ = pool.empty() ? kFallbackPlant : RndUtil::RandomPop(pool);
  secondPlantAmount_ = maxReq * 3.0;
  firstPlantName_ = NameOf(firstPlantId_);
  secondPlantName_ = NameOf(secondPlantId_);
  firstPlantImage_ = ImageOf(firstPlantId_);
  secondPlantImage_ = ImageOf(secondPlantId_);
  // Announced only after all eight values are set, so a listener that reads the others on the
  // first notice does not see half of the old offer.
  for (const char* name : {"FirstPlantId", "SecondPlantId", "FirstPlantAmount", "SecondPlantAmount", "FirstPlantName",
                           "SecondPlantName", "FirstPlantImage", "SecondPlantImage"})
    OnPropertyChanged(name);
}

void MagicianPopup::ShowRewards(std::initializer_list<std::pair<std::string, double>> materials) {
  // The fallback may name one material twice: one entry of both amounts.
  OrderedMap<std::string, double> totals;
  // Relies on a new key starting at 0. Two offers of 24 of the same material become one entry of
  // 48, where plain assignment would lose half.
  for (const auto& [id, amount] : materials) totals[id] += amount;
  OrderedMap<std::string, RewardEntry> rewards;
  for (const auto& [id, amount] : totals) rewards[id] = RewardViewModel::FromAmount(amount);
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  // The lambda refers to the local `rewards`, so it has to run before this function returns.
  UIViews::Popup::Reward.Show([&rewards](RewardPopupProperties& popup) {
    popup.materials = rewards;
    popup.autoOpen = true;
    popup.title.clear();
    popup.description.clear();
  });
}

void MagicianPopup::SendMagicianAway() {
  // The entity is flagged rather than removed here, and `IsGone` reads the same flag, so the offer
  // ends at once even while the entity still exists.
  if (GameEntity* magician = Contexts::sharedInstance().game().magicianEntity()) magician->isDestroyed(true);
}

namespace {

// A magician already sent away offers nothing more.
bool IsGone() {
  const GameEntity* magician = Contexts::sharedInstance().game().magicianEntity();
  // No magician entity at all does not count as gone: the offer then depends on `taken_` alone.
  return magician != nullptr && magician->isDestroyed();
}

}  // namespace

void MagicianPopup::Select(const std::string& id, double amount) {
  if (taken_ || IsGone()) return;
  // Set before anything is handed over, so a second tap during the closing finds the offer used.
  taken_ = true;
  // The warehouse counts in int32_t while the offer is a double, so the conversion goes through a
  // checked cast.
  WarehouseExtensions::AddToWarehouse(Contexts::sharedInstance().meta(), id, CheckedCast<int32_t>(amount));
  Close();
  ShowRewards({{id, amount}});
  SendMagicianAway();
}

void MagicianPopup::SelectFirstPlant() { Select(firstPlantId_, firstPlantAmount_); }
void MagicianPopup::SelectSecondPlant() { Select(secondPlantId_, secondPlantAmount_); }

void MagicianPopup::PurchaseBoth() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const double price = Price();
  // Tested before the confirmation so that a player who is short goes to the shop instead of
  // confirming something that cannot be paid.
  if (!CurrencyExtensions::CanAfford(meta, kCurrency, price)) {
    ShopExtensions::OpenShopPopupByCurrency(kSource, kCurrency);
    return;
  }
  // The callback may run after this method has returned, so it holds a Ref to the popup and tests
  // it before use, not a bare `this`.
  engine::Ref<MagicianPopup> self(this);
  const auto buy = [self] {
    // Closes only after a real purchase; if `Buy` refuses, the popup is left open.
    if (self && self->Buy()) self->Close();
  };
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = "The magician";
        confirmation.costCurrency = kCurrency;
        confirmation.costAmount = price;
      },
      buy);
}

bool MagicianPopup::Buy() {
  // Covers a confirmation answered after a free choice: nothing is charged and nothing is added.
  if (taken_ || IsGone()) return false;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Read afresh, so the check and the charge below use the same current price.
  const double price = Price();
  if (!CurrencyExtensions::CanAfford(meta, kCurrency, price)) {
    ShopExtensions::OpenShopPopupByCurrency(kSource, kCurrency);
    return false;
  }
  // Past CanAfford a spend fails only while diamonds are infinite, which
  // still pays.
  CurrencyExtensions::SpendCurrency(meta, kCurrency, price, CurrencyEventData{"magician", "purchase_both"});
  WarehouseExtensions::AddToWarehouse(meta, firstPlantId_, CheckedCast<int32_t>(firstPlantAmount_));
  WarehouseExtensions::AddToWarehouse(meta, secondPlantId_, CheckedCast<int32_t>(secondPlantAmount_));
  ShowRewards({{firstPlantId_, firstPlantAmount_}, {secondPlantId_, secondPlantAmount_}});
  // Blocks the free choices too, which stay reachable until the caller has closed the popup.
  taken_ = true;
  SendMagicianAway();
  return true;
}
