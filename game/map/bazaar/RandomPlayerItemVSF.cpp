/*
 * Draws one item's config id for a script from the configurations sharing a tag, narrowing the
 * choice to items with several copies among the meta entities when such items exist.
 */
#include "game/map/bazaar/RandomPlayerItemVSF.h"

#include <vector>

#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ScriptSeedScope.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"

ScriptValue RandomPlayerItemVSF::Execute(FunctionData* functionData) const {
  std::string wanted = tag.IsNull() ? std::string() : tag.GetValue(functionData);
  if (wanted.empty()) wanted = "basic_item";
  Contexts& contexts = Contexts::sharedInstance();
  std::vector<ConfigEntity*> candidates;
  std::vector<ConfigEntity*> favourites;
  for (ConfigEntity* config : ContextsExtensions::GetEntitiesWithTag(contexts.config(), wanted)) {
    if (!config->hasUniqueId()) continue;
    candidates.push_back(config);
    // With one meta entity for A, two for B and three for C, only B and C become favourites. If no
    // id reaches two, the draw falls back to the whole candidate list.
    if (ContextsExtensions::GetEntitiesWithConfigId(contexts.meta(), config->uniqueId().id).size() >= 2)
      favourites.push_back(config);
  }
  if (candidates.empty()) return ScriptValue();
  const std::vector<ConfigEntity*>& pool = favourites.empty() ? candidates : favourites;
  // The scope must open before the draw, or the pick would not follow the call's seed.
  ScriptSeedScope seed(functionData);
  const int32_t pick = engine::Engine::Current().random().Range(0, static_cast<int32_t>(pool.size()));
  return ScriptValue(pool[static_cast<size_t>(pick)]->uniqueId().id);
}

void RandomPlayerItemVSF::DescribeFields(ScriptFields& fields) { fields.Add("tag", tag); }
