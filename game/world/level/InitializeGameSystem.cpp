/*
 * Sets up what must exist before the first level loads. It creates two stats entities, one flagged
 * for the hero and one for the dungeon hero, fills both from the same configuration, and then
 * requests the level state that loads the main world. Analytics and the tutorial status are
 * touched only when the game services are up.
 */
#include "game/world/level/InitializeGameSystem.h"

#include "core/config/ConfigManager.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Log.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

void InitializeGameSystem::Initialize() {
  if (GameServices::IsInitialized()) GameServices::AnalyticsHandler()->SetPayloads();
  const bool tutorial = GameServices::IsInitialized() && GameServices::Tutorial()->IsEnabled();
  engine::Log::Info(std::string("Tutorial Status: ") + (tutorial ? "True" : "False"));

  MetaContext& meta = contexts_.meta();
  MetaEntity* hero = meta.CreateEntity();
  hero->AddUnitStats({});
  hero->isHeroStats(true);
  MetaEntity* dungeonHero = meta.CreateEntity();
  dungeonHero->AddUnitStats({});
  dungeonHero->isDungeonHeroStats(true);

  ConfigEntity* config = ConfigManager::GetConfig("hero_1");
  if (config != nullptr && config->hasHeroConfig()) {
    // Both entities get the same starting values and are separate from then on. Without the
    // configuration they still exist, with empty stats.
    for (const auto& [attribute, value] : config->heroConfig().baseStats) {
      UnitStatExtensions::SetBaseValue(hero->unitStats(), attribute, value);
      UnitStatExtensions::SetBaseValue(dungeonHero->unitStats(), attribute, value);
    }
  } else {
    Dbg::LogError("No hero configuration \"hero_1\": the hero starts without base stats");
  }
  UnitStatExtensions::ApplyStats(*hero);

  // The level flag and the world to load go on the state entity just made; the level state systems
  // match on that flag.
  GameEntity* state = GameStateContextExtensions::ChangeGameState(contexts_.game());
  state->isLevelGameState(true);
  state->AddLoadWorld("dv_world_main");
}
