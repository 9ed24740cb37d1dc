#pragma once

class GameEntity;

// The magician. The system itself comes with its feature.
class CreateMagicianSystem {
 public:
  // Turns the entity into the magician; for now it stays as restored.
  static void CreateMagician(GameEntity* entity) { (void)entity; }
};
