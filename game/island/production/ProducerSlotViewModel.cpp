/*
 * Drives one slot of a producer popup: what it holds, how far the craft has come, and whether it
 * can be bought. Initialize ties the slot to a producer, SetContent then works out the whole state
 * from the producer and its config, and Update refreshes only the running time. The flags for
 * producing, queued and ready come from the caller and are not derived here. Clicks go to the
 * panels found among the parents or to ProductionExtensions, and the last methods send product
 * images flying across the screen.
 */
#include "game/island/production/ProducerSlotViewModel.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/production/ProducerPanels.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/NumberExtensions.h"

namespace {}  // namespace

// Built once, on the first call. The names must match those passed to OnPropertyChanged in this
// class, so a rename has to be made in both places.
const engine::FieldTable<ProducerSlotViewModel>& ProducerSlotViewModel::Fields() {
  using T = ProducerSlotViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsPurchased", &T::IsPurchased)
          .Property("UnlockProducerLevel", &T::UnlockProducerLevel)
          .Property("IsLocked", &T::IsLocked)
          .Property("IsProducing", &T::IsProducing)
          .Property("IsInQueue", &T::IsInQueue)
          .Property("IsReadyToCollect", &T::IsReadyToCollect)
          .Property("IsEmpty", &T::IsEmpty)
          .Property<const engine::SpritePtr&>("ProductionImage", &T::ProductionImage)
          .Property("ProductionDuration", &T::ProductionDuration)
          .Property("ProductionTime", &T::ProductionTime)
          .Property<const std::string&>("ProductionRemainingTime", &T::ProductionRemainingTime)
          .Property<const std::string&>("PurchasePrice", &T::PurchasePrice)
          .Property("CanPurchase", &T::CanPurchase)
          .Property("IsSlotSelectedForPurchase", &T::IsSlotSelectedForPurchase)
          .Property("IsSimpleVersion", &T::IsSimpleVersion)
          .Method("OnSelectSlot", &T::OnSelectSlot)
          .Method("CancelProducing", &T::CancelProducing);
  return table;
}

// Does nothing with a binding value; the slot is set up by the overload that takes a producer id.
void ProducerSlotViewModel::Initialize(const BindingValue&) {}

// Has to run before SetContent. The id serves both to find the producer entity and, later, to look
// up its config.
void ProducerSlotViewModel::Initialize(const std::string& producerId) {
  configId_ = producerId;
  producer_ = entities::EntityHandle<MetaEntity>(
      ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), producerId));
}

// With the handle empty, UpdateTimer and CancelProducing do nothing.
void ProducerSlotViewModel::Destroy() { producer_.Reset(); }

// Without a producer the slot counts as unbought and the level as 1. The product flags are stored
// before UpdateTimer runs, because it acts only on a producing slot.
void ProducerSlotViewModel::SetContent(const std::string& productId, int32_t slotIndex, bool isProducing,
                                       bool isInQueue, bool isReadyToCollect, int32_t productIndex) {
  index_ = slotIndex;
  productIndex_ = productIndex;
  productConfigId_ = productId;
  const MetaEntity* producer = producer_.Get();
  const ProducerConfigComponent* config = ProductionExtensions::GetProducerConfig(configId_);
  const size_t i = static_cast<size_t>(slotIndex);
  const std::vector<bool> bought =
      producer != nullptr && producer->hasPurchasedSlots() ? producer->purchasedSlots().list : std::vector<bool>{};
  isPurchased_ = i < bought.size() && bought[i];
  // A slot with no entry in the config gets 0, which locks it at no level from 1 up.
  unlockProducerLevel_ =
      config != nullptr && i < config->slotUnlockProducerLevels.size() ? config->slotUnlockProducerLevels[i] : 0;
  const int32_t level = producer != nullptr && producer->hasLevel() ? producer->level().value : 1;
  // A slot that asks for level 5 is locked at level 4 and open at level 5.
  isLocked_ = level < unlockProducerLevel_;
  bool earlierUnbought = false;
  for (size_t k = 0; k < i && k < bought.size(); ++k) earlierUnbought |= !bought[k];
  // Slots are bought in order: with {true, false, false}, slot 1 can be bought and slot 2 cannot.
  // The level is not part of this and is kept in isLocked_.
  canPurchase_ = !isPurchased_ && !earlierUnbought;
  isSlotSelectedForPurchase_ = false;
  purchasePrice_ = config != nullptr && i < config->slotPurchaseCosts.size()
                       ? NumberExtensions::FormatNumber(config->slotPurchaseCosts[i], "0.##")
                       : std::string();
  isProducing_ = isProducing;
  isInQueue_ = isInQueue;
  isReadyToCollect_ = isReadyToCollect;
  isEmpty_ = !isLocked_ && !HasProduct();
  productionImage_ = nullptr;
  productionTime_ = 0;
  if (!productId.empty()) {
    ConfigEntity* product = nullptr;
    if (ConfigManager::TryGetConfig(productId, product)) {
      productionImage_ = InfoExtensions::GetInfoSprite(*product);
      productionDuration_ = product->hasProductConfig() ? product->productConfig().craftTime : 0;
    }
    // The full craft time, which is what a waiting product shows; UpdateTimer replaces it with the
    // time left if this slot is producing.
    productionRemainingTime_ = BoosterOverlay::FormatTimeChars(productionDuration_, true, 2);
  }
  UpdateTimer();
  Announce();
}

// Reads the first item of the queue, the only one ProduceSystem advances, so just the slot showing
// that item may be marked as producing. A craft of 30 seconds at 12 shows 18 left. It announces
// nothing itself; that is up to the caller.
void ProducerSlotViewModel::UpdateTimer() {
  if (!isProducing_) return;
  const MetaEntity* producer = producer_.Get();
  if (producer == nullptr || !producer->hasProduce() || producer->produce().products.empty()) return;
  productionTime_ = producer->produce().products.front().timer;
  productionRemainingTime_ = BoosterOverlay::FormatTimeChars(productionDuration_ - productionTime_, true, 2);
}

// Announces only the two values that change with time, which spares the view a full refresh.
void ProducerSlotViewModel::Update() {
  if (!isProducing_) return;
  UpdateTimer();
  OnPropertyChanged("ProductionTime");
  OnPropertyChanged("ProductionRemainingTime");
}

void ProducerSlotViewModel::Announce() {
  for (const char* name :
       {"IsPurchased", "UnlockProducerLevel", "IsLocked", "IsProducing", "IsInQueue", "IsReadyToCollect", "IsEmpty",
        "ProductionImage", "ProductionDuration", "ProductionTime", "ProductionRemainingTime", "PurchasePrice",
        "CanPurchase", "IsSlotSelectedForPurchase", "IsSimpleVersion"})
    OnPropertyChanged(name);
}

// A slot that cannot be bought answers with a floating text and opens no panel. Otherwise the slot
// is marked first, and stays marked even if no parent offers panels.
void ProducerSlotViewModel::OnSelectSlot() {
  if (!canPurchase_) {
    FlyingObjectHelper::ShowFlyingTextOnClick(
        ProductionExtensions::Translated("UI/production/floating_text/unlock_previous"), {});
    return;
  }
  SelectSlot(true);
  if (IProducerPanels* panels = gameObject()->GetComponentInParent<IProducerPanels>())
    panels->SlotPurchaseOpen(index_, this);
}

void ProducerSlotViewModel::SelectSlot(bool selected) {
  isSlotSelectedForPurchase_ = selected;
  OnPropertyChanged("IsSlotSelectedForPurchase");
}

// Passes on the index and product id stored by the last SetContent, so they describe the queue as
// it was then.
void ProducerSlotViewModel::CancelProducing() {
  if (MetaEntity* producer = producer_.Get())
    ProductionExtensions::CancelCraft(Contexts::sharedInstance().meta(), *producer, productIndex_, productConfigId_);
}

// Empties the slot only on screen; the producer's data is untouched and the next SetContent brings
// the real state back. The product id stays, so FlyProductTo still works afterwards, but
// CollectAnimation does not, as it needs the ready flag cleared here.
void ProducerSlotViewModel::FakeReset() {
  isEmpty_ = true;
  isProducing_ = isInQueue_ = isReadyToCollect_ = false;
  for (const char* name : {"IsEmpty", "IsProducing", "IsInQueue", "IsReadyToCollect"}) OnPropertyChanged(name);
}

// SetContent works canPurchase_ out again, so the value set here lasts only until the next call of
// it. The simple flag itself stays.
void ProducerSlotViewModel::SetSimpleVersion(bool simple) {
  isSimpleVersion_ = simple;
  canPurchase_ = true;
  OnPropertyChanged("IsSimpleVersion");
  OnPropertyChanged("CanPurchase");
}

engine::Vec3 ProducerSlotViewModel::ViewportPoint() const { return ShowGenericTooltip::ViewportPoint(*gameObject()); }

namespace {

// The part shared by both flights: one product and its starting point. The caller adds the
// destination, either a named target or a point in the viewport.
std::shared_ptr<BoardFlyingObjectData> ProductFlight(const std::string& productId, engine::Vec3 from) {
  auto flight = std::make_shared<BoardFlyingObjectData>("Prefabs/UI/FlyingObjects/BoardObject");
  flight->objectId = productId;
  flight->amount = 1;
  flight->layer = "Default";
  flight->startViewportPosition = from;
  return flight;
}

}  // namespace

// Only the picture and the sound: nothing is moved into the warehouse here.
void ProducerSlotViewModel::CollectAnimation() {
  if (!isReadyToCollect_ || productConfigId_.empty()) return;
  auto flight = ProductFlight(productConfigId_, ViewportPoint());
  flight->targetId = "Warehouse";
  flight->onReached = [] { CollectibleEffects::PlayAudio("Barn-Veggie-Fly"); };
  CollectibleEffects::Fly(flight);
}

void ProducerSlotViewModel::FlyProductTo(engine::Vec3 to, std::function<void()> onReached) {
  if (productConfigId_.empty()) {
    // With no product there is no flight, yet the callback still runs, at once, so a caller
    // waiting for the arrival can go on.
    if (onReached) onReached();
    return;
  }
  FlyProduct(productConfigId_, ViewportPoint(), to, std::move(onReached));
}

// Takes the product and the start point as arguments and reads nothing from the slot, so the
// flight does not depend on what the slot shows by then.
void ProducerSlotViewModel::FlyProduct(const std::string& productId, engine::Vec3 from, engine::Vec3 to,
                                       std::function<void()> onReached) {
  auto flight = ProductFlight(productId, from);
  flight->endViewportPosition = to;
  flight->onReached = std::move(onReached);
  CollectibleEffects::Fly(flight);
}
