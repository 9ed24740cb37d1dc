/*
 * Three collectors, on the player level, entry into the level state and the map progression, gate
 * one shared check that sets the land-crate timer in the game context. They are made switched off,
 * activated by Initialize and switched off again by TearDown. Once the timer exists, the check
 * returns at its first test.
 */
#include "game/world/land_crates/UnlockLandCrateSystem.h"

#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/land_crates/land_crates.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"

UnlockLandCrateSystem::UnlockLandCrateSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; they collect from Initialize on.
  levels_ = contexts_.meta().CreateCollector(MetaMatcher::PlayerLevel());
  levels_->Deactivate();
  entered_ = contexts_.game().CreateCollector(
      GameMatcher::AllOf(GameMatcher::OnEnteredGameState(), GameMatcher::LevelGameState()));
  entered_->Deactivate();
  maps_ = contexts_.meta().CreateCollector(MetaMatcher::MapProgression());
  maps_->Deactivate();
  SetIdleWhenEmpty({levels_.get(), entered_.get(), maps_.get()});
}

UnlockLandCrateSystem::~UnlockLandCrateSystem() = default;

void UnlockLandCrateSystem::Initialize() {
  levels_->Activate();
  entered_->Activate();
  maps_->Activate();
  // Checked once without waiting for a change, since a map already far enough on may raise none
  // after the collectors start.
  UnlockLandCrate();
}

void UnlockLandCrateSystem::Execute() {
  if (levels_->count() == 0 && entered_->count() == 0 && maps_->count() == 0) return;
  UnlockLandCrate();
  // Cleared whether or not the timer was set; left full, the collectors would let the check run on
  // every Execute.
  levels_->ClearCollectedEntities();
  entered_->ClearCollectedEntities();
  maps_->ClearCollectedEntities();
}

void UnlockLandCrateSystem::TearDown() {
  if (levels_) levels_->Deactivate();
  if (entered_) entered_->Deactivate();
  if (maps_) maps_->Deactivate();
}

void UnlockLandCrateSystem::UnlockLandCrate() {
  GameContext& game = contexts_.game();
  const MetaContext& meta = contexts_.meta();
  const ConfigContext& config = contexts_.config();
  // A timer that already runs is left alone, so a level-up cannot set its countdown back to a full
  // period.
  if (game.hasLandCrateTimer() || !game.hasWorld() || game.world().id != LevelConstants::kMainWorld) return;
  // Index 4 still returns here; 5 is the first that goes on.
  if (!meta.hasMapProgression() || meta.mapProgression().currentIndex <= kUnlockAfterIndex) return;
  if (!config.hasLandCrateConfig()) return;
  // A full period, so the first crate comes at the next spawn step.
  game.SetLandCrateTimer(config.landCrateConfig().durationPerCrate);
}
