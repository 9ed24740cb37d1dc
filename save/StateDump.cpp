#include "save/StateDump.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "save/ComponentMaps.h"

Json MetaDump(const MetaContext& context) {
  std::vector<const MetaEntity*> entities;
  entities.reserve(context.count());
  for (const MetaEntity* entity : context.GetEntities<MetaEntity>()) entities.push_back(entity);
  // Unique ids are unique in the meta context, so this order is total.
  std::sort(entities.begin(), entities.end(), [](const MetaEntity* a, const MetaEntity* b) {
    if (a->hasUniqueId() != b->hasUniqueId()) return a->hasUniqueId();
    if (a->hasUniqueId() && a->uniqueId().id != b->uniqueId().id) return a->uniqueId().id < b->uniqueId().id;
    return a->creationIndex() < b->creationIndex();
  });
  Json dump = Json::array();
  for (const MetaEntity* entity : entities) dump.push_back(ToComponentMap(*entity));
  return dump;
}

bool WriteMetaDump(const MetaContext& context, const std::filesystem::path& path) {
  const std::string text = MetaDump(context).dump(2) + "\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  out.close();
  return static_cast<bool>(out);
}
