/*
 * Ties a world widget to one island entity: showing it stores the entity, starts the view model
 * and listens for the selection tag, and hiding undoes this. Both selection events lead to
 * UpdateHighlight, which reads the tag afresh rather than trusting the event. Repositioning also
 * rescales the widget to the camera's zoom.
 */
#include "game/map/islands/IslandContextUIObject.h"

#include "ecs/Contexts.h"
#include "game/map/islands/IslandViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<IslandContextUIObject>& IslandContextUIObject::Fields() {
  using T = IslandContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("islandViewModel", &T::islandViewModel)
                                                 .Field("selectedHighlight", &T::selectedHighlight);
  return table;
}

void IslandContextUIObject::RePosition(engine::Vec3 viewportPoint) {
  ContextUIObject::RePosition(viewportPoint);
  GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  // Without a usable camera size the widget keeps its last scale; the test for zero or less also
  // guards the division.
  if (camera == nullptr || !camera->hasOrtographicSize() || camera->ortographicSize().value <= 0) return;
  // A camera size of 18 gives scale 1, 9 gives 2 and 36 gives 0.5.
  const float scale = kReferenceSize / camera->ortographicSize().value;
  gameObject()->SetLocalScale(engine::Vec3{scale, scale, 0});
}

void IslandContextUIObject::OnShow() {
  // Lets go of an earlier island first, so showing twice neither subscribes twice nor leaves
  // listeners behind.
  OnHide();
  GameEntity* island = gameEntity();
  if (island == nullptr) return;
  island_ = entities::EntityHandle<GameEntity>(island);
  if (islandViewModel) islandViewModel->Initialize(island);
  island->AddSelectedIslandListener(this);
  island->AddSelectedIslandRemovedListener(this);
  UpdateHighlight();
}

void IslandContextUIObject::OnHide() {
  // Unsubscribes from the island stored by OnShow, since gameEntity() need not be the same one by
  // now.
  if (GameEntity* island = island_.Get()) {
    if (island->hasSelectedIslandListener()) island->RemoveSelectedIslandListener(this);
    if (island->hasSelectedIslandRemovedListener()) island->RemoveSelectedIslandRemovedListener(this);
  }
  if (islandViewModel) islandViewModel->Destroy();
  island_.Reset();
}

void IslandContextUIObject::OnSelectedIsland(GameEntity*) { UpdateHighlight(); }
void IslandContextUIObject::OnSelectedIslandRemoved(GameEntity*) { UpdateHighlight(); }

void IslandContextUIObject::UpdateHighlight() {
  GameEntity* island = island_.Get();
  if (selectedHighlight) selectedHighlight->SetActive(island != nullptr && island->isSelectedIsland());
}
