#pragma once

#include <optional>
#include <string>

#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;
namespace ui {
class Image;
class Text;
}  // namespace ui

// The button of one weekly chain offer (its `type`), on the home island while
// the week runs and a step is left; badged while the next step is free.
class ChainOffersToggleablePanelElement final : public ToggleablePanelElement,
                                                public IAnyChainOffersListener,
                                                public IAnyChainOffersRemovedListener {
  ENGINE_REFLECT(ChainOffersToggleablePanelElement)
  std::string type;
  engine::Ref<ui::Image> image;

  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();

  void OnAnyChainOffers(MetaEntity*, const std::string&, int32_t, DateTime, DateTime, int32_t, int32_t) override {
    UpdateStatus();
  }
  void OnAnyChainOffersRemoved(MetaEntity*) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  void ShowIcon(const MetaEntity& chain);

  entities::EntityHandle<MetaEntity> metaListener_;
  // The icon path last put on the image, so a step bought does not reload it.
  std::string iconPath_;
};

// The special offers' button on the home island while one is on sale (or a
// daily offer is open); badged for an offer the player has not seen.
class SpecialOffersToggleablePanelElement final : public ToggleablePanelElement,
                                                  public IAnyShopProductListener,
                                                  public IAnyShopProductRemovedListener,
                                                  public IAnyDailyIAPOffersListener {
  ENGINE_REFLECT(SpecialOffersToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();
  static bool HasDailyOffer();

  void OnAnyShopProduct(MetaEntity*) override { UpdateStatus(); }
  void OnAnyShopProductRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnyDailyIAPOffers(MetaEntity*, const OrderedMap<std::string, int32_t>&) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The skin packs' button on the home island while a pack is on sale; badged
// for a free pack or one the player has not seen.
class SkinPacksToggleablePanelElement final : public ToggleablePanelElement,
                                              public IAnyShopProductListener,
                                              public IAnyShopProductRemovedListener,
                                              public IAnyFreePurchaseCounterListener {
  ENGINE_REFLECT(SkinPacksToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();

  void OnAnyShopProduct(MetaEntity*) override { UpdateStatus(); }
  void OnAnyShopProductRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnyFreePurchaseCounter(MetaEntity*, int32_t) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The airdrop's button on the home island while a drop is falling; never badged.
class AirdropToggleablePanelElement final : public ToggleablePanelElement, public IAnyAirdropTimerListener {
  ENGINE_REFLECT(AirdropToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();

  void OnAnyAirdropTimer(MetaEntity*, AirdropState, AirdropState, const std::optional<DateTime>&,
                         const std::optional<DateTime>&, int32_t,
                         const std::optional<OrderedMap<int32_t, AirdropRewardCounter>>&) override {
    UpdateStatus();
  }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The offer to remove adverts, shown on every island while an interstitial
// could be shown. Nothing announces that, so it asks once a second.
class RemoveAdsToggleablePanelElement final : public ToggleablePanelElement {
  ENGINE_REFLECT(RemoveAdsToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  // One look at the advert policy; the routine's body.
  void Poll();
  void OpenPopup();

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  engine::Routine Polling();

  engine::RoutineHandle routine_;
};

// A button kept for a radio that was never switched on: it never shows.
class RadioStationToggleablePanelElement final : public ToggleablePanelElement {
  ENGINE_REFLECT(RadioStationToggleablePanelElement)
  engine::Ref<engine::GameObject> active;
  engine::Ref<engine::GameObject> playing;
  engine::Ref<engine::GameObject> deactive;
  engine::Ref<ui::Text> remainingTimeText;
  bool isPlaying = false;
};

// A button driven by two template flags, to try the column by hand.
class TestToggleablePanelElement final : public ToggleablePanelElement {
  ENGINE_REFLECT(TestToggleablePanelElement)
  bool visible = false;
  bool notification = false;

  bool IsVisible() const override { return visible; }
  void SetIsVisible(bool value) override { visible = value; }
  bool HasNotification() const override { return notification; }
  void SetHasNotification(bool value) override { notification = value; }

 protected:
  void Update() override;

 private:
  bool previousVisible_ = false;
  bool previousNotification_ = false;
};
