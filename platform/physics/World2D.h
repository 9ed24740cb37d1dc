#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace physics {

class Collider2D;
class Rigidbody2D;

// The 2D world the dynamic bodies move in: every enabled collider is a shape
// of it (a dynamic body's own colliders are that body's), stepped by Box2D.
// The world lives while some simulated dynamic body does and is made afresh
// after, with its shapes added in the order they were enabled, so one seed
// and one input give the same paths on every run.
namespace World2D {

engine::Vec2 gravity();
void SetGravity(engine::Vec2 gravity);

// Moves every simulated dynamic body on by `dt` seconds, then calls the
// handlers of the contacts that began. Velocities and positions the game set
// since the last step are taken in first. Allocates nothing once warm.
void Step(float dt);
// The same once per fixed step of the engine, called by each body on it:
// the first body of a step steps the world, the others find it done.
void StepFixed(Rigidbody2D& body, float dt);

void Register(Rigidbody2D& body);
void Unregister(Rigidbody2D& body);
// Drops the world's copy of a collider being disabled.
void Forget(Collider2D& collider);

}  // namespace World2D

}  // namespace physics
