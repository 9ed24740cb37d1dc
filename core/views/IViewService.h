#pragma once

#include "framework/services/IService.h"

class GameContext;
class GameEntity;

// Creates and recycles the views of game entities.
class IViewService : public virtual IService {
 public:
  virtual void AddView(GameEntity& entity, GameContext& context) = 0;
  // Unlinks the view; `destroyGo` also gives its object back to the pool,
  // otherwise the object stays where it is, active and unlinked.
  virtual void ReturnView(GameEntity& entity, bool destroyGo) = 0;
};
