#include <stdexcept>
#include <string>

#include "generated/game/events/collect_event/collect_event.ecs.h"

// Batches of no pieces or of no length would never fill the board, or fill
// it without end in one frame; refused here rather than every frame.
void LoadCollectEventConfig(CollectEventConfigComponent& component) {
  if (component.piecePerRecharge <= 0)
    throw std::invalid_argument("piecePerRecharge must be positive, not " + std::to_string(component.piecePerRecharge));
  if (component.timeToRecharge <= 0)
    throw std::invalid_argument("timeToRecharge must be positive, not " + std::to_string(component.timeToRecharge));
}
