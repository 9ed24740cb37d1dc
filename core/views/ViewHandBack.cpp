/*
 * Listens for an entity's end on behalf of a view root and asks the view service to take the root
 * back. ReturnView in turn calls DeregisterListeners here, which empties entity_, so a later event
 * does nothing.
 */
#include "core/views/ViewHandBack.h"

#include "core/views/IViewService.h"
#include "core/views/ViewController.h"

void ViewHandBack::RegisterListeners(GameEntity* entity) {
  entity->AddDestroyedListener(this);
  entity->AddDestroyViewListener(this);
  entity_ = entities::EntityHandle<GameEntity>(entity);
}

void ViewHandBack::DeregisterListeners(GameEntity* entity) {
  if (entity->hasDestroyedListener()) entity->RemoveDestroyedListener(this);
  if (entity->hasDestroyViewListener()) entity->RemoveDestroyViewListener(this);
  entity_.Reset();
}

void ViewHandBack::OnDestroyed(GameEntity*) { HandBack(); }

void ViewHandBack::OnDestroyView(GameEntity*) { HandBack(); }

void ViewHandBack::HandBack() {
  // Null when the entity has gone or the listeners were deregistered; then nothing is left to
  // return.
  GameEntity* entity = entity_.Get();
  if (entity == nullptr || service_ == nullptr || !entity->hasView()) return;
  const ViewController* controller = entity->view().controller.get();
  // The entity may have taken another view since; that one is not ours to return.
  if (controller == nullptr || controller->gameObject() != gameObject()) return;
  service_->ReturnView(*entity, true);
}
