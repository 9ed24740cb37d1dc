#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

namespace engine {
class GameObject;
}

// The island's production button: whether production is open, something to
// build or upgrade, a free slot, a finished product, and the running craft
// nearest to its end. It opens the production popup.
class ProductionViewModel final : public ViewModelBase,
                                  public IAnyPlayerLevelListener,
                                  public ICurrencyListener,
                                  public IAnyProduceListener,
                                  public IAnyReadyProductsListener {
  ENGINE_REFLECT(ProductionViewModel)
  // The button itself, shown only while a producer stands.
  engine::Ref<engine::GameObject> button;

  ~ProductionViewModel() override;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  // The production popup, while a producer stands.
  void OpenProductionPopup();

  int32_t UnlockLevel() const { return unlockLevel_; }
  bool IsProductionAvailable() const { return isProductionAvailable_; }
  bool CanBuildProducer() const { return canBuildProducer_; }
  bool CanUpgradeProducer() const { return canUpgradeProducer_; }
  bool HasEmptyProducerSlot() const { return hasEmptyProducerSlot_; }
  bool HasReadyToCompleteProduct() const { return hasReadyToCompleteProduct_; }
  bool IsProducing() const { return isProducing_; }
  const engine::SpritePtr& ProductImage() const { return productImage_; }
  float ProductTimer() const { return productTimer_; }
  float ProductDuration() const { return productDuration_; }
  const std::string& ProductRemainingTime() const { return productRemainingTime_; }
  // The running product shown and its producer; empty while none runs.
  const std::string& ProductId() const { return productId_; }
  const std::string& ProducerId() const { return producerId_; }

  void OnAnyPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;
  void OnCurrency(MetaEntity* entity, double amount) override;
  void OnAnyProduce(MetaEntity* entity, const std::vector<ProduceComponent_Data>& products) override;
  void OnAnyReadyProducts(MetaEntity* entity, const std::vector<ReadyProductsComponent_Data>& products) override;

 protected:
  void Update() override;

 private:
  void UpdateAvailable();
  void UpdateRunningProduct();
  void UpdateReady();
  void UpdateBuildAndUpgrade();
  void UpdateEmptySlot();
  void UpdateTimes();
  void Release();

  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<MetaEntity> gold_;
  std::string productId_, producerId_, productRemainingTime_;
  engine::SpritePtr productImage_;
  int32_t unlockLevel_ = 0;
  bool isProductionAvailable_ = false, canBuildProducer_ = false, canUpgradeProducer_ = false,
       hasEmptyProducerSlot_ = false, hasReadyToCompleteProduct_ = false, isProducing_ = false;
  float productTimer_ = 0, productDuration_ = 0;
};
