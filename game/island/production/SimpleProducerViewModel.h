/*
 * Holds the display state of one producer and offers it to the bindings through plain getters.
 * These return values stored by the private update methods, so they are as fresh as the last event
 * or timer refresh. The object registers itself with entities it does not own, and Destroy, which
 * the destructor also runs, takes that back.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// One producer's entry in the production popup's list: its running and
// finished products and whether an upgrade is within reach.
class SimpleProducerViewModel final : public ViewModelBase,
                                      public IProduceListener,
                                      public IReadyProductsListener,
                                      public ICurrencyListener {
  ENGINE_REFLECT(SimpleProducerViewModel)
  ~SimpleProducerViewModel() override;

  using ViewModelBase::Initialize;
  // The producer's identifier; any other argument is ignored.
  void Initialize(const BindingValue& arg) override;
  // The producer's meta entity.
  void Initialize(MetaEntity* producer);
  // May be called repeatedly: with nothing registered it only resets the handles and the
  // remembered product.
  void Destroy() override;

  // The producer popup of this producer.
  void OpenProducerPopup();

  const std::string& Name() const { return name_; }
  bool IsProducing() const { return isProducing_; }
  bool IsReady() const { return isReady_; }
  // Null while no product is ready.
  const engine::SpritePtr& ReadyProduct() const { return readyProduct_; }
  // Keeps the last craft's image after the queue runs empty, so read it together with IsProducing.
  const engine::SpritePtr& ActiveProduct() const { return activeProduct_; }
  double ProductionDuration() const { return productionDuration_; }
  double CurrentTime() const { return currentTime_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  bool CanAffordUpgrade() const { return canAffordUpgrade_; }
  // Null while no producer is bound.
  MetaEntity* Producer() const { return producer_.Get(); }

  void OnProduce(MetaEntity* entity, const std::vector<ProduceComponent_Data>& products) override;
  void OnReadyProducts(MetaEntity* entity, const std::vector<ReadyProductsComponent_Data>& products) override;
  void OnCurrency(MetaEntity* entity, double amount) override;

 protected:
  void Update() override;

 private:
  void UpdateState();
  void UpdateTimer();
  void UpdateUpgrade();

  entities::EntityHandle<MetaEntity> producer_;
  entities::EntityHandle<MetaEntity> gold_;
  // Not owned; null when the producer has no configuration.
  ConfigEntity* cfgEntity_ = nullptr;
  // lastProductId_ names the product that activeProduct_ and productionDuration_ were fetched for;
  // an empty one forces a new fetch.
  std::string lastProductId_, name_, remainingTime_;
  bool isProducing_ = false, isReady_ = false, canAffordUpgrade_ = false;
  engine::SpritePtr readyProduct_, activeProduct_;
  double productionDuration_ = 0, currentTime_ = 0;
};
