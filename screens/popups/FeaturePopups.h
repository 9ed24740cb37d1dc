#pragma once

#include "generated/MetaEntity.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"

// Frames that front a feature: their content is the feature's view models,
// placed in each frame's template.

// The premium land's offer; buying the land closes it.
class PremiumLandPopup final : public UIPopup<UIPopupProperties>, public IAnyPremiumLandListener {
  ENGINE_REFLECT(PremiumLandPopup)
  static constexpr const char* kProduct = "dv_iap_premium_land";

  // The buy button; the popup closes once the premium land is granted.
  void Purchase();

  void OnAnyPremiumLand(MetaEntity* entity, DateTime date,
                        const OrderedMap<std::string, PremiumLandComponent_SpawnData>& spawnData) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The premium sea's offer; buying the sea closes it.
class PremiumSeaPopup final : public UIPopup<UIPopupProperties>, public IAnyPremiumSeaListener {
  ENGINE_REFLECT(PremiumSeaPopup)
  static constexpr const char* kProduct = "dv_iap_premium_sea";

  // The buy button; the popup closes once the premium sea is granted.
  void Purchase();

  void OnAnyPremiumSea(MetaEntity* entity, double crateTimer, int32_t crateCount, DateTime lastCrateDate) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The camp's new level, bound to the island-level widget's view model.
class CampUpgradePopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(CampUpgradePopup)
  // The island's building-unlock view and the map's camp view: the popup
  // opens on both, and each shows only where its progression is.
  engine::Ref<engine::GameObject> islandContent;
  engine::Ref<engine::GameObject> mapContent;

 protected:
  void OnBeforeAppear() override;
};

// The daily login reward's week and chests, bound to the daily-reward view
// models.
class DailyRewardPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DailyRewardPopup)
};
