/*
 * Turns elapsed time into currency objects on the main board. Execute walks the configured spawn
 * entries, advances a saved timer for each and, when the interval is reached, has MakeObject build
 * an object that slides from the spawner to a random board position. Timers and day counts live in
 * the PremiumLand component of the meta context, so the system itself carries nothing between
 * runs. A change of UTC date resets them before any entry is handled.
 */
#include "game/island/premium_land/PremiumLandSpawningSystem.h"

#include <cstdint>

#include "core/config/ConfigManager.h"
#include "core/move/MoveExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/ScriptValue.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/premium_land/CreatePremiumLandSpawnersSystem.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"

namespace {

// Counts by config id, so two spawn entries with the same objectId share one count. Objects
// already flagged destroyed are skipped and free their place at once.
size_t StandingObjects(GameContext& game, const std::string& objectId) {
  size_t count = 0;
  for (GameEntity* object : ContextsExtensions::GetEntitiesWithConfigId(game, objectId))
    if (!object->isDestroyed()) ++count;
  return count;
}

void MakeObject(GameContext& game, const PremiumLandConfigComponent_SpawnData& config, const std::string& currency,
                engine::Vec3 from, engine::Vec2 to) {
  GameEntity* object = game.CreateEntity();
  object->AddConfigId(config.objectId);
  ConfigManager::AddUniqueId(*object);
  object->isBoardObject(true);
  object->isPlantReadyToCollect(true);
  object->AddCurrencyPlant(currency, CheckedCast<int32_t>(config.currencyAmountPerObject),
                           CheckedCast<int32_t>(config.piecePerObject));
  object->AddPrefab(PremiumLandSpawningSystem::kObjectPrefab);
  // The object starts at the spawner's position, and the move below takes it to its landing point,
  // at z 0.
  object->AddPosition(from);
  MoveExtensions::AddMove(*object, engine::Vec3{to.x, to.y, 0}, PremiumLandSpawningSystem::kSlideSeconds,
                          Easing_EaseType::Lerp, true);
}

}  // namespace

PremiumLandSpawningSystem::PremiumLandSpawningSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::PremiumLand()));
}

void PremiumLandSpawningSystem::Execute() {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  if (!PremiumLandExtensions::IsMainWorld(game) || !meta.hasPremiumLand()) return;
  if (!contexts_.config().hasPremiumLandConfig()) return;
  PremiumLandComponent& record = meta.premiumLand();
  const DateTime today = PremiumLandExtensions::UtcToday();
  // The test is for a different date, not a later one, so a clock set back also resets the counts.
  if (record.date != today) {
    record.date = today;
    for (auto& [id, saved] : record.spawnData) saved = PremiumLandComponent_SpawnData{};
  }
  const double delta = engine::GetTime().deltaTime;
  for (const auto& [id, config] : contexts_.config().premiumLandConfig().spawnData) {
    // operator[] adds a fresh entry for an id the record doesn't hold yet. The reference writes
    // straight into the record.
    PremiumLandComponent_SpawnData& saved = record.spawnData[id];
    if (saved.spawnedObjectsPerDay >= config.maxObjectPerDay) continue;
    // A full board holds the timer at 0, so once an object is collected a whole interval must pass
    // before the next one.
    if (static_cast<double>(StandingObjects(game, config.objectId)) >= config.maxObject) {
      saved.timer = 0;
      continue;
    }
    saved.timer += delta;
    // At most one object per entry is made in a run, and the excess time is kept: with an interval
    // of 10, a timer of 25 makes one object and leaves 15 for the next run.
    if (saved.timer >= config.spawnInterval) {
      const engine::Vec2 to = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
      const std::string currency = config.currency ? config.currency->Execute(nullptr).ToString() : std::string();
      GameEntity* spawner = ContextsExtensions::GetEntityWithPremiumLandSpawner(game, id);
      // Without a spawner entity that has a position, the object starts from the place computed
      // for the configured corner.
      const engine::Vec3 from = spawner != nullptr && spawner->hasPosition()
                                    ? spawner->position().value
                                    : CreatePremiumLandSpawnersSystem::GetSpawnerPosition(game, config.corner);
      MakeObject(game, config, currency, from, to);
      saved.spawnedObjectsPerDay += 1;
      saved.timer -= config.spawnInterval;
    }
    // The last object of the day also drops the leftover time, since later runs skip this entry
    // before reaching its timer.
    if (saved.spawnedObjectsPerDay >= config.maxObjectPerDay) saved.timer = 0;
  }
}
