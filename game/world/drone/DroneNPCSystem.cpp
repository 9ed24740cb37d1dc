/*
 * Runs the drone's cooldown and answers activation requests gathered by a collector. Initialize
 * must run before requests can be seen; until then Execute only counts down.
 */
#include "game/world/drone/DroneNPCSystem.h"

#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/world/drone/DroneExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"

DroneNPCSystem::DroneNPCSystem(Contexts& contexts) : contexts_(contexts) {}

DroneNPCSystem::~DroneNPCSystem() = default;

void DroneNPCSystem::Initialize() { activations_ = contexts_.game().CreateCollector(GameMatcher::ActivateDroneNPC()); }

void DroneNPCSystem::Execute() {
  // Counting down first means a cooldown started by Send in this frame loses no time until the
  // next one.
  CountDown();
  if (!activations_ || activations_->count() == 0) return;
  Send();
}

void DroneNPCSystem::TearDown() {
  if (activations_) activations_->Deactivate();
}

void DroneNPCSystem::CountDown() {
  GameEntity* cooldown = contexts_.game().droneNPCCooldownEntity();
  if (cooldown == nullptr) return;
  // In place: the HUD button follows the removal, not every tick.
  cooldown->droneNPCCooldown().remainingTime -= engine::GetTime().deltaTime;
  if (cooldown->droneNPCCooldown().remainingTime <= 0) cooldown->Destroy();
}

// Adds the boost once, whatever the number of requests, then consumes them all. Without a drone
// config there is neither boost nor cooldown, but the requests are still removed.
void DroneNPCSystem::Send() {
  GameContext& game = contexts_.game();
  const ConfigContext& config = contexts_.config();
  if (config.hasDroneNPCConfig()) {
    const DroneNPCConfigComponent& drone = config.droneNPCConfig();
    const double t = DroneExtensions::GetActiveTime(contexts_.meta(), drone);
    BoosterExtensions::AddOrderGoldBoostTime(game, t);
  } else {
    Dbg::LogError("The drone was sent without a DroneNPCConfig: nothing is boosted");
  }
  // Requests already destroyed since they were collected are skipped.
  for (GameEntity* request : activations_->GetCollectedEntities<GameEntity>())
    if (request->isEnabled()) request->Destroy();
  if (config.hasDroneNPCConfig()) {
    const double cooldown = config.droneNPCConfig().cooldown;
    // A cooldown still running is set back to its full length, not extended.
    if (GameEntity* running = game.droneNPCCooldownEntity())
      running->ReplaceDroneNPCCooldown(cooldown);
    else
      game.SetDroneNPCCooldown(cooldown);
  }
  // Without this the same requests would trigger another sending next frame.
  activations_->ClearCollectedEntities();
}
