/*
 * Answers which configuration a dungeon level uses, which level is being played and whether the
 * dungeon event runs. Nothing is cached: each call reads the contexts anew. Levels without a
 * configuration of their own draw on a shared pool, and CheckLastLevelPool makes sure that such a
 * pool exists wherever dungeons are configured.
 */
#include "game/combat/dungeons/DungeonExtensions.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/script/ScriptSeedScope.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace DungeonExtensions {

ConfigEntity* GetDungeonConfig(ConfigContext& config, int32_t level) {
  if (ConfigEntity* own = ContextsExtensions::GetEntityWithDungeonConfigIndex(config, level); own != nullptr)
    return own;
  // The indexed entities are copied into a vector so that one can be picked by position.
  std::vector<ConfigEntity*> pool;
  for (ConfigEntity* entry : ContextsExtensions::GetEntitiesWithDungeonConfigLastLevelPool(config, true))
    pool.push_back(entry);
  if (pool.empty()) {
    Dbg::LogError("No dungeon configuration for level " + std::to_string(level) + " and no last-level pool");
    return nullptr;
  }
  // The level is the seed and the scope has to be open before the draw, or the same level could
  // give a different dungeon on each call. The pick also depends on the size and order of the
  // pool, so changing the pool can change the dungeon of levels that draw on it.
  ScriptSeedScope seeded{std::optional<int32_t>(level)};
  // The upper bound is exclusive: a pool of 3 gives 0, 1 or 2, all valid positions.
  const int32_t pick = engine::Engine::Current().random().Range(0, static_cast<int32_t>(pool.size()));
  return pool[static_cast<size_t>(pick)];
}

ConfigEntity* GetDungeonConfig(int32_t level) { return GetDungeonConfig(Contexts::sharedInstance().config(), level); }

int32_t GetLastConfiguredLevel(ConfigContext& config) {
  int32_t last = 0;
  for (ConfigEntity* dungeon : config.GetGroup(ConfigMatcher::DungeonConfig()).GetEntities<ConfigEntity>())
    last = std::max(last, dungeon->dungeonConfig().index);
  return last;
}

void CheckLastLevelPool(ConfigContext& config) {
  // A configuration without dungeons passes, as no level needs the pool then.
  if (config.GetGroup(ConfigMatcher::DungeonConfig()).count() == 0) return;
  if (ContextsExtensions::GetEntitiesWithDungeonConfigLastLevelPool(config, true).size() > 0) return;
  throw std::runtime_error("Dungeon configuration: no dungeon has \"lastLevelPool\" set, so levels past " +
                           std::to_string(GetLastConfiguredLevel(config)) + " have none");
}

int32_t GetCurrentLevel(GameContext& game) {
  const GameEntity* world = game.worldEntity();
  return world != nullptr && world->hasDungeon() ? world->dungeon().level : 0;
}

// No event entity, or one without a status, counts as not started.
bool IsDungeonEventStarted(MetaContext& meta) {
  MetaEntity* event = meta.GetGroup(MetaMatcher::DungeonEventProgression()).GetSingleEntity<MetaEntity>();
  return event != nullptr && event->hasInGameEventStatus() &&
         event->inGameEventStatus().value == InGameEventStatusComponent_Status::Started;
}

}  // namespace DungeonExtensions
