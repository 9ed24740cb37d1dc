#pragma once

#include <vector>

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;

// The warehouse's button, on every island once the warehouse exists; its
// badge says a token piece is complete, whether or not the button shows.
class BackpackToggleablePanelElement final : public ToggleablePanelElement, public IAnyCurrencyListener {
  ENGINE_REFLECT(BackpackToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void UpdateTokenPiece();
  void OpenWarehousePopup();

  void OnAnyCurrency(MetaEntity*, double) override { UpdateTokenPiece(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The bazaar's button on the home island, badged when its stock has renewed
// since the player last looked or its mystery reward waits.
class BazaarToggleablePanelElement final : public ToggleablePanelElement, public IAnyBazaarMapBuildingListener {
  ENGINE_REFLECT(BazaarToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenBazaar();

  void OnAnyBazaarMapBuilding(MetaEntity*, DateTime, const std::vector<BazaarMapBuildingComponent_Data>&, int32_t,
                              bool) override {
    UpdateStatus();
  }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The way home from an event world.
class ExitEventToggleablePanelElement final : public ToggleablePanelElement {
  ENGINE_REFLECT(ExitEventToggleablePanelElement)
  void Activated() override { UpdateStatus(); }

  void UpdateStatus();
  void ExitEventWorld();
};
