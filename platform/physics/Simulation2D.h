#pragma once

#include "platform/engine/Math.h"

namespace physics {

class Rigidbody2D;

// The simulation of the dynamic 2D bodies. Each body steps itself on the
// engine's fixed step (its FixedUpdate), in the engine's order of
// behaviours, and tests the shapes in the order they were enabled, so one
// seed and one input give the same paths on every run.
namespace Simulation2D {

engine::Vec2 gravity();
void SetGravity(engine::Vec2 gravity);

// Moves every simulated dynamic body on by `dt` seconds, in the order they
// were enabled, then calls the handlers of the contacts that began.
// Allocates nothing once warm.
void Step(float dt);
// The same for one body.
void StepOne(Rigidbody2D& body, float dt);

void Register(Rigidbody2D& body);
void Unregister(Rigidbody2D& body);

}  // namespace Simulation2D

}  // namespace physics
