#include "game/world/level/LevelSystems.h"

#include <memory>

#include "game/core/move/MoveSystem.h"
#include "game/core/player_level/PlayerLevelUpSystem.h"

LevelSystems::LevelSystems(Contexts& contexts) {
  Add(std::make_unique<MoveSystem>(contexts));
  Add(std::make_unique<PlayerLevelUpSystem>(contexts));
}
