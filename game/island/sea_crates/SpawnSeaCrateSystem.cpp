/*
 * Produces sea crates over time. Each Execute adds frame time to the building's timer, scaled by a
 * running boost; in a swimming world it turns whole periods into crates up to the maximum, and it
 * then counts the boost down. SpawnCrate picks a point in a band round the board, shifts it off
 * the island, ship and offer, and sets the entity up. The spawn loop reads the crate group's count
 * after each crate, so InitializeCrate must have set the SeaCrate flag by then.
 */
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/RandomUtils.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/premium_sea/CreatePremiumSeaTriggerSystem.h"
#include "game/shop/pirate_offers/PirateOfferShipSystem.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

// How far the band reaches past the board, and the crate's margins from it.
constexpr float kBand = 3.0f;

float Uniform(float lo, float hi) { return engine::Engine::Current().random().Range(lo, hi); }

// The comparison is strict, so a point exactly kClearX or kClearY away counts as clear, which is
// where the shifts below put it.
bool Inside(engine::Vec2 p, engine::Vec2 centre) {
  return std::fabs(p.x - centre.x) < SpawnSeaCrateSystem::kClearX &&
         std::fabs(p.y - centre.y) < SpawnSeaCrateSystem::kClearY;
}

}  // namespace

SpawnSeaCrateSystem::SpawnSeaCrateSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::SeaCrateBuilding()));
}

void SpawnSeaCrateSystem::Initialize() { crates_ = &contexts_.game().GetGroup(GameMatcher::SeaCrate()); }

void SpawnSeaCrateSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  MetaEntity* building = meta.seaCrateBuildingEntity();
  if (building == nullptr || !contexts_.config().hasSeaCrateConfig()) return;
  if (crates_ == nullptr) Initialize();
  const SeaCrateConfigComponent& config = contexts_.config().seaCrateConfig();
  const float delta = engine::GetTime().deltaTime;
  // Read once for the whole frame, so the frame in which a boost runs out is still counted at the
  // boosted rate.
  const bool boosted = building->hasSeaCrateBuildingBoost();
  // In place: the building's listeners hear of it once per frame below.
  SeaCrateBuildingComponent& state = building->seaCrateBuilding();
  state.timer += static_cast<double>(delta) * (boosted ? config.boostMultiplier : 1.0f);

  GameContext& game = contexts_.game();
  const WorldConfigComponent* world = game.hasWorld() ? WorldExtensions::GetCurrentWorld() : nullptr;
  // In other worlds the timer keeps growing and is not spent, so the crates it has earned appear
  // together once a swimming world is current, as far as the maximum allows.
  if (world != nullptr && world->swimming) {
    const auto count = static_cast<int32_t>(crates_->count());
    if (count < config.maxCrate) {
      double timer = state.timer;
      // A period of 0 or less would spawn without end; it spawns nothing.
      while (config.durationPerCrate > 0 && timer >= config.durationPerCrate) {
        // With a period of 60, a timer of 150, a maximum of 5 and 3 crates afloat, two spawns
        // leave 30; the sea is then full, so that 30 is dropped to 0. With 2 afloat the 30 would
        // be kept.
        timer -= config.durationPerCrate;
        SpawnCrate(game);
        if (static_cast<int32_t>(crates_->count()) >= config.maxCrate) timer = 0;
      }
      // Copied first, because `state` refers to the component that the replace rewrites.
      const std::optional<DateTime> resetDate = state.resetDate;
      const int32_t adChances = state.adChances;
      building->ReplaceSeaCrateBuilding(timer, resetDate, adChances);
    } else if (state.timer > 0) {
      // While the sea is full no progress is stored, so a freed place waits a whole period for its
      // crate.
      state.timer = 0;
    }
  }

  if (boosted) {
    const SeaCrateBuildingBoostComponent boost = building->seaCrateBuildingBoost();
    const float remaining = boost.remainingTime - delta;
    building->ReplaceSeaCrateBuildingBoost(remaining, boost.maxTime);
    if (remaining <= 0) building->RemoveSeaCrateBuildingBoost();
  }
}

GameEntity* SpawnSeaCrateSystem::SpawnCrate(GameContext& game) {
  GameEntity* crate = game.CreateEntity();
  // Position and ID come before InitializeCrate, which sets the SeaCrate flag, so whoever reacts
  // to that flag finds a crate already placed.
  const engine::Vec2 at = GetRandomPositionInSea(game);
  crate->AddPosition(engine::Vec3{at.x, at.y, 0});
  ConfigManager::AddUniqueId(*crate);
  InitializeCrate(*crate);
  return crate;
}

engine::Vec2 SpawnSeaCrateSystem::GetRandomPositionInSea(GameContext& game) {
  // Without a usable board both stay zero, and the band surrounds the origin.
  engine::Vec2 b{}, s{};
  if (GameEntity* board = game.mainBoardEntity(); board != nullptr && board->hasPosition() && board->hasBoard()) {
    b = engine::Vec2{board->position().value.x, board->position().value.y};
    s = board->board().size;
  }
  engine::Vec2 p;
  if (RandomUtils::Bool(0.5f)) {
    // Above or below the board.
    p.x = Uniform(b.x - s.x - kBand - 1, b.x + s.x + kBand + 1);
    // The sign of r picks the side and its size the distance. With the board at 0 and s.y at 10, r
    // = 2 gives 12.5 and r = -2 gives -13.5, so no crate lands between -11.5 and 10.5.
    const float r = Uniform(-kBand, kBand);
    p.y = b.y + r + (r >= 0 ? s.y + 0.5f : -1.5f - s.y);
  } else {
    // Left or right of it.
    p.y = Uniform(b.y - s.y - kBand - 1.5f, b.y + s.y + kBand + 0.5f);
    const float r = Uniform(-kBand, kBand);
    // The same scheme sideways, with a margin of 1 on both sides: with s.x at 8, r = 1 gives 10
    // and r = -1 gives -10.
    p.x = b.x + r + (r >= 0 ? s.x + 1 : -1 - s.x);
  }
  const engine::Vec3 island = CreatePremiumLandIslandSystem::GetPosition(game);
  return KeepClear(p, engine::Vec2{island.x, island.y}, PirateOfferShipSystem::GetPiratePosition(game),
                   PremiumSeaOfferPosition(game));
}

// The checks run in sequence, each on the result of the one before, so their order affects where a
// point ends up. The offer pushes to the left, the island and ship to the right.
engine::Vec2 SpawnSeaCrateSystem::KeepClear(engine::Vec2 point, engine::Vec2 island, engine::Vec2 ship,
                                            engine::Vec2 offer) {
  point = KeepOffIsland(point, island);
  if (Inside(point, ship)) point = engine::Vec2{ship.x + kClearX, ship.y + kClearY};
  if (Inside(point, offer)) point = engine::Vec2{offer.x - kClearX, offer.y + kClearY};
  return point;
}

engine::Vec2 SpawnSeaCrateSystem::KeepOffIsland(engine::Vec2 point, engine::Vec2 island) {
  return Inside(point, island) ? engine::Vec2{island.x + kClearX, island.y + kClearY} : point;
}

engine::Vec2 SpawnSeaCrateSystem::PremiumSeaOfferPosition(GameContext& game) {
  const engine::Vec3 offer = CreatePremiumSeaTriggerSystem::GetPosition(game);
  return {offer.x, offer.y};
}

// The checks before each Add let this run on a crate that already carries some of these
// components, keeping its ID, prefab and nearby shape; the anchor is overwritten regardless.
void SpawnSeaCrateSystem::InitializeCrate(GameEntity& crate) {
  if (!crate.hasUniqueId()) ConfigManager::AddUniqueId(crate);
  if (!crate.hasPrefab()) crate.AddPrefab(kPrefab);
  crate.isSeaCrate(true);
  if (!crate.hasCheckHeroNearby())
    crate.AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(kNearbyRadius, engine::Vec2{}));
  crate.ReplaceContextUIAnchor(engine::Vec3{0, kAnchorHeight, 0});
  if (!ContextUIExtensions::HasContextUI(crate, kContextUI)) ContextUIExtensions::AddContextUI(crate, kContextUI);
}

// Spawns directly, past both the timer and the configured maximum.
void SpawnSeaCrateSystem::TestSpawnPosition() {
  GameContext& game = Contexts::sharedInstance().game();
  for (int i = 0; i < kTestSpawnCount; ++i) SpawnCrate(game);
}

// Crates are only flagged here, not destroyed on the spot. The loop walks a filled vector, so it
// does not depend on the group staying unchanged.
void SpawnSeaCrateSystem::DestroySpawnCrates() {
  std::vector<GameEntity*> crates;
  for (GameEntity* crate : Contexts::sharedInstance().game().GetGroup(GameMatcher::SeaCrate()).GetEntities(crates))
    crate->isDestroyed(true);
}
