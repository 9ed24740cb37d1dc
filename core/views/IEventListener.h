#pragma once

class GameEntity;

// A behaviour of a view that listens to its entity while the view is linked.
class IEventListener {
 public:
  virtual ~IEventListener() = default;
  virtual void RegisterListeners(GameEntity* entity) = 0;
  virtual void DeregisterListeners(GameEntity* entity) = 0;
};
