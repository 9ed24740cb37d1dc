/*
 * Ties a worker entity to a visual taken from NpcViews for as long as the view is shown. Show
 * takes the visual and starts its animation controller, Hide gives it back, and OnPosition turns
 * the container.
 */
#include "game/world/workers/WorkerViewController.h"

#include "game/world/npcs/NpcViews.h"
#include "game/world/workers/WorkerAnimationController.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<WorkerViewController>& WorkerViewController::Fields() {
  using V = WorkerViewController;
  static const engine::FieldTable<V> table =
      engine::FieldTable<V>().Field("visualContainer", &V::visualContainer).Field("sleeping", &V::sleeping);
  return table;
}

void WorkerViewController::Show() {
  GameElementViewController::Show();
  // Lets go of an earlier visual first, so a second Show without a Hide doesn't leave one behind.
  ReleaseVisual();
  if (engine::GameObject* mark = sleeping.get()) mark->SetActive(false);
  GameEntity* entity = gameEntity();
  engine::GameObject* container = visualContainer ? visualContainer.get() : gameObject();
  if (entity == nullptr) return;
  engine::GameObject* visual = NpcViews::TakeVisual(*entity, *container);
  visual_ = visual;
  // A visual may lack the controller; it is then shown without Init being called.
  workerView_ = visual != nullptr ? visual->GetComponent<WorkerAnimationController>() : nullptr;
  if (WorkerAnimationController* view = workerView_.get()) view->Init(entity);
}

void WorkerViewController::Hide() {
  ReleaseVisual();
  GameElementViewController::Hide();
}

void WorkerViewController::ReleaseVisual() {
  // The controller is ended before its object goes back to NpcViews.
  if (WorkerAnimationController* view = workerView_.get()) view->Destroy();
  workerView_ = nullptr;
  NpcViews::ReturnVisual(visual_.get());
  visual_ = nullptr;
}

void WorkerViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  // Without a container nothing is turned, though the visual still hangs under the view's own
  // object.
  if (engine::GameObject* container = visualContainer.get())
    NpcViews::FaceWalkingDirection(*container, *gameObject(), value);
  GameElementViewController::OnPosition(entity, value);
}
