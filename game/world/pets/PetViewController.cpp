/*
 * Borrows a visual for a pet entity from NpcViews on Show and returns it on Hide, with the pet's
 * animation controller started and stopped around that loan. Position updates turn the container
 * before the base view handles the move.
 */
#include "game/world/pets/PetViewController.h"

#include "game/world/npcs/NpcViews.h"
#include "game/world/pets/PetAnimationController.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<PetViewController>& PetViewController::Fields() {
  static const engine::FieldTable<PetViewController> table =
      engine::FieldTable<PetViewController>().Field("visualContainer", &PetViewController::visualContainer);
  return table;
}

void PetViewController::Show() {
  GameElementViewController::Show();
  // A second Show without a Hide in between would otherwise lose track of the visual already held.
  ReleaseVisual();
  GameEntity* entity = gameEntity();
  engine::GameObject* container = visualContainer ? visualContainer.get() : gameObject();
  if (entity == nullptr) return;
  engine::GameObject* visual = NpcViews::TakeVisual(*entity, *container);
  visual_ = visual;
  petView_ = visual != nullptr ? visual->GetComponent<PetAnimationController>() : nullptr;
  if (PetAnimationController* view = petView_.get()) view->Init(entity);
}

void PetViewController::Hide() {
  ReleaseVisual();
  GameElementViewController::Hide();
}

void PetViewController::ReleaseVisual() {
  // The controller is stopped while its visual is still held; the visual goes back only
  // afterwards.
  if (PetAnimationController* view = petView_.get()) view->Destroy();
  petView_ = nullptr;
  NpcViews::ReturnVisual(visual_.get());
  visual_ = nullptr;
}

void PetViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  // The facing call comes before the base class handles the new position, and is skipped without a
  // container.
  if (engine::GameObject* container = visualContainer.get())
    NpcViews::FaceWalkingDirection(*container, *gameObject(), value);
  GameElementViewController::OnPosition(entity, value);
}
