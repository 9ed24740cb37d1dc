#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generated/MetaEntity.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// One slot of a producer's queue: crafting, waiting, ready, empty, locked or
// for sale. Its producer view model fills it on every rebuild.
class ProducerSlotViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ProducerSlotViewModel)
  using ViewModelBase::Initialize;
  // The producer's identifier.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& producerId);
  void Destroy() override;

  // `productId` empty for an empty slot; `productIndex` the entry's place
  // across the queue and then the ready list, -1 for none.
  void SetContent(const std::string& productId, int32_t slotIndex, bool isProducing, bool isInQueue,
                  bool isReadyToCollect, int32_t productIndex);

  bool IsPurchased() const { return isPurchased_; }
  int32_t UnlockProducerLevel() const { return unlockProducerLevel_; }
  bool IsLocked() const { return isLocked_; }
  bool IsProducing() const { return isProducing_; }
  bool IsInQueue() const { return isInQueue_; }
  bool IsReadyToCollect() const { return isReadyToCollect_; }
  bool IsEmpty() const { return isEmpty_; }
  const engine::SpritePtr& ProductionImage() const { return productionImage_; }
  float ProductionDuration() const { return productionDuration_; }
  float ProductionTime() const { return productionTime_; }
  const std::string& ProductionRemainingTime() const { return productionRemainingTime_; }
  const std::string& PurchasePrice() const { return purchasePrice_; }
  bool CanPurchase() const { return canPurchase_; }
  bool IsSlotSelectedForPurchase() const { return isSlotSelectedForPurchase_; }
  bool IsSimpleVersion() const { return isSimpleVersion_; }

  // A tap on a slot for sale: only the first unbought slot can be chosen.
  void OnSelectSlot();
  void SelectSlot(bool selected);
  // Cancels this slot's craft, when the queue still holds it here.
  void CancelProducing();
  // Shows the slot empty without touching the producer.
  void FakeReset();
  // A ready product flies from the slot to the warehouse.
  void CollectAnimation();
  // The slot's product flies to `to`, a viewport point; `onReached` runs
  // when it lands.
  void FlyProductTo(engine::Vec3 to, std::function<void()> onReached = {});
  // Where the slot sits on the screen, as a viewport point.
  engine::Vec3 ViewportPoint() const;
  // A copy of a product flies between two viewport points.
  static void FlyProduct(const std::string& productId, engine::Vec3 from, engine::Vec3 to,
                         std::function<void()> onReached = {});
  bool HasProduct() const { return isProducing_ || isInQueue_ || isReadyToCollect_; }
  const std::string& GetProductId() const { return productConfigId_; }
  int32_t GetIndex() const { return index_; }
  // Outside the producer popup a slot offers no purchase panel.
  void SetSimpleVersion(bool simple);

 protected:
  void Update() override;

 private:
  void UpdateTimer();
  void Announce();

  entities::EntityHandle<MetaEntity> producer_;
  std::string configId_, productConfigId_;
  int32_t index_ = 0, productIndex_ = -1, unlockProducerLevel_ = 0;
  bool isPurchased_ = false, isLocked_ = false, isProducing_ = false, isInQueue_ = false, isReadyToCollect_ = false,
       isEmpty_ = true, canPurchase_ = false, isSlotSelectedForPurchase_ = false, isSimpleVersion_ = false;
  engine::SpritePtr productionImage_;
  float productionDuration_ = 0, productionTime_ = 0;
  std::string productionRemainingTime_, purchasePrice_;
};
