/*
 * Keeps the values behind the island's production button and tells the bindings when to read them
 * again. Initialize registers a listener entity for player level, queues and ready products, adds
 * a listener to the gold entity, and then works out the values. Later events recompute the values
 * they are wired to by scanning the producers again, so no running counts have to be kept in step.
 * Update follows the timer of the craft on show. UpdateEmptySlot reads the upgrade flag, so it
 * must run after UpdateBuildAndUpgrade. Release undoes the registrations for both Destroy and the
 * destructor.
 */
#include "game/island/production/ProductionViewModel.h"

#include <algorithm>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/production/ProductionExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kProductionGold = "gold";

// A player without a level component counts as level 1, so a gate of 0 or 1 is open to everyone.
int32_t ProductionPlayerLevel(const MetaContext& meta) {
  return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1;
}

// A missing produce component counts as an empty queue, so callers can test the length first and
// then read the component and its front entry.
size_t QueueLength(const MetaEntity& producer) {
  return producer.hasProduce() ? producer.produce().products.size() : 0;
}

}  // namespace

const engine::FieldTable<ProductionViewModel>& ProductionViewModel::Fields() {
  using T = ProductionViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("button", &T::button)
          .Property("UnlockLevel", &T::UnlockLevel)
          .Property("IsProductionAvailable", &T::IsProductionAvailable)
          .Property("CanBuildProducer", &T::CanBuildProducer)
          .Property("CanUpgradeProducer", &T::CanUpgradeProducer)
          .Property("HasEmptyProducerSlot", &T::HasEmptyProducerSlot)
          .Property("HasReadyToCompleteProduct", &T::HasReadyToCompleteProduct)
          .Property("IsProducing", &T::IsProducing)
          .Property<const engine::SpritePtr&>("ProductImage", &T::ProductImage)
          .Property("ProductTimer", &T::ProductTimer)
          .Property("ProductDuration", &T::ProductDuration)
          .Property<const std::string&>("ProductRemainingTime", &T::ProductRemainingTime)
          .Method("OpenProductionPopup", &T::OpenProductionPopup);
  return table;
}

ProductionViewModel::~ProductionViewModel() { Release(); }

void ProductionViewModel::Initialize(const BindingValue&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A live listener entity means the registrations already stand. A repeated Initialize then only
  // recomputes the values below and does not register this object a second time.
  if (metaListener_.Get() == nullptr) {
    MetaEntity* listener = meta.CreateEntity();
    listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
    listener->AddAnyProduceListener(static_cast<IAnyProduceListener*>(this));
    listener->AddAnyReadyProductsListener(static_cast<IAnyReadyProductsListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
    const ConfigContext& config = Contexts::sharedInstance().config();
    unlockLevel_ = config.hasProductionConfig() ? config.productionConfig().unlockLevel : 0;
    OnPropertyChanged("UnlockLevel");
    UpdateAvailable();
    if (MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(meta, kProductionGold)) {
      gold->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
      gold_ = entities::EntityHandle<MetaEntity>(gold);
    }
  }
  // UpdateRunningProduct ends by setting the free-slot flag, but from the upgrade flag as it was
  // before. The last call sets it again once UpdateBuildAndUpgrade has brought the upgrade flag up
  // to date.
  UpdateRunningProduct();
  UpdateReady();
  UpdateBuildAndUpgrade();
  UpdateEmptySlot();
}

void ProductionViewModel::Destroy() { Release(); }

void ProductionViewModel::Release() {
  // The gold entity belongs to others, so only this object's listener comes off it, while the
  // listener entity was created here and is destroyed whole. With both handles reset, the
  // destructor's call after Destroy finds nothing left to do.
  if (MetaEntity* gold = gold_.Get(); gold != nullptr && gold->hasCurrencyListener())
    gold->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  gold_.Reset();
  metaListener_.Reset();
}

void ProductionViewModel::OpenProductionPopup() {
  if (isProductionAvailable_) UIViews::Popup::Production.Show();
}

void ProductionViewModel::UpdateAvailable() {
  isProductionAvailable_ = !ProductionExtensions::GetEstablishedProducers(Contexts::sharedInstance().meta()).empty();
  if (engine::GameObject* shown = button.get()) shown->SetActive(isProductionAvailable_);
  OnPropertyChanged("IsProductionAvailable");
}

// Picks the craft nearest to its end among the queue heads of all standing producers and copies
// what the button shows of it. Entries behind a head are not considered.
void ProductionViewModel::UpdateRunningProduct() {
  isProducing_ = false;
  productId_.clear();
  const MetaEntity* chosen = nullptr;
  double least = 0;
  for (const MetaEntity* producer : ProductionExtensions::GetEstablishedProducers(Contexts::sharedInstance().meta())) {
    if (QueueLength(*producer) == 0) continue;
    const ProduceComponent_Data& head = producer->produce().products.front();
    // Unboosted seconds left. A head with a craft time of 60 and a timer of 45 has 15 left and
    // wins over one with 30 - 10 = 20.
    const double remaining = ProductionExtensions::GetCraftTime(head.productId) - head.timer;
    // Strictly less: on a tie the producer met first stays.
    if (chosen == nullptr || remaining < least) {
      chosen = producer;
      least = remaining;
    }
  }
  // With nothing running, the image, times and text keep their last values, so they mean something
  // only while IsProducing is true.
  if (chosen != nullptr) {
    const ProduceComponent_Data& head = chosen->produce().products.front();
    isProducing_ = true;
    productId_ = head.productId;
    producerId_ = chosen->hasUniqueId() ? chosen->uniqueId().id : std::string();
    productTimer_ = head.timer;
    productDuration_ = ProductionExtensions::GetCraftTime(head.productId);
    productImage_ = ProductionExtensions::GetImage(head.productId);
    productRemainingTime_ = BoosterOverlay::FormatTimeChars(productDuration_ - productTimer_, true, 2);
  }
  for (const char* name : {"IsProducing", "ProductTimer", "ProductDuration", "ProductImage", "ProductRemainingTime"})
    OnPropertyChanged(name);
  // A change in a queue also changes whether a slot is free.
  UpdateEmptySlot();
}

void ProductionViewModel::UpdateReady() {
  bool ready = false;
  for (const MetaEntity* producer : ProductionExtensions::GetEstablishedProducers(Contexts::sharedInstance().meta()))
    ready |= producer->hasReadyProducts() && !producer->readyProducts().products.empty();
  hasReadyToCompleteProduct_ = ready;
  OnPropertyChanged("HasReadyToCompleteProduct");
}

// Looks for a producer that can be built and, only if there is none, for one that can be upgraded.
// At most one of the two flags is true afterwards.
void ProductionViewModel::UpdateBuildAndUpgrade() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const int32_t playerLevel = ProductionPlayerLevel(meta);
  canBuildProducer_ = false;
  std::vector<MetaEntity*> producers;
  meta.GetGroup(MetaMatcher::Producer()).GetEntities(producers);
  for (const MetaEntity* producer : producers) {
    const ProducerConfigComponent* config =
        producer->hasUniqueId() ? ProductionExtensions::GetProducerConfig(producer->uniqueId().id) : nullptr;
    if (producer->isEstablished() || config == nullptr) continue;
    // The first entries of the gate and cost lists apply to building; an empty list means no gate
    // or a price of 0. With a gate of 5 and a price of 200, a player at level 5 holding 250 gold
    // can build, but one at level 4 cannot.
    const int32_t gate = config->unlockLevelGates.empty() ? 0 : config->unlockLevelGates.front();
    const double price = config->upgradeCosts.empty() ? 0 : config->upgradeCosts.front();
    canBuildProducer_ |= gate <= playerLevel && CurrencyExtensions::CanAfford(meta, kProductionGold, price);
  }
  canUpgradeProducer_ = false;
  if (!canBuildProducer_)
    for (const MetaEntity* producer : ProductionExtensions::GetEstablishedProducers(meta)) {
      const ProducerConfigComponent* config =
          producer->hasUniqueId() ? ProductionExtensions::GetProducerConfig(producer->uniqueId().id) : nullptr;
      // The lock is tested here in addition to what CanAffordUpgrade checks, so a locked producer
      // never raises the mark.
      canUpgradeProducer_ |= config != nullptr && !producer->isLocked() &&
                             ProductionExtensions::CanAffordUpgrade(meta, *producer, *config);
    }
  OnPropertyChanged("CanBuildProducer");
  OnPropertyChanged("CanUpgradeProducer");
}

void ProductionViewModel::UpdateEmptySlot() {
  bool empty = false;
  // A free slot is worth a mark only when no upgrade asks for attention.
  if (!canUpgradeProducer_)
    for (const MetaEntity* producer :
         ProductionExtensions::GetEstablishedProducers(Contexts::sharedInstance().meta())) {
      const ProducerConfigComponent* config =
          producer->hasUniqueId() ? ProductionExtensions::GetProducerConfig(producer->uniqueId().id) : nullptr;
      // Two queued crafts against three usable slots leave one free. A producer without a
      // configuration has no slots to compare with and is passed over.
      empty |= config != nullptr && static_cast<int32_t>(QueueLength(*producer)) <
                                        ProductionExtensions::GetUsableSlotCount(*producer, *config);
    }
  hasEmptyProducerSlot_ = empty;
  OnPropertyChanged("HasEmptyProducerSlot");
}

void ProductionViewModel::UpdateTimes() {
  // The producer is looked up by identifier each time instead of being held by pointer. If it is
  // not found or its queue has run empty, the last values stay until UpdateRunningProduct chooses
  // again.
  MetaEntity* producer = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), producerId_);
  if (producer == nullptr || QueueLength(*producer) == 0) return;
  productTimer_ = producer->produce().products.front().timer;
  productImage_ = ProductionExtensions::GetImage(productId_);
  productRemainingTime_ = BoosterOverlay::FormatTimeChars(productDuration_ - productTimer_, true, 2);
  productDuration_ = ProductionExtensions::GetCraftTime(productId_);
  for (const char* name : {"ProductTimer", "ProductImage", "ProductRemainingTime", "ProductDuration"})
    OnPropertyChanged(name);
}

void ProductionViewModel::Update() {
  // This only refreshes the craft already chosen; moving on to another one is left to
  // UpdateRunningProduct.
  if (isProducing_ && !productId_.empty()) UpdateTimes();
}

void ProductionViewModel::OnAnyPlayerLevel(MetaEntity*, int32_t) { UpdateAvailable(); }

void ProductionViewModel::OnCurrency(MetaEntity*, double) {
  // The upgrade flag has to be settled first, because UpdateEmptySlot suppresses its mark while an
  // upgrade is within reach.
  UpdateBuildAndUpgrade();
  UpdateEmptySlot();
}

void ProductionViewModel::OnAnyProduce(MetaEntity*, const std::vector<ProduceComponent_Data>&) {
  UpdateRunningProduct();
}

void ProductionViewModel::OnAnyReadyProducts(MetaEntity*, const std::vector<ReadyProductsComponent_Data>&) {
  UpdateReady();
  UpdateEmptySlot();
}
