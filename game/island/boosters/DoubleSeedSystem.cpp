/*
 * Advances double seed's charge cycle once per frame through the shared life cycle and offers a
 * reset that, being static, works on the shared contexts.
 */
#include "game/island/boosters/DoubleSeedSystem.h"

#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/ChargedBooster.h"
#include "platform/engine/Engine.h"

void DoubleSeedSystem::Execute() {
  const ChargedBooster& booster = ChargedBooster::DoubleSeed();
  // The two nulls stand where the giant booster passes its enable and disable functions; double
  // seed needs neither, as its effect is read from the record's state.
  BoosterExtensions::RunLifeCycle(contexts_, booster, engine::GetTime().deltaTime,
                                  BoosterExtensions::CanRun(contexts_.meta(), booster), nullptr, nullptr);
}

void DoubleSeedSystem::ResedDoubleSeed() {
  BoosterExtensions::Reset(Contexts::sharedInstance().meta(), ChargedBooster::DoubleSeed());
}
