/*
 * Runs the shop window while it is on screen. Opening starts a new visit in the statistics,
 * appearing records where it was opened from, reports the funnel step and may start a slide to a
 * category, and each frame adds to the visit's time and moves that slide on. FocusOnCategory only
 * plans a slide from from_ to to_; Update carries it out. Every write to the statistics goes
 * through Stats() and is skipped while there is no record.
 */
#include "screens/shop/ShopPopup.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopCategoryViewModel.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"

namespace {

// The statistics are written in place: they are saved whole and nothing
// listens to them, so the shop's per-frame time costs no copy of the record.
StatsData* Stats() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() ? &meta.stats().data : nullptr;
}

}  // namespace

const engine::FieldTable<ShopPopup>& ShopPopup::Fields() {
  using T = ShopPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<ShopPopupProperties>::Fields()).Field("scrollView", &T::scrollView);
  return table;
}

void ShopPopup::Open() { UIViews::Popup::Shop.Show(); }

void ShopPopup::OnBeforeAppear() {
  if (StatsData* stats = Stats()) {
    ++stats->shopOpenIndex;
    stats->shopDuration = 0;
    stats->shopLastSelectedItem.clear();
  }
  // Drops a slide left unfinished by an earlier showing, which Update would otherwise carry on.
  sliding_ = false;
  const bool toCategory = properties && !properties->category.empty();
  ui::ScrollRect* scroll = scrollView.get();
  // With a category asked for, the content stays where it was and the slide starts from there.
  if (!toCategory && scroll != nullptr && scroll->content) scroll->content->SetAnchoredPosition({0, 0});
}

void ShopPopup::OnAfterAppear() {
  if (StatsData* stats = Stats()) stats->shopSource = properties ? properties->source : std::string();
  if (GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
      analytics->SendIAPFunnelEvent("shop_open");
  if (properties && !properties->category.empty()) FocusOnCategory(properties->category, 0.25f);
  TutorialService* tutorial = GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr;
  // Runs after the slide for the properties' category, so when the chests row is found the
  // tutorial's target replaces that one; if it is not, the first slide stands.
  if (tutorial != nullptr && tutorial->CurrentFlowId() == "shop") FocusOnCategory("dv_shop_category_chests", 0.1f);
}

void ShopPopup::Update() {
  const float delta = gameObject()->engine().time().deltaTime;
  if (StatsData* stats = Stats()) stats->shopDuration += delta;
  ui::ScrollRect* scroll = scrollView.get();
  if (!sliding_ || scroll == nullptr || !scroll->content) return;
  elapsed_ += delta;
  if (elapsed_ >= duration_) {
    // Lands exactly on the target, whatever the last frame's length.
    scroll->content->SetAnchoredPosition(to_);
    sliding_ = false;
    return;
  }
  // Never divides by zero: sliding_ is set only for a duration above 0.
  const float e = elapsed_ / duration_;
  scroll->content->SetAnchoredPosition({from_.x + (to_.x - from_.x) * e, from_.y + (to_.y - from_.y) * e});
}

void ShopPopup::FocusOnCategory(const std::string& category, float duration) {
  ui::ScrollRect* scroll = scrollView.get();
  if (scroll == nullptr || !scroll->content) return;
  ui::RectTransform& content = *scroll->content;
  engine::GameObject* holder = content.gameObject();
  std::vector<ui::RectTransform*> rows;
  ui::RectTransform* row = nullptr;
  for (size_t i = 0; i < holder->childCount(); ++i) {
    engine::GameObject* child = holder->GetChild(i);
    auto* model = child->GetComponent<ShopCategoryViewModel>();
    if (model == nullptr) continue;
    rows.push_back(ui::RectTransform::Of(*child));
    if (row == nullptr && model->ID() == category) row = rows.back();
  }
  if (rows.size() <= 1 || row == nullptr) return;
  // Positions fall below 0 down the content. A row at -900 with height 400 gives -700, its top
  // edge if it is pivoted at its middle.
  const float centre = row->anchoredPosition().y + row->size().y / 2;
  const ui::RectTransform* viewport = scroll->viewport ? scroll->viewport.get() : ui::RectTransform::Of(*gameObject());
  const float room = std::max(0.0f, content.size().y - (viewport != nullptr ? viewport->size().y : 0));
  // With content 3000 high and a viewport of 1200, room is 1800: -700 gives 700, while -2400 stops
  // at 1800, so the view never runs past the end.
  const float target = centre > 0 ? 0 : std::min(-centre, room);
  from_ = content.anchoredPosition();
  to_ = {0, target};
  elapsed_ = 0;
  duration_ = duration;
  sliding_ = duration > 0;
  // A duration of 0 or less jumps at once.
  if (!sliding_) content.SetAnchoredPosition(to_);
}
