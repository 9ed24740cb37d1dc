#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

class GameContext;
class GameEntity;

// The fixed slots round the island's centre on which world buildings stand,
// and the buildings themselves.
namespace WorldBuildingExtensions {

// Slots 0 to 5 lie clockwise from the top of a circle of radius 1.7 round
// (0, -1.7); the later ones on a wider ellipse round the same centre.
engine::Vec2 GetBuildingPosition(int32_t index);

// A building the hero stops at: its view, its widget anchored above it and a
// nearby circle of radius 0.85 round it. Not saved; the level's exit flags it.
GameEntity* CreateWorldBuilding(GameContext& game, const std::string& uniqueId, const std::string& prefab,
                                engine::Vec2 position, const std::string& contextUI);

// Whether a world building of `uniqueId` may be made now: its feature is
// unlocked, the main island is loaded and the building is not there yet.
bool CanCreateWorldBuilding(GameContext& game, bool featureUnlocked, const std::string& uniqueId);

}  // namespace WorldBuildingExtensions
