/*
 * Turns elapsed time into floating crates while premium sea is owned. Each run starts a new day's
 * count if needed, adds the frame time to the record's timer, and in a swimming world pays whole
 * periods out of that timer as crates. The timer, daily count and date live in the meta record,
 * while the number of floating crates is read from the group. InitializeCrate is kept apart from
 * creation so that restored crates can pass through it too.
 */
#include "game/island/premium_sea/SpawnPremiumSeaCrateSystem.h"

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/RandomUtils.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

SpawnPremiumSeaCrateSystem::SpawnPremiumSeaCrateSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::PremiumSea()));
}

void SpawnPremiumSeaCrateSystem::Initialize() { crates_ = &contexts_.game().GetGroup(GameMatcher::PremiumSeaCrate()); }

void SpawnPremiumSeaCrateSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  if (!meta.hasPremiumSea() || !contexts_.config().hasPremiumSeaConfig()) return;
  // Covers an Execute that comes before Initialize, since crates_ is read below.
  if (crates_ == nullptr) Initialize();
  const PremiumSeaConfigComponent& config = contexts_.config().premiumSeaConfig();
  PremiumSeaComponent& record = meta.premiumSea();
  const DateTime today = PremiumLandExtensions::UtcToday();
  // Any difference in date starts a fresh allowance, checked before the count is compared with the
  // daily limit.
  if (record.lastCrateDate != today) {
    record.crateCount = 0;
    record.lastCrateDate = today;
  }
  if (record.crateCount < config.maxCratePerDay) {
    // Time adds up in every world, so a stay in a world without swimming is paid out as crates on
    // the return, up to the floating limit.
    record.crateTimer += engine::GetTime().deltaTime;
    GameContext& game = contexts_.game();
    const WorldConfigComponent* world = game.hasWorld() ? WorldExtensions::GetCurrentWorld() : nullptr;
    if (world != nullptr && world->swimming) {
      // Read anew on each call: the flag set by InitializeCrate brings a new crate into the group,
      // so the loop sees the crates it has just made.
      const auto count = [this] { return static_cast<int32_t>(crates_->count()); };
      if (count() < config.maxCrate) {
        // A period of 0 or less would make crates without end; it makes none.
        while (config.crateSpawnTime > 0 && record.crateTimer >= config.crateSpawnTime) {
          // Subtracting keeps the remainder: with a 60 second period, 130 seconds give two crates
          // and leave 10.
          record.crateTimer -= config.crateSpawnTime;
          GameEntity* crate = game.CreateEntity();
          const engine::Vec2 at = GetRandomSeaPosition(game);
          crate->AddPosition(engine::Vec3{at.x, at.y, 0});
          ConfigManager::AddUniqueId(*crate);
          InitializeCrate(*crate);
          record.crateCount += 1;
          if (count() >= config.maxCrate) {
            // A full sea saves up no time, so the next crate comes a whole period after one is
            // collected, not at once.
            record.crateTimer = 0;
            break;
          }
        }
      } else if (record.crateTimer > 0) {
        record.crateTimer = 0;
      }
    }
  }
  // Time left over when the day's allowance runs out is dropped, so the next day starts from zero.
  if (record.crateCount >= config.maxCratePerDay && record.crateTimer > 0) record.crateTimer = 0;
}

// The checks let a restored crate keep the id, prefab, shape and widget it already has.
void SpawnPremiumSeaCrateSystem::InitializeCrate(GameEntity& crate) {
  if (!crate.hasUniqueId()) ConfigManager::AddUniqueId(crate);
  if (!crate.hasPrefab()) crate.AddPrefab(kPrefab);
  crate.isPremiumSeaCrate(true);
  if (!crate.hasCheckHeroNearby())
    crate.AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(kNearbyRadius, engine::Vec2{}));
  crate.ReplaceContextUIAnchor(engine::Vec3{0, kAnchorHeight, 0});
  if (!ContextUIExtensions::HasContextUI(crate, kContextUI)) ContextUIExtensions::AddContextUI(crate, kContextUI);
}

// Without a main board the position and size stay zero, and the band lies round the origin.
engine::Vec2 SpawnPremiumSeaCrateSystem::GetRandomSeaPosition(GameContext& game) {
  GameEntity* board = game.mainBoardEntity();
  engine::Vec2 b{};
  engine::Vec2 s{};
  if (board != nullptr && board->hasPosition() && board->hasBoard()) {
    b = board->position().value.xy();
    s = board->board().size;
  }
  engine::Random& random = engine::Engine::Current().random();
  engine::Vec2 at;
  // Half the crates go above or below the board, half to its sides. The sign of r picks the side
  // and its size the distance: with the board at 0 and s.y 5, r = 2 gives y = 7.5 and r = -2 gives
  // y = -8.5.
  if (RandomUtils::Bool(0.5f)) {
    at.x = random.Range(b.x - s.x - 4, b.x + s.x + 4);
    const float r = random.Range(-3.0f, 3.0f);
    at.y = b.y + r + (r >= 0 ? s.y + 0.5f : -1.5f - s.y);
  } else {
    at.y = random.Range(b.y - s.y - 4.5f, b.y + s.y + 3.5f);
    const float r = random.Range(-3.0f, 3.0f);
    at.x = b.x + r + (r >= 0 ? s.x + 1 : -1 - s.x);
  }
  return CreatePremiumLandIslandSystem::KeepOffIsland(game, at);
}
