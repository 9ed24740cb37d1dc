#include "game/world/WorldTypes.h"

#include "game/world/hero/EntityPhysicsBehaviour.h"
#include "game/world/hero/FootprintEmitter.h"
#include "platform/engine/TypeRegistry.h"

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.Register<EntityPhysicsBehaviour>("EntityPhysicsBehaviour");
  registry.Register<FootprintEmitter>("FootprintEmitter");
}
