#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/utils/Event.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/OfferPopupProperties.h"

class ConfigEntity;
class StoreHandlerService;
class ViewModelBase;
struct StorePurchaseArgs;
namespace engine {
class GameObject;
}
namespace ui {
class Gradient;
class Image;
}  // namespace ui

// Compiled once, in OfferPopup.cpp.
extern template class UIFrame<OfferPopupProperties>;
extern template class UIPopup<OfferPopupProperties>;

// One shop offer: its own content (goods, price, buy button) in the offer's
// theme colours under its title. Any store purchase that succeeds while it is
// open closes it.
class OfferPopup final : public UIPopup<OfferPopupProperties> {
  ENGINE_REFLECT(OfferPopup)
  ~OfferPopup() override;

  engine::Ref<engine::GameObject> container;
  engine::Color defaultBackgroundColor1{0xF1, 0xE7, 0xD6, 0xFF};
  engine::Color defaultBackgroundColor2{0xE8, 0xDB, 0xC1, 0xFF};
  engine::Color defaultTitleBGColor{0x3D, 0x7B, 0xD9, 0xFF};
  engine::Ref<ui::Image> titleBg;
  engine::Ref<ui::Gradient> backgroundGradient;
  engine::Ref<ViewModelBase> viewModel;

  static void ShowOffer(const std::string& offerId);

  const std::string& Title() const { return title_; }
  // An offer without a title shows no empty title bar.
  bool HasTitle() const { return !title_.empty(); }
  // The close button: asks first when the offer wants the player to.
  void ClosePopup();
  // Asks first where the offer wants it, as its close button does.
  bool Back() override {
    ClosePopup();
    return true;
  }
  void PurchaseSucceeded(StoreHandlerService*, const StorePurchaseArgs&);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void Unsubscribe();
  void ReleaseContent();

  std::string title_;
  engine::Ref<engine::GameObject> content_;
  StoreHandlerService* store_ = nullptr;
};

// The offers of a tag that are on offer now, one banner each, every one
// marked as seen; closes when the last goes.
class OfferListPopup : public UIPopup<>, public IAnyShopProductRemovedListener {
 public:
  ~OfferListPopup() override;
  std::vector<engine::Object*> Packs() const;
  size_t PackCount() const { return packs_.size(); }
  void OnAnyShopProductRemoved(MetaEntity*) override { PopulateList(); }

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  virtual void RegisterListeners(MetaEntity& listener);
  // The tag's offers, then any rows of the popup's own.
  void PopulateList();
  virtual void AddRows() {}
  virtual const char* Tag() const = 0;
  // Where the shown offers are marked seen; null without a statistics record.
  virtual std::vector<std::string>* Seen() const = 0;
  // The template of one offer's row; null skips the offer.
  virtual std::string RowTemplate(const ConfigEntity& offer) const = 0;

  std::vector<std::unique_ptr<engine::Object>> packs_;

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The special offers, with the daily store offers that still have purchases.
class SpecialOffersPopup final : public OfferListPopup, public IAnyDailyIAPOffersListener {
  ENGINE_REFLECT(SpecialOffersPopup)
  void OnAnyDailyIAPOffers(MetaEntity*, const OrderedMap<std::string, int32_t>&) override { PopulateList(); }

 protected:
  void RegisterListeners(MetaEntity& listener) override;
  void AddRows() override;
  const char* Tag() const override { return "special_offer"; }
  std::vector<std::string>* Seen() const override;
  std::string RowTemplate(const ConfigEntity& offer) const override;
};

// The skin packs on offer.
class SkinPacksPopup final : public OfferListPopup {
  ENGINE_REFLECT(SkinPacksPopup)

 protected:
  const char* Tag() const override { return "skin_pack"; }
  std::vector<std::string>* Seen() const override;
  std::string RowTemplate(const ConfigEntity& offer) const override;
};
