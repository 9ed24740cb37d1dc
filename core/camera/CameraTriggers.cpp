/*
 * Builds the collector through which the camera's reactive systems learn of changes to chosen
 * components.
 */
#include "core/camera/CameraTriggers.h"

#include <vector>

#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "platform/entities/Group.h"

namespace CameraTriggers {

std::unique_ptr<entities::Collector> OnCamera(GameContext& game, std::initializer_list<int> components) {
  std::vector<std::pair<entities::Group*, entities::GroupEvent>> triggers;
  // One group per component lets a change to any of them trigger, even while the camera still
  // lacks the others.
  for (int component : components)
    triggers.emplace_back(&game.GetGroup(GameMatcher::AllOf({GameComponentsLookup::Camera, component})),
                          entities::GroupEvent::Added);
  return std::make_unique<entities::Collector>(std::move(triggers));
}

}  // namespace CameraTriggers
