/*
 * Draws a map building's state by switching four objects, and follows the building through three
 * component listeners. Link stores the entity, Show draws it and subscribes, each event works the
 * state out anew, and Hide or destruction unsubscribes. The entity drawn and the entity listened
 * to are held apart, so the listeners come off the right one even after another has been linked.
 */
#include "game/map/map_buildings/MapBuildingViewController.h"

#include "core/views/PressFeedback.h"
#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

const engine::FieldTable<MapBuildingViewController>& MapBuildingViewController::Fields() {
  using T = MapBuildingViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("id", &T::id)
                                                 .Field("brokenBuilding", &T::brokenBuilding)
                                                 .Field("buildingInProgress", &T::buildingInProgress)
                                                 .Field("buildingReady", &T::buildingReady)
                                                 .Field("buildingBuilt", &T::buildingBuilt);
  return table;
}

// Attaches no listener; Show has to follow for the view to subscribe to the new entity.
void MapBuildingViewController::Link(GameEntity* entity, GameContext& context) {
  ViewController::Link(entity, context);
  entity_ = entities::EntityHandle<GameEntity>(entity);
}

void MapBuildingViewController::Show() {
  ViewController::Show();
  UpdateState();
  // Drops an earlier subscription first, so a second Show does not register the view twice.
  Unregister();
  if (GameEntity* building = entity_.Get()) {
    building->AddMapBuildingInProgressListener(static_cast<IMapBuildingInProgressListener*>(this));
    building->AddMapBuildingBuiltListener(static_cast<IMapBuildingBuiltListener*>(this));
    building->AddMapBuildingReadyListener(static_cast<IMapBuildingReadyListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(building);
  }
  // A view hidden in the middle of a press may still be squeezed, so it starts again at full size.
  gameObject()->SetLocalScale({1, 1, 1});
}

// Afterwards the view has no entity, so Link must come before the next Show.
void MapBuildingViewController::Hide() {
  Unregister();
  entity_.Reset();
}

// Can be called repeatedly: with no living entity it only resets the handle. Each listener
// component is looked for first, as it may already be gone from the entity.
void MapBuildingViewController::Unregister() {
  if (GameEntity* building = listened_.Get()) {
    if (building->hasMapBuildingInProgressListener())
      building->RemoveMapBuildingInProgressListener(static_cast<IMapBuildingInProgressListener*>(this));
    if (building->hasMapBuildingBuiltListener())
      building->RemoveMapBuildingBuiltListener(static_cast<IMapBuildingBuiltListener*>(this));
    if (building->hasMapBuildingReadyListener())
      building->RemoveMapBuildingReadyListener(static_cast<IMapBuildingReadyListener*>(this));
  }
  listened_.Reset();
}

// The first match wins, in the order in progress, ready, built; an entity that is both in progress
// and ready shows only the first. The broken object stands for everything else, a missing entity
// included.
void MapBuildingViewController::UpdateState() {
  const GameEntity* building = entity_.Get();
  const bool inProgress = building != nullptr && building->hasMapBuildingInProgress();
  const bool ready = !inProgress && building != nullptr && building->isMapBuildingReady();
  const bool built = !inProgress && !ready && building != nullptr && building->isMapBuildingBuilt();
  if (engine::GameObject* o = buildingInProgress.get()) o->SetActive(inProgress);
  if (engine::GameObject* o = buildingReady.get()) o->SetActive(ready);
  if (engine::GameObject* o = buildingBuilt.get()) o->SetActive(built);
  if (engine::GameObject* o = brokenBuilding.get()) o->SetActive(!inProgress && !ready && !built);
}

void MapBuildingViewController::Press() { PressFeedback::Press(gameObject()); }

void MapBuildingViewController::Release() { PressFeedback::Release(gameObject()); }

// The callbacks ignore their arguments and read the entity again, so the order in which events
// arrive does not matter.
void MapBuildingViewController::OnMapBuildingInProgress(GameEntity*, double) { UpdateState(); }
void MapBuildingViewController::OnMapBuildingBuilt(GameEntity*) { UpdateState(); }
void MapBuildingViewController::OnMapBuildingReady(GameEntity*) { UpdateState(); }
