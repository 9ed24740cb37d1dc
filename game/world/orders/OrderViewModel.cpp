#include "game/world/orders/OrderViewModel.h"

#include <optional>

#include "ecs/Contexts.h"
#include "framework/utils/RandomUtils.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Camera.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

const engine::EnumInfo& OrderTypeNames() {
  static const engine::EnumInfo info{"OrderType", {{"Normal", 0}, {"Rich", 1}, {"Product", 2}, {"Blocker", 3}}};
  return info;
}

const engine::FieldTable<OrderViewModel>& OrderViewModel::Fields() {
  using T = OrderViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("readyMark", &T::readyMark)
                                                 .Property("HasGoldReward", &T::HasGoldReward)
                                                 .Property("CanComplete", &T::CanComplete)
                                                 .Field("Type", &T::type_, &OrderTypeNames())
                                                 .Property<const engine::SpritePtr&>("Image", &T::Image)
                                                 .Property<const std::string&>("Reward", &T::Reward)
                                                 .Property<const std::string&>("RequirementsText", &T::RequirementsText)
                                                 .Method("CompleteOrder", &T::CompleteOrder);
  return table;
}

void OrderViewModel::Initialize(const BindingValue&) {}

GameEntity* OrderViewModel::order() const { return order_.Get(); }

void OrderViewModel::Initialize(GameEntity* orderEntity) {
  Destroy();
  if (!orderEntity) return;
  order_ = entities::EntityHandle<GameEntity>(orderEntity);

  std::string picture = "Customers#Customer" + std::to_string(RandomUtils::Int(1, kCustomerCount + 1));
  if (orderEntity->isRichTrader())
    picture = "Customers#CustomerRich";
  else if (orderEntity->hasBlockerOrder() && orderEntity->blockerOrder().lastOrder)
    picture = "Customers#CustomerBlock";
  image_ = SpriteLoader::GetSprite(picture);
  OnPropertyChanged("Image");

  if (orderEntity->isRichTrader())
    type_ = OrderType::Rich;
  else if (orderEntity->isProductOrder())
    type_ = OrderType::Product;
  else if (orderEntity->hasBlockerOrder() && orderEntity->blockerOrder().lastOrder)
    type_ = OrderType::Blocker;
  else
    type_ = OrderType::Normal;
  OnPropertyChanged("Type");

  if (orderEntity->hasOrder())
    for (const auto& [id, amount] : orderEntity->order().requirements)
      if (amount >= 1) requirements_.emplace_back(order_, id);
  OnPropertyChanged("Requirements");

  MetaContext& meta = Contexts::sharedInstance().meta();
  if (MetaEntity* warehouse = meta.warehouseEntity()) {
    warehouse->AddWarehouseListener(static_cast<IWarehouseListener*>(this));
    warehouse_ = entities::EntityHandle<MetaEntity>(warehouse);
  }
  UpdateStatus();
  UpdateReward();
}

void OrderViewModel::OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>&) { UpdateStatus(); }

void OrderViewModel::UpdateStatus() {
  GameEntity* orderEntity = order_.Get();
  if (!orderEntity) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  const MetaEntity* warehouse = meta.warehouseEntity();
  bool covered = true;
  requirementsText_.clear();
  for (const auto& [handle, id] : requirements_) {
    const int32_t need = orderEntity->hasOrder() ? orderEntity->order().requirements.at(id) : 0;
    int32_t have = 0;
    if (warehouse)
      for (const auto& [stored, amount] : warehouse->warehouse().plants)
        if (stored == id || id == "all_materials") have += amount;
    covered = covered && have >= need;
    if (!requirementsText_.empty()) requirementsText_ += "\n";
    ConfigEntity* config = nullptr;
    const std::string name =
        ConfigManager::TryGetConfig(id, config) && config ? InfoExtensions::GetInfoName(*config) : id;
    requirementsText_ += (name.empty() ? id : name) + " " + std::to_string(have) + "/" + std::to_string(need);
  }
  canComplete_ = covered && !requirements_.empty();
  if (readyMark) readyMark->SetActive(canComplete_);
  OnPropertyChanged("CanComplete");
  OnPropertyChanged("RequirementsText");
}

void OrderViewModel::UpdateReward() {
  std::optional<double> bonus;
  GameEntity* entity = order();
  const double gold = entity != nullptr ? OrderExtensions::GetOrderGoldReward(*entity, bonus) : 0;
  hasGoldReward_ = gold > 0;
  reward_ = hasGoldReward_ ? UIHelper::FormatCurrency(WorldExtensions::GetWorldCurrency(), gold) : std::string();
  OnPropertyChanged("Reward");
  OnPropertyChanged("HasGoldReward");
}

engine::Vec2 OrderViewModel::ViewportPosition() const {
  auto* cameras = UIManager::GetInstance() ? UIManager::GetModule<UICameraModule>() : nullptr;
  engine::Camera* camera = cameras ? cameras->Camera() : nullptr;
  if (!camera) return {0.5f, 0.5f};
  const engine::Vec3 point = camera->WorldToViewportPoint(gameObject()->position());
  return {point.x, point.y};
}

void OrderViewModel::CompleteOrder() {
  GameEntity* orderEntity = order_.Get();
  if (!orderEntity) return;
  // A second tap before the completion runs asks for nothing more.
  if (!orderEntity->hasCompleteOrder() && canComplete_) orderEntity->AddCompleteOrder(ViewportPosition(), false);
}

void OrderViewModel::Destroy() {
  if (MetaEntity* warehouse = warehouse_.Get())
    if (warehouse->hasWarehouseListener()) warehouse->RemoveWarehouseListener(static_cast<IWarehouseListener*>(this));
  warehouse_.Reset();
  order_.Reset();
  requirements_.clear();
  requirementsText_.clear();
  canComplete_ = false;
}
