/*
 * Shows the current daily store offers as shop cards. Initialize creates a meta entity that
 * carries this object as its listener, then fills the row once by hand so that offers already
 * drawn appear. From then on each offers notification runs Fill, which gathers the cards and
 * publishes them under the Elements property. Destroy removes the listener entity and so ends the
 * notifications.
 */
#include "game/shop/daily_shop/DailyIAPOffersViewModel.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"

const engine::FieldTable<DailyIAPOffersViewModel>& DailyIAPOffersViewModel::Fields() {
  using T = DailyIAPOffersViewModel;
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(ViewModelBase::Fields());
    t.Add(ShopElements::Field("Elements", &T::Elements));
    return t;
  }();
  return table;
}

DailyIAPOffersViewModel::~DailyIAPOffersViewModel() { Destroy(); }

void DailyIAPOffersViewModel::Initialize(const BindingValue&) {
  // Drops the listener entity of an earlier call, so initializing twice does not leave two of them
  // notifying this object.
  Destroy();
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyDailyIAPOffersListener(static_cast<IAnyDailyIAPOffersListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  Fill();
}

void DailyIAPOffersViewModel::Destroy() {
  // The entity may already be gone, so it is looked up through the handle. After Reset a repeated
  // call, such as the destructor's, finds nothing to destroy.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void DailyIAPOffersViewModel::Fill() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasDailyIAPOffers()) {
    for (const auto& [id, left] : meta.dailyIAPOffers().offers) {
      ConfigEntity* product = nullptr;
      // A bought-out offer leaves the row until the next draw.
      if (left < 1 || !ConfigManager::TryGetConfig(id, product) || !product->hasShopProductConfig()) continue;
      // Cards take the product id, as every shop card does.
      elements_.Add(BindingValue(id), ObjectTemplate::Load(product->hasPrefab() ? product->prefab().path : ""));
    }
  }
  // Reached even when there are no offers or none passes the checks, so the row is published in
  // that case too.
  elements_.Publish([this] { OnPropertyChanged("Elements"); });
}
