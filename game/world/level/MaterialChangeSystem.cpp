/*
 * Keeps the Locked flag of the plant kinds in step with the world's plant script. A material
 * change that is also triggered wakes the system; RefreshLocks then runs the script and looks up
 * each plant in the list it returns. RefreshLocks is static and keeps no state, so it can also be
 * called without a system instance.
 */
#include "game/world/level/MaterialChangeSystem.h"

#include <string>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

MaterialChangeSystem::MaterialChangeSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::MaterialChange(), MetaMatcher::Triggered()))),
      contexts_(contexts) {}

// The triggered entities are ignored: one pass covers all the plants, however many changes fired.
void MaterialChangeSystem::Execute(std::span<MetaEntity* const>) { RefreshLocks(contexts_); }

void MaterialChangeSystem::RefreshLocks(Contexts& contexts) {
  ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(contexts.config());
  // Without a plant script the flags stay as they are.
  if (world == nullptr || !world->hasWorldConfig() || world->worldConfig().spawnPlantFunc == nullptr) return;
  FunctionData data;
  world->worldConfig().spawnPlantFunc->Execute(&data);
  const auto& list = data.GetReturnData<OrderedMap<std::string, bool>>(WorldReturnData::kMaterialList);
  std::vector<MetaEntity*> plants;
  for (MetaEntity* plant : contexts.meta().GetSlotGroup(MetaComponentsLookup::Plant).GetEntities(plants)) {
    // A plant without an id cannot be looked up and keeps its flag.
    if (!plant->hasUniqueId()) continue;
    const std::string& id = plant->uniqueId().id;
    auto found = list.find(id);
    // The world's plant script may have changed since the record was made.
    if (found == list.end()) Dbg::LogWarning("The world's plant script does not list the plant " + id + "; locked");
    // Only a kind listed as true is unlocked.
    plant->isLocked(found == list.end() || !found->second);
  }
}
