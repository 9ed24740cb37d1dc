#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "generated/MetaEntity.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "platform/ui/UiMath.h"
#include "ui/frames/UIPopup.h"

namespace engine {
class GameObject;
}

// The offer the pirate ship brings: its content, a countdown to its expiry,
// the discount figure and the colours of a normal or a segmented offer. It
// closes once the offer is gone.
class PirateOfferPopup final : public UIPopup<>, public IAnyPirateOfferRemovedListener {
  ENGINE_REFLECT(PirateOfferPopup)
  enum class OfferType : int32_t { Normal = 0, Segmented = 1 };
  struct Theme {
    ui::Color bgColor1{255, 255, 255, 255};
    ui::Color bgColor2{255, 255, 255, 255};
    ui::Color borderColor{255, 255, 255, 255};
    std::string headerSprite;
  };

  engine::Ref<engine::GameObject> contentTransform;
  Theme normalTheme;
  Theme segmentedTheme;

  ~PirateOfferPopup() override;

  // The offer's product id and the hash of its expiry: one showing of it.
  const std::pair<std::string, int32_t>& OfferId() const { return offerId_; }
  const std::string& OfferProductId() const { return offerId_.first; }
  bool HasContentPrefab() const { return go_ != nullptr; }
  const std::string& RemainingTime() const { return remainingTime_; }
  ui::Color BGColor1() const { return theme_.bgColor1; }
  ui::Color BGColor2() const { return theme_.bgColor2; }
  ui::Color BorderColor() const { return theme_.borderColor; }
  const std::string& Header() const { return theme_.headerSprite; }
  int32_t Type() const { return static_cast<int32_t>(type_); }
  const std::string& DiscountAmount() const { return discountAmount_; }

  void OnAnyPirateOfferRemoved(MetaEntity* entity) override;
  void UpdateRemainingTime();
  void UpdateTheme(OfferType type);

  // The figure shown for a product sold at 1 / `notDiscountedMul` of its
  // usual price; "50" when the product says nothing.
  static std::string FormatDiscount(float notDiscountedMul);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void Update() override;

 private:
  void DropContent();
  void DropListener();

  entities::EntityHandle<MetaEntity> metaListener_;
  engine::GameObject* go_ = nullptr;
  std::pair<std::string, int32_t> offerId_;
  std::string remainingTime_;
  Theme theme_;
  OfferType type_ = OfferType::Normal;
  std::string discountAmount_;
};
