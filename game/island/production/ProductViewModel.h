#pragma once

#include <cstdint>
#include <string>

#include "framework/utils/OrderedMap.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// A product card in a producer's list: what the product is, how many are
// stored, how many open orders still lack, and whether it can be crafted.
class ProductViewModel final : public ViewModelBase, public IWarehouseListener {
  ENGINE_REFLECT(ProductViewModel)
  ~ProductViewModel() override;

  using ViewModelBase::Initialize;
  // The product's identifier.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& productId);
  void Destroy() override;

  void SetContent(const std::string& productId, const std::string& producerId);
  // Locked: says which producer to upgrade; otherwise opens the craft panel
  // of the producer popup the card sits in.
  void OnButtonClick();
  // Whether an open product order asks for this product, and how many units
  // all of them still lack beyond the stored ones.
  bool HasOrderProduct() const;
  int32_t GetRequiredAmount() const;

  const std::string& ProductId() const { return productId_; }
  const std::string& Name() const { return name_; }
  const engine::SpritePtr& Image() const { return image_; }
  const std::string& ProducerName() const { return producerName_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  bool IsLocked() const { return isLocked_; }
  int32_t Amount() const { return amount_; }
  int32_t RequiredAmount() const { return requiredAmount_; }
  bool HasProduct() const { return amount_ > 0; }
  bool IsOrderProduct() const { return isOrderProduct_; }
  bool CanProduce() const { return canProduce_; }

  void OnWarehouse(MetaEntity* entity, const OrderedMap<std::string, int32_t>& plants) override;

 private:
  void UpdateStock();

  std::string configId_, productId_, name_, producerName_;
  ConfigEntity* productConfigEntity_ = nullptr;
  entities::EntityHandle<MetaEntity> warehouse_;
  engine::SpritePtr image_;
  int32_t unlockLevel_ = 0, amount_ = 0, requiredAmount_ = 0;
  bool isLocked_ = false, isOrderProduct_ = false, canProduce_ = false;
};
