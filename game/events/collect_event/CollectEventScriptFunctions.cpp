/*
 * Both script functions take the event from the record's "entity" argument, pass it to
 * CollectEventExtensions with the game's queue and return an empty value.
 */
#include "game/events/collect_event/CollectEventScriptFunctions.h"

#include "framework/script/FunctionData.h"
#include "game/events/collect_event/CollectEventExtensions.h"
#include "generated/MetaEntity.h"

namespace {

// Null without a record or when the argument isn't a MetaEntity; the callers then do nothing.
MetaEntity* EventOf(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  return dynamic_cast<MetaEntity*>(entity);
}

}  // namespace

ScriptValue StartCollectEventVSF::Execute(FunctionData* data) const {
  if (MetaEntity* event = EventOf(data)) CollectEventExtensions::Start(*event, CollectEventExtensions::GameQueue());
  return ScriptValue();
}

ScriptValue EndCollectEventVSF::Execute(FunctionData* data) const {
  if (MetaEntity* event = EventOf(data)) CollectEventExtensions::End(*event, CollectEventExtensions::GameQueue());
  return ScriptValue();
}
