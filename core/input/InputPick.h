#pragma once

#include <string>

#include "platform/engine/Math.h"

class GameContext;
class GameEntity;

// What a touch-down hits for the tap and drag systems.
namespace InputPick {

// The world object under the screen point that has the flag (`draggable`, or
// else tappable), is not blocked and has a unique id; null when there is
// none, when the point is over the UI, or without a camera.
GameEntity* PickAt(GameContext& game, engine::Vec2 screenPosition, bool draggable);
// The world point under the screen point, through the camera entity.
engine::Vec2 WorldAt(GameContext& game, engine::Vec2 screenPosition);
float DistanceSqr(engine::Vec2 a, engine::Vec2 b);

}  // namespace InputPick
