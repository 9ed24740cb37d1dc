/*
 * Puts together the systems of premium sea and offers three console shortcuts into their state.
 * The shortcuts do no spawning or filling of crates or diamonds themselves: they write the record
 * or a timer, and the regular systems act on it when they next run. Enable goes through the same
 * two steps as the offer's reward.
 */
#include "game/island/premium_sea/PremiumSeaSystems.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/island/premium_sea/CollectPremiumSeaCrateSystem.h"
#include "game/island/premium_sea/CreatePremiumSeaTriggerSystem.h"
#include "game/island/premium_sea/DolphinSystem.h"
#include "game/island/premium_sea/InteractDolphinSystem.h"
#include "game/island/premium_sea/PremiumSeaSwimmingSpeedSystem.h"
#include "game/island/premium_sea/PremiumSeaTriggerSystems.h"
#include "game/island/premium_sea/SpawnPremiumSeaCrateSystem.h"
#include "game/island/premium_sea/UnlockPremiumSeaVSF.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"

PremiumSeaSystems::PremiumSeaSystems(Contexts& contexts) {
  Add(std::make_unique<CreatePremiumSeaTriggerSystem>(contexts));
  Add(std::make_unique<RepositionPremiumSeaTriggerSystem>(contexts));
  Add(std::make_unique<InteractPremiumSeaTriggerSystem>(contexts));
  Add(std::make_unique<DestroyPremiumSeaTriggerSystem>(contexts));
  Add(std::make_unique<PremiumSeaSwimmingSpeedSystem>(contexts));
  Add(std::make_unique<DolphinSystem>(contexts));
  Add(std::make_unique<InteractDolphinSystem>(contexts));
  Add(std::make_unique<SpawnPremiumSeaCrateSystem>(contexts));
  Add(std::make_unique<CollectPremiumSeaCrateSystem>(contexts));
}

// The result of SetRecord is ignored, so the dolphin step runs even when the record was already
// there, and without the reward's check for a swimming world.
void PremiumSeaSystems::Enable() {
  Contexts& contexts = Contexts::sharedInstance();
  UnlockPremiumSeaVSF::SetRecord(contexts);
  UnlockPremiumSeaVSF::CreateDolphin(contexts);
}

void PremiumSeaSystems::DolphinSpeedUp() {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* dolphin = contexts.game().dolphinEntity();
  if (dolphin == nullptr || !contexts.config().hasPremiumSeaConfig()) return;
  const PremiumSeaConfigComponent& config = contexts.config().premiumSeaConfig();
  // The time for a full load: at 30 seconds a diamond and a limit of 10, the timer becomes 300.
  dolphin->dolphin().timer =
      static_cast<double>(config.dolphinTimeToCollectDiamonds) * static_cast<double>(config.dolphinDiamondLimit);
}

void PremiumSeaSystems::CrateSpeedUp() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.meta().hasPremiumSea() || !contexts.config().hasPremiumSeaConfig()) return;
  const PremiumSeaConfigComponent& config = contexts.config().premiumSeaConfig();
  // Enough time for a full set: with a 60 second period and 3 crates the timer becomes 180, and
  // the spawn system takes 60 off for each crate. Its limits still hold, so crates appear only in
  // a swimming world and while the day's allowance lasts.
  contexts.meta().premiumSea().crateTimer = config.crateSpawnTime * static_cast<double>(config.maxCrate);
}
