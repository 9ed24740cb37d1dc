/*
 * Controls which touches reach the game while the tutorial runs. One step holds a block on input
 * between Enter and Exit, a scroll view is stilled when a flow starts, a raycast filter lets
 * touches through its rectangles, and a button turns clicks into a tutorial event after a
 * countdown. The four share no state.
 */
#include "game/tasks/tutorial/steps/InputTutorialSteps.h"

#include "core/tutorial/TutorialEvents.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<BlockInput>& BlockInput::Fields() {
  static const engine::FieldTable<BlockInput> table;
  return table;
}

void BlockInput::Enter(const std::string&) {
  auto* blocker = UIManager::GetModule<InputBlockerUIModule>();
  // Resume also enters here, so the flag keeps a repeated Enter from taking a second block; with
  // no blocker module it stays false and Exit has nothing to give back.
  if (blocker == nullptr || blocking_) return;
  blocker->SetInputBlocked(true);
  blocking_ = true;
}

void BlockInput::Exit() {
  // Only the block this step holds: a stray exit must not free another's.
  if (!blocking_) return;
  blocking_ = false;
  if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetInputBlocked(false);
}

const engine::FieldTable<BlockScrollDuringTutorial>& BlockScrollDuringTutorial::Fields() {
  using T = BlockScrollDuringTutorial;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("scrollRect", &T::scrollRect);
  return table;
}

void BlockScrollDuringTutorial::OnEnable() {
  // Kept so that OnDisable unsubscribes from the very service subscribed to here. The Refresh
  // below catches a flow that began before this component was enabled.
  subscribed_ = TutorialStep::Tutorial();
  if (subscribed_ != nullptr) subscribed_->FlowStarted.Subscribe({this, &BlockScrollDuringTutorial::OnFlowStarted});
  Refresh();
}

void BlockScrollDuringTutorial::OnDisable() {
  if (subscribed_ != nullptr) subscribed_->FlowStarted.Unsubscribe({this, &BlockScrollDuringTutorial::OnFlowStarted});
  subscribed_ = nullptr;
}

void BlockScrollDuringTutorial::OnFlowStarted(TutorialService*, const FlowEventArgs&) { Refresh(); }

void BlockScrollDuringTutorial::Refresh() {
  ui::ScrollRect* scroll = scrollRect.get();
  if (scroll == nullptr) return;
  // Refresh is public and can run while nothing is subscribed; the service is then looked up
  // afresh.
  const TutorialService* tutorial = subscribed_ != nullptr ? subscribed_ : TutorialStep::Tutorial();
  const bool flowActive = tutorial != nullptr && tutorial->IsTutorialActive();
  scroll->SetEnabled(!flowActive);
  if (flowActive && scroll->content) scroll->content->SetAnchoredPosition({0, 0});
}

const engine::FieldTable<ClickableArea>& ClickableArea::Fields() {
  using T = ClickableArea;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("rectTransforms", &T::rectTransforms).Field("selected", &T::selected);
  return table;
}

// False means the graphic is not hit at this point. Null entries are skipped, so an empty list
// leaves the whole graphic catching touches.
bool ClickableArea::IsRaycastLocationValid(ui::Vec2 screenPoint, const engine::Camera*) const {
  for (const engine::Ref<ui::RectTransform>& rect : rectTransforms)
    if (rect && ui::RectHoldsScreenPoint(*rect, screenPoint)) return false;
  return true;
}

const engine::FieldTable<NextButton>& NextButton::Fields() {
  using T = NextButton;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("id", &T::id).Field("activeDelay", &T::activeDelay).Method("Clicked", &T::Clicked);
  return table;
}

void NextButton::Update() {
  // The field itself is the countdown: 0.5 with frames of 0.2 s goes 0.3, 0.1, -0.1, and clicks
  // count from then on.
  if (activeDelay > 0) activeDelay -= gameObject()->engine().time().deltaTime;
}

void NextButton::Clicked() {
  if (activeDelay > 0) return;
  TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData{id});
}
