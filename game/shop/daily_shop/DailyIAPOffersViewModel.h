#pragma once

#include <string>

#include "framework/utils/OrderedMap.h"
#include "game/shop/shop/ShopElements.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The daily store offers in the shop's daily row: one card per drawn offer
// that still has a purchase left, redrawn with every new draw or purchase.
class DailyIAPOffersViewModel final : public ViewModelBase, public IAnyDailyIAPOffersListener {
  ENGINE_REFLECT(DailyIAPOffersViewModel)
  ~DailyIAPOffersViewModel() override;

  // The argument is ignored: there is one set of daily offers.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const BindingValue::List& Elements() const { return elements_.values(); }

  void OnAnyDailyIAPOffers(MetaEntity*, const OrderedMap<std::string, int32_t>&) override { Fill(); }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void Fill();

  ShopElements elements_;
  entities::EntityHandle<MetaEntity> listener_;
};
