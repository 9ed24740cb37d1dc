/*
 * Sets up the farm event by adding its one input system to the feature.
 */
#include "game/island/dovrin_farm/DovrinFarmEventSystems.h"

#include <memory>

#include "game/island/dovrin_farm/DovrinFarmEventInputSystem.h"

DovrinFarmEventSystems::DovrinFarmEventSystems(Contexts& contexts) {
  Add(std::make_unique<DovrinFarmEventInputSystem>(contexts));
}
