/*
 * Shows the running season's track. Appearing subscribes to the season's removal and resets the
 * scroll; once enabled, a routine settles the layout over several frames. It then either runs the
 * track from end to start, for a season not yet in the seen list, or centres on the furthest
 * passed level. The subscription ends when the popup disappears or the season is removed, and the
 * latter also closes the popup.
 */
#include "screens/shop/SeasonPassPopup.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/shop/funds/FundViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

constexpr float kScrollSeconds = 3.0f;
constexpr float kScrollDelay = 0.3f;

}  // namespace

const engine::FieldTable<SeasonPassPopup>& SeasonPassPopup::Fields() {
  using T = SeasonPassPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Property("lastSiblings", &T::LastSiblingColumn, &T::SetLastSiblingColumn)
          .Field("scroll", &T::scroll)
          .Field("line", &T::line)
          .Property<const std::string&>("CurrentFund", &T::CurrentFund);
  return table;
}

void SeasonPassPopup::OnBeforeAppear() {
  // Drops a subscription left from an earlier appearance, so the popup is not registered twice.
  StopListening();
  // A run cut short by closing stopped with the popup's routines.
  scrollingFromEnd_ = false;
  MetaEntity* pass = Contexts::sharedInstance().meta().seasonPassEntity();
  currentFund_ = pass != nullptr && pass->hasUniqueId() ? pass->uniqueId().id : std::string();
  OnPropertyChanged("CurrentFund");
  ResetScroll();
  // With no season the fund id is empty, which also makes RefreshLayout stop before any scrolling.
  if (pass == nullptr) return;
  // The listener sits on the season's own entity, which the popup must not destroy, so
  // StopListening removes just this listener.
  pass->AddAnySeasonPassRemovedListener(static_cast<IAnySeasonPassRemovedListener*>(this));
  listened_ = entities::EntityHandle<MetaEntity>(pass);
}

void SeasonPassPopup::OnAfterEnabled() { StartRoutine(RefreshLayout()); }

void SeasonPassPopup::OnBeforeDisappear() { StopListening(); }

void SeasonPassPopup::OnAnySeasonPassRemoved(MetaEntity*) {
  StopListening();
  Close();
}

void SeasonPassPopup::StopListening() {
  // The entity may be gone, or may have lost its listener component, by the time this runs.
  if (MetaEntity* pass = listened_.Get(); pass != nullptr && pass->hasAnySeasonPassRemovedListener())
    pass->RemoveAnySeasonPassRemovedListener(static_cast<IAnySeasonPassRemovedListener*>(this));
  listened_.Reset();
}

void SeasonPassPopup::ResetScroll() {
  if (ui::ScrollRect* view = scroll.get(); view != nullptr && view->content) view->content->SetAnchoredPosition({0, 0});
}

engine::Routine SeasonPassPopup::RefreshLayout() {
  co_await engine::NextFrame{};
  for (const engine::Ref<engine::GameObject>& sibling : lastSiblings)
    if (sibling) sibling->SetAsLastSibling();
  // The line is switched off for one frame and back on in the next, after the siblings have been
  // reordered.
  if (line) line->SetActive(false);
  co_await engine::NextFrame{};
  if (line) line->SetActive(true);
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (currentFund_.empty() || !meta.hasStats()) co_return;
  // This reference is not used past a co_await, because the statistics can be replaced while the
  // routine waits.
  auto& seen = meta.stats().data.seenSeasonPasses;
  if (std::find(seen.begin(), seen.end(), currentFund_) == seen.end()) {
    // Marked as seen before the run starts, so a run cut short by closing is not repeated next
    // time.
    seen.push_back(currentFund_);
    co_await ScrollFromEnd();
    co_return;
  }
  co_await engine::NextFrame{};
  CentreOnLastPassed();
}

engine::Routine SeasonPassPopup::ScrollFromEnd() {
  ui::ScrollRect* view = scroll.get();
  if (view == nullptr || !view->content) co_return;
  scrollingFromEnd_ = true;
  // Brings the content's size up to date first, as a normalized position is relative to it.
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*view->content);
  co_await engine::NextFrame{};
  view->SetVerticalNormalizedPosition(0);
  // Blocks dragging during the run. If closing cuts the run short, CentreOnLastPassed turns it on
  // again at a later showing.
  view->vertical = false;
  co_await engine::WaitForSeconds{kScrollDelay};
  for (float t = 0; t < kScrollSeconds;) {
    t += engine::GetTime().deltaTime;
    // Progress follows elapsed time, not frames. The cap handles the last step: 3.03 of 3 seconds
    // would be 1.01 and counts as 1.
    view->SetVerticalNormalizedPosition(tween::Evaluate(tween::Ease::InOutCubic, std::min(t / kScrollSeconds, 1.0f)));
    co_await engine::NextFrame{};
  }
  view->SetVerticalNormalizedPosition(1);
  view->vertical = true;
  scrollingFromEnd_ = false;
}

void SeasonPassPopup::CentreOnLastPassed() {
  ui::ScrollRect* view = scroll.get();
  if (view == nullptr || !view->content) return;
  view->vertical = true;
  ui::RectTransform* content = view->content.get();
  float reached = 0;
  // Rows lie at negative y below the top, so -y is the distance down the track. Taking the maximum
  // finds the furthest passed row in any order; with none passed, the track stays at its start.
  for (FundLevelViewModel* row : content->gameObject()->GetComponentsInChildren<FundLevelViewModel>(false))
    if (row->IsPassed())
      if (const ui::RectTransform* rect = ui::RectTransform::Of(*row->gameObject()))
        reached = std::max(reached, -rect->anchoredPosition().y);
  const ui::RectTransform* viewport =
      view->viewport ? view->viewport.get() : ui::RectTransform::Of(*view->gameObject());
  const float half = viewport != nullptr ? viewport->rect().height / 2 : 0;
  // With a viewport 600 high, a row at 1000 gives 1000 - 300 = 700, while one at 200 gives -100
  // and is held at 0. The inner max keeps the upper bound from dropping below the lower one, which
  // std::clamp requires.
  const float target = std::clamp(reached - half, 0.0f, std::max(0.0f, content->rect().height));
  content->SetAnchoredPosition({content->anchoredPosition().x, target});
}
