#include "game/world/WorldTypes.h"

#include "game/world/collectibles/CollectibleCollectEventViewController.h"
#include "game/world/collectibles/CollectibleProductViewController.h"
#include "game/world/hero/EntityPhysicsBehaviour.h"
#include "game/world/hero/FootprintEmitter.h"
#include "game/world/hero/HeroContextUIObject.h"
#include "game/world/hero/HeroSkillView.h"
#include "game/world/hero/HeroSkinController.h"
#include "game/world/hero/HeroUpgradeViewModel.h"
#include "game/world/hero/HeroView.h"
#include "game/world/hero/HeroViewController.h"
#include "game/world/hero_bot/HeroBotViewModel.h"
#include "platform/engine/TypeRegistry.h"

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.Register<EntityPhysicsBehaviour>("EntityPhysicsBehaviour");
  registry.Register<FootprintEmitter>("FootprintEmitter");
  registry.Register<CollectibleProductViewController>("CollectibleProductViewController");
  registry.Register<CollectibleCollectEventViewController>("CollectibleCollectEventViewController");
  registry.Register<HeroViewController>("HeroViewController");
  registry.Register<HeroView>("HeroView");
  registry.Register<MountView>("MountView");
  registry.Register<HeroPart>("HeroPart");
  registry.Register<HeroSkinController>("HeroSkinController");
  registry.Register<HeroSkin>("HeroSkin");
  registry.Register<HeroContextUIObject>("HeroContextUIObject");
  registry.Register<HeroSkillView>("HeroSkillView");
  registry.Register<HeroUpgradeViewModel>("HeroUpgradeViewModel");
  registry.Register<HeroBotViewModel>("HeroBotViewModel");
}
