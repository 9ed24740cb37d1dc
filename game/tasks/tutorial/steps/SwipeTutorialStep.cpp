/*
 * Drives a tutorial step that waits for swipes by watching an entity group. Enter subscribes to
 * the group a subclass picks through WatchedGroup and to finger events; removals from the group
 * raise a counter that in the end sends the next-button event. Exit and OnDestroy both go through
 * Unsubscribe, so the subscriptions are dropped whichever comes first.
 */
#include "game/tasks/tutorial/steps/SwipeTutorialStep.h"

#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiSystem.h"

const engine::FieldTable<SwipeStepBase>& SwipeStepBase::Fields() {
  using T = SwipeStepBase;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("fingerAnimation", &T::fingerAnimation)
                                                 .Field("requiredCollects", &T::requiredCollects);
  return table;
}

const engine::FieldTable<SwipeTutorialStep>& SwipeTutorialStep::Fields() {
  // Adds no fields of its own; the inherited table is what lets step data set fingerAnimation and
  // requiredCollects here.
  static const engine::FieldTable<SwipeTutorialStep> table =
      engine::FieldTable<SwipeTutorialStep>().Inherit(SwipeStepBase::Fields());
  return table;
}

const engine::FieldTable<DFSwipeTutorialStep>& DFSwipeTutorialStep::Fields() {
  static const engine::FieldTable<DFSwipeTutorialStep> table =
      engine::FieldTable<DFSwipeTutorialStep>().Inherit(SwipeStepBase::Fields());
  return table;
}

entities::Group& SwipeTutorialStep::WatchedGroup() {
  return Contexts::sharedInstance().game().GetGroup(GameMatcher::CollectibleProduct());
}

// An entity carrying Order does not match, even if it is a plant on the board.
entities::Group& DFSwipeTutorialStep::WatchedGroup() {
  return Contexts::sharedInstance().game().GetGroup(
      GameMatcher::AllOf(GameMatcher::Plant(), GameMatcher::BoardObject()).NoneOf(GameMatcher::Order()));
}

void SwipeStepBase::Enter(const std::string&) {
  // Drops subscriptions left by an earlier Enter, so entering twice without Exit does not count a
  // removal twice.
  Unsubscribe();
  group_ = &WatchedGroup();
  group_->AddObserver(*this);
  ui::TouchInput& touch = ui::UiSystem::Of(gameObject()->engine()).touch();
  touch.onFingerDown.AddListener({this, &SwipeStepBase::OnFingerDown});
  touch.onFingerUp.AddListener({this, &SwipeStepBase::OnFingerUp});
  listeningToFingers_ = true;
}

void SwipeStepBase::Exit() { Unsubscribe(); }

void SwipeStepBase::OnDestroy() { Unsubscribe(); }

// May be called repeatedly: group_ and listeningToFingers_ are cleared on the way, so a second
// call does nothing.
void SwipeStepBase::Unsubscribe() {
  if (group_ != nullptr) group_->RemoveObserver(*this);
  group_ = nullptr;
  if (!listeningToFingers_) return;
  listeningToFingers_ = false;
  // The step can be destroyed when no engine is current, and then there is no touch input to
  // reach.
  if (!engine::Engine::HasCurrent()) return;
  ui::TouchInput& touch = ui::UiSystem::Of(engine::Engine::Current()).touch();
  touch.onFingerDown.RemoveListener({this, &SwipeStepBase::OnFingerDown});
  touch.onFingerUp.RemoveListener({this, &SwipeStepBase::OnFingerUp});
}

void SwipeStepBase::OnFingerDown(const ui::Finger&) {
  if (fingerAnimation) fingerAnimation->SetActive(false);
}

void SwipeStepBase::OnFingerUp(const ui::Finger&) {
  if (fingerAnimation) fingerAnimation->SetActive(true);
}

void SwipeStepBase::OnEntityRemoved(entities::Group&, entities::Entity&, int, const entities::IComponent*) {
  // With requiredCollects 3, the first two removals only count and the third sends the event; with
  // 0 the first removal already does.
  if (++currentCollect_ >= requiredCollects)
    TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData{});
}
