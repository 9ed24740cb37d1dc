#pragma once

class GameContext;
class GameEntity;

namespace LevelActionExtensions {

// A new level action after the last one made (index 0 when none is left);
// the caller adds one action kind component.
GameEntity* CreateLevelActionEntity(GameContext& game);

}  // namespace LevelActionExtensions
