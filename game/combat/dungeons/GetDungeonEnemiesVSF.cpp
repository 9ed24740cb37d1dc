/*
 * Turns the dungeon level in a script call's arguments into that level's configured enemy list,
 * and answers with an empty value when the call data, an integer level or the level's
 * configuration is absent.
 */
#include "game/combat/dungeons/GetDungeonEnemiesVSF.h"

#include <vector>

#include "framework/script/FunctionData.h"
#include "game/combat/dungeons/DungeonExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"

ScriptValue GetDungeonEnemiesVSF::Execute(FunctionData* data) const {
  if (data == nullptr) return {};
  const ScriptValue* level = data->args.Find(kDungeonLevel);
  if (level == nullptr || level->kind() != ScriptValue::Kind::Int) return {};
  const ConfigEntity* config = DungeonExtensions::GetDungeonConfig(level->As<int32_t>());
  if (config == nullptr) return {};
  return ScriptValue::Make<std::vector<DungeonConfigComponent_EnemyData>>(config->dungeonConfig().enemies);
}
