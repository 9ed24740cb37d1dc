/*
 * Ties the type names that files use to the component classes built for them.
 */
#include "platform/engine/EngineTypes.h"

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PositionConstraint.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void RegisterTypes(TypeRegistry& registry) {
  // Each string stands apart from its C++ class: renaming a class changes nothing for files, while
  // changing a string leaves files with the old name unmatched. A new component needs its header
  // above as well as a line here.
  registry.Register<Animation>("Animation");
  registry.Register<Animator>("Animator");
  registry.Register<Camera>("Camera");
  registry.Register<SortingGroup>("SortingGroup");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<TrailRenderer>("TrailRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<PositionConstraint>("PositionConstraint");
}

}  // namespace engine
