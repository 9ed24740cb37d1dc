/*
 * Lets configuration scripts grant the bot boost and test the player's progress. All three
 * functions work on the shared meta context, and the two tests answer false while the state they
 * read does not exist.
 */
#include "game/world/hero_bot/HeroBotScriptFunctions.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"

ScriptValue IncreaseHeroBotTimeVSF::Execute(FunctionData* data) const {
  // A call without data counts as a real one and grants the boost.
  if (data != nullptr && data->isSandbox) return {};
  Contexts::sharedInstance().meta().isHeroBotBoostPurchased(true);
  return {};
}

ScriptValue IsPassedMapProgressionVSF::Execute(FunctionData* data) const {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasMapProgression()) return ScriptValue(false);
  const int32_t index = mapIndex.GetValue(data);
  const auto& progression = meta.mapProgression();
  // With `mapIndex` 2 and `orderAmount` 5, a current index of 3 passes at any progress, while an
  // index of 2 needs a progression of 5 or more.
  return ScriptValue(progression.currentIndex >= index + 1 ||
                     (progression.currentIndex == index && progression.progression >= orderAmount.GetValue(data)));
}

void IsPassedMapProgressionVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("mapIndex", mapIndex);
  fields.Add("orderAmount", orderAmount);
}

ScriptValue IsPassedPlayerLevelVSF::Execute(FunctionData* data) const {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return ScriptValue(meta.hasPlayerLevel() && meta.playerLevel().currentLevel >= level.GetValue(data));
}

void IsPassedPlayerLevelVSF::DescribeFields(ScriptFields& fields) { fields.Add("level", level); }
