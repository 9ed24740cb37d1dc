/*
 * Follows a single producer and turns its components into values for one list entry. Initialize
 * first drops any former registrations, then listens to the producer's queue and ready products
 * and to the gold entity, and fills the values. Queue and ready-product events go through
 * UpdateState into UpdateTimer, gold events go to UpdateUpgrade, and Update refreshes the timer
 * between events. Both entities are held through handles, and the methods that use them check
 * first that the entity is there.
 */
#include "game/island/production/SimpleProducerViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/production/ProductionExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kSimpleProducerGold = "gold";
// The remaining time is a text of whole seconds: once a second is enough.
constexpr int64_t kTimerRefreshFrames = 60;

}  // namespace

const engine::FieldTable<SimpleProducerViewModel>& SimpleProducerViewModel::Fields() {
  using T = SimpleProducerViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property("IsProducing", &T::IsProducing)
                                                 .Property("IsReady", &T::IsReady)
                                                 .Property<const engine::SpritePtr&>("ReadyProduct", &T::ReadyProduct)
                                                 .Property<const engine::SpritePtr&>("ActiveProduct", &T::ActiveProduct)
                                                 .Property("ProductionDuration", &T::ProductionDuration)
                                                 .Property("CurrentTime", &T::CurrentTime)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("CanAffordUpgrade", &T::CanAffordUpgrade)
                                                 .Method("OpenProducerPopup", &T::OpenProducerPopup);
  return table;
}

// The entities hold plain pointers to this object as their listener, so these must come off before
// it is gone.
SimpleProducerViewModel::~SimpleProducerViewModel() { Destroy(); }

void SimpleProducerViewModel::Initialize(const BindingValue& arg) {
  // Bindings carry no entities: a list names its producer by identifier.
  if (const std::string* id = arg.get<std::string>())
    Initialize(ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), *id));
}

void SimpleProducerViewModel::Initialize(MetaEntity* producer) {
  // An entry can be handed another producer. Without this step the former one would keep calling
  // this object, and the gold listener would be added twice.
  Destroy();
  // OpenProducerPopup and UpdateUpgrade read the identifier without testing for it, so a producer
  // that has none is turned away here.
  if (producer == nullptr || !producer->hasUniqueId()) return;
  producer_ = entities::EntityHandle<MetaEntity>(producer);
  // Cleared first so that a failed lookup cannot leave the former producer's configuration in
  // place; the name then falls back to the identifier.
  cfgEntity_ = nullptr;
  ConfigManager::TryGetConfig(producer->uniqueId().id, cfgEntity_);
  name_ = cfgEntity_ != nullptr ? InfoExtensions::GetInfoName(*cfgEntity_) : producer->uniqueId().id;
  OnPropertyChanged("Name");
  producer->AddProduceListener(static_cast<IProduceListener*>(this));
  producer->AddReadyProductsListener(static_cast<IReadyProductsListener*>(this));
  if (MetaEntity* gold =
          ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), kSimpleProducerGold)) {
    gold->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    gold_ = entities::EntityHandle<MetaEntity>(gold);
  }
  UpdateState();
  UpdateUpgrade();
}

void SimpleProducerViewModel::Destroy() {
  if (MetaEntity* gold = gold_.Get(); gold != nullptr && gold->hasCurrencyListener())
    gold->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  if (MetaEntity* producer = producer_.Get()) {
    // Each listener component is tested before the removal, since it may no longer be on the
    // entity.
    if (producer->hasProduceListener()) producer->RemoveProduceListener(static_cast<IProduceListener*>(this));
    if (producer->hasReadyProductsListener())
      producer->RemoveReadyProductsListener(static_cast<IReadyProductsListener*>(this));
  }
  gold_.Reset();
  producer_.Reset();
  // Forgetting the product makes the next UpdateTimer fetch image and duration again, even if the
  // next producer crafts the same one.
  lastProductId_.clear();
}

void SimpleProducerViewModel::OpenProducerPopup() {
  const MetaEntity* producer = producer_.Get();
  if (producer == nullptr) return;
  const std::string id = producer->uniqueId().id;
  UIViews::Popup::Producer.Show([&](ProducerPopupProperties& popup) { popup.configId = id; });
}

void SimpleProducerViewModel::UpdateState() {
  const MetaEntity* producer = producer_.Get();
  if (producer == nullptr) return;
  isReady_ = producer->hasReadyProducts() && !producer->readyProducts().products.empty();
  isProducing_ = producer->hasProduce() && !producer->produce().products.empty();
  // The first ready product stands for the whole list; with none ready the image is null.
  readyProduct_ =
      isReady_ ? ProductionExtensions::GetImage(producer->readyProducts().products.front().productId) : nullptr;
  for (const char* name : {"IsReady", "IsProducing", "ReadyProduct"}) OnPropertyChanged(name);
  // Must come after isProducing_ is set, because UpdateTimer returns at once while that flag is
  // false.
  UpdateTimer();
}

void SimpleProducerViewModel::UpdateTimer() {
  const MetaEntity* producer = producer_.Get();
  // The flag dates from the last UpdateState, so the queue itself is tested again: calling front()
  // on an empty vector is undefined.
  if (producer == nullptr || !isProducing_ || !producer->hasProduce() || producer->produce().products.empty()) return;
  const ProduceComponent_Data& head = producer->produce().products.front();
  // Image and duration depend on the product alone, so they are fetched only when the head's
  // product changes. Two crafts of the same product in a row change just the timer and the text.
  if (head.productId != lastProductId_) {
    lastProductId_ = head.productId;
    activeProduct_ = ProductionExtensions::GetImage(head.productId);
    productionDuration_ = ProductionExtensions::GetCraftTime(head.productId);
    OnPropertyChanged("ActiveProduct");
    OnPropertyChanged("ProductionDuration");
  }
  currentTime_ = head.timer;
  // A duration of 90 with the timer at 30 gives a text for 60 seconds.
  remainingTime_ = BoosterOverlay::FormatTimeChars(productionDuration_ - currentTime_, true, 2);
  OnPropertyChanged("CurrentTime");
  OnPropertyChanged("RemainingTime");
}

void SimpleProducerViewModel::UpdateUpgrade() {
  const MetaEntity* producer = producer_.Get();
  const ProducerConfigComponent* config =
      producer != nullptr ? ProductionExtensions::GetProducerConfig(producer->uniqueId().id) : nullptr;
  // The null test comes first because it guards both dereferences: a configuration is looked up
  // only when there is a producer.
  canAffordUpgrade_ = config != nullptr &&
                      ProductionExtensions::CanAffordUpgrade(Contexts::sharedInstance().meta(), *producer, *config);
  OnPropertyChanged("CanAffordUpgrade");
}

void SimpleProducerViewModel::Update() {
  // Sixty frames last one second at 60 frames per second and two at 30. A slower rate only delays
  // the text, as the time is read from the producer and not counted here.
  if (engine::GetTime().frameCount % kTimerRefreshFrames == 0) UpdateTimer();
}

void SimpleProducerViewModel::OnProduce(MetaEntity*, const std::vector<ProduceComponent_Data>&) { UpdateState(); }

void SimpleProducerViewModel::OnReadyProducts(MetaEntity*, const std::vector<ReadyProductsComponent_Data>&) {
  UpdateState();
}

void SimpleProducerViewModel::OnCurrency(MetaEntity*, double) { UpdateUpgrade(); }
