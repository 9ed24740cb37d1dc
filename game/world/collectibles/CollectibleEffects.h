#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"

class FlyingObjectData;
class GameContext;

// What harvest and pull-in show and play beside the state they change. Each
// does nothing where its service or module is missing, as in tests that run
// the systems alone.
namespace CollectibleEffects {

// The world point in the game camera's viewport; the centre without a camera.
engine::Vec3 ToViewport(GameContext& game, engine::Vec3 world);
void Fly(const std::shared_ptr<FlyingObjectData>& data);
void PlayVfx(const std::string& path, engine::Vec3 position);
// A random clip of the group, at volume and pitch 1.
void PlayAudio(const std::string& group);

// Draws of the engine's seeded generator: [0, 1], a point of the unit disc,
// and a unit direction.
float RandomValue();
engine::Vec2 RandomInsideUnitCircle();
engine::Vec2 RandomDirection();

}  // namespace CollectibleEffects
