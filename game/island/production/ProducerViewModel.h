#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/lists/ListController.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;
class ProducerSlotViewModel;
class ProducerView;

// One producer building: its level, state, running craft, queue and upgrade
// offer, with the controls that speed up, collect and upgrade. It sits in
// the producer popup or a production list, which feed it the producer's id.
class ProducerViewModel final : public ViewModelBase,
                                public IProduceListener,
                                public IReadyProductsListener,
                                public ICurrencyListener,
                                public ILevelListener,
                                public IAnyOrderListener,
                                public IEstablishedListener {
  ENGINE_REFLECT(ProducerViewModel)
 public:
  enum class SlotState : int32_t { Producing, InQueue, Ready, Empty };
  // One element of the slot list, in the order shown.
  struct SlotElement {
    int32_t slotIndex = 0;
    std::string productId;
    SlotState state = SlotState::Empty;
    int32_t productIndex = -1;
  };

  // Where the building's view goes, the two lists (either may be absent)
  // and the groups swapped by ResetUsedSlot and ActivateUsedSlot.
  engine::Ref<engine::GameObject> windowTransform;
  engine::Ref<ListController> slotListController;
  engine::Ref<ListController> productListController;
  std::vector<engine::Ref<engine::GameObject>> usedSlots;
  std::vector<engine::Ref<engine::GameObject>> emptyUsedSlots;
  // The producer popup's own copy; slots elsewhere offer no purchase panel.
  bool isInProducerPopup = false;
  // The producer shown when Initialize names none.
  std::string producerConfigId;

  using ViewModelBase::Initialize;
  // The producer's identifier; with none only the base runs.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& producerId);
  void Destroy() override;

  // Slots in use first, then bought but below their level, then unbought:
  // the queue, then the ready products, then empty slots.
  static std::vector<SlotElement> LayoutSlots(const MetaEntity& producer, const ProducerConfigComponent& config);

  void UpdateContent();
  void SetVisual();
  void OnButtonClick();
  void OnProductSpeedUp();
  void SpeedUpProduct();
  std::pair<std::string, double> GetSpeedUpCost() const;
  void OnCollect();
  void OnUpgrade();
  void OnLockedUpgrade();
  // Starts a craft of `productId`; a refusal shows why at the pointer.
  void OnCraft(const std::string& productId);
  // The slot panel's purchase of slot `index`; true once it is bought.
  bool OnSlotPurchase(int32_t index);
  void OnBuildSpeedUp() {}
  void ResetUsedSlot();
  void ActivateUsedSlot();

  const std::string& Name() const { return name_; }
  const engine::SpritePtr& Image() const { return image_; }
  const std::string& BackgroundResource() const { return backgroundResource_; }
  const std::string& BuildPrice() const { return buildPrice_; }
  bool CanAffordBuildPrice() const { return canAffordBuildPrice_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  int32_t Level() const { return level_; }
  bool IsLocked() const { return isLocked_; }
  bool IsReadyToBuild() const { return isReadyToBuild_; }
  bool IsBuilding() const { return false; }
  bool IsReady() const { return isReady_; }
  bool IsProducing() const { return isProducing_; }
  bool HasReadyProduct() const { return hasReadyProduct_; }
  const engine::SpritePtr& ProductionImage() const { return productionImage_; }
  float ProductionTime() const { return productionTime_; }
  float ProductionDuration() const { return productionDuration_; }
  const std::string& ProductionRemainingTime() const { return productionRemainingTime_; }
  const std::string& TotalTime() const { return totalTime_; }
  const std::string& ProductSpeedUpCost() const { return productSpeedUpCost_; }
  bool CanAffordProductSpeedUpCost() const { return canAffordProductSpeedUpCost_; }
  bool IsUpgradeAvailable() const { return isUpgradeAvailable_; }
  int32_t UpgradeUnlockLevel() const { return upgradeUnlockLevel_; }
  bool IsUpgradeUnlocked() const { return isUpgradeUnlocked_; }
  const std::string& UpgradePrice() const { return upgradePrice_; }
  bool CanAffordUpgrade() const { return canAffordUpgrade_; }
  bool CanBuild() const { return isReadyToBuild_; }
  bool CanUpgrade() const { return isUpgradeUnlocked_; }
  bool HasOrderProduct() const { return hasOrderProduct_; }
  ProducerView* View() const { return view_.get(); }
  // The slot elements as laid out: the queue, the ready products, the rest.
  std::vector<ProducerSlotViewModel*> SlotViews() const;
  MetaEntity* Producer() const { return producer_.Get(); }
  const std::string& ConfigId() const { return configId_; }

  void OnProduce(MetaEntity*, const std::vector<ProduceComponent_Data>&) override;
  void OnReadyProducts(MetaEntity*, const std::vector<ReadyProductsComponent_Data>&) override;
  void OnCurrency(MetaEntity*, double) override;
  void OnLevel(MetaEntity*, int32_t) override;
  void OnAnyOrder(GameEntity*, const OrderedMap<std::string, int32_t>&) override;
  void OnEstablished(MetaEntity*) override;

 protected:
  void Update() override;

 private:
  void Reset();
  // What the configuration tells of the producer: name, picture, prices.
  void ShowConfiguration();
  void UpdateProduction();
  void UpdateUpgradeOffer();
  void UpdateHasOrderProduct();
  void UpdateAnimation();
  void ReleaseView();
  // Ready products fly from their slots to the warehouse.
  void PlayCollectAnimations();
  // After a speed-up: each product moves one slot on, the finished one to
  // the end of the line; the producer is announced again when it lands.
  void SpeedUpAnimation();
  void PlayEffect(const char* path, engine::GameObject* parent, engine::Vec3 at) const;
  void BuildSlots();
  void BuildProducts();
  void Announce(std::initializer_list<const char*> names);
  const ProducerConfigComponent* Config() const;

  std::string configId_;
  ConfigEntity* producerConfigEntity_ = nullptr;
  entities::EntityHandle<MetaEntity> producer_;
  entities::EntityHandle<MetaEntity> gold_;
  entities::EntityHandle<GameEntity> gameListener_;
  bool isInitialized_ = false;
  engine::Ref<ProducerView> view_;
  engine::Ref<engine::GameObject> viewObject_;

  std::string name_, backgroundResource_, buildPrice_, productionRemainingTime_, totalTime_, productSpeedUpCost_,
      upgradePrice_;
  engine::SpritePtr image_, productionImage_;
  int32_t unlockLevel_ = 0, level_ = 0, upgradeUnlockLevel_ = 0;
  bool canAffordBuildPrice_ = false, isLocked_ = false, isReadyToBuild_ = false, isReady_ = false, isProducing_ = false,
       hasReadyProduct_ = false, canAffordProductSpeedUpCost_ = false, isUpgradeAvailable_ = false,
       isUpgradeUnlocked_ = false, canAffordUpgrade_ = false, hasOrderProduct_ = false;
  float productionTime_ = 0, productionDuration_ = 0;
  // The head's time left as last shown: what a speed-up is priced on.
  double shownRemaining_ = 0;
};
