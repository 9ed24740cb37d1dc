/*
 * Walking is added ahead of the pet and worker systems, so in that order positions are already
 * advanced and finished walks already removed when pets and workers decide what to do next.
 */
#include "game/world/npcs/NpcSystems.h"

#include <memory>

#include "game/world/npcs/NpcMoveSystem.h"
#include "game/world/pets/PetCollectPlantSystem.h"
#include "game/world/pets/PetIdleSystem.h"
#include "game/world/pets/PetSelectPlantSystem.h"
#include "game/world/workers/WorkerPlantSystem.h"
#include "game/world/workers/WorkerSystem.h"

NpcSystems::NpcSystems(Contexts& contexts) {
  Add(std::make_unique<NpcMoveSystem>(contexts));
  Add(std::make_unique<PetSelectPlantSystem>(contexts));
  Add(std::make_unique<PetCollectPlantSystem>(contexts));
  Add(std::make_unique<PetIdleSystem>(contexts));
  Add(std::make_unique<WorkerSystem>(contexts));
  Add(std::make_unique<WorkerPlantSystem>(contexts));
}
