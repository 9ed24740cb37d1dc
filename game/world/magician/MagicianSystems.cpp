/*
 * Adds the system that creates the magician ahead of the one that answers a hero stopping beside
 * it.
 */
#include "game/world/magician/MagicianSystems.h"

#include <memory>

#include "game/world/magician/CreateMagicianSystem.h"
#include "game/world/magician/InteractMagicianSystem.h"

MagicianSystems::MagicianSystems(Contexts& contexts) {
  Add(std::make_unique<CreateMagicianSystem>(contexts));
  Add(std::make_unique<InteractMagicianSystem>(contexts));
}
