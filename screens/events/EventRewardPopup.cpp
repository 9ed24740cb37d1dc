/*
 * Shows one reward as a cell that moves to the centre and is collected as the popup closes. Before
 * appearing, the cell gets its reward and its world start position; once enabled, a routine reads
 * that position back in local space and animates from there, so the order of the two hooks
 * matters. flying_ and flight_ track the running routine.
 */
#include "screens/events/EventRewardPopup.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/transitions/TransitionData.h"

template class UIFrame<EventRewardPopupProperties>;
template class UIPopup<EventRewardPopupProperties>;

const engine::FieldTable<EventRewardPopupProperties>& EventRewardPopupProperties::Fields() {
  using T = EventRewardPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("startPosition", &T::startPosition);
    // Listed by name alone, without the member pointer that startPosition has.
    t.Declared("reward");
    return t;
  }();
  return table;
}

const engine::FieldTable<EventRewardPopup>& EventRewardPopup::Fields() {
  using T = EventRewardPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<EventRewardPopupProperties>::Fields())
                                                 .Field("rewardViewModel", &T::rewardViewModel)
                                                 .Field("easeType", &T::easeType, &EaseTypeNames())
                                                 .Field("speed", &T::speed)
                                                 .Field("endScale", &T::endScale);
  return table;
}

void EventRewardPopup::OnBeforeAppear() {
  if (!rewardViewModel || !properties) return;
  rewardViewModel->Initialize(properties->reward);
  rewardViewModel->gameObject()->SetPosition(properties->startPosition);
}

void EventRewardPopup::OnAfterEnabled() {
  // If the popup is enabled again in mid-flight, the old routine would move the same cell as the
  // new one.
  if (flight_) StopRoutine(flight_);
  flight_ = {};
  if (!rewardViewModel) return;
  // A cell already at the centre lands within the start itself.
  flying_ = true;
  const engine::RoutineHandle handle = StartRoutine(FlyIn());
  // The routine runs up to its first wait inside StartRoutine. If it has already finished, flying_
  // is false, and storing the handle would bring back one that FlyIn had cleared.
  if (flying_) flight_ = handle;
}

engine::Routine EventRewardPopup::FlyIn() {
  engine::GameObject* cell = rewardViewModel->gameObject();
  const engine::Vec3 local = cell->localPosition();
  const engine::Vec2 start{local.x, local.y};
  const engine::Vec2 end{0, 0};
  const engine::Vec2 control{start.x + 150, start.y + 150};
  const float distance = std::hypot(start.x - end.x, start.y - end.y);
  // From (300, 400) the straight distance is 500, so at speed 1600 the flight takes 0.3125
  // seconds. A speed of 0 or less skips the loop and puts the cell at the centre at once.
  const float duration = speed > 0 ? distance / speed : 0;
  cell->SetLocalScale({1, 1, 1});
  for (float elapsed = 0; elapsed < duration;) {
    const float e = Easing::Ease(easeType, 0, 1, elapsed / duration);
    const engine::Vec2 point = Easing::Bezier(e, end, control, start);
    cell->SetLocalPosition({point.x, point.y, local.z});
    cell->SetLocalScale({1 + (endScale.x - 1) * e, 1 + (endScale.y - 1) * e, 1 + (endScale.z - 1) * e});
    co_await engine::NextFrame{};
    elapsed += gameObject()->engine().time().deltaTime;
  }
  // Sets the exact end, since the last pass of the loop is drawn before elapsed reaches duration.
  cell->SetLocalPosition({0, 0, 0});
  cell->SetLocalScale(endScale);
  flight_ = {};
  flying_ = false;
}

void EventRewardPopup::OnBeforeDisappear() {
  if (rewardViewModel) rewardViewModel->Collect();
}
