/*
 * Keeps one requirement row in step with the game. Initialize ties the row to an order and a
 * material, computes the first amounts and registers as a listener on the warehouse and the hero's
 * stats. Either listener call leads to UpdateProgress, which reads everything again from the
 * contexts and tells the view which properties changed. Destroy undoes the registration, and
 * Initialize calls it first so that a row can be reused for another order.
 */
#include "game/world/orders/OrderRequirementViewModel.h"

#include <algorithm>
#include <climits>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "ui/utils/NumberExtensions.h"

// Builds the table on the first call and shares it afterwards; the base class's fields come first
// through Inherit.
const engine::FieldTable<OrderRequirementViewModel>& OrderRequirementViewModel::Fields() {
  using T = OrderRequirementViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("ObjectId", &T::ObjectId)
                                                 .Property("HasSprite", &T::HasSprite)
                                                 .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
                                                 .Property("CurrentAmount", &T::CurrentAmount)
                                                 .Property("RequiredAmount", &T::RequiredAmount)
                                                 .Property("CanComplete", &T::CanComplete);
  return table;
}

// A row is done at what the order asks: more in store would only crowd the
// card ("224/220" reads "220/220").
std::string OrderRequirementViewModel::CurrentAmount() const {
  return NumberExtensions::FormatNumber(std::min(currentAmount_, std::max(requiredAmount_, 0)));
}
std::string OrderRequirementViewModel::RequiredAmount() const {
  return NumberExtensions::FormatNumber(requiredAmount_);
}

void OrderRequirementViewModel::Initialize(const BindingValue& arg) {
  const auto* item = dynamic_cast<const OrderRequirementItem*>(arg.object());
  // The item holds a handle, so the order is looked up at this moment; if that gives null, the row
  // ends up cleared.
  if (item != nullptr) Initialize(item->order.Get(), item->id);
}

void OrderRequirementViewModel::Initialize(GameEntity* orderEntity, const std::string& id) {
  // Leaves the former warehouse and hero before new ones are joined; otherwise a reused row would
  // stay registered for its old binding.
  Destroy();
  if (orderEntity == nullptr) return;
  order_ = entities::EntityHandle<GameEntity>(orderEntity);
  uniqueId_ = orderEntity->hasUniqueId() ? orderEntity->uniqueId().id : std::string();
  objectId_ = id;
  // Needs order_ and objectId_, so it comes after both are set.
  UpdateProgress();
  OnPropertyChanged("ObjectId");

  MetaContext& meta = Contexts::sharedInstance().meta();
  if (MetaEntity* warehouse = meta.warehouseEntity()) {
    warehouse->AddWarehouseListener(static_cast<IWarehouseListener*>(this));
    // The handle remembers which entity was joined, so Destroy leaves that same one.
    warehouse_ = entities::EntityHandle<MetaEntity>(warehouse);
  }
  if (MetaEntity* hero = meta.heroStatsEntity()) {
    hero->AddMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
    hero_ = entities::EntityHandle<MetaEntity>(hero);
  }

  // The row for all stored plants stands for many pictures, so it shows none.
  ConfigEntity* config = nullptr;
  if (id == OrderExtensions::kAllMaterials || !ConfigManager::TryGetConfig(id, config) || config == nullptr) {
    sprite_ = nullptr;
  } else {
    sprite_ = InfoExtensions::GetInfoSprite(*config);
  }
  // Tells the kind of row, not whether the lookup above found a picture.
  hasSprite_ = id != OrderExtensions::kAllMaterials;
  OnPropertyChanged("Sprite");
  OnPropertyChanged("HasSprite");
}

// The map passed in is ignored: UpdateProgress reads the stock from the context, so both listeners
// share one path.
void OrderRequirementViewModel::OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>&) { UpdateProgress(); }

void OrderRequirementViewModel::OnUnitStats(MetaEntity*, const OrderedMap<StatAttribute, UnitStatData>&) {
  UpdateProgress();
}

// Compares fresh stock and demand with the kept values and raises a property only when its value
// differs. If the order is gone, the last values stay.
void OrderRequirementViewModel::UpdateProgress() {
  const GameEntity* orderEntity = order_.Get();
  if (orderEntity == nullptr) return;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  int64_t current = 0;
  if (objectId_ == OrderExtensions::kAllMaterials) {
    current = OrderExtensions::GetStoredPlantAmount(meta);
  } else if (meta.hasWarehouse()) {
    const auto& plants = meta.warehouse().plants;
    if (const auto it = plants.find(objectId_); it != plants.end()) current = it->second;
  }
  // Stays 0 when the order does not list this material, which makes the row count as covered.
  int32_t required = 0;
  // Every row is reduced, as the whole list would be; this row keeps its own.
  if (orderEntity->hasOrder())
    for (const auto& [id, stored] : orderEntity->order().requirements) {
      const int32_t asked = OrderExtensions::GetOrderRequirement(id, stored);
      if (id == objectId_) required = asked;
    }
  // The sum over all plants is 64 bits wide; a larger total is capped here instead of wrapping to
  // a negative stock.
  const auto clamped = static_cast<int32_t>(std::min<int64_t>(current, INT32_MAX));
  if (clamped != currentAmount_) {
    currentAmount_ = clamped;
    OnPropertyChanged("CurrentAmount");
  }
  // With 9 in store, a demand falling from 8 to 6 also turns the shown stock from 8 to 6, though
  // currentAmount_ stays 9.
  if (required != requiredAmount_) {
    requiredAmount_ = required;
    OnPropertyChanged("CurrentAmount");  // shown at most at what is asked
    OnPropertyChanged("RequiredAmount");
  }
  // Uses the uncapped stock and comes after both amounts are updated, so it compares values of the
  // same moment.
  const bool covered = currentAmount_ >= requiredAmount_;
  if (covered != canComplete_) {
    canComplete_ = covered;
    OnPropertyChanged("CanComplete");
  }
}

// May run repeatedly: once the handles are reset, a further call finds no entity to leave. The
// listener check covers an entity that has no listeners left.
void OrderRequirementViewModel::Destroy() {
  objectId_.clear();
  OnPropertyChanged("ObjectId");
  currentAmount_ = 0;
  requiredAmount_ = 0;
  canComplete_ = false;
  uniqueId_.clear();
  order_.Reset();
  if (MetaEntity* warehouse = warehouse_.Get())
    if (warehouse->hasWarehouseListener()) warehouse->RemoveWarehouseListener(static_cast<IWarehouseListener*>(this));
  warehouse_.Reset();
  if (MetaEntity* hero = hero_.Get())
    if (hero->hasMetaUnitStatsListener()) hero->RemoveMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
  hero_.Reset();
}
