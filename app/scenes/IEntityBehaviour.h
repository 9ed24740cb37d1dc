#pragma once

class GameEntity;

// A behaviour on a scene object that wants a game entity: when its scene has
// loaded, the scene service gives each object with such behaviours one new
// entity.
class IEntityBehaviour {
 public:
  virtual ~IEntityBehaviour() = default;
  virtual void Initialize(GameEntity* entity) = 0;
};
