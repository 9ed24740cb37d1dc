#pragma once

#include <string>

#include "game/core/views/ViewController.h"
#include "platform/entities/EntityHandle.h"

class GameEntity;

// A map building's view on the map board; the map pairs it with its building
// entity by `id`.
class MapBuildingViewController : public ViewController {
  ENGINE_REFLECT(MapBuildingViewController)
  std::string id;
  const std::string& ID() const { return id; }

  void Link(GameEntity* entity, GameContext& context) override;
  void Show() override;
  // The map is left: the view lets go of its entity.
  virtual void Hide();

  GameEntity* gameEntity() const { return entity_.Get(); }

 private:
  entities::EntityHandle<GameEntity> entity_;
};
