/*
 * Decides when the premium sea offer appears and creates its trigger entity. Two collectors wake
 * Execute: a player level change can unlock the offer, and a world change can show an offer
 * unlocked before. The unlock is remembered in the stats of the meta context, while CanCreate
 * guards both paths against a second trigger, a sea already owned, the wrong world or a level that
 * is too low.
 */
#include "game/island/premium_sea/CreatePremiumSeaTriggerSystem.h"

#include <memory>

#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/entities/Collector.h"

CreatePremiumSeaTriggerSystem::CreatePremiumSeaTriggerSystem(Contexts& contexts)
    : contexts_(contexts),
      levels_(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())),
      worlds_(contexts.game().CreateCollector(GameMatcher::World())) {
  // The system rests while both collectors are empty, which is why Execute clears them even when
  // it creates nothing.
  SetIdleWhenEmpty({levels_.get(), worlds_.get()});
}

// Defined here because the header only forward-declares Collector, and unique_ptr needs the full
// type to delete it.
CreatePremiumSeaTriggerSystem::~CreatePremiumSeaTriggerSystem() = default;

bool CreatePremiumSeaTriggerSystem::CanCreate() const {
  const GameContext& game = contexts_.game();
  const MetaContext& meta = contexts_.meta();
  if (game.isPremiumSeaTrigger() || meta.hasPremiumSea() || !PremiumLandExtensions::IsMainWorld(game)) return false;
  if (!contexts_.config().hasPremiumSeaConfig() || !meta.hasPlayerLevel()) return false;
  return meta.playerLevel().currentLevel >= contexts_.config().premiumSeaConfig().unlockLevel;
}

void CreatePremiumSeaTriggerSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  if (levels_->count() > 0) {
    // A level change unlocks the offer only with premium land owned, and the flag is set only when
    // the trigger was really created.
    if (meta.hasPremiumLand() && meta.hasStats() && CanCreate()) {
      Create();
      meta.stats().data.unlockedPremiumSeaTrigger = true;
    }
    levels_->ClearCollectedEntities();
  }
  if (worlds_->count() > 0) {
    if (meta.hasStats()) {
      StatsData& stats = meta.stats().data;
      // At the maximum level no further level-up can unlock the offer, so entering a world sets
      // the flag here, with or without premium land.
      if (meta.hasPlayerLevel() && contexts_.config().hasPlayerLevelConfig() && PlayerLevelExtensions::IsLevelMaxed())
        stats.unlockedPremiumSeaTrigger = true;
      // If the level block above has just made the trigger, CanCreate now returns false and no
      // second one appears.
      if (stats.unlockedPremiumSeaTrigger && CanCreate()) Create();
    }
    worlds_->ClearCollectedEntities();
  }
}

void CreatePremiumSeaTriggerSystem::Create() {
  GameContext& game = contexts_.game();
  GameEntity* trigger = game.CreateEntity();
  trigger->AddPosition(GetPosition(game));
  trigger->AddPrefab(kPrefab);
  trigger->isPremiumSeaTrigger(true);
  trigger->AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(1.5f, engine::Vec2{0.25f, 0.25f}));
}

void CreatePremiumSeaTriggerSystem::TearDown() {
  levels_->Deactivate();
  worlds_->Deactivate();
}

engine::Vec3 CreatePremiumSeaTriggerSystem::GetPosition(GameContext& game) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasPosition() || !board->hasBoard()) return {};
  const engine::Vec3 p = board->position().value;
  // The board's size counts from its centre to its edge: a centre x of 0 and a size x of 5 give -5
  // - 1 = -6.
  return {p.x - board->board().size.x - 1, p.y, 0};
}
