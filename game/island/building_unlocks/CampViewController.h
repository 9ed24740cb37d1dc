#pragma once

class GameEntity;

// The camp looks on the board's view. The controllers come with the
// building-unlock views; until then there is nothing to start or stop.
class CampViewController {
 public:
  // Every camp controller among the children of the board's view.
  static void InitializeAll(GameEntity& board) { (void)board; }
  static void StopAll(GameEntity& board) { (void)board; }
};
