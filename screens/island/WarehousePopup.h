#pragma once

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/BindingValue.h"
#include "ui/frames/UIPopup.h"

class MetaEntity;

// What the island's warehouse holds, one row per stored material, the
// tokens the player holds, and whether enough pieces wait to make a token.
// The rows follow the warehouse while the popup is open, so a harvest still
// flying in when it opens shows on landing.
class WarehousePopup final : public UIPopup<UIPopupProperties>, public IAnyCurrencyListener, public IWarehouseListener {
  ENGINE_REFLECT(WarehousePopup)
  ~WarehousePopup() override;
  void OnAnyCurrency(MetaEntity* entity, double amount) override;
  void OnWarehouse(MetaEntity* entity, const OrderedMap<std::string, int32_t>& plants) override;

  const BindingValue::List& Plants() const { return plants_; }
  const BindingValue::List& Tokens() const { return tokens_; }
  bool HasReadyTokenPiece() const { return hasReadyTokenPiece_; }
  bool HasTokens() const { return !tokens_.empty(); }
  bool IsEmpty() const { return plants_.empty(); }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void UpdatePlants();
  void UpdateTokenPiece();
  void DestroyListener();

  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<MetaEntity> warehouse_;
  BindingValue::List plants_;
  BindingValue::List tokens_;
  bool hasReadyTokenPiece_ = false;
};
