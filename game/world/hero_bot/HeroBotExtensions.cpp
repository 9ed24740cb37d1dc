/*
 * Resolves which bot the loaded world uses and reads that bot's time, unlock state and look from
 * its configuration. Callers fetch the entity with GetWorldBotConfig first and hand its component
 * to the other functions.
 */
#include "game/world/hero_bot/HeroBotExtensions.h"

#include <exception>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/utils/Dbg.h"
#include "game/world/hero_bot/HeroBotVisualData.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace HeroBotExtensions {

double GetActiveTime(const MetaContext& meta, const HeroBotConfigComponent& config) {
  return meta.isHeroBotBoostPurchased() ? config.activeTimeWithPurchase : config.activeTime;
}

bool IsUnlocked(const HeroBotConfigComponent& config) {
  if (!config.unlockedFunc) return false;
  // The script call and the conversion of its answer share one try, so a failure in either counts
  // as locked.
  try {
    return config.unlockedFunc->Execute(nullptr).As<bool>();
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Hero bot unlock script failed: ") + e.what());
    return false;
  }
}

ConfigEntity* GetWorldBotConfig(GameContext& game, ConfigContext& config) {
  if (!game.hasWorld()) return nullptr;
  const ConfigEntity* world = ContextsExtensions::GetEntityWithUniqueId(config, game.world().id);
  if (world == nullptr || !world->hasWorldConfig() || world->worldConfig().heroBotDataId.empty()) return nullptr;
  ConfigEntity* bot = ContextsExtensions::GetEntityWithUniqueId(config, world->worldConfig().heroBotDataId);
  // An id can resolve to an entity of another kind, hence the check for the bot component.
  return bot != nullptr && bot->hasHeroBotConfig() ? bot : nullptr;
}

const HeroBotVisualData* VisualData(HeroBotConfigComponent& config) {
  // The component owns the loaded data; the returned pointer is borrowed and lasts as long as
  // `data` holds it.
  if (!config.data && !config.visualData.empty()) config.data = HeroBotVisualData::Load(config.visualData);
  return config.data.get();
}

}  // namespace HeroBotExtensions
