/*
 * Lets scripts buy a pass or prolong one. Both functions find the pass by its unique id, create it
 * through IslandPassExtensions when there is none, and hand the entity back to the script. An
 * empty value means that nothing was bought or extended.
 */
#include "game/shop/island_pass/IslandPassScriptFunctions.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"

namespace {

ScriptValue Made(MetaEntity* pass) {
  return pass != nullptr ? ScriptValue(static_cast<entities::Entity*>(pass)) : ScriptValue();
}

}  // namespace

ScriptValue UnlockIslandPassVSF::Execute(FunctionData* data) const {
  if (data == nullptr || data->isSandbox) return ScriptValue();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::string id = passId.GetValue(data);
  // The id being taken by an entity of any kind is enough to stop the purchase.
  if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr) return ScriptValue();
  return Made(IslandPassExtensions::CreatePass(meta, id));
}

void UnlockIslandPassVSF::DescribeFields(ScriptFields& fields) { fields.Add("passId", passId); }

ScriptValue ExtendIslandPassVSF::Execute(FunctionData* data) const {
  if (data == nullptr || data->isSandbox) return ScriptValue();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::string id = passId.GetValue(data);
  MetaEntity* pass = ContextsExtensions::GetEntityWithUniqueId(meta, id);
  // A pass created here starts with its configured duration and gets the extension on top: 7 days
  // configured plus 1 day gives 8.
  if (pass == nullptr) pass = IslandPassExtensions::CreatePass(meta, id);
  if (pass == nullptr || !pass->hasIslandPass()) return ScriptValue();
  IslandPassComponent& state = pass->islandPass();
  // Time is added to the stored expiry, not to now, so a pass that ended two days ago is still
  // expired after a one-day extension.
  state.expireDate = state.expireDate.AddSeconds(duration.GetValue(data));
  return Made(pass);
}

void ExtendIslandPassVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("passId", passId).Add("duration", duration);
}
