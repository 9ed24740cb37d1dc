#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Buys what a purchase request asks for: with a watched advert, a free
// purchase or the price, in that order of preference; runs the content once
// per unit, records every unit, shows the rewards, takes a sold-out product
// off sale and saves. A request nothing can pay is only removed.
class PurchaseCurrencyShopProductSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit PurchaseCurrencyShopProductSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasPurchaseCurrencyShopProduct(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Purchase(MetaEntity& request);

  Contexts& contexts_;
};
