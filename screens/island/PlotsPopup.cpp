/*
 * Shows a window of farm steps around the current building unlock and plays the completion of that
 * step. The step views are built once in OnInitialized and kept in farmViews_; each appearance
 * only gives them new levels and sets the scroll position. CompleteFarm starts the Complete
 * routine, which scrolls to the current step, raises the completion flag, animates the views and
 * closes the popup.
 */
#include "screens/island/PlotsPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "game/island/building_unlocks/FarmUIView.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

constexpr float kScrollSeconds = 0.25f;
constexpr float kAnimationSeconds = 4.4f;

int32_t CurrentIndex() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasBuildingUnlockProgression() ? meta.buildingUnlockProgression().currentIndex : 0;
}

}  // namespace

const engine::FieldTable<PlotsPopup>& PlotsPopup::Fields() {
  using T = PlotsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("rectTransform", &T::rectTransform)
                                                 .Field("scrollAnimation", &T::scrollAnimation)
                                                 .Field("moveInfoContainer", &T::moveInfoContainer)
                                                 .Field("scrollRect", &T::scrollRect)
                                                 .Field("farmsContainer", &T::farmsContainer)
                                                 .Method("CompleteFarm", &T::CompleteFarm)
                                                 .Method("HideMoveInfo", &T::HideMoveInfo);
  return table;
}

// Steps 1 to 6 climb evenly from the bottom: 1 gives 0, 4 gives 0.495, 6 gives 0.825. From 7 on
// the window of levels moves instead of the scroll, so only two positions remain, 0.6 for odd and
// 0.7 for even steps.
float PlotsPopup::GetScrollRectPosition(int32_t index) {
  if (index < 7) return static_cast<float>(index - 1) * 0.165f;
  return index % 2 != 0 ? 0.6f : 0.7f;
}

// Rounds an odd level up to even before going back four, so the window moves two levels at a time
// and keeps the left and right sides of the path: 7 and 8 both start at 4, 9 starts at 6. Levels
// up to 4 start at 1.
int32_t PlotsPopup::FirstLevel(int32_t current) { return std::max(current + (current % 2 != 0 ? 1 : 0) - 4, 1); }

void PlotsPopup::OnInitialized() {
  engine::GameObject* container = farmsContainer.get();
  if (container == nullptr) return;
  for (int32_t k = 0; k < kSteps; ++k) {
    const bool even = k % 2 == 0;
    const std::string path = std::string(kFarmTemplate) + (even ? "1" : "2");
    const ObjectTemplateRef resource = ObjectTemplate::Load(path);
    engine::GameObject* step = resource ? resource->Instantiate(container) : nullptr;
    auto* view = step != nullptr ? step->GetComponent<FarmUIView>() : nullptr;
    // A step that cannot be shown is logged and its half-built object destroyed, so farmViews_ may
    // hold fewer than kSteps entries.
    if (view == nullptr) {
      Dbg::LogError("PlotsPopup: the template " + path + " has no FarmUIView");
      if (step != nullptr) step->engine().Destroy(step);
      continue;
    }
    farmViews_.emplace_back(view);
    // Later steps are drawn behind earlier ones.
    step->SetAsFirstSibling();
    // Odd steps are mirrored horizontally, which makes the path zigzag.
    step->SetLocalScale({even ? 1.0f : -1.0f, 1, 1});
    step->SetLocalPosition({0, 0, 0});
    // Two steps share each 960-unit stretch: k = 0 to 3 land at -449, -420, 511 and 540.
    if (auto* rect = step->GetComponent<ui::RectTransform>())
      rect->SetAnchoredPosition({0, 960.0f * static_cast<float>(k / 2) - (even ? 449.0f : 420.0f)});
  }
}

void PlotsPopup::OnBeforeAppear() {
  if (engine::Animation* hint = scrollAnimation.get()) hint->SetEnabled(false);
  if (engine::GameObject* info = moveInfoContainer.get()) info->SetActive(true);
  if (ui::RectTransform* rect = rectTransform.get()) rect->SetAnchoredPosition({0, 0});
  const int32_t current = CurrentIndex();
  const int32_t first = FirstLevel(current);
  for (size_t k = 0; k < farmViews_.size(); ++k)
    if (FarmUIView* view = farmViews_[k].get()) view->Initialize(first + static_cast<int32_t>(k));
  if (ui::ScrollRect* scroll = scrollRect.get()) scroll->SetVerticalNormalizedPosition(GetScrollRectPosition(current));
}

void PlotsPopup::HideMoveInfo() {
  if (engine::GameObject* info = moveInfoContainer.get()) info->SetActive(false);
}

void PlotsPopup::CompleteFarm() {
  // Mono() is asked for only when a locator exists; without the service the routine is not started
  // and nothing is completed.
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  if (mono != nullptr) mono->AttachRoutine(Complete());
}

engine::Routine PlotsPopup::Complete() {
  engine::Ref<PlotsPopup> self(this);
  // Read before the flag is raised below, because completion moves the current index on and the
  // scroll must go to the step being completed.
  const int32_t current = CurrentIndex();
  const float target = GetScrollRectPosition(current);
  ui::ScrollRect* scroll = scrollRect.get();
  const float distance = scroll != nullptr ? std::abs(target - scroll->verticalNormalizedPosition()) : 0.0f;
  float wait = 0.05f;
  if (distance > 0.1f && scroll != nullptr) {
    // The tween calls back over several frames, so the callback holds a Ref and checks it instead
    // of keeping the raw pointer.
    engine::Ref<ui::ScrollRect> scrolled(scroll);
    tween::Value(scroll->verticalNormalizedPosition(), target, kScrollSeconds, [scrolled](float value) {
      if (scrolled) scrolled->SetVerticalNormalizedPosition(value);
    }).SetLink(gameObject());
    // Distances here exceed 0.1, so the wait exceeds 0.25 seconds and outlasts the scroll tween: a
    // distance of 0.4 waits one second.
    wait = distance * 2.5f;
  }
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The completion system pays the step, moves the island on and queues the
  // camp upgrade, the rewards and the totems; with too few points it only
  // clears the flag.
  if (meta.hasBuildingUnlockProgression()) meta.buildingUnlockProgressionEntity()->isCompleteBuildingUnlock(true);
  if (engine::GameObject* info = moveInfoContainer.get()) info->SetActive(false);
  co_await engine::WaitForSeconds{wait};
  // The popup may have been destroyed during the wait; from here on members are reached through
  // self only.
  if (!self) co_return;

  if (ui::ScrollRect* shown = self->scrollRect.get())
    Dbg::Log("PlotsPopup: scroll position " + std::to_string(shown->verticalNormalizedPosition()));
  // Each live view runs Animate and also starts AnimateNext on its successor, so a view in the
  // middle of the list runs both.
  for (size_t k = 0; k < self->farmViews_.size(); ++k) {
    FarmUIView* view = self->farmViews_[k].get();
    if (view == nullptr) continue;
    view->StartRoutine(view->Animate());
    if (k + 1 < self->farmViews_.size())
      if (FarmUIView* next = self->farmViews_[k + 1].get()) next->StartRoutine(next->AnimateNext());
  }
  co_await engine::WaitForSeconds{kAnimationSeconds};
  // The camp upgrade, the rewards and the totems come from the completion's
  // own queue; showing them here as well would show each twice.
  if (self) self->Close();
}
