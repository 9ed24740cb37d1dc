/*
 * Collects the ids of the configured plant kinds from the meta context, sorts them and publishes
 * them to the bindings as a read-only list of strings. Initialize rebuilds the list and then
 * announces it; the field table supplies the getter through which bindings read it.
 */
#include "game/island/plants/PlantUpgradeList.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/entities/Group.h"

const engine::FieldTable<PlantUpgradeList>& PlantUpgradeList::Fields() {
  using T = PlantUpgradeList;
  // The using-declaration makes Add callable here, so a hand-filled FieldInfo can join the table.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(ViewModelBase::Fields());
    // The kinds' ids, one row each.
    engine::FieldInfo plants;
    plants.name = "Plants";
    plants.kind = engine::FieldKind::List;
    plants.elementKind = engine::FieldKind::String;
    plants.readOnly = true;
    // The cast back from void* is valid only when self points to a PlantUpgradeList.
    plants.get = [](const void* self) { return BindingValue(static_cast<const T*>(self)->Plants()); };
    t.Add(std::move(plants));
    return t;
  }();
  return table;
}

void PlantUpgradeList::Initialize(const BindingValue&) {
  // The level comes first because pairs compare by their first member: (3, b), (1, z), (3, a)
  // sorts to z, a, b.
  std::vector<std::pair<int32_t, std::string>> kinds;
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (auto* member : meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Plant(), MetaMatcher::UniqueId())).GetEntities()) {
    const auto* kind = static_cast<MetaEntity*>(member);
    const std::string& id = kind->uniqueId().id;
    ConfigEntity* config = nullptr;
    // A kind without configuration has no row to show.
    if (!ConfigManager::TryGetConfig(id, config) || !config->hasPlantConfig()) continue;
    kinds.emplace_back(config->plantConfig().unlockLevel, id);
  }
  // Ties by id, so the list does not depend on the entities' order.
  std::sort(kinds.begin(), kinds.end());
  // Clearing first lets a repeated Initialize replace the rows instead of appending to them.
  plants_.clear();
  for (auto& [unlock, id] : kinds) plants_.emplace_back(std::move(id));
  // Sent only once the list is complete; the name must match the one registered in Fields.
  OnPropertyChanged("Plants");
}
