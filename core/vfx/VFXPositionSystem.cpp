/*
 * Moves listed effects to their entity's position on each run and prunes the list. A finished
 * effect is noticed by its id no longer resolving in the service, not by an event.
 */
#include "core/vfx/VFXPositionSystem.h"

#include "core/vfx/VFXService.h"
#include "core/vfx/VFXView.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/vfx/vfx.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"

VFXPositionSystem::VFXPositionSystem(Contexts& contexts, VFXService* service)
    : group_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::VFX(), GameMatcher::Position()))),
      service_(service) {
  SetIdleWhenGroupEmpty(group_);
}

void VFXPositionSystem::Execute() {
  for (GameEntity* entity : group_.GetEntities<GameEntity>()) {
    auto& ids = entity->vFX().ids;
    if (entity->isDestroyed() || entity->isDestroyView()) {
      for (const auto& [path, id] : ids) service_->Cancel(id);
      ids.clear();
    } else {
      const engine::Vec3 position = entity->position().value;
      for (size_t i = ids.size(); i-- > 0;) {
        VFXView* view = nullptr;
        // An effect still waiting for its delay also resolves, so it is moved along and appears at
        // the entity's current place.
        if (service_->TryGetVFX(ids[i].second, view))
          view->gameObject()->SetPosition(position);
        else
          ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    // Removing the empty component also takes the entity out of the group.
    if (ids.empty()) entity->RemoveVFX();
  }
}
