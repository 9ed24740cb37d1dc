/*
 * Turns one producer's configuration and live entity into bound properties, a pooled building view
 * and lists of slots and products, and turns taps into purchases, crafts and collections.
 * Initialize attaches listeners to the producer, to the gold entity and to an entity of its own
 * for orders; their callbacks recompute cached flags and announce them by name, while Update
 * refreshes the running craft. UpdateContent sets the flags that the production, animation and
 * upgrade steps read. Reset detaches the listeners; Destroy also clears the lists and gives the
 * view back to the pool.
 */
#include "game/island/production/ProducerViewModel.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/vfx/VFXService.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/production/ProducerSlotViewModel.h"
#include "game/island/production/ProducerView.h"
#include "game/island/production/ProductViewModel.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kDiamond = "diamond";
constexpr const char* kGold = "gold";

// A price of zero reads "Free", which is also what a configuration with no costs ends up showing.
std::string PriceText(double price) { return price == 0 ? "Free" : NumberExtensions::FormatNumber(price, "0.##"); }

std::string Remaining(double seconds) { return BoosterOverlay::FormatTimeChars(seconds, true, 2); }

// Without a level component the player counts as level 1, so a gate of 1 or lower is already open.
int32_t PlayerLevel(const MetaContext& meta) { return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1; }

void NotEnough(const std::string& currency, const char* source) {
  FlyingObjectHelper::NotEnoughCurrencyFlyingText(currency, {});
  ShopExtensions::OpenShopPopupByCurrency(source, currency);
}

}  // namespace

// The table is built once, on first use. Its property names are plain strings that must match
// those passed to Announce, and the compiler does not check that they agree.
const engine::FieldTable<ProducerViewModel>& ProducerViewModel::Fields() {
  using T = ProducerViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("windowTransform", &T::windowTransform)
          .Field("slotListController", &T::slotListController)
          .Field("productListController", &T::productListController)
          .Field("usedSlots", &T::usedSlots)
          .Field("emptyUsedSlots", &T::emptyUsedSlots)
          .Field("isInProducerPopup", &T::isInProducerPopup)
          .Field("producerConfigId", &T::producerConfigId)
          .Property<const std::string&>("Name", &T::Name)
          .Property<const engine::SpritePtr&>("Image", &T::Image)
          .Property<const std::string&>("BackgroundResource", &T::BackgroundResource)
          .Property<const std::string&>("BuildPrice", &T::BuildPrice)
          .Property("CanAffordBuildPrice", &T::CanAffordBuildPrice)
          .Property("UnlockLevel", &T::UnlockLevel)
          .Property("Level", &T::Level)
          .Property("IsLocked", &T::IsLocked)
          .Property("IsReadyToBuild", &T::IsReadyToBuild)
          .Property("IsBuilding", &T::IsBuilding)
          .Property("IsReady", &T::IsReady)
          .Property("IsProducing", &T::IsProducing)
          .Property("HasReadyProduct", &T::HasReadyProduct)
          .Property<const engine::SpritePtr&>("ProductionImage", &T::ProductionImage)
          .Property("ProductionTime", &T::ProductionTime)
          .Property("ProductionDuration", &T::ProductionDuration)
          .Property<const std::string&>("ProductionRemainingTime", &T::ProductionRemainingTime)
          .Property<const std::string&>("TotalTime", &T::TotalTime)
          .Property<const std::string&>("ProductSpeedUpCost", &T::ProductSpeedUpCost)
          .Property("CanAffordProductSpeedUpCost", &T::CanAffordProductSpeedUpCost)
          .Property("IsUpgradeAvailable", &T::IsUpgradeAvailable)
          .Property("UpgradeUnlockLevel", &T::UpgradeUnlockLevel)
          .Property("IsUpgradeUnlocked", &T::IsUpgradeUnlocked)
          .Property<const std::string&>("UpgradePrice", &T::UpgradePrice)
          .Property("CanAffordUpgrade", &T::CanAffordUpgrade)
          .Property("CanBuild", &T::CanBuild)
          .Property("CanUpgrade", &T::CanUpgrade)
          .Property("HasOrderProduct", &T::HasOrderProduct)
          .Method("OnButtonClick", &T::OnButtonClick)
          .Method("OnProductSpeedUp", &T::OnProductSpeedUp)
          .Method("OnCollect", &T::OnCollect)
          .Method("OnUpgrade", &T::OnUpgrade)
          .Method("OnLockedUpgrade", &T::OnLockedUpgrade)
          .Method("OnBuildSpeedUp", &T::OnBuildSpeedUp);
  return table;
}

void ProducerViewModel::Initialize(const BindingValue& arg) {
  const std::string* text = arg.get<std::string>();
  // A non-empty string argument wins over the producerConfigId field. When both are empty nothing
  // happens, and an earlier initialization stays in place.
  const std::string id = text != nullptr && !text->empty() ? *text : producerConfigId;
  if (!id.empty()) Initialize(id);
}

void ProducerViewModel::Initialize(const std::string& producerId) {
  // Detaches from the former producer first; otherwise its events would keep rebuilding this model
  // after it has moved on to another one.
  if (isInitialized_) Reset();
  MetaContext& meta = Contexts::sharedInstance().meta();
  configId_ = producerId;
  // Cleared before the lookup so that the previous producer's configuration cannot stand in for
  // one that is not found.
  producerConfigEntity_ = nullptr;
  ConfigManager::TryGetConfig(producerId, producerConfigEntity_);
  MetaEntity* producer = ContextsExtensions::GetEntityWithUniqueId(meta, producerId);
  if (producerConfigEntity_ == nullptr || !producerConfigEntity_->hasProducerConfig()) return;
  if (producer == nullptr) {
    // While production is dormant no producer has an entity yet: the row
    // still shows what the configuration says of it.
    ShowConfiguration();
    // isInitialized_ stays false here: no listener has been attached, so there is nothing for a
    // later Reset to undo, and Update does nothing.
    return;
  }
  producer_ = entities::EntityHandle<MetaEntity>(producer);
  producer->AddProduceListener(static_cast<IProduceListener*>(this));
  producer->AddReadyProductsListener(static_cast<IReadyProductsListener*>(this));
  producer->AddLevelListener(static_cast<ILevelListener*>(this));
  producer->AddEstablishedListener(static_cast<IEstablishedListener*>(this));
  // The gold entity is optional. Without it the upgrade offer is not refreshed by gold changes,
  // but the other listeners still do so through UpdateContent.
  if (MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(meta, kGold)) {
    gold->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    gold_ = entities::EntityHandle<MetaEntity>(gold);
  }
  // The order listener needs an entity to sit on, so this model creates and owns one in the game
  // context. Reset destroys it, which removes the listener with it.
  GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
  listener->AddAnyOrderListener(static_cast<IAnyOrderListener*>(this));
  gameListener_ = entities::EntityHandle<GameEntity>(listener);
  isInitialized_ = true;

  // The order matters: SetVisual supplies the view that UpdateAnimation drives, and
  // ShowConfiguration sets unlockLevel_, which UpdateContent compares with the player's level.
  SetVisual();
  ShowConfiguration();
  UpdateContent();
  UpdateHasOrderProduct();
}

// Needs producerConfigEntity_ to hold a producer configuration; both callers check this first.
void ProducerViewModel::ShowConfiguration() {
  const ProducerConfigComponent& config = producerConfigEntity_->producerConfig();
  name_ = InfoExtensions::GetInfoName(*producerConfigEntity_);
  image_ = InfoExtensions::GetInfoSprite(*producerConfigEntity_);
  // The first entry of upgradeCosts is the price of building and the first gate the level that
  // allows it. Later entries belong to upgrades, see UpdateUpgradeOffer.
  buildPrice_ = PriceText(config.upgradeCosts.empty() ? 0 : config.upgradeCosts.front());
  unlockLevel_ = config.unlockLevelGates.empty() ? 0 : config.unlockLevelGates.front();
  backgroundResource_ = config.backgroundPrefab;
  // With no entity the lock follows from the player's level alone. Once there is one,
  // UpdateContent decides, since an established producer is not locked whatever the level.
  if (producer_.Get() == nullptr) {
    isLocked_ = PlayerLevel(Contexts::sharedInstance().meta()) < unlockLevel_;
    Announce({"IsLocked"});
  }
  Announce({"Name", "Image", "BuildPrice", "UnlockLevel", "BackgroundResource"});
}

// Can be called repeatedly: the handles are emptied, so a second call finds nothing to detach. The
// lists and the pooled view are left alone, because Initialize rebuilds them through SetVisual.
void ProducerViewModel::Reset() {
  if (MetaEntity* producer = producer_.Get()) {
    if (producer->hasProduceListener()) producer->RemoveProduceListener(static_cast<IProduceListener*>(this));
    if (producer->hasReadyProductsListener())
      producer->RemoveReadyProductsListener(static_cast<IReadyProductsListener*>(this));
    if (producer->hasLevelListener()) producer->RemoveLevelListener(static_cast<ILevelListener*>(this));
    if (producer->hasEstablishedListener())
      producer->RemoveEstablishedListener(static_cast<IEstablishedListener*>(this));
  }
  if (MetaEntity* gold = gold_.Get(); gold != nullptr && gold->hasCurrencyListener())
    gold->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  producer_.Reset();
  gold_.Reset();
  gameListener_.Reset();
  isInitialized_ = false;
}

void ProducerViewModel::Destroy() {
  // Listeners go first, so that no producer event can call SetVisual and refill the lists that are
  // being cleared.
  Reset();
  if (slotListController) slotListController->ClearList();
  if (productListController) productListController->ClearList();
  ReleaseView();
}

// The result points into the configuration entity and is not owned; null means there is no usable
// configuration, and callers test for it.
const ProducerConfigComponent* ProducerViewModel::Config() const {
  return producerConfigEntity_ != nullptr && producerConfigEntity_->hasProducerConfig()
             ? &producerConfigEntity_->producerConfig()
             : nullptr;
}

void ProducerViewModel::UpdateContent() {
  const MetaEntity* producer = producer_.Get();
  const ProducerConfigComponent* config = Config();
  if (config != nullptr && producer == nullptr) ShowConfiguration();
  if (producer == nullptr || config == nullptr) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  level_ = producer->hasLevel() ? producer->level().value : 1;
  isReady_ = producer->isEstablished();
  // After these lines exactly one of locked, ready to build and ready holds. With a gate of 5, an
  // unbuilt producer is locked for a level 3 player and ready to build at level 5; an established
  // one is ready at either level.
  isLocked_ = PlayerLevel(meta) < unlockLevel_ && !isReady_;
  isReadyToBuild_ = !isLocked_ && !isReady_;
  if (isReadyToBuild_)
    canAffordBuildPrice_ =
        CurrencyExtensions::CanAfford(meta, kGold, config->upgradeCosts.empty() ? 0 : config->upgradeCosts.front());
  // An empty list counts as not producing. UpdateProduction relies on this when it takes the front
  // of the queue, so the flags must be set before it runs.
  isProducing_ = producer->hasProduce() && !producer->produce().products.empty();
  hasReadyProduct_ = producer->hasReadyProducts() && !producer->readyProducts().products.empty();
  UpdateUpgradeOffer();
  Announce({"Level", "IsLocked", "IsReadyToBuild", "IsBuilding", "IsReady", "IsProducing", "HasReadyProduct",
            "CanAffordBuildPrice", "CanBuild"});
  UpdateProduction();
  UpdateAnimation();
}

void ProducerViewModel::UpdateUpgradeOffer() {
  const ProducerConfigComponent* config = Config();
  if (config == nullptr) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The current level doubles as the index of the next upgrade, because entry 0 was the build
  // price. With costs {50, 100, 250}, level 1 offers 100, level 2 offers 250, and level 3 is past
  // the end, so no upgrade is available.
  const size_t level = static_cast<size_t>(std::max(level_, 0));
  isUpgradeAvailable_ = level < config->upgradeCosts.size();
  // When there are fewer gates than levels the last gate is used again: with gates {1, 4}, level 3
  // still reads 4.
  upgradeUnlockLevel_ = config->unlockLevelGates.empty()
                            ? 0
                            : config->unlockLevelGates[std::min(level, config->unlockLevelGates.size() - 1)];
  isUpgradeUnlocked_ = isUpgradeAvailable_ && PlayerLevel(meta) >= upgradeUnlockLevel_;
  // Without a further upgrade the price and affordability keep their old values, so they mean
  // something only while isUpgradeAvailable_ is true.
  if (isUpgradeAvailable_) {
    upgradePrice_ = PriceText(config->upgradeCosts[level]);
    canAffordUpgrade_ = CurrencyExtensions::CanAfford(meta, kGold, config->upgradeCosts[level]);
  }
  Announce({"IsUpgradeAvailable", "UpgradeUnlockLevel", "IsUpgradeUnlocked", "UpgradePrice", "CanAffordUpgrade",
            "CanUpgrade"});
}

// Runs from UpdateContent and again from Update while something is being crafted. It reads
// isProducing_ and hasReadyProduct_ as UpdateContent left them, and a running craft takes
// precedence over a ready product for the image.
void ProducerViewModel::UpdateProduction() {
  const MetaEntity* producer = producer_.Get();
  if (producer == nullptr) return;
  if (isProducing_) {
    const std::vector<ProduceComponent_Data>& queue = producer->produce().products;
    const ProduceComponent_Data& head = queue.front();
    productionImage_ = ProductionExtensions::GetImage(head.productId);
    productionDuration_ = ProductionExtensions::GetCraftTime(head.productId);
    productionTime_ = head.timer;
    // Stored before the price is worked out, because GetSpeedUpCost charges by shownRemaining_.
    // The speed-up actions use the same value, so they start from the time last shown.
    shownRemaining_ = productionDuration_ - productionTime_;
    productionRemainingTime_ = Remaining(shownRemaining_);
    // The total is what is left of the head plus the full craft times of those waiting. A head of
    // 60 seconds with its timer at 20 and one waiting product of 30 give 40 + 30 = 70.
    double total = shownRemaining_;
    for (size_t i = 1; i < queue.size(); ++i) total += ProductionExtensions::GetCraftTime(queue[i].productId);
    totalTime_ = Remaining(total);
    MetaContext& meta = Contexts::sharedInstance().meta();
    const auto [currency, amount] = GetSpeedUpCost();
    // Diamonds show just the amount, or "Free" for zero. Another currency shows what the player
    // holds, a slash and what is needed, in the pattern of 3/1.
    if (currency == kDiamond)
      productSpeedUpCost_ = amount == 0 ? "Free" : UIHelper::FormatCurrency(currency, amount);
    else
      productSpeedUpCost_ = UIHelper::FormatCurrency(currency, CurrencyExtensions::GetCurrency(meta, currency)) + "/" +
                            NumberExtensions::FormatNumber(amount, "0");
    canAffordProductSpeedUpCost_ = CurrencyExtensions::CanAfford(meta, currency, amount);
    Announce({"ProductionImage", "ProductionDuration", "ProductionTime", "ProductionRemainingTime", "TotalTime",
              "ProductSpeedUpCost", "CanAffordProductSpeedUpCost"});
  } else if (hasReadyProduct_) {
    productionImage_ = ProductionExtensions::GetImage(producer->readyProducts().products.front().productId);
    Announce({"ProductionImage"});
  }
}

void ProducerViewModel::Update() {
  // Time moves only for a running craft; other changes arrive through the listeners, so an idle
  // producer costs nothing here.
  if (isInitialized_ && isProducing_) UpdateProduction();
}

void ProducerViewModel::UpdateAnimation() {
  ProducerView* view = view_.get();
  if (view == nullptr) return;
  // A producer that could be built but is not yet looks the same as a locked one. Producing is
  // tested before ready because a working producer is both.
  if (isLocked_ || isReadyToBuild_)
    view->SetLocked();
  else if (isProducing_)
    view->SetBusy();
  else if (isReady_)
    view->SetIdle();
}

// Both references are cleared before the instance goes to the pool, since another user may take it
// from there and this model must no longer drive it.
void ProducerViewModel::ReleaseView() {
  engine::GameObject* instance = viewObject_.get();
  view_ = {};
  viewObject_ = {};
  if (instance == nullptr) return;
  instance->SetParent(nullptr, false);
  SceneObjectPool::Instance().PoolSceneObject(instance);
}

void ProducerViewModel::SetVisual() {
  // The old instance goes back before a new one is taken, so the window does not end up holding
  // two buildings.
  ReleaseView();
  if (producerConfigEntity_ != nullptr && producerConfigEntity_->hasPrefab() && windowTransform) {
    if (engine::GameObject* instance =
            SceneObjectPool::Instance().GetSceneObject(producerConfigEntity_->prefab().path)) {
      // A pooled instance may come back with the placement or the inactive state of its earlier
      // use, so its parent, position, scale and activity are set afresh.
      instance->SetParent(windowTransform.get(), false);
      instance->SetLocalPosition({0, 0, 0});
      instance->SetLocalScale({1, 1, 1});
      instance->SetActive(true);
      viewObject_ = engine::Ref<engine::GameObject>(instance);
      view_ = engine::Ref<ProducerView>(instance->GetComponent<ProducerView>());
    }
  }
  if (slotListController) BuildSlots();
  if (productListController) BuildProducts();
}

void ProducerViewModel::BuildProducts() {
  productListController->ClearList();
  const ProducerConfigComponent* config = Config();
  if (config == nullptr) return;
  for (size_t i = 0; i < config->products.size(); ++i) {
    ListController::ListElementHandle& handle = productListController->AddElement();
    if (engine::GameObject* object = handle.SceneObject()) {
      if (auto* card = object->GetComponent<ProductViewModel>()) {
        card->Initialize(config->products[i]);
        card->SetContent(config->products[i], configId_);
      }
      // The identifier carries the product's place in the configuration, such as
      // product_view_model_0 for the first card, so reordering the products changes which card a
      // highlight finds.
      if (auto* highlighter = object->GetComponent<UIHighlighter>())
        highlighter->SetID("product_view_model_" + std::to_string(i));
    }
    // The callback captures nothing and works from the removed object, so it does not depend on
    // this model still being there when the list drops the card.
    handle.OnDestroy([](engine::GameObject* removed) {
      if (auto* card = removed ? removed->GetComponent<ProductViewModel>() : nullptr) card->Destroy();
    });
  }
  // The cards have just been given new identifiers, so the highlight module has to look them up
  // again; without a UI manager the step is skipped.
  if (UIManager::GetInstance() != nullptr)
    if (auto* highlights = UIManager::GetModule<HighlightModule>()) highlights->RefreshHighlighters();
}

// Pairs the queue, then the ready products, then empty places with slot numbers. Usable slots come
// first, then bought ones that are not usable, then unbought ones. Take four slots where 0 and 2
// are usable, 1 is bought but not usable and 3 is unbought: the order is 0, 2, 1, 3. One craft and
// one ready product then take slots 0 and 2 with product indices 0 and 1, and slots 1 and 3 follow
// as empty with index -1.
std::vector<ProducerViewModel::SlotElement> ProducerViewModel::LayoutSlots(const MetaEntity& producer,
                                                                           const ProducerConfigComponent& config) {
  const size_t slots = config.slotUnlockProducerLevels.size();
  const std::vector<bool> bought = producer.hasPurchasedSlots() ? producer.purchasedSlots().list : std::vector<bool>{};
  std::vector<int32_t> order;
  for (int group = 0; group < 3; ++group)
    for (size_t i = 0; i < slots; ++i) {
      // The purchase list may be shorter than the slot list; slots beyond its end count as
      // unbought.
      const bool isBought = i < bought.size() && bought[i];
      const bool usable = ProductionExtensions::IsSlotUsable(producer, config, i);
      if ((group == 0 && usable) || (group == 1 && isBought && !usable) || (group == 2 && !isBought))
        order.push_back(static_cast<int32_t>(i));
    }
  // Ready products hold no slot, so a long list may run past the slots.
  auto slotAt = [&](size_t k) { return k < order.size() ? order[k] : static_cast<int32_t>(k); };
  std::vector<SlotElement> elements;
  // k runs on through all three parts, which makes productIndex a place across the queue and the
  // ready list together. Slot code that takes it for a queue position must first know that the
  // product is still queued.
  size_t k = 0;
  if (producer.hasProduce())
    for (const ProduceComponent_Data& entry : producer.produce().products) {
      elements.push_back(
          {slotAt(k), entry.productId, k == 0 ? SlotState::Producing : SlotState::InQueue, static_cast<int32_t>(k)});
      ++k;
    }
  if (producer.hasReadyProducts())
    for (const ReadyProductsComponent_Data& entry : producer.readyProducts().products) {
      elements.push_back({slotAt(k), entry.productId, SlotState::Ready, static_cast<int32_t>(k)});
      ++k;
    }
  // Adds nothing when the products already fill or exceed the slots.
  for (; k < slots; ++k) elements.push_back({slotAt(k), "", SlotState::Empty, -1});
  return elements;
}

// Needs a live producer; without one the list is left cleared. Elements are added in the order of
// LayoutSlots, and SpeedUpAnimation counts on that order when it matches slots to products.
void ProducerViewModel::BuildSlots() {
  slotListController->ClearList();
  const MetaEntity* producer = producer_.Get();
  const ProducerConfigComponent* config = Config();
  if (producer == nullptr || config == nullptr) return;
  for (const SlotElement& element : LayoutSlots(*producer, *config)) {
    ListController::ListElementHandle& handle = slotListController->AddElement();
    if (engine::GameObject* object = handle.SceneObject())
      if (auto* slot = object->GetComponent<ProducerSlotViewModel>()) {
        slot->Initialize(configId_);
        slot->SetContent(element.productId, element.slotIndex, element.state == SlotState::Producing,
                         element.state == SlotState::InQueue, element.state == SlotState::Ready, element.productIndex);
        if (element.state == SlotState::Empty && !isInProducerPopup) slot->SetSimpleVersion(true);
      }
    handle.OnDestroy([](engine::GameObject* removed) {
      if (auto* slot = removed ? removed->GetComponent<ProducerSlotViewModel>() : nullptr) slot->Destroy();
    });
  }
}

void ProducerViewModel::OnButtonClick() {
  const MetaEntity* producer = producer_.Get();
  // A producer that is not established yet has no popup to open.
  if (producer == nullptr || !producer->isEstablished()) return;
  const std::string id = configId_;
  UIViews::Popup::Producer.Show([&](ProducerPopupProperties& popup) { popup.configId = id; });
}

std::pair<std::string, double> ProducerViewModel::GetSpeedUpCost() const {
  const MetaEntity* producer = producer_.Get();
  // Zero diamonds would read as a free speed-up, so callers check for a producer before they act
  // on this result.
  if (producer == nullptr) return {kDiamond, 0};
  return ProductionExtensions::GetSpeedUpCost(Contexts::sharedInstance().meta(), *producer, shownRemaining_);
}

void ProducerViewModel::OnProductSpeedUp() {
  if (producer_.Get() == nullptr) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  const auto [currency, amount] = GetSpeedUpCost();
  if (!CurrencyExtensions::CanAfford(meta, currency, amount)) {
    NotEnough(kDiamond, "product_speed_up");
    return;
  }
  // Only diamonds spent ask first.
  if (currency != kDiamond || amount == 0) {
    SpeedUpProduct();
    return;
  }
  // The confirmation may outlive this model, so its callback holds a reference that is tested
  // again before use rather than a bare pointer.
  engine::Ref<ProducerViewModel> self(this);
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        std::string productName;
        ConfigEntity* product = nullptr;
        if (producer_.Get()->hasProduce() && !producer_.Get()->produce().products.empty() &&
            ConfigManager::TryGetConfig(producer_.Get()->produce().products.front().productId, product))
          productName = InfoExtensions::GetInfoName(*product);
        confirmation.name = ProductionExtensions::Translated("UI/shop_confirmation/title/speed_up_production");
        confirmation.description = "<color=orange>" + name_ + "\n" + productName + "</color>";
        confirmation.costCurrency = currency;
        confirmation.costAmount = amount;
      },
      [self] {
        if (ProducerViewModel* model = self.get()) model->SpeedUpProduct();
      });
}

void ProducerViewModel::SpeedUpProduct() {
  MetaEntity* producer = producer_.Get();
  if (producer == nullptr) return;
  // The confirmation may come long after the tap: the price is worked out
  // again and nothing moves unless it is paid.
  const ProductionExtensions::PurchaseResult result =
      ProductionExtensions::SpeedUp(Contexts::sharedInstance().meta(), *producer, shownRemaining_);
  if (result == ProductionExtensions::PurchaseResult::NotAffordable) NotEnough(kDiamond, "product_speed_up");
  if (result != ProductionExtensions::PurchaseResult::Done) return;
  SpeedUpAnimation();
  // Only a paid speed-up gets this far. The effect is attached to the building view, and
  // PlayEffect drops it when that view is not visible in the hierarchy.
  if (ProducerView* view = View()) PlayEffect("Prefabs/VFX/ProducerUpgradeVFX", view->gameObject(), {0, 200, 0});
}

void ProducerViewModel::OnCollect() {
  if (MetaEntity* producer = producer_.Get()) {
    // The flights start while the slots still show the ready products. A change to the ready list
    // rebuilds the slots through OnReadyProducts, after which there would be nothing left to fly.
    PlayCollectAnimations();
    ProductionExtensions::Collect(Contexts::sharedInstance().meta(), *producer);
  }
}

// Keeps the order of the list but leaves out elements without an object or a slot view, so the
// result can be shorter than the list and callers must check its size before indexing.
std::vector<ProducerSlotViewModel*> ProducerViewModel::SlotViews() const {
  std::vector<ProducerSlotViewModel*> slots;
  if (ListController* list = slotListController.get())
    for (size_t i = 0; i < list->Length(); ++i)
      if (engine::GameObject* object = list->Item(i).SceneObject())
        if (auto* slot = object->GetComponent<ProducerSlotViewModel>()) slots.push_back(slot);
  return slots;
}

void ProducerViewModel::PlayCollectAnimations() {
  for (ProducerSlotViewModel* slot : SlotViews()) slot->CollectAnimation();
}

void ProducerViewModel::SpeedUpAnimation() {
  MetaEntity* producer = producer_.Get();
  if (producer == nullptr) return;
  const size_t n = (producer->hasProduce() ? producer->produce().products.size() : 0) +
                   (producer->hasReadyProducts() ? producer->readyProducts().products.size() : 0);
  entities::EntityHandle<MetaEntity> handle(producer);
  // Writes the same lists back to raise their change events, which bring OnProduce and
  // OnReadyProducts to rebuild the slots. The handle is checked because this may run after a
  // flight, when the entity could be gone.
  const auto announce = [handle] {
    if (MetaEntity* p = handle.Get()) {
      if (p->hasProduce()) p->ReplaceProduce(p->produce().products);
      if (p->hasReadyProducts()) p->ReplaceReadyProducts(p->readyProducts().products);
    }
  };
  const std::vector<ProducerSlotViewModel*> slots = SlotViews();
  // A single product has nobody to change places with, and with too few slot views the last place
  // cannot be found. Either way the rebuild happens at once, without flights.
  if (n <= 1 || slots.size() < n) {
    announce();
    return;
  }
  // The slots still show the line before the speed-up: the head first.
  ProducerSlotViewModel* head = slots[0];
  const engine::Vec3 last = slots[n - 1]->ViewportPoint();
  // Everyone behind the head moves up one place while the head goes to the end. With three
  // products, slot 1 flies to slot 0, slot 2 to slot 1, and the head to where slot 2 sits.
  for (size_t i = 1; i < n; ++i) {
    if (!slots[i]->HasProduct()) continue;
    slots[i]->FlyProductTo(slots[i - 1]->ViewportPoint());
    slots[i]->FakeReset();
  }
  // The rebuild waits for the head to land; announcing earlier would replace the slots in the
  // middle of the flights. Each flight is started before its slot is shown empty, while the slot
  // still has its product.
  head->FlyProductTo(last, announce);
  head->FakeReset();
}

void ProducerViewModel::PlayEffect(const char* path, engine::GameObject* parent, engine::Vec3 at) const {
  // Effects are optional decoration: with no services, no parent or a hidden parent the call
  // quietly does nothing.
  if (!GameServices::IsInitialized() || parent == nullptr || !parent->activeInHierarchy()) return;
  if (VFXService* vfx = GameServices::VFX()) vfx->Play(path, at, parent);
}

void ProducerViewModel::OnUpgrade() {
  MetaEntity* producer = producer_.Get();
  // isUpgradeUnlocked_ is false both below the gate and past the last upgrade, so this one test
  // covers the two cases. A successful upgrade needs no refresh here, as the level change arrives
  // through OnLevel.
  if (producer == nullptr || !isUpgradeUnlocked_) return;
  if (ProductionExtensions::Upgrade(Contexts::sharedInstance().meta(), *producer) ==
      ProductionExtensions::PurchaseResult::NotAffordable)
    NotEnough(kGold, "producer_upgrade");
}

void ProducerViewModel::OnLockedUpgrade() {
  std::string text = ProductionExtensions::Translated("UI/production/floating_text/unlocks_at_level");
  // Replaces the first placeholder, three characters long, with the gate level; a translation
  // without one is shown unchanged.
  if (const size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(upgradeUnlockLevel_));
  FlyingObjectHelper::ShowFlyingTextOnClick(text, {});
}

void ProducerViewModel::OnCraft(const std::string& productId) {
  MetaEntity* producer = producer_.Get();
  if (producer == nullptr) return;
  using Result = ProductionExtensions::CraftResult;
  const Result result = ProductionExtensions::StartCraft(Contexts::sharedInstance().meta(), *producer, productId);
  // The craft collected what was ready; the slots still show it.
  if (result == Result::Started) PlayCollectAnimations();
  // Results other than these two failures produce no message.
  if (result == Result::NotEnoughIngredients)
    FlyingObjectHelper::ShowFlyingTextOnClick(ProductionExtensions::Translated("UI/production/not_enough_ingredients"),
                                              {});
  else if (result == Result::SlotsAreFull)
    FlyingObjectHelper::ShowFlyingTextOnClick(ProductionExtensions::Translated("UI/production/slots_are_full"), {});
}

// Returns true only when the purchase went through. The rebuild is needed because a bought slot
// changes group in LayoutSlots, and it replaces the list contents, so slot views fetched before
// the call should not be used after it.
bool ProducerViewModel::OnSlotPurchase(int32_t index) {
  MetaEntity* producer = producer_.Get();
  if (producer == nullptr) return false;
  const ProductionExtensions::PurchaseResult result =
      ProductionExtensions::PurchaseSlot(Contexts::sharedInstance().meta(), *producer, index);
  if (result == ProductionExtensions::PurchaseResult::NotAffordable) NotEnough(kDiamond, "slot_purchase");
  if (result != ProductionExtensions::PurchaseResult::Done) return false;
  SetVisual();
  return true;
}

void ProducerViewModel::ResetUsedSlot() {
  // The two lists are a pair, one shown while the other is hidden. If either is empty nothing is
  // switched, which avoids hiding one side with nothing to take its place; null entries are
  // skipped.
  if (usedSlots.empty() || emptyUsedSlots.empty()) return;
  for (const auto& object : usedSlots)
    if (object) object->SetActive(false);
  for (const auto& object : emptyUsedSlots)
    if (object) object->SetActive(true);
}

void ProducerViewModel::ActivateUsedSlot() {
  if (usedSlots.empty() || emptyUsedSlots.empty()) return;
  for (const auto& object : usedSlots)
    if (object) object->SetActive(true);
  for (const auto& object : emptyUsedSlots)
    if (object) object->SetActive(false);
}

// True when at least one product order asks for something this producer can make. The requested
// amount plays no part, and with no configuration the answer is false.
void ProducerViewModel::UpdateHasOrderProduct() {
  const ProducerConfigComponent* config = Config();
  bool has = false;
  if (config != nullptr)
    for (const GameEntity* order : Contexts::sharedInstance()
                                       .game()
                                       .GetGroup(GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::ProductOrder()))
                                       .GetEntities<GameEntity>())
      for (const auto& [id, amount] : order->order().requirements)
        has |= std::find(config->products.begin(), config->products.end(), id) != config->products.end();
  hasOrderProduct_ = has;
  Announce({"HasOrderProduct"});
}

void ProducerViewModel::OnProduce(MetaEntity*, const std::vector<ProduceComponent_Data>&) {
  // The view is replaced first so that UpdateAnimation, at the end of UpdateContent, sets the clip
  // on the new instance and not on the one just returned to the pool.
  SetVisual();
  UpdateContent();
}

void ProducerViewModel::OnReadyProducts(MetaEntity*, const std::vector<ReadyProductsComponent_Data>&) {
  SetVisual();
  UpdateContent();
}

// Gold changes often, so just the upgrade offer is recomputed and the lists and the view are not
// rebuilt.
void ProducerViewModel::OnCurrency(MetaEntity*, double) { UpdateUpgradeOffer(); }

void ProducerViewModel::OnLevel(MetaEntity*, int32_t) {
  UpdateContent();
  SetVisual();
}

void ProducerViewModel::OnAnyOrder(GameEntity*, const OrderedMap<std::string, int32_t>&) { UpdateHasOrderProduct(); }

void ProducerViewModel::OnEstablished(MetaEntity*) {
  // The flags are updated before the effect, so the building has already left its locked clip when
  // the effect starts.
  UpdateContent();
  PlayEffect("Prefabs/VFX/ConstructionCompleteVFX", gameObject(), {0, 0, 0});
}

void ProducerViewModel::Announce(std::initializer_list<const char*> names) {
  for (const char* name : names) OnPropertyChanged(name);
}
