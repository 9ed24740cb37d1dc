/*
 * Drives the card of one order: its picture, kind, requirement rows, reward and ready mark.
 * Initialize binds the card to an order entity and listens to the warehouse and the hero's stats,
 * whose changes run UpdateStatus and UpdateReward. The card does not complete an order itself: a
 * tap, a pointer passing over it or a paid skip adds a CompleteOrder component to the entity, and
 * its presence blocks a second request. Skipping goes through a purchase confirmation, so Skip
 * checks the order and the diamonds again. Destroy ends the binding and runs at the start of each
 * Initialize.
 */
#include "game/world/orders/OrderViewModel.h"

#include <optional>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/RandomUtils.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/CompleteOrderSystem.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kDiamond = "diamond";
constexpr const char* kSkipSource = "skip_order";

}  // namespace

// Gives the bound Type field a name for each number, so the numbers have to agree with OrderType's
// values.
const engine::EnumInfo& OrderTypeNames() {
  static const engine::EnumInfo info{"OrderType", {{"Normal", 0}, {"Rich", 1}, {"Product", 2}, {"Blocker", 3}}};
  return info;
}

// The strings are the names OnPropertyChanged raises in the methods below; renaming one here means
// renaming it there too.
const engine::FieldTable<OrderViewModel>& OrderViewModel::Fields() {
  using T = OrderViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("readyMark", &T::readyMark)
                                                 .Field("skipButton", &T::skipButton)
                                                 .Property("HasGoldReward", &T::HasGoldReward)
                                                 .Property("CanComplete", &T::CanComplete)
                                                 .Field("Type", &T::type_, &OrderTypeNames())
                                                 .Property<const engine::SpritePtr&>("Image", &T::Image)
                                                 .Property<const std::string&>("Reward", &T::Reward)
                                                 .Property("Requirements", &T::RequirementItems)
                                                 .Property("CanSkip", &T::CanSkip)
                                                 .Property<const std::string&>("SkipCost", &T::SkipCost)
                                                 .Property("HasOrderBonus", &T::HasOrderBonus)
                                                 .Property("OrderBonus", &T::OrderBonus)
                                                 .Method("CompleteOrder", &T::CompleteOrder)
                                                 .Method("SkipOrder", &T::SkipOrder);
  return table;
}

// A binding argument does nothing here; the card is filled through the overload that takes the
// order entity.
void OrderViewModel::Initialize(const BindingValue&) {}

GameEntity* OrderViewModel::order() const { return order_.Get(); }

// Hands out borrowed pointers. The card owns the items, and they die when Destroy or the next
// Initialize clears requirementItems_.
std::vector<OrderRequirementItem*> OrderViewModel::RequirementItems() const {
  std::vector<OrderRequirementItem*> items;
  for (const auto& item : requirementItems_) items.push_back(item.get());
  return items;
}

// Read anew for the label, the tap and the confirmed purchase rather than kept. Without a current
// world it is 0, which leaves the skip unavailable on a last blocker.
double OrderViewModel::BlockerSkipCost() const {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr) return 0;
  FunctionData data;
  return WorldExtensions::GetOrderLevelData(*world, &data).blockerSkipCost;
}

// Clears the old binding, then sets picture, kind, rows, status and reward in turn. A null order
// stops after the clearing and leaves the card unbound.
void OrderViewModel::Initialize(GameEntity* orderEntity) {
  Destroy();
  if (!orderEntity) return;
  order_ = entities::EntityHandle<GameEntity>(orderEntity);
  uniqueId_ = orderEntity->hasUniqueId() ? orderEntity->uniqueId().id : std::string();

  const bool lastBlocker = orderEntity->hasBlockerOrder() && orderEntity->blockerOrder().lastOrder;
  // Drawn on every binding and replaced below for a rich trader or last blocker, so the same
  // ordinary order may show another customer when it is bound again.
  std::string picture = "Customers#Customer" + std::to_string(RandomUtils::Int(1, kCustomerCount + 1));
  if (orderEntity->isRichTrader())
    picture = "Customers#CustomerRich";
  else if (lastBlocker)
    picture = "Customers#CustomerBlock";
  image_ = SpriteLoader::GetSprite(picture);
  OnPropertyChanged("Image");

  // Reset first because the last blocker's branch alone can turn skipping on; a reused card would
  // otherwise keep the former order's button and price.
  canSkip_ = false;
  skipCost_.clear();
  // The first match wins: rich trader, then product, then last blocker. A blocker that is not the
  // last one counts as Normal and cannot be skipped.
  if (orderEntity->isRichTrader()) {
    type_ = OrderType::Rich;
  } else if (orderEntity->isProductOrder()) {
    type_ = OrderType::Product;
  } else if (lastBlocker) {
    type_ = OrderType::Blocker;
    const double cost = BlockerSkipCost();
    canSkip_ = cost > 0;
    skipCost_ = UIHelper::FormatCurrency(kDiamond, cost);
  } else {
    type_ = OrderType::Normal;
  }
  // Destroy leaves the button alone, so it is switched here in both directions.
  if (skipButton) skipButton->SetActive(canSkip_);
  OnPropertyChanged("Type");
  OnPropertyChanged("SkipCost");
  OnPropertyChanged("CanSkip");

  requirements_.clear();
  requirementItems_.clear();
  if (orderEntity->hasOrder())
    for (const auto& [id, amount] : orderEntity->order().requirements)
      if (amount >= 1) {
        // Both lists grow in the same step, so an index means the same material in each.
        requirements_.emplace_back(order_, id);
        requirementItems_.push_back(std::make_unique<OrderRequirementItem>(order_, id));
      }
  OnPropertyChanged("Requirements");

  MetaContext& meta = Contexts::sharedInstance().meta();
  if (MetaEntity* warehouse = meta.warehouseEntity()) {
    warehouse->AddWarehouseListener(static_cast<IWarehouseListener*>(this));
    warehouse_ = entities::EntityHandle<MetaEntity>(warehouse);
  }
  // The first status and reward are computed here rather than left to a listener call.
  UpdateStatus();
  if (MetaEntity* hero = meta.heroStatsEntity()) {
    hero->AddMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
    hero_ = entities::EntityHandle<MetaEntity>(hero);
  }
  UpdateReward();
}

// Stock decides whether the order can be delivered but not what it pays, so the reward is left
// alone.
void OrderViewModel::OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>&) { UpdateStatus(); }

// The stats shrink the requirements and raise the price, so both status and reward depend on them.
void OrderViewModel::OnUnitStats(MetaEntity*, const OrderedMap<StatAttribute, UnitStatData>&) {
  const GameEntity* orderEntity = order_.Get();
  if (orderEntity == nullptr || !orderEntity->hasOrder()) return;
  UpdateStatus();
  UpdateReward();
}

// Compares reduced amounts with the stock: 10 stored with a reduction of 0.2 asks for 8, so a
// stock of 8 already lights the ready mark.
void OrderViewModel::UpdateStatus() {
  const GameEntity* orderEntity = order_.Get();
  if (!orderEntity) return;
  // A stored 0 has no row and asks for nothing, though the reduction
  // floors it at 1. Every row is reduced, as the whole list would be, and
  // checked in its order until one falls short.
  bool covered = orderEntity->hasOrder();
  if (orderEntity->hasOrder())
    for (const auto& [id, stored] : orderEntity->order().requirements) {
      const int32_t asked = OrderExtensions::GetOrderRequirement(id, stored);
      // Once one row falls short, covered stays false and the later rows are no longer checked
      // against the stock.
      if (covered && stored >= 1) covered = CompleteOrderSystem::IsRequirementSatisfied(id, asked);
    }
  canComplete_ = covered;
  if (readyMark) readyMark->SetActive(canComplete_);
  OnPropertyChanged("CanComplete");
}

// Without an order the gold is 0, which empties the text and hides the reward.
void OrderViewModel::UpdateReward() {
  std::optional<double> bonus;
  GameEntity* entity = order();
  const double gold = entity != nullptr ? OrderExtensions::GetOrderGoldReward(*entity, bonus) : 0;
  hasGoldReward_ = gold > 0;
  // The text stays empty for 0 gold instead of showing a zero price.
  reward_ = hasGoldReward_ ? UIHelper::FormatCurrency(WorldExtensions::GetWorldCurrency(), gold) : std::string();
  hasOrderBonus_ = bonus.has_value();
  OnPropertyChanged("Reward");
  OnPropertyChanged("HasOrderBonus");
  OnPropertyChanged("OrderBonus");
  OnPropertyChanged("HasGoldReward");
}

// Where the card sits on the screen as fractions of the viewport, stored with the completion
// request. Without a UI camera the middle of the screen stands in.
engine::Vec2 OrderViewModel::ViewportPosition() const {
  auto* cameras = UIManager::GetInstance() ? UIManager::GetModule<UICameraModule>() : nullptr;
  engine::Camera* camera = cameras ? cameras->Camera() : nullptr;
  if (!camera) return {0.5f, 0.5f};
  const engine::Vec3 point = camera->WorldToViewportPoint(gameObject()->position());
  return {point.x, point.y};
}

// How far the touch lies above the card's position: a touch at y 4.5 over a card at y 3 gives 1.5,
// one below the card is negative. Without a main camera it gives 0, which
// OpenProducerOfMissingProduct treats as a low touch.
float OrderViewModel::TouchAboveCard() const {
  // The card lives in the UI; both points are compared in the game's world.
  engine::Camera* game = engine::Camera::main();
  if (game == nullptr || !engine::Engine::HasCurrent()) return 0;
  const engine::Vec2 pointer = engine::Current().input().mousePosition();
  const engine::Vec3 touch = game->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  const engine::Vec2 card = ViewportPosition();
  const engine::Vec3 cardWorld = game->ViewportToWorldPoint({card.x, card.y, 0});
  return touch.y - cardWorld.y;
}

void OrderViewModel::CompleteOrder() { CompleteOrder(TouchAboveCard()); }

// Requests completion when all rows are covered. A product order that is not covered leads to the
// place where a missing product is made; other kinds ignore the tap.
void OrderViewModel::CompleteOrder(float touchAboveCard) {
  GameEntity* orderEntity = order_.Get();
  if (!orderEntity) return;
  // A second tap before the completion runs asks for nothing more.
  if (!orderEntity->hasCompleteOrder() && canComplete_) {
    // The false marks a delivery; a paid skip passes true in the same place.
    orderEntity->AddCompleteOrder(ViewportPosition(), false);
    return;
  }
  if (type_ == OrderType::Product) OpenProducerOfMissingProduct(*orderEntity, touchAboveCard);
}

// Picks one product that is short and opens its producer. With two missing, a touch 1.5 above the
// card's position takes the first and one at 0.5 the second; with one missing the touch does not
// matter, and a third is not reachable from here.
void OrderViewModel::OpenProducerOfMissingProduct(const GameEntity& orderEntity, float touchAboveCard) const {
  if (!orderEntity.hasOrder()) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  std::vector<std::string> missing;
  for (const auto& [id, amount] : orderEntity.order().requirements) {
    int32_t stored = 0;
    if (meta.hasWarehouse())
      if (const auto it = meta.warehouse().plants.find(id); it != meta.warehouse().plants.end()) stored = it->second;
    if (stored < amount) missing.push_back(id);
  }
  if (missing.empty()) return;
  // The rows run top to bottom: a touch low on the card means the second.
  const std::string& product = missing.size() >= 2 && touchAboveCard <= 1.0f ? missing[1] : missing[0];
  // A product without a known producer opens nothing.
  const std::optional<std::string> producer = ProductionExtensions::GetProducerIdFromProduct(product);
  if (!producer) return;
  // Producers are keyed by their configuration's id as their unique id.
  const MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, *producer);
  // An established producer gets its own popup; otherwise the general production popup opens.
  if (entity != nullptr && entity->isEstablished())
    UIViews::Popup::Producer.Show([&](ProducerPopupProperties& popup) { popup.configId = *producer; });
  else
    UIViews::Popup::Production.Show();
}

// Once multi-order is unlocked, a pointer sliding over several cards completes each ready one it
// enters. Unlike a tap, it opens no producer for an uncovered order.
void OrderViewModel::OnPointerEnter(ui::PointerEventData&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.isMultiOrderUnlocked()) return;
  GameEntity* orderEntity = order_.Get();
  if (orderEntity && !orderEntity->hasCompleteOrder() && canComplete_)
    orderEntity->AddCompleteOrder(ViewportPosition(), false);
}

void OrderViewModel::SkipOrder() {
  if (!order_.Get()) return;
  const double cost = BlockerSkipCost();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Too few diamonds lead to the shop, and the confirmation is not shown.
  if (!CurrencyExtensions::CanAfford(meta, kDiamond, cost)) {
    ShopExtensions::OpenShopPopupByCurrency(kSkipSource, kDiamond);
    return;
  }
  // The confirmation outlives this call, so its callback holds its own Ref and tests it before
  // use. The first lambda borrows the local cost by reference and may therefore run only while
  // this method does.
  engine::Ref<OrderViewModel> self(this);
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = UIHelper::Translate("UI/shop_confirmation/title/skip_order");
        confirmation.description = UIHelper::Translate("UI/order/skip_order");
        confirmation.costCurrency = kDiamond;
        confirmation.costAmount = cost;
      },
      [self] {
        if (OrderViewModel* card = self.get()) card->Skip();
      });
}

void OrderViewModel::Skip() {
  GameEntity* orderEntity = order_.Get();
  // The order may have gone or been completed while the confirmation was open; leaving here,
  // before the spend, costs no diamonds.
  if (!orderEntity || orderEntity->hasCompleteOrder()) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The confirmation may come long after the tap: the diamonds are checked
  // again, and the order is done only once they are spent.
  const double cost = BlockerSkipCost();
  if (!CurrencyExtensions::CanAfford(meta, kDiamond, cost)) {
    ShopExtensions::OpenShopPopupByCurrency(kSkipSource, kDiamond);
    return;
  }
  // Past CanAfford the spend only keeps the amount while diamonds are
  // infinite, which still pays for the skip.
  CurrencyExtensions::SpendCurrency(meta, kDiamond, cost, CurrencyEventData{kSkipSource, ""});
  // Comes after the spend, so an order is not marked as skipped without payment.
  orderEntity->AddCompleteOrder(ViewportPosition(), true);
}

// Leaves the warehouse and the hero before the handles are dropped, since the handles are the way
// back to them. Picture, kind, reward and skip price stay as they are until the next Initialize
// overwrites them.
void OrderViewModel::Destroy() {
  if (MetaEntity* warehouse = warehouse_.Get())
    if (warehouse->hasWarehouseListener()) warehouse->RemoveWarehouseListener(static_cast<IWarehouseListener*>(this));
  warehouse_.Reset();
  if (MetaEntity* hero = hero_.Get())
    if (hero->hasMetaUnitStatsListener()) hero->RemoveMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
  hero_.Reset();
  order_.Reset();
  uniqueId_.clear();
  requirements_.clear();
  requirementItems_.clear();
  canComplete_ = false;
}
