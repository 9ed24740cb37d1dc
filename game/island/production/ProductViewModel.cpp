/*
 * Fills a product card from the configurations, the warehouse and the open product orders.
 * Initialize subscribes the card to the warehouse and SetContent fills in all that it shows; from
 * then on a warehouse change runs UpdateStock, which refreshes only the amounts. The lock, the
 * order mark and the craftable flag hold what the last SetContent found. Destroy ends the
 * subscription and also runs from Initialize and the destructor.
 */
#include "game/island/production/ProductViewModel.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/production/ProducerPanels.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"

namespace {

// Zero stands both for a warehouse that does not exist yet and for a product with no entry in it.
int32_t Stored(const MetaContext& meta, const std::string& id) {
  if (!meta.hasWarehouse()) return 0;
  const auto& plants = meta.warehouse().plants;
  const auto it = plants.find(id);
  return it != plants.end() ? it->second : 0;
}

}  // namespace

const engine::FieldTable<ProductViewModel>& ProductViewModel::Fields() {
  using T = ProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("ProductId", &T::ProductId)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const engine::SpritePtr&>("Image", &T::Image)
                                                 .Property<const std::string&>("ProducerName", &T::ProducerName)
                                                 .Property("UnlockLevel", &T::UnlockLevel)
                                                 .Property("IsLocked", &T::IsLocked)
                                                 .Property("Amount", &T::Amount)
                                                 .Property("RequiredAmount", &T::RequiredAmount)
                                                 .Property("HasProduct", &T::HasProduct)
                                                 .Property("IsOrderProduct", &T::IsOrderProduct)
                                                 .Property("CanProduce", &T::CanProduce)
                                                 .Method("OnButtonClick", &T::OnButtonClick);
  return table;
}

ProductViewModel::~ProductViewModel() { Destroy(); }

// An argument that holds no string is ignored and leaves an earlier subscription in place.
void ProductViewModel::Initialize(const BindingValue& arg) {
  if (const std::string* id = arg.get<std::string>()) Initialize(*id);
}

void ProductViewModel::Initialize(const std::string& productId) {
  // Drops the earlier subscription first, so a card initialized again is not registered twice.
  Destroy();
  configId_ = productId;
  if (MetaEntity* warehouse = Contexts::sharedInstance().meta().warehouseEntity()) {
    warehouse->AddWarehouseListener(static_cast<IWarehouseListener*>(this));
    warehouse_ = entities::EntityHandle<MetaEntity>(warehouse);
  }
}

// The handle is reset at the end, so a repeated call finds no warehouse and does nothing.
void ProductViewModel::Destroy() {
  if (MetaEntity* warehouse = warehouse_.Get(); warehouse != nullptr && warehouse->hasWarehouseListener())
    warehouse->RemoveWarehouseListener(static_cast<IWarehouseListener*>(this));
  warehouse_.Reset();
}

void ProductViewModel::SetContent(const std::string& productId, const std::string& producerId) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  productId_ = productId;
  productConfigEntity_ = nullptr;
  ConfigManager::TryGetConfig(productId, productConfigEntity_);
  const ProductConfigComponent* product = ProductionExtensions::GetProductConfig(productId);
  // A product without configuration shows its raw id as its name. It gets unlock level 0 but still
  // cannot be produced, because canProduce_ requires the product's configuration.
  name_ = productConfigEntity_ != nullptr ? InfoExtensions::GetInfoName(*productConfigEntity_) : productId;
  image_ = ProductionExtensions::GetImage(productId);
  unlockLevel_ = product != nullptr ? product->unlockLevel : 0;
  ConfigEntity* producerConfig = nullptr;
  producerName_ =
      ConfigManager::TryGetConfig(producerId, producerConfig) ? InfoExtensions::GetInfoName(*producerConfig) : "";
  const MetaEntity* producer = ContextsExtensions::GetEntityWithUniqueId(meta, producerId);
  // A producer that has no entity or no level yet counts as level 1: a product with unlock level 1
  // is then open, one with level 2 locked.
  const int32_t level = producer != nullptr && producer->hasLevel() ? producer->level().value : 1;
  isLocked_ = level < unlockLevel_;
  // Has to come after productId_ is set, which the stock lookup uses, and before the next line,
  // which reads the required amount it computes. An order already covered by stock therefore does
  // not mark the card.
  UpdateStock();
  isOrderProduct_ = requiredAmount_ > 0;
  // Looks at the lock and the ingredients only; a full queue is found by CheckCraft when the craft
  // is started.
  canProduce_ = !isLocked_ && product != nullptr && ProductionExtensions::HasIngredients(meta, *product);
  for (const char* name :
       {"ProductId", "Name", "Image", "UnlockLevel", "ProducerName", "IsLocked", "IsOrderProduct", "CanProduce"})
    OnPropertyChanged(name);
}

void ProductViewModel::UpdateStock() {
  // The stored amount must be set first, because GetRequiredAmount subtracts it. HasProduct is
  // derived from it too and is therefore announced along with it.
  amount_ = Stored(Contexts::sharedInstance().meta(), productId_);
  requiredAmount_ = GetRequiredAmount();
  OnPropertyChanged("Amount");
  OnPropertyChanged("RequiredAmount");
  OnPropertyChanged("HasProduct");
}

bool ProductViewModel::HasOrderProduct() const {
  for (const GameEntity* order : Contexts::sharedInstance()
                                     .game()
                                     .GetGroup(GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::ProductOrder()))
                                     .GetEntities<GameEntity>())
    if (order->order().requirements.find(productId_) != order->order().requirements.end()) return true;
  return false;
}

int32_t ProductViewModel::GetRequiredAmount() const {
  if (!HasOrderProduct()) return 0;
  int32_t asked = 0;
  for (const GameEntity* order : Contexts::sharedInstance()
                                     .game()
                                     .GetGroup(GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::ProductOrder()))
                                     .GetEntities<GameEntity>()) {
    const auto& requirements = order->order().requirements;
    if (const auto it = requirements.find(productId_); it != requirements.end()) asked += it->second;
  }
  // Orders for 3 and 4 units with 5 stored give 7 - 5 = 2; with 9 stored the difference is -2 and
  // is raised to 0.
  return std::max(0, asked - amount_);
}

void ProductViewModel::OnButtonClick() {
  if (isLocked_) {
    std::string text = ProductionExtensions::Translated("UI/production/floating_text/upgrade_your");
    // The 3 is the length of the placeholder. A translation without it is shown unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, producerName_);
    FlyingObjectHelper::ShowFlyingTextOnClick(text, {-0.25f, 1, 0});
    return;
  }
  // A card with no producer panels above it in the hierarchy ignores the click.
  if (IProducerPanels* panels = gameObject()->GetComponentInParent<IProducerPanels>())
    panels->OpenCraft(productId_, gameObject());
}

// The map passed in is not used; UpdateStock reads the warehouse from the context, as SetContent
// does.
void ProductViewModel::OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>&) { UpdateStock(); }
