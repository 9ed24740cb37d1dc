#include "game/map/map_buildings/MapBuildingViewController.h"

#include "generated/GameEntity.h"

const engine::FieldTable<MapBuildingViewController>& MapBuildingViewController::Fields() {
  using T = MapBuildingViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("id", &T::id);
  return table;
}

void MapBuildingViewController::Link(GameEntity* entity, GameContext& context) {
  ViewController::Link(entity, context);
  entity_ = entities::EntityHandle<GameEntity>(entity);
}

void MapBuildingViewController::Show() { ViewController::Show(); }

void MapBuildingViewController::Hide() { entity_.Reset(); }
