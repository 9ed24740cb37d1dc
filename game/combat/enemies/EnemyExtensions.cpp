/*
 * Builds an enemy entity from its configuration and fills its stats. CreateEnemy adds components
 * in an order that matters: the config id comes before InitializeEnemyStats, which finds the
 * configuration through it, and the stats come before the health and attack range read from them.
 * The init scripts run last, on an entity that already has its health, behaviour and health bar.
 */
#include "game/combat/enemies/EnemyExtensions.h"

#include <algorithm>
#include <stdexcept>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Guid.h"
#include "game/combat/dungeons/DungeonExtensions.h"
#include "game/combat/npc_behavior/NpcBehaviorExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"

namespace EnemyExtensions {

namespace {
constexpr engine::Vec3 kHealthBarOffset{0, 0.6f, 0};
}  // namespace

GameEntity* CreateEnemy(const std::string& id, engine::Vec2 at) {
  ConfigEntity* config = ConfigManager::GetConfig(id);
  // The check precedes CreateEntity, so a bad id throws without leaving a half-built entity in the
  // context.
  if (config == nullptr || !config->hasEnemyConfig())
    throw std::invalid_argument("CreateEnemy: \"" + id + "\" is no enemy configuration");
  GameContext& game = Contexts::sharedInstance().game();
  GameEntity* enemy = game.CreateEntity();
  enemy->AddConfigId(id);
  if (config->hasPrefab()) enemy->AddPrefab(config->prefab().path);
  enemy->AddPosition(engine::Vec3{at.x, at.y, 0});
  enemy->isTargetable(true);
  enemy->AddUniqueId(NewGuid());
  InitializeEnemyStats(*enemy);
  const double health = UnitStatExtensions::GetStatFinalValue(enemy->unitStats(), HeroStatTypes::HEALTH);
  enemy->AddHealth(health, health);
  enemy->isEnemy(true);
  NpcBehaviorExtensions::ChangeNpcBehaviour(*enemy, BehaviorType::Follow);
  GameEntity* hero = game.heroEntity();
  // Without a hero the handle wraps null and the index is -1; the enemy is built all the same.
  enemy->ReplaceNpcFleeBehavior(entities::EntityHandle<GameEntity>(hero), hero != nullptr ? hero->creationIndex() : -1);
  enemy->isTargeter(true);
  enemy->AddAttacker(
      static_cast<float>(UnitStatExtensions::GetStatFinalValue(enemy->unitStats(), HeroStatTypes::ATTACK_RANGE)));
  enemy->AddContextUIAnchor(kHealthBarOffset);
  ContextUIExtensions::AddContextUI(*enemy, kHealthBar);
  const EnemyConfigComponent& enemyConfig = config->enemyConfig();
  if (!enemyConfig.initFunc.empty()) {
    // The scripts share one FunctionData, so what one writes into it the next can see.
    FunctionData data;
    data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(enemy)));
    for (const auto& script : enemyConfig.initFunc)
      if (script != nullptr) script->Execute(&data);
  }
  return enemy;
}

void InitializeEnemyStats(GameEntity& enemy) {
  // Starting from empty stats makes a second call recompute instead of stacking, and leaves them
  // empty if the configuration is not found below.
  enemy.ReplaceUnitStats({});
  Contexts& contexts = Contexts::sharedInstance();
  // Levels past the configured end: level 23 with 20 configured gives 3, while a configured level
  // gives 0 or less and no growth.
  const int32_t beyond = DungeonExtensions::GetCurrentLevel(contexts.game()) -
                         DungeonExtensions::GetLastConfiguredLevel(contexts.config());
  const CombatConfigComponent* combat =
      contexts.config().hasCombatConfig() ? &contexts.config().combatConfig() : nullptr;
  ConfigEntity* config = ConfigManager::GetConfig(enemy.configId().id);
  if (config == nullptr || !config->hasEnemyConfig()) return;
  for (const auto& [stat, base] : config->enemyConfig().stats) {
    double value = base;
    // Growth is linear in the levels beyond: base 100, multiplier 0.1 and 3 levels give 100 + 0.1
    // * 100 * 3 = 130, then the cap. The cap sits inside the branch, so configured levels use
    // their base as it stands.
    if (beyond > 0 && combat != nullptr && stat == HeroStatTypes::HEALTH.id)
      value = std::min(value + combat->healthMultiplier * value * beyond, combat->healthMax);
    else if (beyond > 0 && combat != nullptr && stat == HeroStatTypes::DAMAGE.id)
      value = std::min(value + combat->damageMultiplier * value * beyond, combat->damageMax);
    UnitStatExtensions::SetBaseValue(enemy.unitStats(), StatAttribute{stat}, value);
  }
}

}  // namespace EnemyExtensions
