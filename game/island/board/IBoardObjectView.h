#pragma once

class GameEntity;

// The picture of one board object inside the tile view that holds it: shown
// with the entity when the tile takes it from the pool, hidden before it
// goes back.
class IBoardObjectView {
 public:
  virtual ~IBoardObjectView() = default;
  virtual void Show(GameEntity* entity) = 0;
  virtual void Hide(GameEntity* entity) = 0;
};
