/*
 * Clamps the camera entity's position and size after either they or the limits change. The
 * collector picks up the change, the filter admits complete cameras, and the pass corrects the
 * components through references, without a Replace call.
 */
#include "core/camera/CameraBoundsSystem.h"

#include <algorithm>

#include "core/camera/CameraTriggers.h"
#include "ecs/Contexts.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"

CameraBoundsSystem::CameraBoundsSystem(Contexts& contexts)
    : ReactiveSystem(
          CameraTriggers::OnCamera(contexts.game(), {GameComponentsLookup::Position, GameComponentsLookup::CameraBounds,
                                                     GameComponentsLookup::OrtographicSize})) {}

bool CameraBoundsSystem::Filter(GameEntity& e) {
  // Execute reads all of these components unchecked, so an entity lacking one must stop here.
  return e.hasCamera() && e.hasPosition() && e.hasCameraBounds() && e.hasOrtographicSize();
}

void CameraBoundsSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* e : entities) {
    const Bounds& box = e->cameraBounds().rectBounds;
    engine::Vec3& p = e->position().value;
    // With a center of 10 and an extent of 4, x is held in 6 to 14. Extents must not be negative,
    // as std::clamp needs its low bound first.
    p = {std::clamp(p.x, box.center.x - box.extents.x, box.center.x + box.extents.x),
         std::clamp(p.y, box.center.y - box.extents.y, box.center.y + box.extents.y), -10};
    const MinMax& zoom = e->cameraBounds().zoomBounds;
    float& size = e->ortographicSize().value;
    size = std::max(zoom.min, std::min(size, zoom.max));
  }
}
