#include "game/world/WorldTypes.h"

#include "game/world/collectibles/CollectibleCollectEventViewController.h"
#include "game/world/collectibles/CollectibleProductViewController.h"
#include "game/world/hero/EntityPhysicsBehaviour.h"
#include "game/world/hero/FootprintEmitter.h"
#include "game/world/level/CollectMaterialWorldGoalViewModel.h"
#include "game/world/level/TimedWorldGoalViewModel.h"
#include "game/world/magician/MagicianViewController.h"
#include "platform/engine/TypeRegistry.h"

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.Register<EntityPhysicsBehaviour>("EntityPhysicsBehaviour");
  registry.Register<FootprintEmitter>("FootprintEmitter");
  registry.Register<CollectibleProductViewController>("CollectibleProductViewController");
  registry.Register<CollectibleCollectEventViewController>("CollectibleCollectEventViewController");
  registry.Register<MagicianViewController>("MagicianViewController");
  registry.Register<CollectMaterialWorldGoalViewModel>("CollectMaterialWorldGoalViewModel");
  registry.Register<TimedWorldGoalViewModel>("TimedWorldGoalViewModel");
}
