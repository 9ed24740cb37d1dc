#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "game/shop/daily_shop/ContainerRefreshSystem.h"

class Contexts;

// The daily store offers: four products tagged "daily_iap_offer", drawn
// anew at each refresh of their container product.
namespace DailyIAPOffers {
inline constexpr const char* kContainerId = "dv_daily_iap_offers";
inline constexpr const char* kTag = "daily_iap_offer";
inline constexpr int kOffersPerDraw = 4;

// Four different tagged products (all of them when fewer are tagged), each
// with one purchase left, as the meta context's offers.
void CreateProducts(MetaContext& meta);
}  // namespace DailyIAPOffers

// Draws the daily store offers when their product goes live without them and
// draws them anew at each refresh of the product.
class RefreshDailyIAPOffersSystem final : public ContainerRefreshSystem {
 public:
  explicit RefreshDailyIAPOffersSystem(Contexts& contexts);

 protected:
  bool HasGoods() const override;
  void DestroyGoods() override;
  void CreateGoods() override;
};

// "DailyIAPOfferPurchased": counts a purchase of the call's product down
// among the daily offers; a preview counts nothing.
class DailyIAPOfferPurchasedVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
