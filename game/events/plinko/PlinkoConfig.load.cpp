#include <stdexcept>
#include <string>

#include "generated/game/events/plinko/plinko.ecs.h"

// A session prices its n-th extra ball and undo from these lists, so an
// empty one would leave a purchase without a price.
void LoadPlinkoConfig(PlinkoConfigComponent& component) {
  if (component.extraBallCost.empty()) throw std::invalid_argument("extraBallCost must list at least one price");
  if (component.undoCost.empty()) throw std::invalid_argument("undoCost must list at least one price");
  for (size_t i = 1; i < component.progression.size(); ++i)
    if (component.progression[i].requiredPoints < component.progression[i - 1].requiredPoints)
      throw std::invalid_argument("progression must ascend by requiredPoints, stage " + std::to_string(i) +
                                  " does not");
}
