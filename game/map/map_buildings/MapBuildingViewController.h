#pragma once

#include <string>

#include "core/views/ViewController.h"
#include "generated/GameEntity.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
}

// A map building's view on the map board; the map pairs it with its building
// entity by `id`. Exactly one of its four state objects shows at a time.
class MapBuildingViewController : public ViewController,
                                  public IMapBuildingInProgressListener,
                                  public IMapBuildingBuiltListener,
                                  public IMapBuildingReadyListener {
  ENGINE_REFLECT(MapBuildingViewController)
  static constexpr float kPressedScale = 0.85f;
  static constexpr float kPressSeconds = 0.1f;

  std::string id;
  engine::Ref<engine::GameObject> brokenBuilding;
  engine::Ref<engine::GameObject> buildingInProgress;
  engine::Ref<engine::GameObject> buildingReady;
  engine::Ref<engine::GameObject> buildingBuilt;
  const std::string& ID() const { return id; }

  void Link(GameEntity* entity, GameContext& context) override;
  void Show() override;
  // The map is left: the view stops listening and lets go of its entity.
  virtual void Hide();
  // Touch feedback: a short squeeze, and a bounce back.
  void Press();
  void Release();

  void OnMapBuildingInProgress(GameEntity* entity, double remainingTime) override;
  void OnMapBuildingBuilt(GameEntity* entity) override;
  void OnMapBuildingReady(GameEntity* entity) override;

  GameEntity* gameEntity() const { return entity_.Get(); }

 protected:
  void OnDestroy() override { Unregister(); }

 private:
  void UpdateState();
  void Unregister();

  entities::EntityHandle<GameEntity> entity_;
  // The entity the three listeners sit on while shown.
  entities::EntityHandle<GameEntity> listened_;
};
