#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

class GameContext;
class GameEntity;

// The behaviour of a scene object that shows a game entity. The plain form
// links its object to the entity and shows it; views of world objects derive
// from GameElementViewController.
class ViewController : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ViewController)
  virtual void Link(GameEntity* entity, GameContext& context);
  virtual void Show();
};
