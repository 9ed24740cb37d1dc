#pragma once

#include "platform/engine/Math.h"

class GameEntity;
namespace engine {
class GameObject;
}

// What the pet and worker views share: the visual of the NPC's kind, taken
// from the object pool into the view's container, and the facing of it.
namespace NpcViews {

// A pooled instance of the template at the Prefab path of the entity's
// configuration, under `container` at its origin and scale 1, active; null
// when the kind has no template.
engine::GameObject* TakeVisual(const GameEntity& entity, engine::GameObject& container);
// Back to the pool, out of the view first so it does not go back inside it.
void ReturnVisual(engine::GameObject* visual);
// The container faces the walking direction: mirrored while the NPC moves
// to the left of where its view stands.
void FaceWalkingDirection(engine::GameObject& container, const engine::GameObject& view, engine::Vec3 newPosition);

}  // namespace NpcViews
