#pragma once

#include <span>
#include <vector>

#include "game/shop/daily_shop/ContainerRefreshSystem.h"
#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
namespace entities {
class Group;
}

// Sells each requested ware once: the price by its rarity, the goods, the
// reward popup. A request on a ware already bought stays where it is; one
// the player cannot pay is only cleared.
class PurchaseDailyShopProductSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit PurchaseDailyShopProductSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Purchase(MetaEntity& ware);

  Contexts& contexts_;
};

// Rolls the daily shop's wares when its product goes live without them and
// rolls them anew at each refresh of the product.
class RefreshDailyShopSystem final : public ContainerRefreshSystem {
 public:
  explicit RefreshDailyShopSystem(Contexts& contexts);

 protected:
  bool HasGoods() const override;
  void DestroyGoods() override;
  void CreateGoods() override;

 private:
  entities::Group& wares_;
  std::vector<MetaEntity*> buffer_;
};
