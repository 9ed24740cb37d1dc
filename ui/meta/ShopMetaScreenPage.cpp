/*
 * Keeps the shop's visit figures in the player's statistics: entering the page starts a new visit,
 * and Update adds to its time. Showing and hiding the page start and end its view model. The
 * figures are edited in place, without replacing the statistics, and are left alone while none are
 * loaded.
 */
#include "ui/meta/ShopMetaScreenPage.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/binding/ViewModelBase.h"

const engine::FieldTable<ShopMetaScreenPage>& ShopMetaScreenPage::Fields() {
  static const engine::FieldTable<ShopMetaScreenPage> table = engine::FieldTable<ShopMetaScreenPage>()
                                                                  .Inherit(MetaScreenPage::Fields())
                                                                  .Field("viewModel", &ShopMetaScreenPage::viewModel);
  return table;
}

void ShopMetaScreenPage::OnShow() {
  metaContext = &Contexts::sharedInstance().meta();
  if (viewModel) viewModel->Initialize(BindingValue(false));
}

void ShopMetaScreenPage::OnHide() {
  if (viewModel) viewModel->Destroy();
}

void ShopMetaScreenPage::OnEnter() {
  if (!metaContext) metaContext = &Contexts::sharedInstance().meta();
  if (metaContext->hasStats()) {
    StatsData& stats = metaContext->stats().data;
    // Only the index carries on from the last visit: 4 becomes 5, while time and selected item
    // start afresh.
    stats.shopOpenIndex += 1;
    stats.shopDuration = 0;
    stats.shopLastSelectedItem.clear();
    stats.shopSource = "tab";
  }
  if (GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
      analytics->SendIAPFunnelEvent("shop_open");
}

void ShopMetaScreenPage::Update() {
  // Frame times add up until the next OnEnter clears them: 0.02 and 0.03 make 0.05.
  if (metaContext && metaContext->hasStats())
    metaContext->stats().data.shopDuration += gameObject()->engine().time().deltaTime;
}
